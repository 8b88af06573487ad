/*
 * Runs the host-facing side that plug-in objects have in common. Host messages arrive in
 * handleMessage(), are sorted by dispatchMessage() and end in the canvas or in a hook of the
 * derived class. Packets go through preparePacket() into the decoder, and mediaTime() is worked
 * out from the decoder's state whenever it is asked for. Periodic work hangs on the host's tick
 * command: ticks are counted without a builder and measured in media time with one.
 * preparePacket() and the dump methods take no lock themselves and rely on the caller's.
 */
#include "vcaPlugin/src/common/vca_plugin_base.h"

#include <string>

#include "ruleengine/base/registry_settings.h"
#include "ruleengine/vcd/dump/dump.h"
#include "vcaPlugin/src/common/api/host_messages.h"
#include "vcaPlugin/src/common/api/scene_graph.h"
#include "vcaPlugin/src/common/application.h"
#include "vcaPlugin/src/common/language/translations.h"
#include "vcaPlugin/src/common/logging/log_setup.h"
#include "vcaPlugin/src/common/main_menu.h"
#include "vcaPlugin/src/common/scene_graph/builder_proxy.h"
#include "vcaPlugin/src/common/ticker.h"

namespace {

constexpr uint32_t kFirstFrameWidth = 176;
constexpr uint32_t kFirstFrameHeight = 144;
constexpr int32_t kTicksPerSlowTick = 6;
constexpr uint16_t kTimeCallbackTag = 0;
// As large as the decoder's own, so that the dump shows every tag that the plug-in takes.
constexpr uint32_t kDumpBufferSize = Decoder::kBufferSize;

}  // namespace

void prepareUiLanguage(const char* resourceFolder, std::string_view moduleName, const char* language,
                       PresentCallback presentCallback) {
  if (presentCallback) loadTranslations(resourceFolder, moduleName, language);
  application().setLocaleName(language ? language : "");
}

VcaPluginBase::VcaPluginBase(uint32_t creationValue, MainMenu* owner, PresentCallback presentCallback,
                             void* presentContext, SG::Factory* sceneGraphFactory)
    : m_canvas(presentCallback, presentContext),
      m_owner(owner),
      m_hasPresentCallback(presentCallback != nullptr),
      m_creationValue(creationValue) {
  // handleMessage() tests this pointer before it dispatches anything, so it has to be set before
  // the first message.
  m_canvas.setPluginLock(&m_pluginLock);
  if (sceneGraphFactory) {
    auto builder = std::make_unique<SGBuilderProxy>();
    // If no builder fits, the proxy dies here and m_builder stays null: the canvas is given null
    // and ticks are counted. No ticker is made on this path, with or without a builder.
    if (builder->attach(sceneGraphFactory)) m_builder = std::move(builder);
    m_canvas.setBuilder(m_builder.get());
  } else if (m_hasPresentCallback) {
    m_ticker = std::make_unique<Ticker>();
  }
  m_canvas.setFrameSize(kFirstFrameWidth, kFirstFrameHeight);
}

// Usually the second call, after the derived destructor's own. By then the flags are 0 and the
// pointers null, so Canvas::shutDown() must bear being called twice.
VcaPluginBase::~VcaPluginBase() { beginTeardown(); }

void VcaPluginBase::beginTeardown() {
  // Waits for a message still running on another thread, so that the canvas is not shut down in
  // the middle of it.
  const std::lock_guard guard(m_pluginLock);
  m_displayFlags = 0;
  m_canvas.shutDown();
  m_streamDump.reset();
  m_ticker.reset();
}

void VcaPluginBase::initLogging(std::string_view moduleName) {
  const std::lock_guard guard(m_pluginLock);
  if (m_owner) {
    const LogSetup setup = {.level = readVcaLogLevel(),
                            .folder = std::string(readVcaLogPath().view()),
                            .moduleName = std::string(moduleName),
                            .isSearch = !m_hasPresentCallback,
                            .now = Time64::nowLocal()};
    startLog(*m_owner, setup);
    // The dump is opened only with an owner at hand, so a stream dump that is not null implies an
    // owner that is not null. dumpsPackets() relies on this when it uses m_owner unchecked.
    if (m_owner->logs(PluginLog::StreamDump)) m_streamDump = openStreamDump(setup, *m_owner, kDumpBufferSize);
  }
  // This hook is pure virtual, so the base constructor could not call it; the derived object has
  // to exist first.
  if (m_builder) attachSceneGraph(m_builder.get());
}

