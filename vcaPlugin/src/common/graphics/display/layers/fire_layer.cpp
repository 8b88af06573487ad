/*
 * Stores the boxes of two frame slots and draws those of one slot, each with the layer's caption.
 * Both paint methods share one loop over the boxes and differ in pen width and in how they draw
 * the text. A single time stamp serves both slots, so setting either one prolongs the life of the
 * other.
 */
#include "vcaPlugin/src/common/graphics/display/layers/fire_layer.h"

#include "vcaPlugin/src/common/graphics/display/base/areas.h"
#include "vcaPlugin/src/common/graphics/display/base/media_time.h"
#include "vcaPlugin/src/common/graphics/display/base/rescaling.h"

using Gdiplus::ARGB;
using Gdiplus::RectF;

void FireLayer::set(size_t slot, const C_VCDFireDetectionInfo& boxes, uint64_t now) {
  m_slots[slot] = boxes;
  m_lastUpdate = now;
}

void FireLayer::dropExpired(uint64_t now) {
  constexpr uint64_t kLifetime = mediaSeconds(48) / 10;
  if (!hasExpired(m_lastUpdate, kLifetime, now)) return;
  for (C_VCDFireDetectionInfo& slot : m_slots) slot.clear();
}

void FireLayer::rescale(Gdiplus::PointF factor) {
  // Both slots are converted, so that they stay in the same pixels. The time stamp is left alone,
  // so the boxes expire as before.
  for (C_VCDFireDetectionInfo& slot : m_slots) {
    for (VCDBoxList* boxes : {&slot.alarmBoxes, &slot.candidateBoxes}) {
      for (uint32_t i = 0; i < boxes->size(); ++i) (*boxes)[i] = rescaled((*boxes)[i], factor);
    }
  }
}

template <class Draw>
void FireLayer::forEachBox(const DisplayStyle& style, size_t slot, Draw draw) const {
  const auto drawAll = [&](const VCDBoxList& boxes, ColorSlot colour) {
    for (uint32_t i = 0; i < boxes.size(); ++i) draw(toRectF(boxes[i]), style.colour(colour));
  };
  // Candidates go first, so that alarm boxes are drawn over them.
  drawAll(m_slots[slot].candidateBoxes, m_candidateColour);
  drawAll(m_slots[slot].alarmBoxes, m_alarmColour);
}

void FireLayer::paint(GdiplusSurface& surface, const DisplayStyle& style, size_t slot) const {
  forEachBox(style, slot, [&](const RectF& box, ARGB colour) {
    surface.drawPolygon({colour, 0.3F}, Gdiplus::cornersOf(box));
    surface.drawText({box.x, box.y}, colour, displayText(m_caption), Gdiplus::StringAlignment::Near);
  });
}

void FireLayer::paint(BuilderSurface& surface, const DisplayStyle& style, size_t slot) const {
  forEachBox(style, slot, [&](const RectF& box, ARGB colour) {
    surface.drawPolygon({colour, 0.6F}, Gdiplus::cornersOf(box));
    surface.drawTextWithBuilder({box.x + 2, box.y + 1}, colour, displayText(m_caption), style.labelSize());
  });
}
