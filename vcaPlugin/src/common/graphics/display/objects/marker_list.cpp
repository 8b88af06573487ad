#include "vcaPlugin/src/common/graphics/display/objects/marker_list.h"

#include <array>

#include "vcaPlugin/src/common/graphics/display/base/areas.h"
#include "vcaPlugin/src/common/graphics/display/base/media_time.h"
#include "vcaPlugin/src/common/graphics/display/base/rescaling.h"
#include "vcaPlugin/src/common/graphics/display/objects/scene_symbols.h"

using Gdiplus::ARGB;
using Gdiplus::PointF;
using Gdiplus::Rect;

namespace {

void drawBrackets(DisplaySurface& surface, const Gdiplus::Pen& pen, const Gdiplus::RectF& rect) {
  const std::array<PointF, 4> corners = Gdiplus::cornersOf(rect);
  for (size_t i = 0; i < corners.size(); ++i) {
    const PointF corner = corners[i];
    const auto towards = [&](size_t other) { return corner + (corners[other % corners.size()] - corner) * 0.25F; };
    surface.drawLines(pen, std::array{towards(i + 3), corner, towards(i + 1)});
  }
}

// The top right corner of the letter.
PointF letterPlace(const Marker& marker) { return {marker.m_rect.right() - 1, marker.m_rect.bottom() - 9}; }

SG::NodeRef markerNode(BuilderSurface& surface, const DisplayStyle& style, const SceneSymbols& symbols,
                       const Marker& marker, ARGB colour) {
  return surface.group([&] {
    drawBrackets(surface, {colour, 0.3F}, marker.m_rect);
    const PointF place = letterPlace(marker) - PointF{style.labelSize().size / 2, 0};
    if (marker.m_text == Marker::kRemoved) {
      surface.add(surface.builder().move(symbols.cross(colour), place));
    } else if (marker.m_text != Marker::kIdle) {
      surface.drawTextWithBuilder(place, colour, {&marker.m_text, 1}, style.labelSize());
    }
  });
}

}  // namespace

Rect Marker::area() const {
  return Gdiplus::inflated(areaAround(m_rect), static_cast<int32_t>(DisplayStyle::kFontSize));
}

MarkerList::Key MarkerList::keyOf(const Marker& marker) {
  const Gdiplus::RectF& rect = marker.m_rect;
  return {rect.x, rect.y, rect.width, rect.height, marker.m_colour, marker.m_text};
}

void MarkerList::add(const Marker& marker) {
  if (m_fresh.try_emplace(keyOf(marker), marker.m_sceneTime).second) m_markers.push_back(marker);
}

void MarkerList::rescale(Gdiplus::PointF factor) {
  // A marker that the new frame asks for again finds its fresh twin under the twin's new rectangle.
  std::map<Key, uint64_t> fresh;
  for (const auto& [key, sceneTime] : m_fresh) {
    const auto& [x, y, width, height, colour, text] = key;
    const Gdiplus::RectF rect = rescaled(Gdiplus::RectF{x, y, width, height}, factor);
    fresh.try_emplace({rect.x, rect.y, rect.width, rect.height, colour, text}, sceneTime);
  }
  m_fresh = std::move(fresh);
  for (Marker& marker : m_markers) marker.m_rect = rescaled(marker.m_rect, factor);
}

Rect MarkerList::age() {
  Rect changed;
  for (Marker& marker : m_markers) {
    changed = united(changed, marker.area());
    --marker.m_age;
  }
  std::erase_if(m_markers, [](const Marker& marker) { return marker.m_age < 0; });
  m_fresh.clear();
  return changed;
}

void MarkerList::dropExpired(uint64_t now) {
  std::erase_if(m_fresh, [now](const auto& entry) { return hasExpired(entry.second, mediaSeconds(1), now); });
  std::erase_if(m_markers, [now](const Marker& marker) {
    return hasExpired(marker.m_sceneTime, mediaSeconds(marker.m_age), now);
  });
}

void MarkerList::paint(GdiplusSurface& surface, const DisplayStyle& style) const {
  for (const Marker& marker : m_markers) {
    const ARGB colour = marker.m_age % 2 == 0 ? style.colour(ColorSlot::MarkerBlink) : marker.m_colour;
    drawBrackets(surface, {colour, kHairline}, marker.m_rect);
    surface.drawText(letterPlace(marker), colour, {&marker.m_text, 1}, Gdiplus::StringAlignment::Far);
  }
}

void MarkerList::paint(BuilderSurface& surface, const DisplayStyle& style, const SceneSymbols& symbols,
                       uint64_t now) const {
  for (const Marker& marker : m_markers) {
    const std::array phases = {markerNode(surface, style, symbols, marker, marker.m_colour),
                               markerNode(surface, style, symbols, marker, style.colour(ColorSlot::MarkerBlink))};
    for (int32_t second = 0; second < marker.m_age; ++second) {
      const uint64_t start = marker.m_sceneTime + mediaSeconds(second);
      const uint64_t end = start + mediaSeconds(1);
      if (end > now) surface.add(surface.builder().timed(start, end, phases[second % 2]));
    }
  }
}
