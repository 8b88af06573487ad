#include <fmt/core.h>

#include "platform/files/files.h"
#include "platform/text/unicode.h"
#include "ruleengine/base/smart_string.h"
#include "vcaPlugin/src/plugin_zor/store/detector_set.h"

namespace {

std::u16string subFolder(std::u16string_view folder, std::string_view name) {
  return std::u16string(folder) + u'\\' + platform::toUtf16(name);
}

std::vector<std::u16string> numberedSubFolders(std::u16string_view folder) {
  std::vector<std::u16string> numbered;
  for (const auto& entry : platform::listFolder(folder).value_or(std::vector<std::filesystem::path>())) {
    const std::string name = entry.filename().string();
    if (C_SmartString::borrow(name.c_str()).isInteger()) numbered.push_back(subFolder(folder, name));
  }
  return numbered;
}

}  // namespace

bool DetectorSet::exportDetectors(std::u16string_view folder, uint32_t id) const {
  if (id != 0) {
    const ZORTrainingI* detector = find(id);
    return detector && detector->saveSamples(folder);
  }
  bool saved = false;
  for (const Detector& detector : m_detectors) {
    saved |= detector->saveSamples(subFolder(folder, fmt::format("{}", detector->getDetectorId())));
  }
  return saved;
}

bool DetectorSet::importDetectors(std::u16string_view folder, uint32_t id) {
  const std::vector<std::u16string> sources =
      id != 0 ? std::vector{std::u16string(folder)} : numberedSubFolders(folder);
  if (sources.empty()) return false;
  ZORTrainingI* detector = id != 0 ? find(id) : current();
  if (!detector) detector = addDetector(0);
  if (!detector) return false;

  bool loaded = false;
  for (const std::u16string& source : sources) {
    loaded |= loaded ? detector->appendSamples(source) : detector->loadSamples(source);
  }
  if (loaded) detector->train({}, {});
  return loaded;
}
