#pragma once

#include <cstdint>

#include "vcaPlugin/src/common/graphics/display/base/surface.h"

// Two rows of small bars in the frame's top right corner, one bar per bit, counted from the right: the whole activity
// word, and above it five of its bits. A row appears with its first change.
class ActivityLayer {
 public:
  // These give the area that has to be repainted.
  Gdiplus::Rect setActivityWord(uint16_t word, int32_t frameWidth);
  Gdiplus::Rect updateActivityBits(int32_t frameWidth);
  Gdiplus::Rect clearBits();
  // The rows that are shown move to the corner of a frame of another width.
  void followFrame(int32_t frameWidth);

  void paint(DisplaySurface& surface, const DisplayStyle& style) const;

 private:
  struct Row {
    Gdiplus::Rect show(uint16_t newBits, const Gdiplus::Rect& newRect);

    int32_t bars = 0;
    uint16_t bits = 0;
    Gdiplus::Rect rect = {};
  };

  static Gdiplus::Rect summaryPlace(int32_t frameWidth) { return {frameWidth - 12, 2, 8, 4}; }
  static Gdiplus::Rect wordPlace(int32_t frameWidth) { return {frameWidth - 34, 8, 30, 4}; }

  Row m_summary{.bars = 5};
  Row m_word{.bars = 16};
};
