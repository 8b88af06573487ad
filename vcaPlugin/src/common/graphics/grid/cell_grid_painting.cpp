/*
 * Paints the grid in the same way on two targets. paint() and paintWithBuilder() wrap their target
 * in a Surface and pass it to paintOn(), which shades the margins if the mode asks for it, narrows
 * the dirty area down to cells and then takes one of three ways: borders per cell, fills per run
 * of one colour, or a blended fill per raw cell. The runs rely on the marks that findRegions()
 * leaves in the map.
 */
#include <algorithm>

#include "platform/graphics/graphics.h"
#include "vcaPlugin/src/common/api/scene_graph.h"
#include "vcaPlugin/src/common/graphics/grid/cell_grid.h"

using Gdiplus::ARGB;
using Gdiplus::HatchStyle;
using Gdiplus::PointF;
using Gdiplus::Rect;

namespace {

constexpr float kBorderWidth = 0.2F;
constexpr uint8_t kHatchAlpha = 0x3F;

// Alpha comes from the active colour alone. The other channels are mixed: intensity 51 is a share
// of 0.2, so an active red of 200 and an inactive one of 100 give 200 * 0.2 + 100 * 0.8 = 120.
ARGB blend(ARGB active, ARGB inactive, uint8_t intensity) {
  const float share = intensity / 255.0F;
  const auto channel = [&](auto of) {
    return Gdiplus::roundCoordinate(of(active) * share + of(inactive) * (1 - share));
  };
  return Gdiplus::makeColor(Gdiplus::alphaOf(active), channel(Gdiplus::redOf), channel(Gdiplus::greenOf),
                            channel(Gdiplus::blueOf));
}

}  // namespace

// The graphics or the builder, so that both get the same picture.
class CellGrid::Surface {
 public:
  explicit Surface(Gdiplus::Graphics& graphics) : m_graphics(&graphics) {}
  explicit Surface(SG::Builder4& builder) : m_builder(&builder) {}

  void fill(const Rect& area, ARGB color, HatchStyle hatch = HatchStyle::None) const {
    if (color == 0 || area.isEmpty()) return;
    if (m_graphics) {
      m_graphics->fillRectangle({color, hatch}, Gdiplus::toRectF(area));
      return;
    }
    if (hatch != HatchStyle::None) color = Gdiplus::withAlpha(color, kHatchAlpha);
    m_builder->add(m_builder->filledRectangle(Gdiplus::toRectF(area), m_builder->fillColor(color)));
  }

  void line(PointF from, PointF to, ARGB color) const {
    if (color == 0) return;
    if (m_graphics) {
      m_graphics->drawLine({color, kBorderWidth}, from, to);
    } else {
      m_builder->add(m_builder->line(from, to, m_builder->stroke(color, kBorderWidth)));
    }
  }

 private:
  // Each constructor sets one of the two, and a null m_graphics means the builder. Neither is
  // owned, so a Surface must not outlive its target.
  Gdiplus::Graphics* m_graphics = nullptr;
  SG::Builder4* m_builder = nullptr;
};

void CellGrid::paint(const Rect& dirty) {
  if (!m_graphics) return;
  const Gdiplus::CompositingScope blending(*m_graphics, Gdiplus::CompositingMode::SourceOver);
  paintOn(Surface(*m_graphics), dirty);
}

void CellGrid::paintWithBuilder(SG::Builder4& builder, const Rect& dirty) const { paintOn(Surface(builder), dirty); }

