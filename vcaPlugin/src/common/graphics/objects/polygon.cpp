/*
 * Keeps a polygon's normalised vertices, pixel vertices, path and bounds in step. setVertices()
 * and a new camera position lead from normalised to pixel vertices, setPixelVertices() and
 * moveBy() the other way, and rebuildPath() then derives path, perimeter and bounds from the
 * pixels. hitTest() and the drawing read these derived values, so a change to m_pixels must be
 * followed by rebuildPath(). Both conversions need the frame size, hence a canvas must be there
 * before vertices are set.
 */
#include "vcaPlugin/src/common/graphics/objects/polygon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "ruleengine/base/log.h"
#include "vcaPlugin/src/common/graphics/objects/geometry_functions.h"
#include "vcaPlugin/src/common/graphics/objects/graphic_editor_ifc.h"
#include "vcaPlugin/src/common/graphics/size_factor.h"

using Gdiplus::PointF;
using Gdiplus::Rect;
using Gdiplus::roundCoordinate;
using Gdiplus::truncateCoordinate;

namespace {

constexpr float kUnitPenWidth = 0.6F;
constexpr int32_t kVertexAdvantage = 5;
constexpr int32_t kLoneVertexReach = 10;
// Clipping adds vertices.
constexpr size_t kMostPixelVertices = 63;

// An edge of no length has no direction. Two points are left as they are: they are a line being drawn.
template <class Point>
std::vector<Point> withoutRepeats(std::span<const Point> points, bool closed) {
  std::vector<Point> kept(points.begin(), points.end());
  if (kept.size() < 3) return kept;
  kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
  // The closing edge already joins last to first. It is the first point that goes, so A B C A
  // becomes B C A and the numbering starts at B.
  if (closed && kept.front() == kept.back()) kept.erase(kept.begin());
  return kept;
}

// Cuts a step so that the range from low to high stays between 0 and limit. With low 20, high 90
// and limit 100, a step of 15 becomes 10 and one of -30 becomes -20.
template <class Number>
Number shortened(Number delta, Number low, Number high, Number limit) {
  if (delta < 0 && -static_cast<double>(delta) > low) return -low;
  if (delta > 0 && static_cast<double>(high) + delta > limit) return limit - high;
  return delta;
}

Rect boundsOf(const Gdiplus::GraphicsPath& path, float penWidth, int32_t growth) {
  const Rect bounds = path.bounds({.width = penWidth});
  // A path that is at most 1 wide and high would leave next to nothing to hit, so it gets a
  // margin.
  return bounds.width > 1 || bounds.height > 1 ? bounds : Gdiplus::inflated(bounds, growth);
}

}  // namespace

GO_Polygon::GO_Polygon(const GO_Polygon& other)
    : GraphicObject(other),
      m_pixels(other.m_pixels),
      m_norm(other.m_norm),
      m_maxVertices(other.m_maxVertices),
      m_look(other.m_look),
      m_closed(other.m_closed) {
  m_look.fillColor = Gdiplus::kTransparent;
  // Path and perimeter are not copied but made anew from the copied pixel vertices.
  rebuildPath();
}

std::unique_ptr<GraphicObject> GO_Polygon::clone() const { return std::make_unique<GO_Polygon>(*this); }

void GO_Polygon::setEditor(GraphicEditorI* editor) {
  // The repaint has to be requested while m_editor still points to the editor that is being left.
  if (m_editor && !editor) m_editor->repaintAll();
  m_editor = editor;
  if (!editor) return;
  m_canvas = editor->canvas();
  if (!m_canvas) return;
  followFrameSize();
  // Replaces a width set earlier, so setPenWidth() belongs after setEditor(). The bounds take in
  // the new width only at the next rebuildPath().
  m_penWidth = kUnitPenWidth * m_sizeFactor;
}

void GO_Polygon::followFrameSize() {
  if (m_canvas) m_sizeFactor = sizeFactorOf(m_canvas->frameWidth(), m_canvas->frameHeight());
}

void GO_Polygon::setPenWidth(float width) {
  m_penWidth = width;
  rebuildPath();
}

bool GO_Polygon::setVertices(std::span<const NormalizedPoint> points) {
  // Counted before repeats are dropped: with a limit of 16, 17 points are refused even if two
  // neighbours are equal.
  if (std::ssize(points) > m_maxVertices) return false;
  m_norm = withoutRepeats(points, m_closed);
  updatePixels();
  rebuildPath();
  return true;
}

