#pragma once

#include <exception>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vcaPlugin/src/common/graphics/display/display_vcd.h"
#include "vcaPlugin/src/common/language/help_file.h"
#include "vcaPlugin/src/common/main_menu.h"
#include "vcaPlugin/src/common/vca_plugin_base.h"
#include "vcaPlugin/src/plugin_zor/editor/graphic_editor_zor.h"
#include "vcaPlugin/src/plugin_zor/store/detector_set.h"

namespace ZOR {

// The object that the host drives: it joins the detector store, the sample editor and the metadata display. Any thread
// may call the host operations, which vca_ui_plugin.h describes, and no exception leaves them.
class Plugin final : public ConfigurationCallback, public VcaPluginBase {
 public:
  static constexpr std::string_view kModuleName = "plugin_zor";

  // Every argument may be null.
  Plugin(const char* resourceFolder, const char* language, PresentCallback presentCallback, void* presentContext,
         SG::Factory* sceneGraphFactory);
  ~Plugin() override;

  void setTarget(platform::WindowHandle window, Gdiplus::Image* target, const Gdiplus::Rect* view) override;
  void setMode(uint32_t mode, uint32_t displayFlags) override;
  void processVcaData(Time64 time, const uint8_t* payload, int payloadLength, const uint8_t* packet) override;
  // Empties the editor even when the blob is refused. One that fails inside has also replaced the detectors by those
  // that came before the fault.
  int configure(uint32_t algorithmId, const uint8_t* blob, int size) override;
  uint32_t getCurrentConfiguration(uint8_t* buffer, int size, int* resultSize) override;
  bool applyConfigTag(const uint8_t* tag) override;
  void setMediaTimeCallback(MediaTimeCallback /*callback*/, void* /*context*/) override {}
  // Only the first four characters of a key count.
  int getOption(const char* key, char* out, int outSize) override;
  int setOption(const char* key, const char* value) override;
  // The picture is copied. The current detector's hits in it replace the editor's samples.
  void setBackground(Gdiplus::Image* image, const Gdiplus::Rect* rect) override;
  uint32_t getConfigurationSize() override;

 private:
  static constexpr int kDone = 0;
  static constexpr int kRefused = -1;

  // The value of an option. A null one reads as empty, and few keys tell the two apart.
  struct Value {
    std::string_view text;
    bool isNull;
  };

  void signalUpdateConfigTag() override;
  void refreshDisplay() override;
  void showHelp() override;
  void attachSceneGraph(SGBuilderProxy* builder) override;
  bool onConfigurationChanged() override;

  // Runs a host operation under the lock, and has the canvas finish it. An exception ends it and goes into the log.
  template <class Operation>
  void guarded(Operation operation) {
    const std::lock_guard guard(m_pluginLock);
    try {
      operation();
      m_canvas.finishOperation();
    } catch (const std::exception& error) {
      m_ownerRecord.writeLine(error.what());
    }
  }
  // A line of the log of operations.
  void trace(std::string_view text, const char* file = __builtin_FILE(), int line = __builtin_LINE()) const;

  // False, with nothing changed, for a size that no bitmap can have.
  bool resizeBackBuffer(uint32_t width, uint32_t height);
  void showBackground(const Gdiplus::Bitmap& picture, const Gdiplus::Rect& area);
  bool replaceConfiguration(uint32_t algorithmId, std::span<const uint8_t> blob);
  void tracePacket(Time64 time);
  void decodePacket(std::span<const uint8_t> payload, bool afterGap);

  // plugin_options.cpp. The handlers of setOption() answer whether the value was accepted.
  std::optional<std::vector<std::string>> answerTo(std::string_view key) const;
  bool applyOption(std::string_view key, Value value);
  bool setPropertyPanel(Value value);
  bool showTab(Value value);
  bool changeTab(Value value);
  bool deleteTab(Value value);
  bool setNameList(Value value);
  bool setObjectFilter(Value value);
  bool showImageFile(Value value);
  bool setResolution(Value value);
  bool setRegion(Value value);
  bool selectGeometry(Value value);
  bool colorGeometry(Value value);
  bool setBoundingBoxes(Value value);
  bool generateSamples(Value value);
  bool markSamples(Value value);
  bool clearSamples(Value value);
  bool learn(Value value);
  bool condense(Value value);
  bool resetDetector(Value value);
  bool importSamples(Value value);
  bool exportSamples(Value value);
  bool setTestBoxes(Value value);
  bool setTestRange(Value value);
  bool writeTestResults(Value value);
  bool selectIfPossible(uint32_t id);
  ZORSize relativePatchSize() const;

  MainMenu m_ownerRecord;  // first: making it loads the style sheet, from which the display takes its colours
  HelpRecord m_help;
  DetectorSet m_detectors;
  DisplayVCD m_display;
  GraphicEditorZOR m_editor;
  Gdiplus::Bitmap m_backBuffer;  // the option "image" scales its picture into this
  platform::WindowHandle m_propertyPanel = platform::WindowHandle::None;
  bool m_configureRunning = false;

  // Of the packet before, for the log.
  bool m_hadExtension = false;
  uint32_t m_lastHeaderLength = 0;
};

}  // namespace ZOR
