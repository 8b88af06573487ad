#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/export.h"
#include "platform/graphics/geometry.h"
#include "platform/graphics/matrix.h"
#include "platform/graphics/pen.h"

namespace Gdiplus {

class Font;
struct StringFormat;

// Which points are inside where outlines overlap.
enum class FillMode {
  Alternate,  // Those enclosed an odd number of times.
  Winding,    // Those enclosed more often in one direction than in the other.
};

// Outlines to be drawn or filled. Curves become short straight lines as they are added.
//
// Angles are in degrees, clockwise from the x axis, and name the direction in which a point lies from the centre of its
// ellipse.
class ZOR_EXPORT GraphicsPath {
 public:
  struct Figure {
    std::vector<PointF> points;
    bool closed = false;
  };

  explicit GraphicsPath(FillMode fillMode = FillMode::Alternate) : m_fillMode(fillMode) {}

  // These continue the open figure, joined to its end by a straight line, or start one.
  void addLine(PointF from, PointF to);
  void addLines(std::span<const PointF> points);
  void addArc(const RectF& ellipse, float startAngle, float sweepAngle);

  // Both end the open figure; closing joins its end to its start.
  void startFigure() { m_figureOpen = false; }
  void closeFigure();

  // These add closed figures of their own.
  void addPolygon(std::span<const PointF> points);
  void addRectangle(const RectF& rect);
  void addEllipse(const RectF& ellipse);
  void addPie(const RectF& ellipse, float startAngle, float sweepAngle);
  // The outlines of the letters. Graphics::drawString() is the much quicker way to fill them.
  void addString(std::u16string_view text, const Font& font, const RectF& layout, const StringFormat& format);

  void transform(const Matrix& matrix);

  bool isEmpty() const { return m_figures.empty(); }
  FillMode fillMode() const { return m_fillMode; }
  std::span<const Figure> figures() const { return m_figures; }

  // All zero for an empty path.
  RectF bounds() const;
  // Whole units around all that the pen can touch: five pen widths on every side allow for the sharpest corner.
  Rect bounds(const Pen& pen) const;
  // Whether filling would cover the point. An open figure counts as closed.
  bool contains(PointF point) const;

 private:
  void addPoint(PointF point);

  std::vector<Figure> m_figures;
  FillMode m_fillMode;
  bool m_figureOpen = false;
};

}  // namespace Gdiplus