void CellGrid::paintOn(const Surface& surface, const Rect& dirty) const {
  // Also keeps a cell width or height of 0 from reaching the divisions below.
  if (!hasMap() || dirty.isEmpty() || m_firstCell.isEmpty()) return;
  // Comes before the test against the grid, since the dirty area may lie wholly in the margins.
  if (m_mode & CellGridMode::ShadeOutside) paintMargins(surface, dirty);

  const Rect grid = pixelsOf(allCells());
  if (dirty.x > grid.right() || dirty.right() < grid.x || dirty.y > grid.bottom() || dirty.bottom() < grid.y) return;
  // Borders lie on the first pixels of the next cell, so a cell that only touches the area counts too.
  const auto column = [&](int64_t x) { return (x - grid.x) / m_firstCell.width; };
  const auto row = [&](int64_t y) { return (y - grid.y) / m_firstCell.height; };
  // With cells 8 wide from x 0, a dirty area from 16 to 24 gives columns 15 / 8 = 1 to 24 / 8 = 3.
  const Rect cells =
      cellsBetween(column(dirty.x - int64_t{1}), row(dirty.y - int64_t{1}), column(dirty.right()), row(dirty.bottom()));

  const bool fillsRuns = m_mode & CellGridMode::Runs;
  if (fillsRuns && !m_rawValues) {
    paintRuns(surface, cells);
    return;
  }
  for (int32_t r = cells.y; r < cells.bottom(); ++r) {
    for (int32_t c = cells.x; c < cells.right(); ++c) {
      if (fillsRuns) {
        surface.fill(pixelsOf({c, r, 1, 1}), blend(m_colorActive, m_colorInactive, at({c, r})));
      } else {
        paintBorders(surface, {c, r});
      }
    }
  }
}

void CellGrid::paintMargins(const Surface& surface, const Rect& dirty) const {
  constexpr int32_t kFar = Gdiplus::kMaxCoordinate;
  const Rect grid = pixelsOf(allCells());
  // Above and below take the full width, left and right only the grid's height, so no two margins
  // overlap and a translucent colour is not laid on twice.
  const Rect above{-kFar, grid.y - kFar, 2 * kFar, kFar};
  const Rect below{-kFar, grid.y + grid.height, 2 * kFar, kFar};
  const Rect left{grid.x - kFar, grid.y, kFar, grid.height};
  const Rect right{grid.x + grid.width, grid.y, kFar, grid.height};
  for (const Rect& margin : {above, below, left, right})
    surface.fill(Gdiplus::intersection(margin, dirty), m_colorInactive);
}

void CellGrid::paintBorders(const Surface& surface, Cell cell) const {
  const ARGB color = at(cell) != 0 ? m_colorActive : m_colorInactive;
  const auto [topLeft, topRight, bottomRight, bottomLeft] =
      Gdiplus::cornersOf(Gdiplus::toRectF(pixelsOf({cell.col, cell.row, 1, 1})));
  // A cell draws just its top and left sides, so a side shared by two cells has the colour of the
  // one to its right or below. The last row and column close the grid.
  surface.line(topLeft, topRight, color);
  surface.line(topLeft, bottomLeft, color);
  if (cell.row == m_rows - 1) surface.line(bottomLeft, bottomRight, color);
  if (cell.col == m_cols - 1) surface.line(topRight, bottomRight, color);
}

void CellGrid::paintRuns(const Surface& surface, const Rect& cells) const {
  const HatchStyle hatch = m_mode & CellGridMode::DiagonalHatch ? HatchStyle::Diagonals : HatchStyle::Dots;
  const auto colorOf = [this](Cell cell) {
    if (at(cell) == 0) return m_colorInactive;
    return at(cell) == kInSmallRegion ? m_colorSmall : m_colorActive;
  };
  for (int32_t row = cells.y; row < cells.bottom(); ++row) {
    for (int32_t start = cells.x, end = start; start < cells.right(); start = end) {
      // The cell at start matches itself, so end moves on at least once per run. Marks 0, 3, 3, 7
      // in three different colours make fills of 1, 2 and 1 cells.
      const ARGB color = colorOf({start, row});
      while (end < cells.right() && colorOf({end, row}) == color) ++end;
      surface.fill(pixelsOf({start, row, end - start, 1}), color, hatch);
    }
  }
}
