/*
 * Carries out drawing calls in world units on a bitmap. A call makes a painter from the target,
 * the visible area, a brush and the compositing mode, then takes a direct or a general way. Thin
 * straight lines, upright rectangles and text that the glyph cache accepts are painted directly;
 * other shapes become a path, then a coverage mask, which the painter applies. The transform is
 * read at the time of the call, whereas the clip is kept in target pixels.
 */
#include "platform/graphics/graphics.h"

#include <array>

#include "platform/graphics/detail/glyph_cache.h"
#include "platform/graphics/detail/hairline.h"
#include "platform/graphics/detail/painter.h"
#include "platform/graphics/detail/rasterizer.h"
#include "platform/graphics/detail/resampler.h"
#include "platform/graphics/detail/text_layout.h"

namespace Gdiplus {
namespace {

// Builds a path with a single call of the given member function. Default arguments do not work
// through a member pointer, so callers must pass them all.
template <class Add, class... Arguments>
GraphicsPath pathOf(Add add, const Arguments&... arguments) {
  GraphicsPath path;
  (path.*add)(arguments...);
  return path;
}

// Also false for a NaN width or height.
bool hasArea(const RectF& rect) { return rect.width > 0 && rect.height > 0; }

}  // namespace

Graphics::Graphics(Bitmap& target) : m_target(target), m_glyphs(std::make_unique<GlyphCache>()) {}

// Defined here because the header only declares GlyphCache, and unique_ptr needs the complete type
// to delete it.
Graphics::~Graphics() = default;

void Graphics::setClip(const RectF& area) {
  // An area without extent stores an empty clip, which hides everything; an unset clip hides
  // nothing.
  m_clip = hasArea(area) ? coveredPixels(m_transform.mapBounds(area)) : Rect{};
}

// The stored clip may reach beyond the bitmap, so it is cut down here on use.
Rect Graphics::visibleArea() const { return m_clip ? intersection(*m_clip, m_target.bounds()) : m_target.bounds(); }

Painter Graphics::painter(const Brush& brush) const { return {m_target, visibleArea(), brush, m_compositing}; }

void Graphics::clear(ARGB color) {
  // Must come before painter(), which reads the compositing mode.
  const CompositingScope replacing(*this, CompositingMode::SourceCopy);
  painter({color}).paintRect(m_target.bounds());
}

bool Graphics::isHairline(const Pen& pen) const { return pen.width * m_transform.meanScale() <= 1; }

void Graphics::drawFigure(const Pen& pen, std::span<const PointF> points, bool closed) {
  if (isHairline(pen)) {
    paintHairline(painter({pen.color}), points, closed, m_transform, pen, m_smoothing);
  } else {
    stroke(pen, pathOf(closed ? &GraphicsPath::addPolygon : &GraphicsPath::addLines, points));
  }
}

void Graphics::drawLine(const Pen& pen, PointF from, PointF to) { drawLines(pen, std::array{from, to}); }

void Graphics::drawLines(const Pen& pen, std::span<const PointF> points) { drawFigure(pen, points, false); }

void Graphics::drawPolygon(const Pen& pen, std::span<const PointF> points) { drawFigure(pen, points, true); }

void Graphics::drawRectangle(const Pen& pen, const RectF& rect) { drawPolygon(pen, cornersOf(rect)); }

void Graphics::drawEllipse(const Pen& pen, const RectF& ellipse) {
  stroke(pen, pathOf(&GraphicsPath::addEllipse, ellipse));
}

void Graphics::drawArc(const Pen& pen, const RectF& ellipse, float startAngle, float sweepAngle) {
  stroke(pen, pathOf(&GraphicsPath::addArc, ellipse, startAngle, sweepAngle));
}

void Graphics::drawPath(const Pen& pen, const GraphicsPath& path) {
  if (!isHairline(pen)) {
    // Wide figures share one mask, so where they cross a translucent pen is blended once.
    stroke(pen, path);
    return;
  }
  for (const GraphicsPath::Figure& figure : path.figures()) drawFigure(pen, figure.points, figure.closed);
}

// Also for thin curves, which would wobble with their many corners moved to whole pixels.
void Graphics::stroke(const Pen& pen, const GraphicsPath& path) {
  const Painter ink = painter({pen.color});
  ink.paintMask(rasterizeStroke(path, pen, m_transform, {m_target.bounds(), ink.clip()}, m_smoothing));
}

void Graphics::fillRectangle(const Brush& brush, const RectF& rect) {
  if (!hasArea(rect)) return;
  if (m_transform.isUpright()) {
    painter(brush).paintRect(coveredPixels(m_transform.mapBounds(rect)));
  } else {
    // The bounding box of a tilted rectangle would cover too much, so its corners are filled as a
    // polygon.
    fillPolygon(brush, cornersOf(rect));
  }
}

void Graphics::fillPolygon(const Brush& brush, std::span<const PointF> points) {
  fillPath(brush, pathOf(&GraphicsPath::addPolygon, points));
}

void Graphics::fillEllipse(const Brush& brush, const RectF& ellipse) {
  fillPath(brush, pathOf(&GraphicsPath::addEllipse, ellipse));
}

void Graphics::fillPie(const Brush& brush, const RectF& ellipse, float startAngle, float sweepAngle) {
  fillPath(brush, pathOf(&GraphicsPath::addPie, ellipse, startAngle, sweepAngle));
}

void Graphics::fillPath(const Brush& brush, const GraphicsPath& path) {
  // The mask is computed within the whole bitmap, and the visible area only decides whether it is
  // needed.
  painter(brush).paintMask(rasterizeFill(path, m_transform, {m_target.bounds(), visibleArea()}, m_smoothing));
}

void Graphics::drawString(const Brush& brush, std::u16string_view text, const Font& font, const RectF& layout,
                          const StringFormat& format) {
  const Painter ink = painter(brush);
  // The em square in pixels along each axis: size 12 with xx = 2 and yy = 1 gives 24 x 12. These
  // two entries suffice only while the transform is upright, which the next line checks.
  const SizeF em{font.size() * m_transform.xx, font.size() * m_transform.yy};
  if (m_transform.isUpright() && GlyphCache::accepts(em)) {
    for (const PlacedGlyph& placed : layOutText(text, font, layout, format)) {
      // Layout happens in world units, so the origin is mapped only now.
      m_glyphs->paint(ink, *placed.glyph, em, m_transform.map(placed.origin));
    }
    return;
  }
  // With the winding rule, overlapping outlines that run the same way do not cut holes into each
  // other.
  GraphicsPath outlines(FillMode::Winding);
  outlines.addString(text, font, layout, format);
  ink.paintMask(rasterizeFill(outlines, m_transform, {m_target.bounds(), ink.clip()}, SmoothingMode::AntiAlias));
}

void Graphics::drawImage(const Bitmap& image, const RectF& destination, const RectF& source) {
  // Only the destination is transformed, as `source` counts pixels of the image. Under a rotation
  // the image fills the bounding box of the mapped destination.
  if (hasArea(destination)) paintImage(painter({}), image, m_transform.mapBounds(destination), source);
}

void Graphics::drawImage(const Bitmap& image, const RectF& destination) {
  drawImage(image, destination, toRectF(image.bounds()));
}

}  // namespace Gdiplus
