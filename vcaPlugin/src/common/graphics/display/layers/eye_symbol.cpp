/*
 * Draws an eye at the top centre of the frame and lets it blink between a light and a dark
 * outline. One path around the origin serves both ways of drawing: GDI+ moves a copy into place,
 * the builder moves groups that buildSymbols() must have made before. With GDI+ the blink phase
 * comes from the counter last given to tick(), with a builder from the media time.
 */
#include "vcaPlugin/src/common/graphics/display/layers/eye_symbol.h"

#include <utility>

#include "vcaPlugin/src/common/graphics/display/base/media_time.h"
#include "vcaPlugin/src/common/graphics/size_factor.h"

using Gdiplus::PointF;

namespace {

int32_t centreX(uint32_t frameWidth) {
  return static_cast<int32_t>((frameWidth == 0 ? kUnitFrameWidth : frameWidth) / 2);
}

PointF centre(uint32_t frameWidth) { return {static_cast<float>(centreX(frameWidth)), 5}; }

Gdiplus::Pen outlinePen(const DisplayStyle& style, bool dark) {
  return style.pen(dark ? ColorSlot::EyeDark : ColorSlot::EyeLight, 0.7F);
}

}  // namespace

// For a width of 176 the centre is (88, 5), and the area runs from 82 to 94 across and from 1 to 9
// down.
Gdiplus::Rect EyeSymbol::area(uint32_t frameWidth) { return {centreX(frameWidth) - 6, 1, 12, 8}; }

EyeSymbol::EyeSymbol() {
  constexpr Gdiplus::RectF kLids = {-5, -3, 10, 6};
  m_path.addLines(std::array<PointF, 3>{{{-2.7F, 2.7F}, {-5, 0}, {-2.7F, -2.7F}}});
  m_path.addArc(kLids, 230, 70);
  m_path.addLines(std::array<PointF, 4>{{{2.45F, -2.7F}, {5, -0.5F}, {5, 0.5F}, {2.45F, 2.7F}}});
  m_path.addArc(kLids, 60, 70);
  // Ends the lids as a figure of their own before the pupil is added; buildSymbols() fills only
  // this first figure.
  m_path.closeFigure();
  m_path.addEllipse({-2, -2, 4, 4});
  m_path.transform(Gdiplus::Matrix::rotation(-15));
}

bool EyeSymbol::isDarkAt(uint64_t tick) const {
  if (!isBlinking()) return m_mode == Mode::SteadyDark;
  // At tick 10 a fast blink is dark (10 / 7 = 1) and a slow one still light (10 / 20 = 0).
  return tick / (m_mode == Mode::FastBlink ? 7 : 20) % 2 == 1;
}

bool EyeSymbol::tick(uint32_t counter) {
  const bool penChanged = isDarkAt(std::exchange(m_tick, counter)) != isDarkAt(counter);
  // The exchange stands left of the || so that it runs on each tick. On the right it could be
  // skipped, and the same mode change would be reported again later.
  return std::exchange(m_modeAtTick, m_mode) != m_mode || penChanged;
}

void EyeSymbol::buildSymbols(BuilderSurface& surface, const DisplayStyle& style) {
  for (const bool dark : {false, true}) {
    m_symbols[dark] = surface.group([&] {
      surface.fillPolygon(style.masked(ColorSlot::Inactive), m_path.figures().front().points);
      for (const auto& figure : m_path.figures()) surface.drawPolygon(outlinePen(style, dark), figure.points);
    });
  }
}

void EyeSymbol::paint(GdiplusSurface& surface, const DisplayStyle& style, uint32_t frameWidth) const {
  if (!isVisible()) return;
  const PointF place = centre(frameWidth);
  Gdiplus::GraphicsPath path = m_path;
  path.transform(Gdiplus::Matrix::translation(place.x, place.y));
  surface.graphics().fillPath({style.masked(ColorSlot::Inactive)}, path);
  surface.graphics().drawPath(outlinePen(style, isDarkAt(m_tick)), path);
}

void EyeSymbol::paint(BuilderSurface& surface, uint32_t frameWidth, uint64_t now) const {
  constexpr uint64_t kTickLength = mediaSeconds(1) / 10;
  if (isVisible()) surface.add(surface.builder().move(m_symbols[isDarkAt(now / kTickLength)], centre(frameWidth)));
}
