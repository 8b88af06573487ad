/*
 * Gives the plug-in interface its defaults, so that a derived class overrides only what it
 * supports: packets and backgrounds are ignored, no option is known, and the configuration size is
 * a constant.
 */
#include "vcaPlugin/src/common/api/vca_ui_plugin.h"

namespace {

constexpr uint32_t kDefaultConfigurationSize = 6152;

}  // namespace

VcaUiPluginBase::VcaUiPluginBase() = default;
VcaUiPluginBase::VcaUiPluginBase(const VcaUiPluginBase& other) = default;
VcaUiPluginBase& VcaUiPluginBase::operator=(const VcaUiPluginBase& other) = default;
VcaUiPluginBase::~VcaUiPluginBase() = default;

void VcaUiPluginBase::processVcaData(Time64 /*time*/, const uint8_t* /*payload*/, int /*payloadLength*/,
                                     const uint8_t* /*packet*/) {}

int VcaUiPluginBase::getOption(const char* /*key*/, char* out, int outSize) {
  // Lets the caller read the buffer as an empty string, although no key is known. A size of 0
  // leaves no room even for the terminator.
  if (out && outSize > 0) out[0] = '\0';
  return 0;
}

int VcaUiPluginBase::setOption(const char* /*key*/, const char* /*value*/) { return -1; }

void VcaUiPluginBase::setBackground(Gdiplus::Image* /*image*/, const Gdiplus::Rect* /*rect*/) {}

uint32_t VcaUiPluginBase::getConfigurationSize() { return kDefaultConfigurationSize; }
