/*
 * Gives a detector area its id, look and fill according to its type and whether it is sensitive.
 * setDetectorType() does the whole setup and ends in setSensitive(), which can also be called
 * alone later to change only the fill. An editor should be set beforehand, since the id is chosen
 * among those it holds.
 */
#include "vcaPlugin/src/common/graphics/objects/sensitive_polygon.h"

#include "vcaPlugin/src/common/style/style_sheet.h"

namespace {

constexpr float kPenWidth = 0.25F;
constexpr int32_t kShipAreaVertices = 35;

// Leaves an opaque colour with alpha 0x3F; halfOpaque() leaves it with 0x80.
Gdiplus::ARGB faint(ColorSlot slot) { return styleColor(slot) & 0x3FFFFFFF; }
Gdiplus::ARGB halfOpaque(ColorSlot slot) { return styleColor(slot) & 0x80FFFFFF; }

}  // namespace

GO_SensitivePolygon::GO_SensitivePolygon(const GO_SensitivePolygon& other)
    : GO_DetectorBase(other), m_annotation(other.m_annotation) {
  m_annotation.flags = {};
  m_annotation.count = 0;
  // The editor comes first: setDetectorType() asks it for a free id, and sets a pen width that
  // setEditor() would overwrite.
  setEditor(other.m_editor);
  setDetectorType(other.group, other.m_isSensitive);
}

GO_SensitivePolygon::~GO_SensitivePolygon() {
  // The id is given up before setEditor() makes the editor repaint.
  id = kNoId;
  setEditor(nullptr);
}

std::unique_ptr<GraphicObject> GO_SensitivePolygon::clone() const {
  return std::make_unique<GO_SensitivePolygon>(*this);
}

void GO_SensitivePolygon::hover(Gdiplus::PointF p) {
  if (m_state == State::Selected) GO_DetectorBase::hover(p);
}

void GO_SensitivePolygon::setDetectorType(uint32_t type, bool sensitive) {
  m_annotation.flags[1] = 0;
  m_annotation.limit = kDefaultLimit;
  m_homePosition = {};
  group = type;
  // Passing itself leaves its own id out of the search, so it does not block the id it already
  // has.
  id = m_editor ? m_editor->lowestFreeId(type, this) : 0;
  if (type == DetectorAreaType::ShipArea) m_maxVertices = kShipAreaVertices;

  m_color = styleColor(ColorSlot::Region);
  look().filled = true;
  look().dashed = true;
  setPenWidth(kPenWidth);
  // Comes last because it chooses by group and may switch off the filling set above.
  setSensitive(sensitive);
}

void GO_SensitivePolygon::setSensitive(bool sensitive) {
  m_isSensitive = sensitive;
  Gdiplus::ARGB& fill = look().fillColor;
  switch (group) {
    case DetectorAreaType::Zone: fill = faint(sensitive ? ColorSlot::ZoneActive : ColorSlot::ZoneInactive); break;
    case DetectorAreaType::ShipArea:
      look().filled = sensitive;
      if (sensitive) fill = faint(ColorSlot::ShipArea);
      break;
    case DetectorAreaType::ShipGauge:
      fill = faint(sensitive ? ColorSlot::VerticalShipArea : ColorSlot::HorizontalShipArea);
      break;
    default: fill = sensitive ? faint(ColorSlot::Motion) : halfOpaque(ColorSlot::FillInsensitive);
  }
}
