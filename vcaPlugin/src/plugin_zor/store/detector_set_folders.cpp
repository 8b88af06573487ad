#include <fmt/core.h>

#include <set>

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

// Where an earlier export of the other layout, or of detectors that are gone, left sample files.
std::vector<std::u16string> earlierExports(std::u16string_view folder, bool ofOneDetector,
                                           const std::set<std::string>& written = {}) {
  std::vector<std::u16string> earlier;
  if (!ofOneDetector) earlier.emplace_back(folder);
  for (const std::string& name : numberedSubFolders(folder)) {
    if (!written.contains(name)) earlier.push_back(subFolder(folder, name));
  }
  std::erase_if(earlier, [](const std::u16string& place) { return !holdsSavedSamples(place); });
  return earlier;
}

// An export that wrote no sample removes none, as a detector's own save does. True when none is left.
bool removeEarlierExports(const std::vector<std::u16string>& earlier, bool wroteAny) {
  if (!wroteAny) return earlier.empty();
  bool removed = true;
  for (const std::u16string& place : earlier) removed &= removeSavedSamples(place);
  return removed;
}

}  // namespace

bool DetectorSet::exportDetectors(std::u16string_view folder, uint32_t id) const {
  if (id != 0) {
    const ZORTrainingI* detector = find(id);
    if (!detector || !detector->saveSamples(folder)) return false;
    return removeEarlierExports(earlierExports(folder, true), holdsSavedSamples(folder));
  }
  bool saved = false;
  bool complete = true;
  bool wroteAny = false;
  std::set<std::string> written;
  for (const Detector& detector : m_detectors) {
    const std::string name = fmt::format("{}", detector->getDetectorId());
    const bool savedOne = detector->saveSamples(subFolder(folder, name));
    saved |= savedOne;
    complete &= savedOne;
    wroteAny |= holdsSavedSamples(subFolder(folder, name));
    written.insert(name);
  }
  // After a failure nothing is removed, as in a detector's own save.
  return saved && (!complete || removeEarlierExports(earlierExports(folder, false, written), wroteAny));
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
