#pragma once

#include <cstdint>
#include <span>

#include "vcaPlugin/src/common/graphic_plane.h"

class SGBuilderProxy;

// The plane that draws the camera's metadata over the picture. It takes its colours from the style sheet, so that must
// be loaded first. Its owner feeds it frame by frame: beginFrame(), setFrameSize(), decodeObjects() for each object,
// refresh().
class DisplayVCD : public GraphicPlane {
 public:
  static constexpr uint32_t kAllObjects = 0xFFFFFFFF;

  DisplayVCD();
  ~DisplayVCD() override;

  void paint(const Gdiplus::Rect& dirty) override;
  void handleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, const Gdiplus::PointF& where) override;

  // From now on everything is drawn through the builder, which is not owned and must outlive the display.
  void setBuilder(SGBuilderProxy* builder);
  void setObjectFilter(uint32_t filter);

  void beginFrame();
  virtual void setFrameSize(uint16_t skip, uint16_t width, uint16_t height);
  void decodeObjects(std::span<uint8_t> payload, uint32_t colour = 0, bool keepColour = false);
  void refresh();
  // After a gap in the stream.
  void reset();
};
