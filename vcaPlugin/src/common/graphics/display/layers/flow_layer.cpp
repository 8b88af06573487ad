/*
 * Draws arrows for the cells that are present in a flow map, in another fill colour where the cell
 * has an alarm. GDI+ works out each arrow from the cell's direction and level. With a builder,
 * buildSymbols() has to run first: it makes one arrow per level and alarm state, all for direction
 * 0, which painting then only turns and moves to the cell's centre. Both paint methods read the
 * map without a test, so one has to be set before.
 */
#include "vcaPlugin/src/common/graphics/display/layers/flow_layer.h"

#include <cmath>

#include "ruleengine/vcd/maps/polar_vectors.h"

using Gdiplus::PointF;

namespace {

void drawArrow(DisplaySurface& surface, const DisplayStyle& style, PointF origin, VCDMotionVector vector, bool alarm) {
  const PointF backwards = {static_cast<float>(vector.dx), static_cast<float>(vector.dy)};
  const float length = std::hypot(backwards.x, backwards.y);
  // A zero vector has no direction, and its length is a divisor below.
  if (length == 0) return;
  // The arrow runs against the vector. For (12, 0), ahead is (-1, 0), the tip lies 4 pixels left
  // of the origin, the neck 2 pixels behind the tip, and the head reaches 2 pixels to either side
  // of the axis.
  const PointF ahead = backwards * (-1 / length);
  const PointF side = PointF{-ahead.y, ahead.x} * 0.5F;
  const PointF tip = origin + ahead * (length / 3);
  const PointF neck = tip - ahead * 2;
  const std::array outline = {origin - side,   neck - side, neck - side * 4, tip,
                              neck + side * 4, neck + side, origin + side};
  surface.fillPolygon(style.colour(alarm ? ColorSlot::Alarm : ColorSlot::FlowFill), outline);
  surface.drawPolygon(style.pen(ColorSlot::FlowPen, 0.5F), outline);
}

PointF cellCorner(const VCDMapGrid& grid, uint32_t column, uint32_t row) {
  // Multiplies in 64 bits, so that a large cell size cannot wrap the product.
  return {static_cast<float>(uint64_t{grid.cellWidth} * column + grid.originX),
          static_cast<float>(uint64_t{grid.cellHeight} * row + grid.originY)};
}

}  // namespace

void FlowLayer::buildSymbols(BuilderSurface& surface, const DisplayStyle& style) {
  for (const bool alarm : {false, true}) {
    // Level 0 gets no symbol, which is why painting with the builder skips such cells.
    for (uint8_t level = 1; level <= VCDPolarCell::kMaxLevel; ++level) {
      m_symbols[alarm][level] =
          surface.group([&] { drawArrow(surface, style, {}, polarToMotionVector(0, level), alarm); });
    }
  }
}

void FlowLayer::paint(GdiplusSurface& surface, const DisplayStyle& style) const {
  const VCDMapGrid& grid = m_map->grid;
  const PointF toCentre = {static_cast<float>(grid.cellWidth >> 1), static_cast<float>(grid.cellHeight >> 1)};
  grid.forEachCell([&](uint32_t column, uint32_t row) {
    const VCDPolarCell cell = m_map->cell(column, row);
    if (!cell.isPresent()) return;
    drawArrow(surface, style, cellCorner(grid, column, row) + toCentre,
              polarToMotionVector(cell.direction(), cell.level()), m_map->hasAlarm(column, row));
  });
}

void FlowLayer::paint(BuilderSurface& surface) const {
  constexpr float kDegreesPerDirection = 360.0F / VCDPolarCell::kDirections;
  const VCDMapGrid& grid = m_map->grid;
  const PointF toCentre = PointF{static_cast<float>(grid.cellWidth), static_cast<float>(grid.cellHeight)} * 0.5F;
  grid.forEachCell([&](uint32_t column, uint32_t row) {
    const VCDPolarCell cell = m_map->cell(column, row);
    if (!cell.isPresent() || cell.level() == 0) return;
    // The symbols are made for direction 0, so the turn is the whole direction: a quarter of
    // kDirections gives 90 degrees.
    surface.add(surface.builder().place(m_symbols[m_map->hasAlarm(column, row)][cell.level()],
                                        static_cast<float>(cell.direction()) * kDegreesPerDirection,
                                        cellCorner(grid, column, row) + toCentre));
  });
}
