/*
 * Keeps an upright rectangle as four pixel corners and turns mouse input into new ones. hover()
 * picks a corner, or else an edge, and that choice decides what follows: dragTo() builds candidate
 * corners from it and keeps them only if isValidSample() agrees, while moveBy() does nothing
 * unless the hold is empty or the size is fixed. Dragging, snapping and setting a rectangle end in
 * setCorners(), whereas setVertices() starts from the normalised points. Corners 0 and 2 stay
 * opposite each other, and the measurements rest on that pair.
 */
#include "vcaPlugin/src/common/graphics/objects/editable_rectangle.h"

#include <algorithm>
#include <cmath>

#include "vcaPlugin/src/common/graphics/objects/geometry_functions.h"
#include "vcaPlugin/src/common/graphics/objects/handles.h"
#include "vcaPlugin/src/common/graphics/objects/sample_limits.h"
#include "vcaPlugin/src/common/style/style_sheet.h"

using Gdiplus::PointF;
using Gdiplus::roundCoordinate;
using Corners = GO_EditableRectangle::Corners;

namespace {

constexpr int32_t kCornerCount = 4;
constexpr int32_t kGrabDistance = 9;
constexpr uint32_t kMoveLimitStep = 16;

// From here on a sample is learnt at half resolution, so its sides must be even.
constexpr int32_t kHalfResolutionArea = 4160;
constexpr float kLargeSampleArea = 4096;

// The area decides whether odd sides may pass: 63 x 65 is 4095 and is not tested for evenness, 64
// x 65 is 4160 and fails by its height.
bool isSampleSize(int32_t width, int32_t height) {
  if (exceedsSampleLimits(width, height)) return false;
  return width * height < kHalfResolutionArea || (width % 2 == 0 && height % 2 == 0);
}

bool liesWithin(const Corners& corners, float width, float height) {
  return std::ranges::all_of(corners, [&](PointF p) { return p.x >= 0 && p.x <= width && p.y >= 0 && p.y <= height; });
}

// The opposite corner stays fixed and both neighbours are rebuilt from it and p. With (0,0),
// (10,0), (10,5), (0,5), taking corner 2 to (20,8) puts corner 1 at (20,0) and corner 3 at (0,8).
Corners withCornerAt(Corners corners, int32_t corner, PointF p) {
  const PointF opposite = corners[(corner + 2) % kCornerCount];
  PointF& next = corners[(corner + 1) % kCornerCount];
  PointF& previous = corners[(corner + 3) % kCornerCount];
  // Has to be read before the corner is overwritten, since it compares with the old place. Which
  // neighbour shares x alternates from corner to corner.
  const bool nextSharesX = next.x == corners[corner].x;
  (nextSharesX ? next : previous) = {p.x, opposite.y};
  (nextSharesX ? previous : next) = {opposite.x, p.y};
  corners[corner] = p;
  return corners;
}

// A vertical edge follows only p.x and a horizontal one only p.y, so the opposite edge stays put.
Corners withEdgeAt(Corners corners, int32_t edge, PointF p) {
  PointF& from = corners[edge];
  PointF& to = corners[(edge + 1) % kCornerCount];
  if (from.x == to.x) {
    from.x = to.x = p.x;
  } else {
    from.y = to.y = p.y;
  }
  return corners;
}

// The first of the nearest, if it is near enough to grab.
template <class Distance>
int32_t nearestOfFour(Distance distanceOf) {
  const std::array distances{distanceOf(0), distanceOf(1), distanceOf(2), distanceOf(3)};
  // Distances are whole pixels, so 3.2 and 3.8 tie at 3 and the lower index wins.
  const auto nearest = std::ranges::min_element(distances);
  return *nearest < kGrabDistance ? static_cast<int32_t>(nearest - distances.begin()) : GO_EditableRectangle::kNothing;
}

// The order must match Corners, because width(), height() and topLeft() take entries 0 and 2 as
// opposite.
std::array<NormalizedPoint, kCornerCount> normalizedCorners(const NormalizedRect& r) {
  return {{{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}}};
}

}  // namespace

Gdiplus::ARGB paletteColor(RectangleKind kind) {
  switch (kind) {
    case RectangleKind::Negative: return styleColor(ColorSlot::NegativeSample);
    case RectangleKind::Positive: return styleColor(ColorSlot::PositiveSample);
    case RectangleKind::Region: return styleColor(ColorSlot::Region);
    case RectangleKind::SelectionBox: return styleColor(ColorSlot::SelectionBox);
    default: return Gdiplus::kTransparent;
  }
}