void VcaPluginBase::setTarget(platform::WindowHandle /*window*/, Gdiplus::Image* /*target*/,
                              const Gdiplus::Rect* /*view*/) {}

void VcaPluginBase::handleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  const std::lock_guard guard(m_pluginLock);
  if (!m_canvas.pluginLock()) return;
  try {
    // Only the low 16 bits of wParam go on, which for a command hold its id: 0x00018101 becomes
    // 0x8101.
    dispatchMessage(message, static_cast<uint16_t>(wParam), static_cast<uint32_t>(lParam));
    // An exception from the dispatch jumps over this step.
    m_canvas.finishOperation();
  } catch (const std::exception& error) {
    if (m_owner) m_owner->writeLine(__FILE__, __LINE__, error.what());
  }
}

void VcaPluginBase::dispatchMessage(uint32_t message, uint16_t wParam, uint32_t lParam) {
  namespace Msg = platform::Msg;
  const bool isMouseInput = message == Msg::MouseMove || message == Msg::LeftButtonDown ||
                            message == Msg::LeftButtonUp || message == Msg::RightButtonDown;
  if (isMouseInput) {
    // Without the flag a mouse message is dropped here. The test uses the word from setMode(), not
    // the canvas's own.
    if (m_displayFlags & DisplayFlag::MouseInput) m_canvas.dispatchMessage(message, wParam, lParam);
  } else if (message == Msg::KeyDown && wParam == platform::Key::F1) {
    // F1 ends here, and the canvas never sees the key.
    showHelp();
  } else if (message != Msg::Command) {
    if (wParam == kSignalConfigurationRequest) signalUpdateConfigTag();
    m_canvas.dispatchMessage(message, wParam, lParam);
  } else if (wParam == HostCommand::Tick) {
    // With a builder the canvas gets no PlaneNotification::Tick; only countTick() sends that.
    m_builder ? tickByMediaTime() : countTick(wParam, lParam);
  } else if (wParam != HostCommand::Ignored) {
    m_canvas.dispatchMessage(message, wParam, lParam);
  }
}

void VcaPluginBase::countTick(uint16_t wParam, uint32_t lParam) {
  m_canvas.dispatchMessage(PlaneNotification::Tick, wParam, lParam);
  // Since m_secondTickIsNext starts as true, the first onSecondTick() comes with tick 6 and the
  // next ones with ticks 18 and 30, while onSlowTick() comes with 6, 12 and 18.
  if (++m_tickCount < kTicksPerSlowTick) return;
  m_tickCount = 0;
  onSlowTick();
  if (m_secondTickIsNext) onSecondTick();
  m_secondTickIsNext = !m_secondTickIsNext;
}

void VcaPluginBase::tickByMediaTime() {
  // No frames are decoded during a pause, yet the host lets a scene expire as its time passes.
  if (m_pause) {
    m_canvas.setMediaTime(mediaTime().ticks());
    if (m_displayFlags != 0) {
      refreshDisplay();
      m_canvas.invalidateAll();
    }
  }
  // The mark starts at 0, so the first tick with an absolute time fires at once. Afterwards it is
  // set to the current time and not moved on by one second, so a gap of ten seconds gives one
  // call, not ten.
  if (mediaTime().ticks() > m_lastSecondTick + Time64::kTicksPerSecond) {
    onSecondTick();
    m_lastSecondTick = mediaTime().ticks();
  }
}

