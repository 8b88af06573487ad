/*
 * Decodes the object, extension and face records of a frame into the world's maps and starts the
 * events and detectors that follow from them. An object or face is looked up by id and created if
 * new; its properties then update the stored state directly, while an Update gathers the history
 * entry for this frame. The entry is added after the properties are read, and the detectors run
 * last so that they see the complete record. Objects need a shape for those two steps, faces have
 * a box in their header. Extensions amend objects that are known already.
 */
#include <algorithm>

#include "ruleengine/rule_engine/world/detector_bank.h"
#include "ruleengine/rule_engine/world/object_tracker.h"

namespace {

// Stands in the place of a detector id for an object that no detector has found.
constexpr uint32_t kNoDetector = 247;
constexpr uint16_t kMinBestFaceCertainty = 65;

// History entries hold 16-bit coordinates, so larger ones are clamped rather than wrapped: 40000
// becomes 32767.
VCDPointT<int16_t> toHistory(VCDPoint point) { return {saturate<int16_t>(point.x), saturate<int16_t>(point.y)}; }

void takeShape(const C_VCDShape& shape, C_VCDObjectState& record, VCDHistoryEntry& entry) {
  static_assert(C_VCDShape::kMaxPoints <= C_VCDObjectState::kMaxPoints);
  entry.position = toHistory(shape.centroid());
  entry.base = toHistory(shape.basePoint());
  record.m_box = shape.box();
  record.m_area = saturate<uint32_t>(shape.area());
  record.m_pointCount = shape.pointCount();
  std::ranges::copy(shape.points(), record.m_points.begin());
}

void takeClass(const C_VCDObjectDecoderIfc& decoder, C_VCDObjectState& object) {
  C_VCAProbabilisticClass read;
  // A reading that fails or says Unknown leaves the earlier class in place, and that class is what
  // the categories get.
  if (decoder.decodeClass(read) && read.classId() != ObjectClassId::Unknown) object.m_class = read;
  object.m_categories.add(object.m_class.classId(), /*withBase=*/true);
}

void takeDetectorInfo(const C_VCDObjectDecoderIfc& decoder, C_VCDObjectState& object) {
  VCDDetectorInfo info;
  if (!decoder.decodeDetectorInfo(info) || info.detectorId == kNoDetector) return;
  // The id is split into its low and high 16 bits: 0x00020005 is stored as 5 and 2. The test above
  // is on the whole value.
  object.m_detectorInfo = {static_cast<uint16_t>(info.detectorId), static_cast<uint16_t>(info.detectorId >> 16),
                           info.type};
}

bool takeVelocity(const C_VCDObjectDecoderIfc& decoder, C_VCDObjectState& object) {
  // Decoded aside so that a failure leaves m_metricVelocity as it was; after the reset in
  // readObject that means empty, which differs from a speed of 0.
  uint16_t speed = 0;
  if (!decoder.decodeMetricMotion(speed)) return false;
  object.m_metricVelocity = speed;
  return true;
}

bool hasEntryAt(const C_VCDObjectState& record, uint32_t time) {
  return record.m_historyCount != 0 && record.newestEntry().time == time;
}

// The box comes from the record, so takeShape or setBox has to run first.
void addToHistory(C_VCDObjectState& record, VCDHistoryEntry& entry) {
  const VCDPointT<int16_t> topLeft = toHistory({record.m_box.x1, record.m_box.y1});
  const VCDPointT<int16_t> bottomRight = toHistory({record.m_box.x2, record.m_box.y2});
  entry.box = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  record.addHistoryEntry(entry);
}

// A view is better when it neither scores lower nor is smaller.
void keepBestView(C_VCDObjectState& face, const VCDFaceHeader& header, uint32_t time) {
  VCDBestFace& best = face.m_bestFace;
  best.currentScore = header.score;
  // Ties count as better. Against a best score of 70 with a 40 by 50 box, a score of 70 with area
  // 2000 replaces it if the certainty is at least 65, but 90 with area 1999 does not. The product
  // is taken in 64 bits so that a large box cannot overflow it.
  if (header.score >= best.bestScore && face.m_area >= int64_t{best.box.width()} * best.box.height() &&
      header.certainty >= kMinBestFaceCertainty) {
    face.m_bestFaceTime = time;
    best = {header.score, header.score, face.m_relatedId, face.m_box, /*pending=*/true};
  }
  // A best view taken while the face had no object gets the id on a later call, once m_relatedId
  // is known.
  if (best.pending && best.objectId == 0) best.objectId = face.m_relatedId;
}

}  // namespace

