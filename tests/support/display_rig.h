#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tests/support/fake_window.h"
#include "tests/support/recording_builder.h"
#include "tests/support/stream_builder.h"
#include "vcaPlugin/src/common/canvas.h"
#include "vcaPlugin/src/common/graphics/display/display_vcd.h"
#include "vcaPlugin/src/common/scene_graph/builder_proxy.h"

namespace test {

// An object with the chain code of the outline through these corners, whose sides are upright or diagonal.
ObjectBuilder chainCodeObject(uint32_t id, const std::vector<VCDPoint>& corners);

// A display on a canvas with a 640 x 360 frame and the built-in style, and the little that a host and a plug-in do for
// it.
class DisplayRig {
 public:
  enum class Road { Gdiplus, GdiplusWithoutWindow, Builder };

  static constexpr uint64_t kStartTime = 900'000;
  static constexpr uint64_t kFrameTime = 3600;

  // The target is `zoom` times as large as the frame.
  explicit DisplayRig(uint32_t displayFlags, Road road = Road::Gdiplus, int32_t zoom = 1);
  ~DisplayRig();

  // Sends the next frame through RTP packets, and paints what has been asked for. `fillLayers` runs inside the frame.
  void showFrame(const std::vector<ObjectBuilder>& objects = {}, const std::function<void()>& fillLayers = {});
  void feed(const Packets& packets, const std::function<void()>& fillLayers = {});
  void wait(uint64_t mediaTicks) { canvas.setMediaTime(canvas.mediaTime() + mediaTicks); }
  void tick(int count = 1);
  void paintWhatIsDirty();

  // Paints the whole frame, and tells whether the target held exactly that already.
  bool isUpToDate();
  // Whether this frame pixel, or one next to it, shows the colour, at least a quarter opaque.
  bool shows(ColorSlot colour, int32_t x, int32_t y) const;
  bool isBlank() const;

  const SceneNode& scene() const { return factory.builder.scene(); }
  // The group that holds everything but the task geometry.
  const SceneNode& frameGroup() const { return scene().children.back().children.at(0); }

  RecordingFactory factory;
  FakeWindow window;
  PresentLog presented;
  Gdiplus::Bitmap target;
  Canvas canvas{PresentLog::record, &presented};
  StreamBuilder stream;

 private:
  struct DefaultStyle {
    DefaultStyle();
  };

  DefaultStyle m_style;
  SGBuilderProxy m_proxy;
  int32_t m_zoom;
  Bytes m_buffer = Bytes(16384);
  C_VCDLayerDecoder_RTP m_decoder{C_VCDBitWriter(m_buffer)};

 public:
  DisplayVCD display;
};

}  // namespace test
