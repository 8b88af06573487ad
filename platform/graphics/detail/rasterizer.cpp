/*
 * Turns fills and strokes of paths into 8-bit coverage masks with cairo. Both entry points first
 * estimate the pixels that the shape can touch, then hand that estimate and a small callback to
 * one shared routine. The routine cuts the estimate to the window, maps the figures to target
 * pixels and lets the callback fill or stroke them. cairo writes straight into the buffer of the
 * mask that is returned.
 */
#include "platform/graphics/detail/rasterizer.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace Gdiplus {
namespace {

// cairo computes in fixed point and overflows silently; this is well inside its range and well outside any bitmap.
constexpr float kReach = 100'000;
// Finer dashes cannot be seen, and there would be no end of them.
constexpr float kShortestDash = 0.25F;

float withinReach(float value) { return std::isnan(value) ? 0 : std::clamp(value, -kReach, kReach); }

Rect pixelsAround(const RectF& rect, float margin) {
  const auto x = static_cast<int32_t>(std::floor(withinReach(rect.x - margin)));
  const auto y = static_cast<int32_t>(std::floor(withinReach(rect.y - margin)));
  // The far edges round up and the near ones down, so a span from 1.2 to 3.5 becomes x = 1 with
  // width 4 - 1 = 3.
  return {x, y, static_cast<int32_t>(std::ceil(withinReach(rect.right() + margin))) - x,
          static_cast<int32_t>(std::ceil(withinReach(rect.bottom() + margin))) - y};
}

// Makes the path cairo's current one over a blank mask of the area, then lets `paint` fill or stroke it.
template <class Paint>
Mask rasterize(const GraphicsPath& path, const Matrix& toTarget, const Rect& reach, const Window& window,
               SmoothingMode smoothing, Paint paint) {
  const Rect area = intersection(reach, window.whole);
  // This also catches an empty area, so cairo is not asked for a surface without pixels.
  if (intersection(area, window.wanted).isEmpty()) return {};
  // cairo may pad the rows: a mask 5 pixels wide gets a stride of 8 bytes.
  Mask mask{area, cairo_format_stride_for_width(CAIRO_FORMAT_A8, area.width), {}};
  mask.coverage.resize(static_cast<size_t>(mask.stride) * area.height);

  // The surface borrows the mask's buffer, so the buffer must not be resized while the surface
  // exists.
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create_for_data(mask.coverage.data(), CAIRO_FORMAT_A8, area.width, area.height, mask.stride),
      cairo_surface_destroy);
  const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()), cairo_destroy);
  cairo_t* cairo = context.get();
  cairo_set_antialias(cairo, smoothing == SmoothingMode::AntiAlias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  // Must precede the path, because cairo transforms points as they are added. With area.x = 10, a
  // point at 12.5 lands at 2.5 in the mask.
  cairo_translate(cairo, -area.x, -area.y);
  for (const GraphicsPath::Figure& figure : path.figures()) {
    // Without a current point the first cairo_line_to acts as a move; otherwise a line would join
    // this figure to the previous one.
    cairo_new_sub_path(cairo);
    for (const PointF point : figure.points) {
      const PointF mapped = toTarget.map(point);
      cairo_line_to(cairo, withinReach(mapped.x), withinReach(mapped.y));
    }
    if (figure.closed) cairo_close_path(cairo);
  }
  paint(cairo);
  cairo_surface_flush(surface.get());
  return mask;
}

}  // namespace

Mask rasterizeFill(const GraphicsPath& path, const Matrix& toTarget, const Window& window, SmoothingMode smoothing) {
  const Rect reach = pixelsAround(toTarget.mapBounds(path.bounds()), 0);
  return rasterize(path, toTarget, reach, window, smoothing, [&](cairo_t* cairo) {
    const bool winding = path.fillMode() == FillMode::Winding;
    cairo_set_fill_rule(cairo, winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cairo);
  });
}

Mask rasterizeStroke(const GraphicsPath& path, const Pen& pen, const Matrix& toTarget, const Window& window,
                     SmoothingMode smoothing) {
  // Thinner pens are stroked one pixel wide. A pen of width 2 under a mean scale of 3 gives 6
  // pixels in all directions.
  const float width = std::max(1.0F, withinReach(pen.width * toTarget.meanScale()));
  // A one-pixel line along y = 10 now spans 10 to 11, which is exactly row 10.
  const Matrix toPixelCentres = toTarget.then(Matrix::translation(0.5F, 0.5F));
  // The tip of a mitred corner can lie this far from the path.
  const Rect reach = pixelsAround(toPixelCentres.mapBounds(path.bounds()), width * Pen::kMiterLimit / 2);
  return rasterize(path, toPixelCentres, reach, window, smoothing, [&](cairo_t* cairo) {
    cairo_set_line_width(cairo, width);
    cairo_set_miter_limit(cairo, Pen::kMiterLimit);
    if (pen.isDashed()) {
      // Dashes are measured in line widths: a dash of 3 at width 2 is 6 pixels long.
      const std::array<double, 2> dashes{std::clamp(pen.dash * width, kShortestDash, kReach),
                                         std::clamp(pen.gap * width, kShortestDash, kReach)};
      cairo_set_dash(cairo, dashes.data(), dashes.size(), 0);
    }
    cairo_stroke(cairo);
  });
}

}  // namespace Gdiplus
