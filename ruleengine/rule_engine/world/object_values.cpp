/*
 * Turns one object or face record into the numbers and yes-or-no answers that rules ask for.
 * Measured metric values stored with the record come first for speed and area; otherwise pixels
 * are scaled through the camera model at the object's foot point. The relative values divide by
 * the frame size in m_world instead and need no camera. Nothing is cached or changed, so each
 * answer reflects the record and the world at the moment of the call.
 */
#include "ruleengine/rule_engine/world/object_values.h"

#include <cmath>

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
// From 1/16 pixel times 1/65536 m per 90 kHz tick to metres per second.
constexpr double kSpeedFactor = 0.08583069;
constexpr double kRelativeSpeedFactor = 935.5;
// A stored velocity of 128 thus means 2 m/s.
constexpr float kSpeedUnitsPerMetre = 64;

// From the first pixel to the last, so one less than their number.
double widthOf(const VCDRectangle& box) { return static_cast<double>(box.x2) - box.x1; }
// A box of a single row has height 0 here, so callers that want a number of pixels add 1.
double heightOf(const VCDRectangle& box) { return static_cast<double>(box.y2) - box.y1; }

// The middle of the bottom edge, where the camera scales are looked up. The sum is taken in 64
// bits so that it cannot overflow; x1 = 10 and x2 = 21 give 15.
VCDPoint footOf(const VCDRectangle& box) { return {static_cast<int32_t>((int64_t{box.x1} + box.x2) / 2), box.y2}; }

// A divisor below 1 yields 0, which covers a frame without a size and a motion without a duration.
float ratio(double value, double whole) { return whole < 1 ? 0 : static_cast<float>(value / whole); }
float fromHundredths(uint16_t value) { return static_cast<float>(value) / 100; }

// The object's present class together with its base class, so that a question about the base also
// finds the more specific class.
ObjectClassSet familyOf(const C_VCDObjectState& object) {
  ObjectClassSet family;
  family.add(object.m_class.classId(), /*withBase=*/true);
  return family;
}

}  // namespace

// Height over width in whole pixels: columns 10 to 19 and rows 0 to 29 give 30 / 10 = 3. The added
// 1 also keeps a box of one column from dividing by zero.
float C_VCDObjectValues::getAspectRatio(const C_VCDObjectState& object) const {
  return ratio(heightOf(object.m_box) + 1, widthOf(object.m_box) + 1);
}

float C_VCDObjectValues::getBoxArea(const C_VCDObjectState& object) const {
  return static_cast<float>((widthOf(object.m_box) + 1) * (heightOf(object.m_box) + 1));
}

// Uses the record's own m_area, not the area of its box. The frame's area is multiplied as double.
float C_VCDObjectValues::getRelativeArea(const C_VCDObjectState& object) const {
  return ratio(object.m_area, static_cast<double>(m_world.width) * m_world.height);
}

// Takes the distance from first to last row, without the extra pixel of getBoxArea: rows 0 to 479
// of a frame of 480 give 479 / 480.
float C_VCDObjectValues::getRelativeHeight(const C_VCDObjectState& object) const {
  return ratio(heightOf(object.m_box), m_world.height);
}

float C_VCDObjectValues::getRelativeWidth(const C_VCDObjectState& object) const {
  return ratio(widthOf(object.m_box), m_world.width);
}

// The negated dx puts 0 degrees at negative dx. atan2 answers from -180 to 180, and the negative
// half is moved up by a full turn: dx = 0 and dy = -1 give -90, hence 270.
float C_VCDObjectValues::getDirection(const C_VCDObjectState& object) const {
  const double degrees = std::atan2(object.m_motion.dy, -object.m_motion.dx) * kDegreesPerRadian;
  return static_cast<float>(degrees < 0 ? degrees + 360 : degrees);
}

// A stored metric velocity wins. Otherwise each axis gets its own scale before the length is
// taken, since a pixel may cover different distances across and along. With both scales at 65536,
// dx = 16, dy = 0 and 90000 ticks, the result is 1 m/s.
float C_VCDObjectValues::getSpeed(const C_VCDObjectState& object) const {
  if (object.m_metricVelocity) return static_cast<float>(*object.m_metricVelocity) / kSpeedUnitsPerMetre;
  const VCDAccumulatedMotion& motion = object.m_motion;
  const VCDPoint foot = footOf(object.m_box);
  const double across = static_cast<double>(motion.dx) * m_world.camera.getPixelScaleX(foot.x, foot.y);
  const double along = static_cast<double>(motion.dy) * m_world.camera.getPixelScaleY(foot.x, foot.y);
  return ratio(std::sqrt(across * across + along * along) * kSpeedFactor, motion.duration);
}

