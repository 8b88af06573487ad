#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "vcaPlugin/src/common/graphics/display/base/surface.h"

class SceneSymbols;

// Blinking corner brackets with a letter, where an object was removed or left idle.
struct Marker {
  static constexpr char16_t kRemoved = u'X';
  static constexpr char16_t kIdle = u'I';

  // With the letter, which may be wider or higher than the rectangle.
  Gdiplus::Rect area() const;

  Gdiplus::RectF m_rect;  // whole pixels, unless a change of the frame's size has moved it
  Gdiplus::ARGB m_colour = 0;
  char16_t m_text = kRemoved;
  uint64_t m_sceneTime = 0;  // when it was made; 0 with GDI+
  int32_t m_age = 7;
};

class MarkerList {
 public:
  // Takes a fresh marker, unless one that looks the same is still in its first step or second. An idle object asks for
  // one with every frame.
  void add(const Marker& marker);
  // Follows a change of the frame's size; `factor` is the new size over the old, along each axis.
  void rescale(Gdiplus::PointF factor);

  // With GDI+ a marker lasts 8 steps and changes colour with each; gives the area that has to be repainted.
  Gdiplus::Rect age();
  // With a builder there are no steps, and it blinks for 7 seconds of media time.
  void dropExpired(uint64_t now);

  void paint(GdiplusSurface& surface, const DisplayStyle& style) const;
  void paint(BuilderSurface& surface, const DisplayStyle& style, const SceneSymbols& symbols, uint64_t now) const;

 private:
  using Key = std::tuple<float, float, float, float, Gdiplus::ARGB, char16_t>;
  static Key keyOf(const Marker& marker);

  std::vector<Marker> m_markers;    // oldest first, so that newer ones cover them
  std::map<Key, uint64_t> m_fresh;  // those that have not aged, with their scene times
};
