#include "vcaPlugin/src/common/graphics/display/display_vcd.h"
#include "vcaPlugin/src/common/graphics/display/objects/object_figures.h"

namespace {

constexpr int32_t kHighlightTicks = 10;

}  // namespace

void DisplayVCD::highlightObject(uint32_t id) {
  m_highlightedId = id;
  m_highlightCountdown = id == 0 ? -1 : kHighlightTicks;
}

void DisplayVCD::countHighlightDown() {
  if (m_highlightCountdown >= 0) --m_highlightCountdown;
}

// Also notes in the record whether it is the highlighted one.
bool DisplayVCD::objectHasLabel(VcdObjectRecord& record) {
  record.m_isHighlighted = isHighlightRunning() && record.m_id == m_highlightedId;
  if (!record.passesFilter(m_objectFilter)) return false;
  // The label would stand at the border, under nothing.
  if (!m_builder && record.hasValidShape() && !overlap(boxRect(record.m_shape), wholeFrame())) return false;
  return record.m_isHighlighted || hasFlag(DisplayFlag::ObjectId | DisplayFlag::Attributes) ||
         record.m_isMarkerObject || record.m_hasExtraMarker || record.m_objectClass.classId() != ObjectClassId::Unknown;
}

// For a record that has a label: what it says and where it is heading.
ObjectLabel DisplayVCD::prepareLabel(VcdObjectRecord& record) {
  if (!labelsAreShown(record, flags())) return {};
  aimLabel(record, previousSlot().find(record.m_id), m_frameWidth);
  if (record.m_isHighlighted) return composeLabel(record, flags(), m_attributes.text(record.m_id));
  return isHighlightRunning() ? ObjectLabel() : composeLabel(record, flags());
}

void DisplayVCD::formatObjectLabel(VcdObjectRecord& record, bool immediate) {
  const ObjectLabel label = prepareLabel(record);
  record.m_labelMicroseconds += record.m_labelClock.elapsedMicroseconds();
  glideLabel(record, immediate ? 0 : record.m_labelMicroseconds / 1000);
  if (m_builder) {
    m_symbols->addLabel(*m_builder, m_style, label, toPointF(record.m_labelPos), record.m_isHighlighted);
    return;
  }
  GdiplusSurface surface = gdiplusSurface();
  const Gdiplus::Rect covered = drawLabel(surface, m_style, label, record.m_labelPos);
  // Its text may have changed with the display flags since its area was worked out.
  if (united(record.m_labelArea, covered) != record.m_labelArea) {
    record.m_labelArea = united(record.m_labelArea, covered);
    invalidateArea(covered);
  }
}

// While an object is highlighted, its label comes after all objects instead.
void DisplayVCD::drawOwnLabel(VcdObjectRecord& record) {
  if (!objectHasLabel(record)) return;
  if (record.m_isHighlighted) m_highlightCountdown = kHighlightTicks;
  // With a builder there are no ticks that could finish a glide.
  if (!isHighlightRunning()) formatObjectLabel(record, m_builder.has_value());
}

void DisplayVCD::drawLabels(bool immediate) {
  countHighlightDown();
  for (VcdObjectRecord& record : currentSlot().records()) {
    if (objectHasLabel(record)) formatObjectLabel(record, immediate);
  }
}

// Both where the labels may have been drawn, and where the next paints may draw them.
void DisplayVCD::invalidateLabelAreas() {
  for (VcdObjectRecord& record : currentSlot().records()) {
    invalidateArea(record.m_labelArea);
    const ObjectLabel label = objectHasLabel(record) ? prepareLabel(record) : ObjectLabel();
    record.m_labelArea = labelReach(record, label, m_style.labelFont());
    invalidateArea(record.m_labelArea);
  }
}
