#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/export.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/brush.h"
#include "platform/graphics/font.h"
#include "platform/graphics/geometry.h"
#include "platform/graphics/matrix.h"
#include "platform/graphics/path.h"
#include "platform/graphics/pen.h"

namespace Gdiplus {

class GlyphCache;
class Painter;

enum class CompositingMode {
  SourceOver,  // Blends with what is there.
  SourceCopy,  // Replaces it, alpha included: a transparent brush erases.
};

enum class SmoothingMode { None, AntiAlias };

// Draws into a bitmap, which must outlive it; every call has changed the pixels when it returns. An object belongs to
// one thread at a time. Keep it from frame to frame: it remembers the letters it has drawn.
//
// Coordinates are world units, which the transform takes to pixels of the target, and may have any value. Without a
// transform, filling {10, 10, 5, 5} covers pixels 10 to 14, and a line along y = 10 runs through the middle of row 10.
// A pixel comes out the same whatever the clip, so a part of a picture can be painted again without a seam.
//
// Lines up to one pixel wide, upright filled rectangles and drawString() are many times quicker than other shapes.
class ZOR_EXPORT Graphics {
 public:
  // Source-over, without smoothing, transform or clip.
  explicit Graphics(Bitmap& target);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  CompositingMode compositingMode() const { return m_compositing; }
  void setCompositingMode(CompositingMode mode) { m_compositing = mode; }

  // Of lines and shapes. Text and scaled images are always smooth.
  SmoothingMode smoothingMode() const { return m_smoothing; }
  void setSmoothingMode(SmoothingMode mode) { m_smoothing = mode; }

  const Matrix& transform() const { return m_transform; }
  void setTransform(const Matrix& worldToTarget) { m_transform = worldToTarget; }

  // Confines drawing to the pixels that fillRectangle(area) would cover now; a later transform does not move the clip.
  void setClip(const RectF& area);
  void resetClip() { m_clip.reset(); }

  // Sets every pixel inside the clip, whatever the compositing mode.
  void clear(ARGB color);

  void drawLine(const Pen& pen, PointF from, PointF to);
  void drawLines(const Pen& pen, std::span<const PointF> points);
  void drawPolygon(const Pen& pen, std::span<const PointF> points);
  void drawRectangle(const Pen& pen, const RectF& rect);
  void drawEllipse(const Pen& pen, const RectF& ellipse);
  void drawArc(const Pen& pen, const RectF& ellipse, float startAngle, float sweepAngle);
  void drawPath(const Pen& pen, const GraphicsPath& path);

  // While it stays upright, a rectangle covers whole pixels only, so neighbours neither overlap nor leave a gap.
  void fillRectangle(const Brush& brush, const RectF& rect);
  void fillPolygon(const Brush& brush, std::span<const PointF> points);
  void fillEllipse(const Brush& brush, const RectF& ellipse);
  void fillPie(const Brush& brush, const RectF& ellipse, float startAngle, float sweepAngle);
  void fillPath(const Brush& brush, const GraphicsPath& path);

  // Fills the outlines that GraphicsPath::addString() gives, with each baseline moved to the nearest pixel boundary.
  void drawString(const Brush& brush, std::u16string_view text, const Font& font, const RectF& layout,
                  const StringFormat& format = {});

  // Draws the `source` pixels of another bitmap, scaled to fill `destination` and always upright. Whole pixels at
  // their own size are copied exactly. Where `source` reaches beyond the image, nothing is drawn.
  void drawImage(const Bitmap& image, const RectF& destination, const RectF& source);
  void drawImage(const Bitmap& image, const RectF& destination);

 private:
  Rect visibleArea() const;
  Painter painter(const Brush& brush) const;
  bool isHairline(const Pen& pen) const;
  void drawFigure(const Pen& pen, std::span<const PointF> points, bool closed);
  void stroke(const Pen& pen, const GraphicsPath& path);

  Bitmap& m_target;
  Matrix m_transform;
  std::optional<Rect> m_clip;
  CompositingMode m_compositing = CompositingMode::SourceOver;
  SmoothingMode m_smoothing = SmoothingMode::None;
  std::unique_ptr<GlyphCache> m_glyphs;
};

// Sets a compositing mode until the end of the scope, then puts back the one that was found.
class CompositingScope {
 public:
  CompositingScope(Graphics& graphics, CompositingMode mode)
      : m_graphics(graphics), m_found(graphics.compositingMode()) {
    graphics.setCompositingMode(mode);
  }
  ~CompositingScope() { m_graphics.setCompositingMode(m_found); }
  CompositingScope(const CompositingScope&) = delete;
  CompositingScope& operator=(const CompositingScope&) = delete;

 private:
  Graphics& m_graphics;
  CompositingMode m_found;
};

}  // namespace Gdiplus