GO_EditableRectangle::GO_EditableRectangle(RectangleKind kind) : GO_Polygon(paletteColor(kind), true), m_kind(kind) {
  m_pixels.resize(kCornerCount);
  m_norm.resize(kCornerCount);
}

std::unique_ptr<GraphicObject> GO_EditableRectangle::clone() const {
  return std::make_unique<GO_EditableRectangle>(*this);
}

void GO_EditableRectangle::draw(Gdiplus::Graphics* graphics, SG::Builder4* builder, const PTZPosition* position) {
  look().dashed = m_state == State::Selected;
  GO_Polygon::draw(graphics, builder, position);
  if (m_state != State::Selected) return;
  drawEdge(graphics, builder, m_hoverEdge, 1.5F * m_penWidth);
  if (m_isFixedSize) return;
  for (int32_t i = 0; i < vertexCount(); ++i) {
    drawHandle(graphics, builder, {vertex(i), Handle::Shape::Square, m_sizeFactor, i == m_hoverCorner});
  }
}

void GO_EditableRectangle::hover(PointF p) {
  const Corners c = corners();
  const int32_t corner = nearestOfFour([&](int32_t i) { return pointDistance(p, c[i]); });
  // Edges are tried only when no corner is near, as a point close to a corner is close to its
  // edges too. So at most one of the two hover fields is set.
  const int32_t edge = corner != kNothing ? kNothing : nearestOfFour([&](int32_t i) {
    return segmentDistance(p, c[i], c[(i + 1) % kCornerCount]);
  });
  if (corner == m_hoverCorner && edge == m_hoverEdge) return;
  m_hoverCorner = corner;
  m_hoverEdge = edge;
  invalidate();
}

// Clears the edge as well, so that corner and edge are never held together. Unlike hover(), it
// requests no repaint.
void GO_EditableRectangle::setHoveredCorner(int32_t corner) {
  m_hoverCorner = corner >= 0 && corner < kCornerCount ? corner : kNothing;
  m_hoverEdge = kNothing;
}

void GO_EditableRectangle::dragTo(int32_t x, int32_t y) {
  if (m_isFixedSize || (m_hoverCorner == kNothing && m_hoverEdge == kNothing)) return;
  const PointF p{static_cast<float>(x), static_cast<float>(y)};
  const Corners candidate =
      m_hoverCorner != kNothing ? withCornerAt(corners(), m_hoverCorner, p) : withEdgeAt(corners(), m_hoverEdge, p);
  // A refused candidate leaves corners and hover as they were, so the next mouse position is tried
  // from the last accepted rectangle.
  if (isValidSample(candidate)) setCorners(candidate);
}

void GO_EditableRectangle::moveBy(float dx, float dy) {
  const bool isSizing = !m_isFixedSize && (m_hoverCorner != kNothing || m_hoverEdge != kNothing);
  if (!m_canvas || isSizing || (dx == 0 && dy == 0)) return;
  // This copy is only a trial against the limits. The rectangle itself moves through the base
  // class, which gets dx and dy as they came in.
  const PointF step = clampedStep({dx, dy});
  Corners moved = corners();
  for (PointF& corner : moved) corner = corner + step;
  // A frame height of 1080 gives 1072. Sizing may reach the full 1080, but from there only a step
  // that brings every corner back to 1072 or less is accepted.
  const auto limit = [](uint32_t side) { return static_cast<float>(side - side % kMoveLimitStep); };
  if (liesWithin(moved, limit(m_canvas->frameWidth()), limit(m_canvas->frameHeight()))) GO_Polygon::moveBy(dx, dy);
}

bool GO_EditableRectangle::doAction(uint32_t action, int32_t /*x*/, int32_t /*y*/) {
  if (action != GraphicAction::ToggleKind) return false;
  setKind(m_kind == RectangleKind::Positive ? RectangleKind::Negative : RectangleKind::Positive);
  return true;
}

// The corners are kept without asking isValidSample(), although its size rules depend on the kind.
void GO_EditableRectangle::setKind(RectangleKind kind) {
  m_kind = kind;
  m_color = paletteColor(kind);
  invalidate();
}

bool GO_EditableRectangle::isValidSample(const Corners& corners) const {
  const int32_t width = roundCoordinate(std::abs(corners[2].x - corners[0].x));
  const int32_t height = roundCoordinate(std::abs(corners[2].y - corners[0].y));
  // The shorter side decides. Without a kind, one pixel is enough.
  if (std::min(width, height) < (m_kind == RectangleKind::None ? 1 : kMinRectangleSide)) return false;
  if (isSample() && (!isSampleSize(width, height) || (m_editor && !m_editor->acceptsSampleSize(width, height)))) {
    return false;
  }
  // Without a canvas nothing is valid, so dragTo() then changes nothing.
  return m_canvas && liesWithin(corners, m_canvas->frameWidth(), m_canvas->frameHeight());
}