void C_VCDObjectTracker::readObject(std::span<uint8_t> record, uint32_t frameGap) {
  C_VCDObjectDecoder decoder;
  if (!decoder.beginObject(record)) return;
  const uint32_t id = decoder.getObjectId();
  const uint32_t time = m_world.currentTime;
  C_VCDObjectState* const known = m_world.objects.find(id);
  C_VCDObjectState* const object = known ? known : addObject(id);
  if (!object) {
    vcaLog("C_VCDWorldState::processObjectProperties could not find free object for objectID %u place!\n", id);
    return;
  }

  // These describe a single frame and may be absent from the record, so values from the last one
  // must not linger.
  object->m_metricVelocity.reset();
  object->m_metricSize = {};
  object->m_globalPosition.flags = 0;
  Update update;
  update.entry.time = time;
  update.entry.duration = frameGap;
  readObjectProperties(decoder, *object, update);

  // Sent after the properties, so that the new object already has its class and shape when the
  // event goes out.
  if (!known) m_world.sendObjectEvent(time, makeEventId(VCAEventType::Appeared), *object);
  object->m_flags = decoder.getObjectFlags();
  sendFlagEvents(*object);
  // Without a shape there is nothing to place in the history, so the record gets no entry and no
  // detector runs; its flag events have gone out already.
  if (!update.hasShape) return;
  // A repeat is only reported: it still adds a second entry and runs the detectors again.
  if (hasEntryAt(*object, time)) vcaLog("WARNING: object %u occurs twice within single frame! %u\n", id, time);
  addToHistory(*object, update.entry);
  m_detectors.runObjectDetectors(*object);
}

void C_VCDObjectTracker::readExtension(std::span<uint8_t> record) {
  C_VCDObjectExtensionDecoder decoder;
  if (!decoder.beginObject(record)) return;
  if (C_VCDObjectState* object = m_world.objects.find(decoder.getObjectId())) {
    // A shape in an extension still changes the object's box and points, but its history entry is
    // dropped.
    Update unused;
    readObjectProperties(decoder, *object, unused);
  } else {
    vcaLogString("WARNING: object extension assigned to non-existing object!\n");
  }
}

void C_VCDObjectTracker::readFace(std::span<uint8_t> record, uint32_t frameGap) {
  C_VCDFaceObjectDecoder decoder;
  if (!decoder.beginObject(record)) {
    vcaLogString("Could initialize face, VCD packet corrupt\n");
    return;
  }
  const uint32_t id = decoder.getObjectId();
  const uint32_t time = m_world.currentTime;
  const VCDFaceHeader& header = decoder.getFaceHeader();
  C_VCDObjectState* const known = m_world.faces.find(id);
  C_VCDObjectState* const face = known ? known : addFace(id);
  if (!face) {
    vcaLog("C_VCDWorldState::processFaceObjectProperties could not find free face for faceID %u place!\n", id);
    return;
  }

  if (!known) face->m_class = {ObjectClassId::Face, saturate<uint8_t>(header.certainty)};
  const VCDRectangle box = {header.box.x1, header.box.y1, header.box.x2, header.box.y2};
  face->m_flags = decoder.getObjectFlags();
  face->setBox(box);
  keepBestView(*face, header, time);
  // Without the flag the header's object id does not count, and an earlier link stays.
  if (face->m_flags & VCDFaceHeader::kHasObjectId) face->m_relatedId = header.objectId;

  Update update;
  update.entry.time = time;
  update.entry.duration = frameGap;
  // The centre of the header's box, unless a shape property replaces it below: x1 10 and width 20
  // give 20.
  update.entry.position = toHistory({box.x1 + box.width() / 2, box.y1 + box.height() / 2});
  for (; decoder.hasProperty(); decoder.nextProperty()) readAppearance(decoder, *face, update);

  if (hasEntryAt(*face, time)) vcaLogString("WARNING: object occurs twice within single frame!\n");
  addToHistory(*face, update.entry);
  m_detectors.runFaceDetectors(*face);
}

