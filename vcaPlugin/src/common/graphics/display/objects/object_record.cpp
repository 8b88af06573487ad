#include "vcaPlugin/src/common/graphics/display/objects/object_record.h"

#include <algorithm>

#include "ruleengine/vcd/config/config_units.h"
#include "ruleengine/vcd/stream/object_decoder.h"
#include "vcaPlugin/src/common/graphics/display/base/areas.h"

namespace {

using SizeKind = VcdObjectRecord::SizeKind;

float toLength(uint16_t centimetres) { return static_cast<float>(centimetres) / 100 * g_unitFactors.length; }

float percentOf(float length, int32_t whole) { return whole == 0 ? 0 : length * 100 / static_cast<float>(whole); }

void readSpeed(VcdObjectRecord& record, const C_VCDObjectDecoderIfc& decoder) {
  uint16_t speed = 0;
  record.m_hasSpeed = decoder.decodeMetricMotion(speed);
  record.m_speed = static_cast<float>(speed) / 64 * 3.6F * g_unitFactors.speed;
}

void readMetricSize(VcdObjectRecord& record, const C_VCDObjectDecoderIfc& decoder) {
  VCDMetricSize size;
  if (!decoder.decodeMetricSize(size)) return;
  if (size.width && size.height) {
    record.m_size = {toLength(*size.width), toLength(*size.height)};
    record.m_sizeKind = SizeKind::WidthHeight;
  } else if (size.area) {
    record.m_area = static_cast<float>(*size.area) / 100 * g_unitFactors.area;
    record.m_sizeKind = SizeKind::Area;
  }
}

void read3DBox(VcdObjectRecord& record, const C_VCDObjectDecoderIfc& decoder) {
  constexpr uint8_t kNeeded = VCD3DBoundingBox::kHasWidth | VCD3DBoundingBox::kHasHeight;
  VCD3DBoundingBox box;
  if (!decoder.decode3DBoundingBox(box) || (box.flags & kNeeded) != kNeeded) return;
  record.m_size = {toLength(box.values.width), toLength(box.values.height), toLength(box.values.length)};
  record.m_sizeKind = box.flags & VCD3DBoundingBox::kHasLength ? SizeKind::WidthHeightDepth : SizeKind::WidthHeight;
}

bool readClass(VcdObjectRecord& record, const C_VCDObjectDecoderIfc& decoder) {
  C_VCAProbabilisticClass objectClass;
  if (!decoder.decodeClass(objectClass)) return false;
  record.m_objectClass = C_VCAObjectClass(objectClass.classId());
  return true;
}

// The properties that mean the same in an object record and in an extension record.
void readMeasurement(VcdObjectRecord& record, const C_VCDObjectDecoderIfc& decoder) {
  switch (decoder.getPropertyId()) {
    case VCD_ObjectVelocityTag: return readSpeed(record, decoder);
    case VCD_ObjectViewedAreaTag: return readMetricSize(record, decoder);
    case VCD_Object3DBoundingBoxInfoTag: return read3DBox(record, decoder);
    default: return;
  }
}

void markAsFace(VcdObjectRecord& record) {
  record.m_isMarkerObject = true;
  record.m_classMark = VcdObjectRecord::kFreshClassMark;
}

void readPartShape(VcdObjectRecord& record, const C_VCDObjectDecoderIfc& decoder) {
  const uint32_t part = record.m_objectClass.classId();
  if ((part != ObjectClassId::Face && part != ObjectClassId::Head) || !decoder.decodeCurrentShape(record.m_shape))
    return;
  record.m_hasShape = true;
  if (part == ObjectClassId::Face) {
    markAsFace(record);
  } else {
    record.m_hasExtraMarker = true;
  }
}

}  // namespace

void VcdObjectRecord::readProperty(const C_VCDObjectDecoderIfc& decoder, Gdiplus::Size frame) {
  switch (decoder.getPropertyId()) {
    case VCD_ObjectCurrentShapeTag:
    case VCD_ObjectCurrentPolygonShapeTag:
      if (decoder.decodeCurrentShape(m_shape)) {
        const Gdiplus::RectF box = toRectF(m_shape.box());
        m_hasShape = true;
        m_size = {percentOf(box.width, frame.width), percentOf(box.height, frame.height)};
        m_sizeKind = SizeKind::PercentOfFrame;
      }
      break;
    case VCD_ObjectClassTag:
      if (readClass(*this, decoder) && m_objectClass.classId() == ObjectClassId::Face) markAsFace(*this);
      break;
    case VCD_ObjectVideoSourceTag: decoder.decodeVideoSource(m_sourceId); break;
    case VCD_ObjectPathTag:
      if (!decoder.decodePath(m_path)) m_path = {};
      break;
    case VCD_ObjectDetectorInfoTag:
      if (VCDDetectorInfo info; decoder.decodeDetectorInfo(info)) {
        m_detectorId = info.detectorId;
        m_detectorValue = info.certainty;
      }
      break;
    case VCD_ObjectPropertiesExtensionTag:
      if (uint8_t bits = 0; decoder.decodePropertiesExtension(bits)) {
        m_isStationary = (bits & VCDPropertiesExtension::Stationary) != 0;
      }
      break;
    default: readMeasurement(*this, decoder);
  }
}

void VcdObjectRecord::readExtension(C_VCDObjectDecoderIfc& decoder) {
  if (m_classMark >= 2) {
    m_classMark = static_cast<uint8_t>(std::max(m_classMark - 3, 0));
  } else {
    m_isMarkerObject = false;
  }
  for (; decoder.hasProperty(); decoder.nextProperty()) {
    const uint8_t property = decoder.getPropertyId();
    if (property == VCD_ObjectCurrentShapeTag || property == VCD_ObjectCurrentPolygonShapeTag) {
      readPartShape(*this, decoder);
    } else if (!readClass(*this, decoder)) {
      readMeasurement(*this, decoder);
    }
  }
}

void VcdObjectRecord::copyState(const VcdObjectRecord& source) {
  m_id = source.m_id;
  m_flags = source.m_flags;
  m_extraValue = source.m_extraValue;
  m_objectClass = source.m_objectClass;
  m_detectorId = source.m_detectorId;
  m_detectorValue = source.m_detectorValue;
  m_sourceId = source.m_sourceId;
  m_isMarkerObject = source.m_isMarkerObject;
  m_hasExtraMarker = source.m_hasExtraMarker;
  m_classMark = source.m_classMark;
  m_isStationary = source.m_isStationary;
  m_hasSpeed = source.m_hasSpeed;
  m_speed = source.m_speed;
  m_area = source.m_area;
  m_size = source.m_size;
  m_sizeKind = source.m_sizeKind;
  m_hasShape = source.m_hasShape;
  m_shape = source.m_shape;
  m_isHighlighted = false;
}

bool VcdObjectRecord::passesFilter(uint32_t filter) const {
  if (filter == kAllObjects) return true;
  if (m_objectClass.classId() != ObjectClassId::Vantrel) return false;
  return (filter & 0xFFFF) != 0 ? m_detectorId == filter : (m_detectorId & 0xFFFF0000) == filter;
}
