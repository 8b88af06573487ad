/*
 * Builds figures out of points and answers questions about their extent and inside. Lines, arcs
 * and the closed shapes all end in addPoint(), which uses m_figureOpen to decide between extending
 * the last figure and starting another. Only addString() bypasses it and appends whole figures. A
 * figure comes into being together with its first point, and bounds() and contains() rely on that
 * when they take a first or last point without asking.
 */
#include "platform/graphics/path.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/graphics/detail/text_layout.h"

namespace Gdiplus {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
// Strays less than a tenth of a pixel from a circle 400 pixels across.
constexpr double kArcStep = 3.6 * kRadiansPerDegree;

// The t for which (width * cos t, height * sin t) lies in the given direction. It keeps the direction's whole turns.
double ellipseParameter(const RectF& ellipse, double degrees) {
  // On an ellipse 200 wide and 100 high, the direction of 45 degrees gives a t of about 63.4
  // degrees, which is the point (44.7, 44.7) from the centre.
  const double direction = degrees * kRadiansPerDegree;
  const double t =
      std::atan2(std::abs(ellipse.width) * std::sin(direction), std::abs(ellipse.height) * std::cos(direction));
  // atan2() knows no whole turns, so the result is moved to the value nearest to the direction.
  // Without this, 360 degrees would come out as 0 and a full ellipse would have no sweep.
  return direction + std::remainder(t - direction, 2 * std::numbers::pi);
}

PointF centreOf(const RectF& rect) { return {rect.x + rect.width / 2, rect.y + rect.height / 2}; }

// +1 or -1, by the edge's direction, when it crosses the ray that leaves the point to the right.
int crossing(PointF point, PointF a, PointF b) {
  // An end at exactly the point's height counts as above it, so a corner shared by two edges is
  // not counted twice when the outline passes through. Level edges leave here too, which keeps the
  // division below from having a zero divisor.
  if ((a.y <= point.y) == (b.y <= point.y)) return 0;
  const double x = a.x + (double{point.y} - a.y) * (double{b.x} - a.x) / (double{b.y} - a.y);
  if (x <= point.x) return 0;
  return b.y > a.y ? 1 : -1;
}

}  // namespace

void GraphicsPath::addPoint(PointF point) {
  if (!m_figureOpen) m_figures.emplace_back();
  m_figureOpen = true;
  std::vector<PointF>& points = m_figures.back().points;
  // A point equal to the last one is dropped, so edges within a figure have a length.
  if (points.empty() || points.back() != point) points.push_back(point);
}

void GraphicsPath::addLine(PointF from, PointF to) { addLines(std::array{from, to}); }

void GraphicsPath::addLines(std::span<const PointF> points) {
  for (const PointF point : points) addPoint(point);
}

void GraphicsPath::addArc(const RectF& ellipse, float startAngle, float sweepAngle) {
  const double start = std::fmod(startAngle, 360);
  const double first = ellipseParameter(ellipse, start);
  // Both ends are converted and then subtracted, because equal angles do not cover equal ranges of
  // t on an ellipse that is no circle.
  const double sweep = ellipseParameter(ellipse, start + std::clamp(sweepAngle, -360.0F, 360.0F)) - first;
  // A full turn takes 360 / 3.6 = 100 steps and a quarter circle 25. At least one step avoids
  // dividing by zero; with no sweep both points coincide and addPoint() keeps one.
  const int32_t steps = std::max(1, truncateCoordinate(std::round(std::abs(sweep) / kArcStep)));
  const PointF centre = centreOf(ellipse);
  for (int32_t step = 0; step <= steps; ++step) {
    const double t = first + sweep * step / steps;
    addPoint(centre + PointF{static_cast<float>(std::cos(t) * ellipse.width / 2),
                             static_cast<float>(std::sin(t) * ellipse.height / 2)});
  }
}

void GraphicsPath::closeFigure() {
  if (m_figureOpen) m_figures.back().closed = true;
  m_figureOpen = false;
}

void GraphicsPath::addPolygon(std::span<const PointF> points) {
  startFigure();
  addLines(points);
  closeFigure();
}

void GraphicsPath::addRectangle(const RectF& rect) { addPolygon(cornersOf(rect)); }

void GraphicsPath::addEllipse(const RectF& ellipse) {
  startFigure();
  addArc(ellipse, 0, 360);
  closeFigure();
}

void GraphicsPath::addPie(const RectF& ellipse, float startAngle, float sweepAngle) {
  startFigure();
  addPoint(centreOf(ellipse));
  addArc(ellipse, startAngle, sweepAngle);
  closeFigure();
}

void GraphicsPath::addString(std::u16string_view text, const Font& font, const RectF& layout,
                             const StringFormat& format) {
  // The figures below are appended directly, so an open figure must end first; otherwise the next
  // point added would continue the last letter.
  startFigure();
  for (const PlacedGlyph& placed : layOutText(text, font, layout, format)) {
    // A copy, because the glyph's own outline must stay unscaled for its next use.
    GraphicsPath outline = placed.glyph->outline;
    outline.transform(
        Matrix::scaling(font.size(), font.size()).then(Matrix::translation(placed.origin.x, placed.origin.y)));
    std::move(outline.m_figures.begin(), outline.m_figures.end(), std::back_inserter(m_figures));
  }
}

void GraphicsPath::transform(const Matrix& matrix) {
  for (Figure& figure : m_figures) {
    for (PointF& point : figure.points) point = matrix.map(point);
  }
}

RectF GraphicsPath::bounds() const {
  if (isEmpty()) return {};
  PointF low = m_figures.front().points.front();
  PointF high = low;
  for (const Figure& figure : m_figures) {
    for (const PointF point : figure.points) {
      low = {std::min(low.x, point.x), std::min(low.y, point.y)};
      high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
  }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Rect GraphicsPath::bounds(const Pen& pen) const {
  if (isEmpty()) return {};
  const RectF exact = bounds();
  // For a pen of width 1 the margin is 5, so a path from x = 10.2 to 20.2 gives x = 5 and a width
  // of 26 - 5 = 21.
  const float margin = pen.width * Pen::kMiterLimit / 2;
  const int32_t x = truncateCoordinate(std::floor(exact.x - margin));
  const int32_t y = truncateCoordinate(std::floor(exact.y - margin));
  return {x, y, truncateCoordinate(std::ceil(exact.right() + margin)) - x,
          truncateCoordinate(std::ceil(exact.bottom() + margin)) - y};
}

bool GraphicsPath::contains(PointF point) const {
  int turns = 0;
  for (const Figure& figure : m_figures) {
    // Beginning with the last point brings in the edge from the end to the start, whether or not
    // the figure is closed.
    PointF previous = figure.points.back();
    for (const PointF next : figure.points) {
      turns += crossing(point, previous, next);
      previous = next;
    }
  }
  // Each crossing is +1 or -1, so the sum is odd exactly when their number is. Inside two nested
  // outlines of the same direction the sum is 2 or -2: Winding fills there, Alternate does not.
  return m_fillMode == FillMode::Winding ? turns != 0 : turns % 2 != 0;
}

}  // namespace Gdiplus