void C_VCDObjectTracker::readObjectProperties(C_VCDObjectDecoderIfc& decoder, C_VCDObjectState& object,
                                              Update& update) {
  for (; decoder.hasProperty(); decoder.nextProperty()) {
    if (!readAppearance(decoder, object, update)) readObjectProperty(decoder, object);
  }
}

// The properties that objects and faces share. False for any other.
bool C_VCDObjectTracker::readAppearance(const C_VCDObjectDecoderIfc& decoder, C_VCDObjectState& record,
                                        Update& update) {
  // True means that the tag belongs here, not that decoding worked; a damaged shape is dropped
  // without trying readObjectProperty.
  switch (decoder.getPropertyId()) {
    case VCD_ObjectMotionTag: {
      VCDPoint motion;
      update.entry.hasMotion = decoder.decodeVelocity(motion, update.entry.duration, record.m_historyCount != 0);
      update.entry.motion = toHistory(motion);
      return true;
    }
    case VCD_ObjectCurrentShapeTag:
    case VCD_ObjectCurrentPolygonShapeTag:
      if (decoder.decodeCurrentShape(m_shape)) {
        takeShape(m_shape, record, update.entry);
        update.hasShape = true;
      }
      return true;
    case VCD_ObjectHSVHistogramTag:
      if (VCDHsvHistogram bins; decoder.decodeHsvHistogram(bins)) record.setHsvHistogram(bins);
      return true;
    case VCD_ObjectGreyHistogramTag:
      if (VCDGreyHistogram bins; decoder.decodeGreyHistogram(bins)) record.setGreyHistogram(bins);
      return true;
    default: return false;
  }
}

void C_VCDObjectTracker::readObjectProperty(const C_VCDObjectDecoderIfc& decoder, C_VCDObjectState& object) const {
  const auto check = [](bool decoded, const char* property) {
    if (!decoded) vcaLog("Could not decode %s\n", property);
  };
  // Sent at once, so a new object's split or merge event goes out before its Appeared event.
  const auto sendWithPartner = [&](VCAEventType type, uint32_t partner) {
    m_world.sendEvent(m_world.currentTime, makeEventId(type), object.m_id, partner);
  };
  switch (decoder.getPropertyId()) {
    case VCD_ObjectSplitInfoTag:
      if (uint32_t partner = 0; decoder.decodeSplitInfo(partner)) sendWithPartner(VCAEventType::Split, partner);
      break;
    case VCD_ObjectMergeInfoTag:
      if (uint32_t partner = 0; decoder.decodeMergeInfo(partner)) sendWithPartner(VCAEventType::Merged, partner);
      break;
    case VCD_ObjectClassTag: return takeClass(decoder, object);
    case VCD_ObjectDetectorInfoTag: return takeDetectorInfo(decoder, object);
    case VCD_ObjectCurrentGlobalPositionTag:
      return check(decoder.decodeProperty20(object.m_globalPosition), "global position");
    case VCD_ObjectVelocityTag: return check(takeVelocity(decoder, object), "object property velocity");
    case VCD_ObjectViewedAreaTag:
      return check(decoder.decodeMetricSize(object.m_metricSize), "object property viewed area");
    case VCD_ObjectVideoSourceTag: return check(decoder.decodeVideoSource(object.m_videoSource), "object video source");
    case VCD_Object3DBoundingBoxInfoTag:
      return check(decoder.decode3DBoundingBox(object.m_box3D), "object bounding box info");
    case VCD_ObjectPropertiesExtensionTag:
      return check(decoder.decodePropertiesExtension(object.m_extension), "object property extension");
    default: break;
  }
}
