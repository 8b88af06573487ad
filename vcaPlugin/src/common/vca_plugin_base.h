#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "ruleengine/vcd/stream/decoder.h"
#include "vcaPlugin/src/common/api/vca_ui_plugin.h"
#include "vcaPlugin/src/common/canvas.h"
#include "vcaPlugin/src/common/utils/mutex.h"

class C_VCDDump;
class MainMenu;
class Ticker;

// The first steps of a library's createUiPluginV2(): loads the translations, for an object that will be seen, and gives
// the application object the language. The folder and the language may be null.
void prepareUiLanguage(const char* resourceFolder, std::string_view moduleName, const char* language,
                       PresentCallback presentCallback);

// What all plug-in objects share: the lock, the canvas, the metadata decoder with the media clock, the ticks, and the
// dispatch of the host's messages.
//
// A derived class calls initLogging() last in its constructor and beginTeardown() first in its destructor, and holds
// m_pluginLock in every host operation that it overrides. The hooks below are called with the lock held.
class VcaPluginBase : public VcaUiPluginBase {
 public:
  ~VcaPluginBase() override;
  VcaPluginBase(const VcaPluginBase&) = delete;
  VcaPluginBase& operator=(const VcaPluginBase&) = delete;

  void setTarget(platform::WindowHandle window, Gdiplus::Image* target, const Gdiplus::Rect* view) override;
  // An exception from a hook or a plane ends the message and goes into the log, not to the host.
  void handleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  void setMode(uint32_t mode, uint32_t displayFlags) override;
  uint32_t getCurrentConfiguration(uint8_t* buffer, int size, int* resultSize) override;
  bool applyConfigTag(const uint8_t* tag) override;
  void setHostValues(uint64_t first, uint64_t second) override;
  // Calls the callback once, at once.
  void setMediaTimeCallback(MediaTimeCallback callback, void* context) override;
  // Knows no key, and leaves the buffer alone.
  int getOption(const char* key, char* out, int outSize) override;
  // "pause", "showObjectId" and "showAttributes". The last two hold until setMode() changes the flags.
  int setOption(const char* key, const char* value) override;

  // Tells the host that the configuration has changed.
  virtual void signalUpdateConfigTag() {}
  virtual void refreshDisplay() = 0;
  // Every twelfth tick; with a builder, once per second of media time.
  virtual void onSecondTick() {}
  virtual void showHelp() {}
  // Every sixth tick, and never with a builder.
  virtual void onSlowTick() {}
  // The builder lives until this base is destroyed.
  virtual void attachSceneGraph(SGBuilderProxy* builder) = 0;

 protected:
  // The owner may be null. It is used only from initLogging() to beginTeardown(), so it may be a member of the derived
  // class. With a factory none of whose builders fits, the object draws as it would without one.
  VcaPluginBase(uint32_t creationValue, MainMenu* owner, PresentCallback presentCallback, void* presentContext,
                SG::Factory* sceneGraphFactory);

  // Opens the owner's log and the stream dump as the registry asks, then hands any builder to attachSceneGraph().
  void initLogging(std::string_view moduleName);

  // Cuts the planes off from the canvas without painting, and ends the stream dump. Messages do nothing afterwards.
  void beginTeardown();

  // The first step of processVcaData(): checks the RTP header and advances the media clock, also while paused. Returns
  // an RtpCheck; Refused for every packet while paused. The payload is for the caller to decode with m_decoder.
  int preparePacket(Time64 time, const uint8_t* payload, int payloadLength, const uint8_t* packet);

  // These two do nothing unless the log level has PluginLog::PacketDumps. The caller holds the lock.
  // Gives the stream dump the packet that preparePacket() has just accepted.
  void dumpPacket();
  // Makes the stream dump take the packets to come for a new stream from this algorithm.
  void restartStreamDump(uint32_t algorithmId);

  // The word that setMode() accepted last. The canvas's own word may have been changed since.
  uint32_t displayFlags() const { return m_displayFlags; }
  // The option "pause".
  bool isPaused() const { return m_pause; }

  lock::Mutex m_pluginLock;
  Canvas m_canvas;
  Decoder m_decoder;
  bool m_frameHasObjects = false;  // for the derived class, while it decodes a frame

 private:
  void dispatchMessage(uint32_t message, uint16_t wParam, uint32_t lParam);
  void countTick(uint16_t wParam, uint32_t lParam);
  void tickByMediaTime();
  bool dumpsPackets() const;
  // The host's time with its flag bits; a plain RTP time counts on from the last packet that had an absolute one.
  Time64 mediaTime() const;

  MainMenu* m_owner;
  std::unique_ptr<C_VCDDump> m_streamDump;  // null unless the log level asks for it
  uint32_t m_displayFlags = 0;
  bool m_hasPresentCallback;
  bool m_pause = false;
  std::unique_ptr<SGBuilderProxy> m_builder;
  // It is given no window, since hosts send ticks of their own and the two would add up.
  std::unique_ptr<Ticker> m_ticker;
  int32_t m_tickCount = 0;
  bool m_secondTickIsNext = true;
  uint64_t m_lastSecondTick = 0;
  MediaTimeCallback m_mediaTimeCallback = nullptr;
  void* m_mediaTimeContext = nullptr;

  // The host's values, to which nothing here gives a meaning.
  [[maybe_unused]] uint32_t m_creationValue;
  uint32_t m_mode = 0;
  std::array<uint64_t, 2> m_hostValues = {};
};
