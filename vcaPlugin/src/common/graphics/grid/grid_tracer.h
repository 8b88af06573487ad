#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/graphics/geometry.h"

struct VCDMotionMap;

struct GridTracerPoint {
  float x = 0;  // in frame pixels
  float y = 0;
  bool breaks = false;  // No line is drawn from here to the next point.

  bool operator==(const GridTracerPoint&) const = default;
};

// Active cells that hang together by their sides.
struct GridTracerOutline {
  uint32_t cells = 0;
  // A cell with GridTracer::kFlagBit lies in one of the runs where the outline starts: those with nothing above them.
  bool flag = false;
  // The corners of the outer border, clockwise, then those of each hole, with breaks between. It ends where it began.
  std::vector<GridTracerPoint> contour;
};

// The outlines of the active cells of a map, in the order in which a reader of its rows meets them. A plain value.
class GridTracer {
 public:
  static constexpr uint8_t kFlagBit = 0x80;

  GridTracer() = default;
  explicit GridTracer(const VCDMotionMap& map) { trace(map); }

  // Replaces the outlines. A map above 128 columns or rows has none.
  void trace(const VCDMotionMap& map);
  void clear();

  std::span<const GridTracerOutline> outlines() const { return m_outlines; }
  uint32_t outlineCount() const { return static_cast<uint32_t>(m_outlines.size()); }
  // The index must be below outlineCount().
  bool outlineFlag(uint32_t index) const { return m_outlines[index].flag; }
  uint32_t outlineCells(uint32_t index) const { return m_outlines[index].cells; }
  std::span<const GridTracerPoint> outlinePoints(uint32_t index) const { return m_outlines[index].contour; }

  // Around all outlines; none without any.
  const std::optional<Gdiplus::RectF>& bounds() const { return m_bounds; }

 private:
  std::vector<GridTracerOutline> m_outlines;
  std::optional<Gdiplus::RectF> m_bounds;
};
