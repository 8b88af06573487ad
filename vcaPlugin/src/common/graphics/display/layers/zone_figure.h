#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "ruleengine/vcd/config/records/config_record.h"
#include "vcaPlugin/src/common/graphics/display/base/surface.h"

class Canvas;

using PointTable = VCAConfigCrowdDensityEstimatorSettings;

// A field, line, route or crowd area as it lies in the camera's present view, in frame pixels.
struct ZoneFigure {
  enum class Arrows { None, ToTheRight, ToTheLeft, Forward, Backward };

  // Empty for a counter, for a figure that is out of sight, and for a record whose counts or index are out of range.
  static ZoneFigure of(const VCAConfigRecord& record, const PointTable& table, const Canvas& canvas,
                       const PTZPosition& view);

  void draw(DisplaySurface& surface, const DisplayStyle& style, Gdiplus::ARGB colour) const;

  std::vector<Gdiplus::PointF> area = {};
  std::vector<Gdiplus::PointF> line = {};
  Arrows arrows = Arrows::None;  // on each of the line's segments, seen from its start
  bool hasWideEdge = false;
};

std::vector<Gdiplus::PointF> toPixels(std::span<const VCAConfigPoint> normalized, const Canvas& canvas);

// Dashes of the colour on a solid edge, so that the outline shows on any picture.
void drawZoneOutline(DisplaySurface& surface, const DisplayStyle& style, Gdiplus::ARGB colour,
                     DisplaySurface::Points points, bool wideEdge = false);
