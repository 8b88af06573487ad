#pragma once

#include <array>
#include <cstdint>

#include "vcaPlugin/src/common/graphics/display/base/surface.h"

// The eye at the top of the frame that shows what a dome camera's tracking is doing.
class EyeSymbol {
 public:
  // Modes that are not listed count as Steady.
  enum class Mode : uint8_t { Off = 0, SlowBlink = 1, Steady = 2, FastBlink = 3, SteadyDark = 4, Hidden = 5 };

  static Gdiplus::Rect area(uint32_t frameWidth);

  EyeSymbol();

  Mode mode() const { return m_mode; }
  void setMode(Mode mode) { m_mode = mode; }
  bool isBlinking() const { return m_mode == Mode::SlowBlink || m_mode == Mode::FastBlink; }
  // Moves the blinking on. True when the symbol looks different from what the previous tick found.
  bool tick(uint32_t counter);

  void buildSymbols(BuilderSurface& surface, const DisplayStyle& style);

  void paint(GdiplusSurface& surface, const DisplayStyle& style, uint32_t frameWidth) const;
  // There are no ticks with a builder, so the media time does the blinking.
  void paint(BuilderSurface& surface, uint32_t frameWidth, uint64_t now) const;

 private:
  bool isVisible() const { return m_mode != Mode::Off && m_mode != Mode::Hidden; }
  bool isDarkAt(uint64_t tick) const;

  Gdiplus::GraphicsPath m_path;          // around the origin
  std::array<SG::NodeRef, 2> m_symbols;  // light and dark
  Mode m_mode = Mode::Off;
  Mode m_modeAtTick = Mode::Off;
  uint32_t m_tick = 0;
};
