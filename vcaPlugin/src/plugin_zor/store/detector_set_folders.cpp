#include <fmt/core.h>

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

// An export of one detector: its label folders hold sample files. Otherwise sub-folders named by a number may.
bool holdsOneDetectorsSamples(std::u16string_view folder) {
  for (const char* label : {"0", "1"}) {
    const auto files = platform::listFolder(subFolder(folder, label), ".tif");
    if (files && !files->empty()) return true;
  }
  return false;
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
  // Each detector saves, whatever another's save answered; the answer names all that failed.
  ZORSampleSaving saving;
  for (const Detector& detector : m_detectors) {
    const std::string name = fmt::format("{}", detector->getDetectorId());
    const std::u16string own = subFolder(folder, name);
    const ZORSampleSaving saved = isLink(own)
                                      ? ZORSampleSaving{platform::nativePath(own).string() + " is a symbolic link"}
                                      : detector->saveSamples(own);
    if (!saved) saving.failure += fmt::format("{}{}: {}", saving ? "" : "; ", name, saved.failure);
  }
  return saving;
}

ZORSampleReading DetectorSet::importDetectors(std::u16string_view folder, uint32_t id) {
  std::vector<std::u16string> sources;
  if (holdsOneDetectorsSamples(folder)) {
    sources.emplace_back(folder);
  } else {
    for (const std::string& name : numberedSubFolders(folder)) sources.push_back(subFolder(folder, name));
  }
  if (sources.empty()) return {};
  ZORTrainingI* detector = id != 0 ? find(id) : current();
  if (!detector) detector = addDetector(0);
  if (!detector) return {};

  ZORSampleReading reading;
  for (const std::u16string& source : sources) {
    reading += reading.loaded ? detector->appendSamples(source) : detector->loadSamples(source);
  }
  if (reading) detector->train({}, {});
  return reading;
}
