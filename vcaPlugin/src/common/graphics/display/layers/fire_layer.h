#pragma once

#include <array>
#include <cstdint>

#include "ruleengine/vcd/shape/fire_detection_info.h"
#include "vcaPlugin/src/common/graphics/display/base/surface.h"

// The captioned boxes of either flames or smoke, kept for each of the display's two frame slots.
class FireLayer {
 public:
  // The caption is an untranslated literal.
  FireLayer(const char16_t* caption, ColorSlot candidateColour, ColorSlot alarmColour)
      : m_caption(caption), m_candidateColour(candidateColour), m_alarmColour(alarmColour) {}

  void set(size_t slot, const C_VCDFireDetectionInfo& boxes, uint64_t now);
  // Empties both slots 4.8 seconds after the last set().
  void dropExpired(uint64_t now);
  // Follows a change of the frame's size; `factor` is the new size over the old, along each axis.
  void rescale(Gdiplus::PointF factor);
  bool isEmpty(size_t slot) const { return m_slots[slot].alarmBoxes.empty() && m_slots[slot].candidateBoxes.empty(); }

  void paint(GdiplusSurface& surface, const DisplayStyle& style, size_t slot) const;
  void paint(BuilderSurface& surface, const DisplayStyle& style, size_t slot) const;

 private:
  template <class Draw>
  void forEachBox(const DisplayStyle& style, size_t slot, Draw draw) const;

  const char16_t* m_caption;
  ColorSlot m_candidateColour;
  ColorSlot m_alarmColour;
  std::array<C_VCDFireDetectionInfo, 2> m_slots;
  uint64_t m_lastUpdate = 0;
};
