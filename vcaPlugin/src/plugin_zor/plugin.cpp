#include "vcaPlugin/src/plugin_zor/plugin.h"

#include <fmt/core.h>

#include <array>
#include <utility>

#include "vcaPlugin/src/common/api/host_messages.h"
#include "vcaPlugin/src/common/style/style_sheet.h"

namespace ZOR {
namespace {

constexpr ZORSize kFirstBackgroundSize = {640, 360};

// Any of these bits lets a configuration show on the canvas.
constexpr uint32_t kConfigurationFlags = 0xFF00;

std::string_view orEmpty(const char* text) { return text ? text : ""; }

std::string_view loadStyle(std::string_view resourceFolder) {
  loadStyleSheet(resourceFolder);
  return resourceFolder;
}

// Once: the log belongs to the whole process, and the detectors of other objects may be at work.
void silenceDetectorLog() {
  static std::once_flag silenced;
  std::call_once(silenced, setZORLogSink, nullptr, 0);
}

// The element that starts there, by the length in its own header.
std::span<const uint8_t> elementAt(const uint8_t* tag) {
  const size_t headerSize = ConfigElementCursor({tag, kShortElementHeader}, false).headerSize();
  return {tag, headerSize + ConfigElementCursor({tag, headerSize}, false).length()};
}

}  // namespace

Plugin::Plugin(const char* resourceFolder, const char* language, PresentCallback presentCallback, void* presentContext,
               SG::Factory* sceneGraphFactory)
    : VcaPluginBase(0, &m_ownerRecord, presentCallback, presentContext, sceneGraphFactory),
      m_ownerRecord(kModuleName, loadStyle(orEmpty(resourceFolder)), orEmpty(language)),
      m_editor(m_detectors, m_ownerRecord, *this) {
  const std::lock_guard guard(m_pluginLock);
  findHelpFile(m_help, m_ownerRecord.resourceFolder(), m_ownerRecord.language(), "plugin_660", "QEN_6.x");
  m_ownerRecord.connectFilter([this](uint32_t filter) { m_display.setObjectFilter(filter); });
  resizeBackBuffer(kFirstBackgroundSize.width, kFirstBackgroundSize.height);
  m_canvas.attachPlane(Canvas::Plane::Display, &m_display);
  m_canvas.attachPlane(Canvas::Plane::Editor, &m_editor);
  silenceDetectorLog();
  initLogging(kModuleName);
}

Plugin::~Plugin() {
  beginTeardown();
  guarded([this] {
    trace("~Plugin start");
    m_backBuffer = {};
    trace("~Plugin end");
  });
}

void Plugin::trace(std::string_view text, const char* file, int line) const {
  if (m_ownerRecord.logs(PluginLog::Operations)) m_ownerRecord.writeLine(file, line, text);
}

void Plugin::setTarget(platform::WindowHandle window, Gdiplus::Image* target, const Gdiplus::Rect* view) {
  guarded([&] { m_canvas.setTarget(window, target, view); });
}

void Plugin::setMode(uint32_t mode, uint32_t displayFlags) {
  guarded([&] {
    trace(fmt::format("setMode {:x} {:x} start", mode, displayFlags));
    // Hosts send these words to mean "everything", which would put the region in the way of every sample.
    if (displayFlags >> 8 == 0xF7 || displayFlags >> 8 == 0xFF) displayFlags &= ~DisplayFlag::EditRegion;
    VcaPluginBase::setMode(mode, displayFlags);
    trace("setMode end");
  });
}

void Plugin::processVcaData(Time64 time, const uint8_t* payload, int payloadLength, const uint8_t* packet) {
  guarded([&] {
    if (!(displayFlags() & DisplayFlag::AnyMetadata)) return;
    const int check = preparePacket(time, payload, payloadLength, packet);
    if (check == RtpCheck::Refused) return;
    tracePacket(time);
    decodePacket({packet + m_decoder.headerLength(), static_cast<size_t>(payloadLength)}, check == RtpCheck::AfterGap);
  });
}

void Plugin::tracePacket(Time64 time) {
  const bool logsHeaders = m_ownerRecord.logs(PluginLog::PacketHeaders);
  if (logsHeaders) m_ownerRecord.writeLine(fmt::format("sequence number: {}", m_decoder.getSequenceNumber()));
  dumpPacket();
  if (m_ownerRecord.logs(PluginLog::PacketTimes)) {
    std::array<char, 32> text = {};
    m_ownerRecord.writeLine(fmt::format("time: {}", time.toIsoText(text)));
  }
  if (logsHeaders) {
    m_ownerRecord.writeLine(
        fmt::format("{}headerlength: {}", m_hadExtension ? "extensionbit " : "", m_lastHeaderLength));
  }
  m_hadExtension = m_decoder.hasExtension();
  m_lastHeaderLength = m_decoder.headerLength();
}

void Plugin::decodePacket(std::span<const uint8_t> payload, bool afterGap) {
  if (afterGap) m_display.reset();
  for (m_decoder.decodeLayer(C_VCDBitReader(payload), afterGap); m_decoder.hasTag(); m_decoder.nextTag()) {
    if (m_decoder.getLayer() != 0) continue;
    if (VCDFrameInfo frame; m_decoder.getFrameInfo(frame)) {
      m_display.beginFrame();
      m_frameHasObjects = true;
      m_display.setFrameSize(frame.skip, frame.width, frame.height);
    } else if (m_decoder.getTag() == VCD_ObjectPropTag) {
      m_display.decodeObjects(m_decoder.getPayload());
    }
  }
  m_decoder.endLayer();
  if (m_decoder.getMarker() && std::exchange(m_frameHasObjects, false)) refreshDisplay();
}

int Plugin::configure(uint32_t algorithmId, const uint8_t* blob, int size) {
  const std::span<const uint8_t> bytes(blob, blob && size > 0 ? size : 0);
  const std::lock_guard guard(m_pluginLock);
  int result = kRefused;
  m_configureRunning = true;
  guarded([&] {
    trace("configure start");
    if (!bytes.empty()) m_ownerRecord.dumpConfiguration("input", bytes);
    restartStreamDump(algorithmId);
    if (replaceConfiguration(algorithmId, bytes)) result = kDone;
    trace("configure end");
  });
  m_configureRunning = false;
  return result;
}

bool Plugin::replaceConfiguration(uint32_t algorithmId, std::span<const uint8_t> blob) {
  if (blob.size() < kConfigIdSize && algorithmId == DetectorSet::kAlgorithmId) return false;
  const uint32_t currentId = m_detectors.currentId();
  // A new configuration replaces the detectors that they belong to; the operator can at least learn that they went.
  if (const size_t marked = m_editor.markedCount(); marked > 0) {
    m_ownerRecord.writeLine(fmt::format("{} marked samples left the editor with a new configuration", marked));
  }
  m_editor.clear();
  if (readBlobMagic(blob) != DetectorSet::kAlgorithmId) return false;
  if (!m_detectors.configure(blob)) return false;

  if (displayFlags() & kConfigurationFlags) m_canvas.invalidateAll();
  if (m_detectors.find(currentId)) m_detectors.select(currentId);
  signalUpdateConfigTag();
  return true;
}

uint32_t Plugin::getCurrentConfiguration(uint8_t* buffer, int size, int* resultSize) {
  const bool hasBuffer = buffer && size > 0;
  size_t length = 0;
  guarded([&] {
    trace("getCurrentConfiguration start");
    if (!hasBuffer) return;
    m_detectors.encode();
    length = m_detectors.copyOut({buffer, static_cast<size_t>(size)});
    m_ownerRecord.dumpConfiguration("current", {buffer, length});
    trace("getCurrentConfiguration end");
  });
  if (!hasBuffer) return 0;
  if (resultSize) *resultSize = static_cast<int>(length);
  return DetectorSet::kAlgorithmId;
}

bool Plugin::applyConfigTag(const uint8_t* tag) {
  bool applied = false;
  guarded([&] { applied = tag && m_detectors.applyElement(elementAt(tag)); });
  return applied;
}

uint32_t Plugin::getConfigurationSize() {
  uint32_t size = 0;
  guarded([&] { size = m_detectors.encodedSize(); });
  return size;
}

void Plugin::setBackground(Gdiplus::Image* image, const Gdiplus::Rect* rect) {
  if (image) guarded([&] { showBackground(*image, rect ? *rect : image->bounds()); });
}

void Plugin::showBackground(const Gdiplus::Bitmap& picture, const Gdiplus::Rect& area) {
  // Samples on show are cut from the picture that they were marked on.
  m_editor.keepMarkedSamples();
  m_detectors.setBackground(picture, Gdiplus::toRectF(area));
  resizeBackBuffer(area.width, area.height);
  m_editor.testCurrent();
}

bool Plugin::resizeBackBuffer(uint32_t width, uint32_t height) {
  if (!Gdiplus::Bitmap::isValidSize(width, height)) return false;
  if (m_detectors.backgroundSize() == ZORSize{width, height}) return true;
  // Their units are those of the frame that they were marked in.
  m_editor.keepMarkedSamples();
  m_backBuffer = Gdiplus::Bitmap(width, height);
  m_detectors.setBackgroundSize({width, height});
  m_canvas.setFrameSize(width, height);
  // What has been drawn is at the old scale. Before the planes are attached nothing has been drawn.
  if (m_display.canvas() && (m_canvas.graphics() || m_canvas.builder())) m_canvas.invalidateAll();
  return true;
}

bool Plugin::onConfigurationChanged() {
  if (ZORTrainingI* detector = m_detectors.current()) detector->setRegion(m_editor.regionRect());
  signalUpdateConfigTag();
  return true;
}

void Plugin::signalUpdateConfigTag() {
  trace("signalUpdateConfigTag start");
  if (!m_configureRunning)
    platform::sendMessage(m_propertyPanel, {kPanelMessage, PanelNotice::ConfigurationChanged, 0});
  trace("signalUpdateConfigTag end");
}

void Plugin::refreshDisplay() { m_display.refresh(); }

void Plugin::showHelp() {
  m_help.topic = u"Configuring_Vantrel.html";
  openHelp(m_help, m_propertyPanel);
}

void Plugin::attachSceneGraph(SGBuilderProxy* builder) {
  m_editor.setBuilder(builder);
  m_display.setBuilder(builder);
}

}  // namespace ZOR
