// The least plug-in with which the host can be tested: the option "heard" tells what it has received since last asked.

#include <fmt/core.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/graphics/graphics.h"
#include "vcaPlugin/src/common/language/translations.h"
#include "vcaPlugin/src/common/vca_plugin_base.h"

namespace {

// Each callback appends one word and a space to m_heard, so the text keeps the order of the calls.
class EchoPlugin : public GraphicPlane, public VcaPluginBase {
 public:
  EchoPlugin(PresentCallback callback, void* context) : VcaPluginBase(0, nullptr, callback, context, nullptr) {
    surface().attachPlane(Canvas::Plane::Editor, this);
  }
  // Must run here: in the base destructors, virtual calls would no longer reach this class.
  ~EchoPlugin() override { beginTeardown(); }

  void paint(const Gdiplus::Rect& /*dirty*/) override {
    // Opaque red over part of the picture only, so a snapshot shows both the drawing and the
    // background.
    m_graphics->fillRectangle(Gdiplus::Brush{0xFFFF0000}, {0, 0, 88, 144});
    m_heard += "paint ";
  }

  using VcaPluginBase::handleMessage;
  void handleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, const Gdiplus::PointF& /*where*/) override {
    if (message > PlaneNotification::Tick) return;
    m_heard += fmt::format("{:x}:{:x}:{:x} ", message, wParam, lParam);
    // Both are needed: the host sends a press or a release depending on the mode, and either must
    // open the menu.
    if (message != platform::Msg::RightButtonDown && message != platform::Msg::RightButtonUp) return;
    platform::PopupMenu menu;
    menu.append(0x8101, translate("Menu", u"Remove all"));
    menu.append(0x8102, u"Greyed", false);
    trackPopupMenu(menu);
  }

  void setTarget(platform::WindowHandle window, Gdiplus::Image* target, const Gdiplus::Rect* view) override {
    surface().setTarget(window, target, view);
  }

  void processVcaData(Time64 time, const uint8_t* payload, int payloadLength, const uint8_t* packet) override {
    // The difference is the length of the RTP header: 12 for a plain one, 16 with one contributing
    // source.
    m_heard += fmt::format("packet:{}:{}+{} ", time.value, payload - packet, payloadLength);
    refreshDisplay();
  }

  int configure(uint32_t algorithmId, const uint8_t* blob, int size) override {
    m_blob.assign(blob, blob + size);
    // An empty blob or a foreign algorithm gives the host a refusal to report.
    return algorithmId == *getSupportedAlgorithms() && size > 0 ? 0 : -1;
  }

  // Deliberately more than is written: for a blob of 4 bytes this says 14, and only resultSize
  // gives the 4 that count.
  uint32_t getConfigurationSize() override { return m_blob.size() + 10; }

  uint32_t getCurrentConfiguration(uint8_t* buffer, int /*size*/, int* resultSize) override {
    *resultSize = static_cast<int>(std::copy(m_blob.begin(), m_blob.end(), buffer) - buffer);
    return *getSupportedAlgorithms();
  }

  int getOption(const char* /*key*/, char* out, int outSize) override {
    // Whatever the key, the answer empties m_heard, so the next one starts from here. The
    // temporary string lives until snprintf has returned.
    return std::snprintf(out, outSize, "%s", std::exchange(m_heard, {}).c_str());
  }

  int setOption(const char* key, const char* value) override {
    if (std::string_view(key) == "propertyPanel") {
      // The window handle arrives as text; the word appears only if such a window exists.
      m_heard += platform::isWindow(static_cast<platform::WindowHandle>(std::stoull(value))) ? "panel " : "";
    } else if (std::string_view(key) == "echo") {
      m_heard += fmt::format("<{}> ", value ? value : "null");
    } else {
      return -1;
    }
    return 0;
  }

  // paint() ignores the dirty rectangle, so any invalidated area redraws everything.
  void refreshDisplay() override { surface().invalidate(1, 1, 1, 1); }
  void attachSceneGraph(SGBuilderProxy* /*builder*/) override {}

 private:
  Canvas& surface() { return VcaPluginBase::m_canvas; }

  std::string m_heard;
  std::vector<uint8_t> m_blob;
};

}  // namespace

const uint32_t* getSupportedAlgorithms() {
  // The list ends with 0; its first id is the one that configure() accepts.
  static constexpr std::array<uint32_t, 2> kAlgorithms = {0x07000001, 0};
  return kAlgorithms.data();
}

VcaUiPluginBase* createUiPluginV2(const char* resourceFolder, const char* language, PresentCallback presentCallback,
                                  void* presentContext, SG::Factory* /*sceneGraphFactory*/) {
  prepareUiLanguage(resourceFolder, "plugin_zor", language, presentCallback);
  return new EchoPlugin(presentCallback, presentContext);
}