// Both axes are measured against the frame's width. For dx = 300, dy = 400, 3600 ticks and a width
// of 640 this is 500 * 935.5 / 2304000, about 0.2.
float C_VCDObjectValues::getRelativeSpeed(const C_VCDObjectState& object) const {
  const VCDAccumulatedMotion& motion = object.m_motion;
  if (!motion.valid) return 0;
  return ratio(std::hypot(motion.dx, motion.dy) * kRelativeSpeedFactor,
               static_cast<double>(motion.duration) * m_world.width);
}

// Without a stored area, the pixel area is scaled by one factor for each direction. The final
// 2^-32 takes out the 65536 that each factor carries, so 100 pixels with both scales at 65536 give
// 100.
float C_VCDObjectValues::getMetricSize(const C_VCDObjectState& object) const {
  if (object.m_metricSize.area) return fromHundredths(*object.m_metricSize.area);
  const VCDPoint foot = footOf(object.m_box);
  return static_cast<float>(static_cast<double>(object.m_area) * m_world.camera.getPixelScaleX(foot.x, foot.y) *
                            m_world.camera.getHeightScale(foot.x, foot.y) * 0x1p-32);
}

float C_VCDObjectValues::getMetricWidth(const C_VCDObjectState& object) const {
  return fromHundredths(object.m_metricSize.height.value_or(0));
}

float C_VCDObjectValues::getMetricHeight(const C_VCDObjectState& object) const {
  return fromHundredths(object.m_metricSize.width.value_or(0));
}

// The numbered dimensions are width, length and height, in this order, each with its own flag.
bool C_VCDObjectValues::has3DBoxDim1(const C_VCDObjectState& object) const {
  return (object.m_box3D.flags & VCD3DBoundingBox::kHasWidth) != 0;
}

bool C_VCDObjectValues::has3DBoxDim2(const C_VCDObjectState& object) const {
  return (object.m_box3D.flags & VCD3DBoundingBox::kHasLength) != 0;
}

bool C_VCDObjectValues::has3DBoxDim3(const C_VCDObjectState& object) const {
  return (object.m_box3D.flags & VCD3DBoundingBox::kHasHeight) != 0;
}

// The stored number counts only when its flag is set; 250 then reads as 2.5, and without the flag
// the answer is 0.
float C_VCDObjectValues::get3DBoxDim1(const C_VCDObjectState& object) const {
  return has3DBoxDim1(object) ? fromHundredths(object.m_box3D.values.width) : 0;
}

float C_VCDObjectValues::get3DBoxDim2(const C_VCDObjectState& object) const {
  return has3DBoxDim2(object) ? fromHundredths(object.m_box3D.values.length) : 0;
}

float C_VCDObjectValues::get3DBoxDim3(const C_VCDObjectState& object) const {
  return has3DBoxDim3(object) ? fromHundredths(object.m_box3D.values.height) : 0;
}

// In percent: a certainty of 255 gives 100, and 128 gives about 50.2.
float C_VCDObjectValues::getClassCertainty(const C_VCDObjectState& object) const {
  return ratio(object.m_class.certainty() * 100, UINT8_MAX);
}

bool C_VCDObjectValues::hasClassInRange(const C_VCDObjectState& object, uint32_t classId, uint32_t low,
                                        uint32_t high) const {
  const uint32_t own = object.m_class.classId();
  const uint32_t base = baseClassOf(own);
  // Three ways to match: the exact class, its base class, or Vehicle for whichever vehicle base
  // class it has. An undefined class does not match through its base.
  const bool matches = classId == own || (classId == base && own != ObjectClassId::Undefined) ||
                       (classId == ObjectClassId::Vehicle && isVehicleBaseClass(base));
  // Both bounds are inclusive, so low above high matches nothing.
  return matches && object.m_detectorInfo.value >= low && object.m_detectorInfo.value <= high;
}

// One common class is enough, and an empty set matches nothing.
bool C_VCDObjectValues::isInCategorySet(const C_VCDObjectState& object, const ObjectClassSet& classes) const {
  return (familyOf(object).bits & classes.bits) != 0;
}

bool C_VCDObjectValues::isInCategory(const C_VCDObjectState& object, uint32_t classId) const {
  return familyOf(object).contains(classId);
}

// Reads the set kept in the record, whereas isInCategorySet works from the present class alone.
bool C_VCDObjectValues::hadCategorySet(const C_VCDObjectState& object, const ObjectClassSet& classes) const {
  return (object.m_categories.bits & classes.bits) != 0;
}

bool C_VCDObjectValues::hadCategory(const C_VCDObjectState& object, uint32_t classId) const {
  return object.m_categories.contains(classId);
}