Time64 VcaPluginBase::mediaTime() const {
  const Time64 given = m_decoder.hostTime();
  const TickWords reference = {m_decoder.referenceHigh(), m_decoder.referenceLow()};
  // A tick count that fits into 32 bits is taken for a plain RTP time: 0xFFFFFFFF still is one,
  // 0x100000000 is absolute.
  const bool isAbsolute = given.ticks() > UINT32_MAX;
  // A reference of 0 in both words means that there is nothing to count on from, so the plain time
  // is returned as it came.
  if (isAbsolute || (reference.high == 0 && reference.low == 0)) return given;
  return {extendTicks(static_cast<uint32_t>(given.value), m_decoder.referenceRtpTime(), reference)};
}

int VcaPluginBase::preparePacket(Time64 time, const uint8_t* /*payload*/, int payloadLength, const uint8_t* packet) {
  // A negative length must stop here, because the cast below would turn -1 into 4294967295.
  if (!packet || payloadLength < 0) return RtpCheck::Refused;
  // Set anew for each packet, so that a callback installed in mid-stream takes effect with the
  // next one.
  m_decoder.setSmallStepTolerance(m_mediaTimeCallback != nullptr);
  const int32_t check = m_decoder.parseRtpHeader(time, packet, static_cast<uint32_t>(payloadLength));
  m_canvas.setMediaTime(mediaTime().ticks());
  return m_pause ? RtpCheck::Refused : check;
}

bool VcaPluginBase::dumpsPackets() const { return m_streamDump && m_owner->logs(PluginLog::PacketDumps); }

void VcaPluginBase::dumpPacket() {
  if (dumpsPackets()) m_streamDump->processPacket({m_decoder.packet(), m_decoder.totalLength()});
}

void VcaPluginBase::restartStreamDump(uint32_t algorithmId) {
  if (dumpsPackets()) m_streamDump->restart(algorithmId);
}

void VcaPluginBase::setMode(uint32_t mode, uint32_t displayFlags) {
  const std::lock_guard guard(m_pluginLock);
  m_mode = mode;
  // MouseInput counts only together with Interactive. It is removed before the comparison, so a
  // word that differs in nothing else is no change.
  if (!(displayFlags & DisplayFlag::Interactive)) displayFlags &= ~DisplayFlag::MouseInput;
  // The comparison is with the last accepted word, not with the canvas's. A host that repeats its
  // word therefore keeps what setOption() has switched in the meantime.
  if (displayFlags == m_displayFlags) return;
  m_displayFlags = displayFlags;
  m_canvas.setFlags(displayFlags);
  m_canvas.invalidateAll();
}

uint32_t VcaPluginBase::getCurrentConfiguration(uint8_t* /*buffer*/, int /*size*/, int* /*resultSize*/) {
  return static_cast<uint32_t>(-1);
}

bool VcaPluginBase::applyConfigTag(const uint8_t* /*tag*/) { return false; }

void VcaPluginBase::setHostValues(uint64_t first, uint64_t second) {
  const std::lock_guard guard(m_pluginLock);
  m_hostValues = {first, second};
}

void VcaPluginBase::setMediaTimeCallback(MediaTimeCallback callback, void* context) {
  const std::lock_guard guard(m_pluginLock);
  m_mediaTimeCallback = callback;
  m_mediaTimeContext = context;
  // The callback runs with the lock held, so it must not wait for another thread that needs this
  // object.
  if (callback) callback(context, mediaTime().value, kTimeCallbackTag);
}

int VcaPluginBase::getOption(const char* /*key*/, char* /*out*/, int /*outSize*/) { return 0; }

int VcaPluginBase::setOption(const char* key, const char* value) {
  const std::lock_guard guard(m_pluginLock);
  // A null key becomes an empty name, since a string_view must not be built from null, and ends in
  // the -1 below.
  const std::string_view name = key ? key : "";
  if (name == "pause") {
    m_pause = C_SmartString::borrow(value).toBool();
    return 0;
  }
  if (!value || (name != "showObjectId" && name != "showAttributes")) return -1;
  const std::string_view text = value;
  // Only the exact texts "true" and "1" switch the flag on. Others, such as "TRUE", switch it off
  // and still return 0. m_displayFlags is left unchanged.
  m_canvas.setFlag(name == "showObjectId" ? DisplayFlag::ObjectId : DisplayFlag::Attributes,
                   text == "true" || text == "1");
  return 0;
}
