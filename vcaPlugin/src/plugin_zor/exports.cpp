#include <array>
#include <exception>

#include "vcaPlugin/src/plugin_zor/plugin.h"

namespace {

constexpr std::array<uint32_t, 2> kAlgorithms = {DetectorSet::kAlgorithmId, 0};
constexpr PluginDescriptor kDescriptor = {u"Vantrel", DetectorSet::kAlgorithmId};
constexpr uint32_t kPluginType = 0x000A0F0B;

}  // namespace

const uint32_t* getSupportedAlgorithms() { return kAlgorithms.data(); }

const PluginDescriptor* getSupportedPlugins(uint32_t pluginType) {
  return pluginType == 0 || pluginType >> 16 == kPluginType >> 16 ? &kDescriptor : nullptr;
}

VcaUiPluginBase* createUiPluginV2(const char* resourceFolder, const char* language, PresentCallback presentCallback,
                                  void* presentContext, SG::Factory* sceneGraphFactory) try {
  prepareUiLanguage(resourceFolder, ZOR::Plugin::kModuleName, language, presentCallback);
  return new ZOR::Plugin(resourceFolder, language, presentCallback, presentContext, sceneGraphFactory);
} catch (const std::exception&) {
  return nullptr;
}