bool GO_Polygon::setVerticesXY(std::span<const uint32_t> xs, std::span<const uint32_t> ys) {
  if (xs.size() != ys.size()) return false;
  std::vector<NormalizedPoint> points(xs.size());
  for (size_t i = 0; i < points.size(); ++i) points[i] = {xs[i], ys[i]};
  return setVertices(points);
}

bool GO_Polygon::setPixelVertices(std::span<const PointF> points) {
  if (std::ssize(points) > m_maxVertices) return false;
  m_pixels = withoutRepeats(points, m_closed);
  // Equal sizes make isClipped() false, without which updateNormalized() would return early, and
  // give it room to write.
  m_norm.resize(m_pixels.size());
  updateNormalized();
  rebuildPath();
  return true;
}

void GO_Polygon::setHomePosition(const PTZPosition& position) {
  if (!position.hasZoom() || !m_homePosition.hasZoom()) m_homePosition = position;
}

void GO_Polygon::setHomePosition(uint64_t packed) {
  // Each cast keeps the low 16 bits: 0x000300020001 gives pan 1, tilt 2 and zoom 3.
  setHomePosition(PTZPosition{.pan = static_cast<uint16_t>(packed),
                              .tilt = static_cast<uint16_t>(packed >> 16),
                              .zoom = static_cast<uint16_t>(packed >> 32)});
}

bool GO_Polygon::isAwayFromHome() const {
  return m_homePosition.hasZoom() && m_viewPosition.hasZoom() && m_homePosition != m_viewPosition;
}

bool GO_Polygon::requireCanvas() const {
  if (!m_canvas) vcaLogString("Canvas not initialized\n");
  return m_canvas != nullptr;
}

void GO_Polygon::updatePixels() {
  if (!requireCanvas()) return;
  // Cleared before mapping, so if mapPoints() fails no pixel vertices remain. The normalised ones
  // survive, and the next camera position can bring the pixels back.
  m_pixels.clear();
  if (!isAwayFromHome()) {
    for (const NormalizedPoint point : m_norm) m_pixels.push_back(m_canvas->toPixelPoint(point));
    return;
  }

  std::vector<geometry::Point2i> stored;
  stored.reserve(m_norm.size());
  for (const NormalizedPoint point : m_norm)
    stored.push_back({static_cast<int32_t>(point.x), static_cast<int32_t>(point.y)});
  std::array<geometry::Point2f, kMostPixelVertices> mapped;
  int32_t count = 0;
  m_toView.compute(m_canvas->frameWidth(), m_canvas->frameHeight(), m_homePosition, m_viewPosition);
  if (!m_toView.mapPoints(stored, mapped, count, m_closed)) return;
  for (int32_t i = 0; i < count; ++i) m_pixels.push_back({mapped[i].x, mapped[i].y});
}

void GO_Polygon::updateNormalized() {
  // Clipped pixels no longer match the stored vertices one to one. Writing them back would lose
  // the stored shape, and could run past the end of m_norm.
  if (!requireCanvas() || isClipped()) return;
  std::transform(m_pixels.begin(), m_pixels.end(), m_norm.begin(), [this](PointF p) { return toNormalized(p); });
}

NormalizedPoint GO_Polygon::toNormalized(PointF p) {
  if (!requireCanvas()) return {};
  // The stored vertices refer to the home view, so a point seen in another view is mapped there
  // before the canvas normalises it.
  if (isAwayFromHome()) {
    m_toHome.compute(m_canvas->frameWidth(), m_canvas->frameHeight(), m_viewPosition, m_homePosition);
    m_toHome.mapPoint(p.x, p.y);
  }
  return m_canvas->toNormalizedPoint(p);
}

