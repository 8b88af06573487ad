#include "vcaPlugin/src/common/graphics/grid/grid_tracer.h"

#include <algorithm>
#include <array>
#include <bitset>

#include "ruleengine/vcd/maps/cell_maps.h"

namespace {

// Active cells side by side.
struct GridTracerRun {
  int32_t row;
  int32_t first;
  int32_t end;
  bool flag;      // Set only in a run with nothing above it.
  size_t joined;  // An earlier run of the same outline, or this one if it is the outline's first.
};

// A cell, or the grid point at its top left.
struct Place {
  int32_t column;
  int32_t row;

  bool operator==(const Place&) const = default;
  Place operator+(Place step) const { return {column + step.column, row + step.row}; }
};

// Right, down, left, up: each is a right turn from the one before.
constexpr std::array<Place, 4> kSteps{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
// From a grid point, the cell on the right of that step. The one on its left is the entry before.
constexpr std::array<Place, 4> kCellOnTheRight{{{0, 0}, {-1, 0}, {-1, -1}, {0, -1}}};
constexpr size_t kRightwards = 0;

// One pass over the rows finds the runs and joins those that share a column; then each border is walked once.
class Tracing {
 public:
  explicit Tracing(const VCDMotionMap& map) : m_map(map) {}

  std::vector<GridTracerOutline> traceAll() {
    for (int32_t row = 0; row < static_cast<int32_t>(m_map.grid.rows); ++row) findRuns(row);

    std::vector<GridTracerOutline> outlines;
    std::vector<size_t> outlineOf(m_runs.size());
    for (size_t i = 0; i < m_runs.size(); ++i) {
      const size_t first = firstRunOf(i);
      outlineOf[i] = first == i ? outlines.size() : outlineOf[first];
      if (first == i) outlines.emplace_back();
      addRun(outlines[outlineOf[i]], m_runs[i]);
    }
    for (GridTracerOutline& outline : outlines) closeContour(outline.contour);
    return outlines;
  }

 private:
  bool isActive(Place cell) const {
    return static_cast<uint32_t>(cell.column) < m_map.grid.columns &&
           static_cast<uint32_t>(cell.row) < m_map.grid.rows && m_map.cell(cell.column, cell.row) != 0;
  }

  void findRuns(int32_t row) {
    const size_t rowStart = m_runs.size();
    for (int32_t column = 0; column < static_cast<int32_t>(m_map.grid.columns); ++column) {
      if (!isActive({column, row})) continue;
      GridTracerRun run{row, column, column, false, m_runs.size()};
      for (; isActive({run.end, row}); ++run.end) run.flag |= (m_map.cell(run.end, row) & GridTracer::kFlagBit) != 0;
      m_runs.push_back(run);
      joinRunsAbove(rowStart);
      column = run.end;
    }
    m_above = rowStart;
  }

  void joinRunsAbove(size_t rowStart) {
    GridTracerRun& run = m_runs.back();
    while (m_above < rowStart && m_runs[m_above].end <= run.first) ++m_above;
    for (size_t above = m_above; above < rowStart && m_runs[above].first < run.end; ++above) {
      run.flag = false;
      mergeOutlines(above, m_runs.size() - 1);
    }
  }

  size_t firstRunOf(size_t run) {
    while (m_runs[run].joined != run) run = m_runs[run].joined = m_runs[m_runs[run].joined].joined;
    return run;
  }

  void mergeOutlines(size_t oneRun, size_t otherRun) {
    const size_t one = firstRunOf(oneRun);
    const size_t other = firstRunOf(otherRun);
    m_runs[std::max(one, other)].joined = std::min(one, other);
  }

  // Every border, a hole's too, passes along the top of some cell.
  void addRun(GridTracerOutline& outline, const GridTracerRun& run) {
    outline.cells += run.end - run.first;
    outline.flag |= run.flag;
    for (int32_t column = run.first; column < run.end; ++column) {
      if (isActive({column, run.row - 1}) || m_walkedTops[VCDMapGrid::cellIndex(column, run.row)]) continue;
      if (!outline.contour.empty()) outline.contour.back().breaks = true;
      walkBorder({column, run.row}, outline.contour);
    }
  }

  // Keeps the active cells on the right. Turning right wherever it can keeps cells apart that only share a corner.
  void walkBorder(Place start, std::vector<GridTracerPoint>& contour) {
    Place at = start;
    size_t heading = kRightwards;
    contour.push_back(toPixels(at));
    do {
      if (heading == kRightwards) m_walkedTops.set(VCDMapGrid::cellIndex(at.column, at.row));
      at = at + kSteps[heading];
      const size_t left = (heading + 3) % 4;
      size_t next = heading;
      if (!isActive(at + kCellOnTheRight[heading])) {
        next = (heading + 1) % 4;
      } else if (isActive(at + kCellOnTheRight[left])) {
        next = left;
      }
      if (next != heading) contour.push_back(toPixels(at));
      heading = next;
    } while (at != start || heading != kRightwards);
  }

  static void closeContour(std::vector<GridTracerPoint>& contour) {
    if (contour.back() == contour.front()) return;
    contour.back().breaks = true;
    contour.push_back(contour.front());
  }

  GridTracerPoint toPixels(Place point) const {
    const VCDMapGrid& grid = m_map.grid;
    return {static_cast<float>(int64_t{point.column} * grid.cellWidth + grid.originX),
            static_cast<float>(int64_t{point.row} * grid.cellHeight + grid.originY)};
  }

  const VCDMotionMap& m_map;
  std::vector<GridTracerRun> m_runs;
  size_t m_above = 0;  // The first run of the row above that a coming run may touch.
  std::bitset<VCDMapGrid::kMaxCells> m_walkedTops;
};

Gdiplus::RectF boundsOf(std::span<const GridTracerOutline> outlines) {
  GridTracerPoint low = outlines.front().contour.front();
  GridTracerPoint high = low;
  for (const GridTracerOutline& outline : outlines) {
    for (const GridTracerPoint& point : outline.contour) {
      low = {std::min(low.x, point.x), std::min(low.y, point.y)};
      high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
  }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace

void GridTracer::trace(const VCDMotionMap& map) {
  clear();
  if (!map.grid.isWithinLimits()) return;
  m_outlines = Tracing(map).traceAll();
  if (!m_outlines.empty()) m_bounds = boundsOf(m_outlines);
}

void GridTracer::clear() {
  m_outlines.clear();
  m_bounds.reset();
}
