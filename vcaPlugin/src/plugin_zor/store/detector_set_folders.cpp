#include <fmt/core.h>

#include <algorithm>

#include "platform/files/file_kinds.h"
#include "platform/files/files.h"
#include "platform/text/unicode.h"
#include "ruleengine/base/smart_string.h"
#include "vcaPlugin/src/plugin_zor/store/detector_set.h"

namespace {

std::u16string subFolder(std::u16string_view folder, std::string_view name) {
  return std::u16string(folder) + u'\\' + platform::toUtf16(name);
}

// By name, as listed.
std::vector<std::string> numberedSubFolders(std::u16string_view folder) {
  std::vector<std::string> numbered;
  for (const auto& entry : platform::listFolder(folder).value_or(std::vector<std::filesystem::path>())) {
    const std::string name = entry.filename().string();
    if (C_SmartString::borrow(name.c_str()).isInteger()) numbered.push_back(name);
  }
  return numbered;
}

// Whether its label folders hold ".tif" files.
bool holdsSampleFiles(std::u16string_view folder) {
  for (const char* label : {"0", "1"}) {
    const auto files = platform::listFolder(subFolder(folder, label), ".tif");
    if (files && !files->empty()) return true;
  }
  return false;
}

// The places of one export that an import may take, and the name by which the log calls each of them.
struct Layout {
  std::vector<std::u16string> folders;
  std::vector<std::string> names;

  bool empty() const { return folders.empty(); }
};

// An export of one detector in the label folders of the folder itself.
Layout ofOneDetector(std::u16string_view folder) {
  if (!holdsSampleFiles(folder)) return {};
  return {{std::u16string(folder)}, {"0/ and 1/"}};
}

// An export of all detectors, in those of its sub-folders named by a number that hold sample files.
Layout ofAllDetectors(std::u16string_view folder) {
  Layout layout;
  for (const std::string& name : numberedSubFolders(folder)) {
    if (!holdsSampleFiles(subFolder(folder, name))) continue;
    layout.folders.push_back(subFolder(folder, name));
    layout.names.push_back(name + "/");
  }
  return layout;
}

// What an export of one detector wrote comes first, since an export writes that layout once a detector is current;
// then an export of all detectors; then pictures that the operator put into the label folders, with names of their
// own. A folder may hold several of these, since an export removes no other detector's files.
std::vector<Layout> layoutsIn(std::u16string_view folder) {
  std::vector<Layout> layouts;
  const bool exported = holdsSavedSamples(folder);
  if (exported) layouts.push_back(ofOneDetector(folder));
  layouts.push_back(ofAllDetectors(folder));
  if (!exported) layouts.push_back(ofOneDetector(folder));
  std::erase_if(layouts, [](const Layout& layout) { return layout.empty(); });
  return layouts;
}

// The folders that the reading names as passed over, by the names that the layout gives them.
std::vector<std::string> namesOf(const std::vector<std::string>& passedOver, const Layout& layout) {
  std::vector<std::string> names;
  for (size_t index = 0; index < layout.folders.size(); ++index) {
    if (std::ranges::count(passedOver, platform::nativePath(layout.folders[index]).string()) > 0) {
      names.push_back(layout.names[index]);
    }
  }
  return names;
}

// A detector's own folder of an export of all detectors. One that is a link shows the files of another place, which the
// export is not to replace.
bool isLink(std::u16string_view folder) {
  return platform::fileKind(platform::nativePath(folder)) == platform::FileKind::Link;
}

}  // namespace

ZORSampleSaving DetectorSet::exportDetectors(std::u16string_view folder, uint32_t id) const {
  if (id != 0) {
    const ZORTrainingI* detector = find(id);
    return detector ? detector->saveSamples(folder) : ZORSampleSaving{fmt::format("no detector {}", id)};
  }
  if (m_detectors.empty()) return {"no detector"};
  // Every detector writes its files before any of them takes its place, so that a failure of one changes no folder;
  // the answer names all that failed.
  ZORSampleSaving saving;
  std::vector<ZORSampleDraft> drafts;
  const auto note = [&saving](const std::string& name, const ZORSampleSaving& failed) {
    saving.failure += fmt::format("{}{}: {}", saving ? "" : "; ", name, failed.failure);
  };
  for (const Detector& detector : m_detectors) {
    const std::string name = fmt::format("{}", detector->getDetectorId());
    const std::u16string own = subFolder(folder, name);
    ZORSampleDraft draft = isLink(own)
                               ? ZORSampleDraft(own, {platform::nativePath(own).string() + " is a symbolic link"})
                               : detector->draftSamples(own);
    if (!draft) note(name, draft.refusal);
    drafts.push_back(std::move(draft));
  }
  if (!saving) return saving;  // the drafts go with the vector
  for (size_t index = 0; index < drafts.size(); ++index) {
    const ZORSampleSaving committed = drafts[index].commit();
    if (!committed) note(fmt::format("{}", m_detectors[index]->getDetectorId()), committed);
  }
  return saving;
}

ZORSampleReading DetectorSet::importDetectors(std::u16string_view folder, uint32_t id) {
  const std::vector<Layout> layouts = layoutsIn(folder);
  if (layouts.empty()) return {};
  ZORTrainingI* detector = id != 0 ? find(id) : current();
  if (!detector) detector = addDetector(0);
  if (!detector) return {};

  // The first layout that gives a sample is taken; the files of those tried before it count as left out, and the
  // layouts after it are passed over unread.
  ZORSampleReading reading;
  size_t taken = 0;
  for (; taken < layouts.size() && !reading && reading.unlearntInTheWay == 0; ++taken) {
    ZORSampleReading tried = detector->loadSamples(layouts[taken].folders);
    tried.passedOver = namesOf(tried.passedOver, layouts[taken]);
    reading += tried;
  }
  for (size_t later = taken; later < layouts.size(); ++later) {
    reading.passedOver.insert(reading.passedOver.end(), layouts[later].names.begin(), layouts[later].names.end());
    leaveOutSamples(layouts[later].folders);
  }
  if (reading) detector->train({}, {});
  return reading;
}