void GO_Polygon::rebuildPath() {
  m_path = Gdiplus::GraphicsPath();
  m_perimeter = 0;
  if (m_pixels.empty()) return;

  const int32_t growth = roundCoordinate(2 * m_sizeFactor);
  if (vertexCount() == 1) {
    // One vertex makes no path, yet hitTest() rejects whatever lies outside the bounds. A vertex
    // at (50, 50) therefore gets a box from 40 to 60 both ways, before growth.
    const Rect around{roundCoordinate(m_pixels[0].x - kLoneVertexReach),
                      roundCoordinate(m_pixels[0].y - kLoneVertexReach), 2 * kLoneVertexReach, 2 * kLoneVertexReach};
    m_bounds = Gdiplus::inflated(around, growth);
    return;
  }

  m_path.addLines(m_pixels);
  if (m_closed) m_path.closeFigure();
  for (size_t i = 1; i < m_pixels.size(); ++i) {
    m_perimeter += static_cast<float>(std::sqrt(squaredDistance(m_pixels[i - 1], m_pixels[i])));
  }
  m_bounds = boundsOf(m_path, m_penWidth, growth);
  // A thin line would have bounds hardly wider than its pen; the margin lets hitTest() answer for
  // points beside it.
  if (!m_closed || vertexCount() == 2) m_bounds = Gdiplus::inflated(m_bounds, growth);
}

void GO_Polygon::refresh() {
  rebuildPath();
  invalidate();
}

void GO_Polygon::commitChange() {
  // m_pixels may have changed by now, but m_bounds shows the old place until rebuildPath() runs.
  const Rect oldArea = repaintArea();
  rebuildPath();
  invalidateMovedFrom(oldArea);
}

PointF GO_Polygon::centroid() const {
  if (m_pixels.empty()) return {};
  const PointF sum = std::accumulate(m_pixels.begin(), m_pixels.end(), PointF{});
  return {sum.x / vertexCount(), sum.y / vertexCount()};
}

int32_t GO_Polygon::hitTest(PointF p, uint32_t& hits) const {
  const int32_t x = truncateCoordinate(p.x);
  const int32_t y = truncateCoordinate(p.y);
  if (x < m_bounds.x || x > m_bounds.right() || y < m_bounds.y || y > m_bounds.bottom()) return kFarAway;

  // The limit applies to the square, so a vertex counts only within about 31 pixels and the search
  // for edges starts from at most 31 - 5 = 26. A vertex 3 across and 4 down from p gives 5 - 5 =
  // 0.
  double nearestSquare = kFarAway;
  for (const PointF corner : m_pixels) nearestSquare = std::min(nearestSquare, squaredDistance(p, corner));
  int32_t distance = truncateCoordinate(std::sqrt(std::trunc(nearestSquare))) - kVertexAdvantage;
  for (int32_t i = 0; i < edgeCount(); ++i) distance = std::min(distance, segmentDistance(p, vertex(i), vertex(i + 1)));

  if (!m_closed || !m_path.contains(p)) return distance;
  ++hits;
  // Deep inside, a point 20 from the outline answers 4; near the outline the smaller distance
  // stands.
  return std::min(distance, kInsideDistance);
}

void GO_Polygon::clampMove(int32_t x, int32_t y, int32_t& dx, int32_t& dy) const {
  if (!m_canvas || m_homePosition.hasZoom()) return;
  // The single point is both ends of the range. In 64 bits, neither its negation nor the
  // difference from the limit can overflow.
  dx = static_cast<int32_t>(shortened<int64_t>(dx, x, x, m_canvas->frameWidth()));
  dy = static_cast<int32_t>(shortened<int64_t>(dy, y, y, m_canvas->frameHeight()));
}

void GO_Polygon::clampMoveF(float x, float y, float& dx, float& dy) const {
  if (!m_canvas || m_homePosition.hasZoom()) return;
  dx = shortened<float>(dx, x, x, m_canvas->frameWidth());
  dy = shortened<float>(dy, y, y, m_canvas->frameHeight());
}

void GO_Polygon::moveBy(float dx, float dy) {
  if (!m_canvas || isClipped() || m_pixels.empty()) return;
  // One step for all vertices, cut to fit the outermost ones, keeps the shape from being squeezed
  // at the frame's edge.
  const PointF step = clampedStep({dx, dy});
  for (PointF& point : m_pixels) point = point + step;
  updateNormalized();
  commitChange();
}

PointF GO_Polygon::clampedStep(PointF step) const {
  if (!m_canvas || m_homePosition.hasZoom() || m_pixels.empty()) return step;
  const auto [left, right] = std::ranges::minmax(m_pixels, {}, &PointF::x);
  const auto [top, bottom] = std::ranges::minmax(m_pixels, {}, &PointF::y);
  return {shortened<float>(step.x, left.x, right.x, m_canvas->frameWidth()),
          shortened<float>(step.y, top.y, bottom.y, m_canvas->frameHeight())};
}
