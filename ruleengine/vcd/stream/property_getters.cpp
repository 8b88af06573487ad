/*
 * Gives typed access to the property on which the object decoder currently stands. Each getter
 * names a tag and a payload decoder, and get() runs the decoder only if the current property has
 * that tag. A getter therefore doubles as a test: false means another property, none at all or,
 * for nearly all getters, a payload that could not be read. The getters are const and do not
 * search, so moving on to the next property is up to the caller.
 */
#include "ruleengine/base/time64.h"
#include "ruleengine/vcd/shape/shape_codec.h"
#include "ruleengine/vcd/stream/object_decoder.h"

namespace {

constexpr uint32_t kMaxVelocityInterval = 2 * Time64::kTicksPerSecond;

// These give the reader's member functions the form that get() expects of a payload decoder.
bool decodeU8(C_VCDBitReader& reader, uint8_t& value) { return reader.readU8(value); }
bool decodeU16(C_VCDBitReader& reader, uint16_t& value) { return reader.readU16(value); }
bool decodeU32(C_VCDBitReader& reader, uint32_t& value) { return reader.readU32(value); }

// Puts the time before either kind of shape. The shape decoder is a template argument, so that
// get() can be handed one plain function.
template <auto decodeShape>
bool decodeTimeAndShape(C_VCDBitReader& reader, uint32_t& time, C_VCDShape& shape, ShapeDetail detail) {
  uint32_t firstSeen = 0;
  if (!reader.readU32(firstSeen) || !decodeShape(reader, shape, detail)) return false;
  // The time is stored last, so a shape that fails to decode leaves the caller's time as it was.
  time = firstSeen;
  return true;
}

// Rounds halves away from zero.
int32_t rescale(int32_t distance, uint32_t duration, uint32_t interval) {
  // The product is formed in 64 bits, and half the divisor is added in the direction of the sign
  // because division truncates towards zero. A distance of 1 over 1200 ticks, rescaled to 600, is
  // (600 + 600) / 1200 = 1, and -1 gives -1. The duration must not be 0.
  const int64_t half = duration / 2;
  return static_cast<int32_t>((int64_t{distance} * interval + (distance > 0 ? half : -half)) / duration);
}

}  // namespace

template <class Decode, class... Arguments>
bool C_VCDObjectDecoderIfc::get(VCDObjectTag tag, Decode decodePayload, Arguments&&... arguments) const {
  // Checked before a reader is made, so a mismatch leaves all outputs untouched.
  if (getPropertyId() != tag || !hasProperty()) return false;
  // The reader is a local one, so asking for the same property again starts at the beginning of
  // its payload.
  C_VCDBitReader reader = getPropertyReader();
  return decodePayload(reader, arguments...);
}

bool C_VCDObjectDecoderIfc::decodeMotion(VCDObjectMotion& motion) const {
  return get(VCD_ObjectMotionTag, decodeVCDObjectMotion, motion);
}

bool C_VCDObjectDecoderIfc::decodeMotionVector(int16_t& dx, int16_t& dy) const {
  VCDObjectMotion motion;
  // Goes through a local record, so dx and dy keep their values on failure.
  if (!decodeMotion(motion)) return false;
  dx = motion.dx;
  dy = motion.dy;
  return true;
}

// The interval is input and output: it comes in as the time the caller wants the motion for, and
// may go out as the time the camera measured. True means that the motion was left for, or scaled
// to, the caller's interval.
bool C_VCDObjectDecoderIfc::decodeVelocity(VCDPoint& motion, uint32_t& interval, bool scale) const {
  VCDObjectMotion sent;
  const bool decoded = decodeMotion(sent);
  // Done before the check, so a failed decode sets the motion to zero but leaves the interval
  // alone.
  motion = {sent.dx, sent.dy};
  if (!decoded) return false;
  // From two seconds on the motion is not extrapolated. The caller then gets the vector as sent
  // together with the duration it belongs to, and false as the sign of that.
  if (!scale || interval >= kMaxVelocityInterval) {
    interval = sent.duration;
    return false;
  }
  // A duration of 0 is unknown and cannot be divided by, so the vector stays as sent. Otherwise 16
  // units in 3600 ticks become 40 for an interval of 9000.
  if (sent.duration != 0)
    motion = {rescale(sent.dx, sent.duration, interval), rescale(sent.dy, sent.duration, interval)};
  return true;
}

bool C_VCDObjectDecoderIfc::decodeStatistics(VCDObjectStatistics& statistics) const {
  return get(VCD_ObjectStatisticsTag, decodeVCDObjectStatistics, statistics);
}

bool C_VCDObjectDecoderIfc::decodeSplitInfo(uint32_t& otherObjectId) const {
  return get(VCD_ObjectSplitInfoTag, decodeU32, otherObjectId);
}

bool C_VCDObjectDecoderIfc::decodeMergeInfo(uint32_t& otherObjectId) const {
  return get(VCD_ObjectMergeInfoTag, decodeU32, otherObjectId);
}