// The limit is exclusive and uses unrounded sides: a sample of 64 x 64 is not large enough, a
// region of any size is.
bool GO_EditableRectangle::isLargeEnough() const {
  return m_kind == RectangleKind::Region || (isSample() && width() * height() > kLargeSampleArea);
}

bool GO_EditableRectangle::intersects(const Gdiplus::Rect& rect) const {
  const Gdiplus::RectF other = Gdiplus::toRectF(rect);
  const PointF own = topLeft();
  return own.x <= other.right() && other.x <= own.x + width() && own.y <= other.bottom() && other.y <= own.y + height();
}

// Hands out a copy that callers may alter freely; only setCorners() writes it back.
Corners GO_EditableRectangle::corners() const {
  Corners corners;
  std::copy_n(m_pixels.begin(), std::min(vertexCount(), kCornerCount), corners.begin());
  return corners;
}

float GO_EditableRectangle::width() const { return std::abs(corners()[2].x - corners()[0].x); }

float GO_EditableRectangle::height() const { return std::abs(corners()[2].y - corners()[0].y); }

// Corner 0 need not be the top left after a drag past the opposite side: with corner 0 at (50,40)
// and corner 2 at (30,20) this gives (30,20).
PointF GO_EditableRectangle::topLeft() const {
  const Corners c = corners();
  return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y)};
}

PointF GO_EditableRectangle::center() const { return topLeft() + PointF{width(), height()} * 0.5F; }

Gdiplus::Rect GO_EditableRectangle::pixelRect() const {
  return {roundCoordinate(topLeft().x), roundCoordinate(topLeft().y), roundCoordinate(width()),
          roundCoordinate(height())};
}

// Computed from the pixel corners on each call, not read from m_norm. Without a canvas it is all
// zeros.
NormalizedRect GO_EditableRectangle::toNormalizedRect() const {
  if (!m_canvas) return {};
  const NormalizedPoint origin = m_canvas->toNormalizedPoint(topLeft());
  const NormalizedPoint size = m_canvas->toNormalizedXY(width(), height());
  return {origin.x, origin.y, size.x, size.y};
}

// Unlike a polygon it keeps repeated points: a rectangle without width still has four corners.
bool GO_EditableRectangle::setVertices(std::span<const NormalizedPoint> points) {
  if (points.size() != kCornerCount) return false;
  m_norm = std::vector(points.begin(), points.end());
  updatePixels();
  rebuildPath();
  return true;
}

// Checks nothing; dragTo() validates before it calls this.
void GO_EditableRectangle::setCorners(const Corners& corners) {
  m_pixels.assign(corners.begin(), corners.end());
  commitChange();
}

// The arguments are paired by axis, left and right before top and bottom, unlike the usual order
// of a rectangle.
void GO_EditableRectangle::setRect(float left, float right, float top, float bottom) {
  setCorners({{{left, top}, {right, top}, {right, bottom}, {left, bottom}}});
}

void GO_EditableRectangle::setNormalizedRect(const NormalizedRect& rect) {
  if (!m_canvas) return;
  Corners pixels;
  std::ranges::transform(normalizedCorners(rect), pixels.begin(),
                         [this](NormalizedPoint p) { return m_canvas->toPixelPoint(p); });
  setCorners(pixels);
}

void GO_EditableRectangle::snapToGrid(int32_t step) {
  // A step of zero would divide by zero in the remainder below.
  if (step <= 0) return;
  const int32_t half = step / 2;
  const auto snap = [&](float value) {
    // Adding half a step before cutting off the remainder rounds to the nearest multiple: with
    // step 16, 23 becomes 31 and then 16, while 24 becomes 32.
    const int32_t shifted = Gdiplus::truncateCoordinate(value + half);
    return static_cast<float>(shifted - shifted % step);
  };
  Corners snapped = corners();
  // Equal coordinates snap alike, so the shape stays upright, but a narrow one can collapse: sides
  // at 17 and 23 both land on 16.
  for (PointF& corner : snapped) corner = {snap(corner.x), snap(corner.y)};
  setCorners(snapped);
}

// The parameter hides the method corners(): the caller's array changes, m_pixels does not. Corner
// 0 is the anchor.
void GO_EditableRectangle::resizeCorners(Corners& corners, int32_t width, int32_t height) {
  corners = Gdiplus::cornersOf({corners[0].x, corners[0].y, static_cast<float>(width), static_cast<float>(height)});
  commitChange();
}
