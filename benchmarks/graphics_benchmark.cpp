/*
 * Times single drawing operations on a bitmap: thin and dashed outlines, a filled polygon, and a
 * label whose text is measured first. Each case is a lambda handed to one shared routine, which
 * sets up the target, the anti-aliasing and the clip area before its timed loop. Polygon points
 * are computed in the lambda captures, so their cost stays out of the figures.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/graphics/graphics.h"

namespace {

using namespace Gdiplus;

// The centre (100, 100) is also that of the clip square, which runs from 60 to 140, so radii of up
// to 40 fit.
std::vector<PointF> oval(int count, float radiusX, float radiusY) {
  std::vector<PointF> points;
  for (int i = 0; i < count; ++i) {
    const float angle = 6.283F * i / count;
    points.push_back({100 + radiusX * std::cos(angle), 100 + radiusY * std::sin(angle)});
  }
  return points;
}

// Times one drawing into a cleared overlay; the clearing of its area is included.
template <class Draw>
void drawing(benchmark::State& state, Draw draw) {
  Bitmap target(640, 360);
  Graphics graphics(target);
  graphics.setSmoothingMode(SmoothingMode::AntiAlias);
  graphics.setClip({60, 60, 80, 80});
  for ([[maybe_unused]] auto iteration : state) {
    graphics.clear(kTransparent);
    draw(graphics);
  }
}

constexpr ARGB kColor = 0xFFFCAF17;
constexpr RectF kBox{80, 70, 40, 60};

BENCHMARK_CAPTURE(drawing, thinBox, [](Graphics& graphics) { graphics.drawRectangle({kColor, 0.1F}, kBox); });

BENCHMARK_CAPTURE(drawing, thinOutlineOf160Steps, [points = oval(160, 20, 30)](Graphics& graphics) {
  graphics.drawPolygon({kColor, 0.1F}, points);
});

BENCHMARK_CAPTURE(drawing, wideDashedBox, [](Graphics& graphics) {
  graphics.drawRectangle({kColor, 2.5F, 3, 3}, kBox);
});

BENCHMARK_CAPTURE(drawing, filledPolygon,
                  [points = oval(7, 5, 5)](Graphics& graphics) { graphics.fillPolygon({kColor}, points); });

BENCHMARK_CAPTURE(drawing, labelOfThreeLines, [](Graphics& graphics) {
  // Static, so the font is made once and later iterations reuse it.
  static const Font font("Arial", 8);
  constexpr std::u16string_view kText = u"Person 123\n12 km/h\n0.6x1.8 m";
  const SizeF size = font.measure(kText);
  const RectF layout{70, 70, size.width, size.height};
  graphics.fillRectangle({0x80000000}, layout);
  graphics.drawString({kColor}, kText, font, layout, {StringAlignment::Center, StringAlignment::Center});
});

}  // namespace
