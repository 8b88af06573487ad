#pragma once

#include <cstdint>

#include "platform/export.h"
#include "platform/graphics/bitmap.h"
#include "platform/windows/window.h"
#include "ruleengine/base/time64.h"
#include "vcaPlugin/src/common/api/present_callback.h"

namespace SG {
class Factory;
}

using MediaTimeCallback = void (*)(void* context, uint64_t mediaTime, uint16_t tag);

// A plug-in object as the host sees it. Any thread may call it. The order of the virtual operations is part of the
// binary interface.
class ZOR_EXPORT VcaUiPluginBase {
 public:
  VcaUiPluginBase();
  VcaUiPluginBase(const VcaUiPluginBase& other);
  VcaUiPluginBase& operator=(const VcaUiPluginBase& other);
  virtual ~VcaUiPluginBase();

  // Repaint requests go to the window; without one the object paints before the operation that made the change returns,
  // whether with GDI+ or through a builder. The target may be null, and must live until it is replaced or the object is
  // destroyed. The view says where in it the frame lies; null means everywhere.
  virtual void setTarget(platform::WindowHandle window, Gdiplus::Image* target, const Gdiplus::Rect* view) = 0;

  // Takes the window's messages, those that the object has posted to it included. See host_messages.h.
  virtual void handleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;

  // See display_flags.h.
  virtual void setMode(uint32_t mode, uint32_t displayFlags) = 0;

  // One RTP packet of the metadata stream: `packet` is its header, which `payloadLength` bytes of payload follow. The
  // host has checked that all of it is there. `time` is absolute, or the packet's RTP time stamp; the two may mix.
  virtual void processVcaData(Time64 time, const uint8_t* payload, int payloadLength, const uint8_t* packet);

  // 0, or -1 when the blob is refused.
  virtual int configure(uint32_t algorithmId, const uint8_t* blob, int size) = 0;

  // Copies the configuration blob and returns its algorithm id. *resultSize is 0 when the blob does not fit.
  virtual uint32_t getCurrentConfiguration(uint8_t* buffer, int size, int* resultSize) = 0;

  // Applies one element of a configuration blob, given by the address of its tag. False when it is refused.
  virtual bool applyConfigTag(const uint8_t* tag) = 0;

  virtual void setHostValues(uint64_t first, uint64_t second) = 0;
  virtual void setMediaTimeCallback(MediaTimeCallback callback, void* context) = 0;

  // Writes the answer, terminated, and returns its length. Without a buffer: a size that would hold it. 0 for no
  // answer.
  virtual int getOption(const char* key, char* out, int outSize);

  // 0, or -1 when the key is unknown or the value refused.
  virtual int setOption(const char* key, const char* value);

  // The picture that the operator works on; `rect` is the part that counts, null for all of it.
  virtual void setBackground(Gdiplus::Image* image, const Gdiplus::Rect* rect);

  // A buffer size that suffices for getCurrentConfiguration().
  virtual uint32_t getConfigurationSize();
};

struct PluginDescriptor {
  const char16_t* name;
  uint32_t algorithmId;
};

// What a plug-in library exports.
extern "C" {

// A list that ends with 0.
ZOR_EXPORT const uint32_t* getSupportedAlgorithms();

// Null when the library has no plug-in of that type; type 0 asks for any.
ZOR_EXPORT const PluginDescriptor* getSupportedPlugins(uint32_t pluginType);

// A new object for the host to own, or null. The folder holds styles, translations and help. The language is a code
// such as "de". Every argument may be null; with a factory, the object draws through a scene-graph builder.
ZOR_EXPORT VcaUiPluginBase* createUiPluginV2(const char* resourceFolder, const char* language,
                                             PresentCallback presentCallback, void* presentContext,
                                             SG::Factory* sceneGraphFactory);

// The same without a factory.
ZOR_EXPORT VcaUiPluginBase* createUiPlugin(const char* resourceFolder, const char* language,
                                           PresentCallback presentCallback, void* presentContext);

// Null is allowed. No other call of the object may be under way.
ZOR_EXPORT void destroyUiPlugin(VcaUiPluginBase* plugin);
}