bool C_VCDObjectDecoderIfc::decodeCurrentShape(C_VCDShape& shape) const {
  // A property has one tag, so at most one of the two calls gets as far as decoding. A polygon
  // that fails to decode is not tried as a box.
  return get(VCD_ObjectCurrentPolygonShapeTag, decodeVCDShapePolygon, shape, ShapeDetail::Full) ||
         get(VCD_ObjectCurrentShapeTag, decodeVCDShapeBox, shape, ShapeDetail::Full);
}

bool C_VCDObjectDecoderIfc::decodeCurrentShapeHeader(C_VCDShape& shape) const {
  // The same choice of tags as for the full shape; only the level of detail handed to the shape
  // decoder differs.
  return get(VCD_ObjectCurrentPolygonShapeTag, decodeVCDShapePolygon, shape, ShapeDetail::HeaderOnly) ||
         get(VCD_ObjectCurrentShapeTag, decodeVCDShapeBox, shape, ShapeDetail::HeaderOnly);
}

bool C_VCDObjectDecoderIfc::decodeFirstShape(uint32_t& time, C_VCDShape& shape) const {
  constexpr ShapeDetail kDetail = ShapeDetail::Full;
  // Time and shape come from one payload, the time in front.
  return get(VCD_ObjectFirstPolygonShapeTag, decodeTimeAndShape<decodeVCDShapePolygon>, time, shape, kDetail) ||
         get(VCD_ObjectFirstShapeTag, decodeTimeAndShape<decodeVCDShapeBox>, time, shape, kDetail);
}

bool C_VCDObjectDecoderIfc::decodeFirstShapeHeader(uint32_t& time, C_VCDShape& shape) const {
  constexpr ShapeDetail kDetail = ShapeDetail::HeaderOnly;
  return get(VCD_ObjectFirstPolygonShapeTag, decodeTimeAndShape<decodeVCDShapePolygon>, time, shape, kDetail) ||
         get(VCD_ObjectFirstShapeTag, decodeTimeAndShape<decodeVCDShapeBox>, time, shape, kDetail);
}

bool C_VCDObjectDecoderIfc::decodePath(VCDObjectPath& path) const {
  return get(VCD_ObjectPathTag, decodeVCDObjectPath, path);
}

bool C_VCDObjectDecoderIfc::decodeClass(C_VCAProbabilisticClass& objectClass) const {
  return get(VCD_ObjectClassTag, decodeVCDObjectClass, objectClass);
}

bool C_VCDObjectDecoderIfc::decodeDetectorInfo(VCDDetectorInfo& info) const {
  return get(VCD_ObjectDetectorInfoTag, decodeVCDDetectorInfo, info);
}

bool C_VCDObjectDecoderIfc::decodeColorHistogram(VCDColorHistogram& histogram) const {
  return get(VCD_ObjectColorHistogramTag, decodeVCDColorHistogram, histogram);
}

bool C_VCDObjectDecoderIfc::decodeHsvHistogram(VCDHsvHistogram& bins) const {
  return get(VCD_ObjectHSVHistogramTag, decodeVCDHsvHistogram, bins);
}

bool C_VCDObjectDecoderIfc::decodeGreyHistogram(VCDGreyHistogram& bins) const {
  return get(VCD_ObjectGreyHistogramTag, decodeVCDGreyHistogram, bins);
}

bool C_VCDObjectDecoderIfc::decodeGlobalPosition(VCDGlobalPosition& position) const {
  return get(VCD_ObjectGlobalPositionTag, decodeVCDGlobalPosition, position);
}

bool C_VCDObjectDecoderIfc::decodeProperty20(VCDCurrentGlobalPosition& position) const {
  // The values stay in the fixed-point units of the record, and the flags tell which of the two
  // coordinate sets was sent.
  return get(VCD_ObjectCurrentGlobalPositionTag, decodeVCDCurrentGlobalPosition, position);
}

bool C_VCDObjectDecoderIfc::decodeMetricMotion(uint16_t& speed) const {
  return get(VCD_ObjectVelocityTag, decodeU16, speed);
}

bool C_VCDObjectDecoderIfc::decodeMetricSize(VCDMetricSize& size) const {
  return get(VCD_ObjectViewedAreaTag, decodeVCDMetricSize, size);
}

bool C_VCDObjectDecoderIfc::decode3DBoundingBox(VCD3DBoundingBox& box) const {
  return get(VCD_Object3DBoundingBoxInfoTag, decodeVCD3DBoundingBox, box);
}

bool C_VCDObjectDecoderIfc::decodeVideoSourceInfo(VCDVideoSourceInfo& info) const {
  return get(VCD_ObjectVideoSourceTag, decodeVCDVideoSourceInfo, info);
}

bool C_VCDObjectDecoderIfc::decodeVideoSource(uint8_t& line) const {
  // Takes just the first byte of the payload that decodeVideoSourceInfo() reads further, so it
  // does not depend on the switches behind it.
  return get(VCD_ObjectVideoSourceTag, decodeU8, line);
}

bool C_VCDObjectDecoderIfc::decodePropertiesExtension(uint8_t& bits) const {
  // Hands out the raw byte, to be tested with the VCDPropertiesExtension bits.
  return get(VCD_ObjectPropertiesExtensionTag, decodeU8, bits);
}
