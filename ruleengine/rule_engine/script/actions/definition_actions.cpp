/*
 * Script options pile up in one shared record, m_record, until a Create method closes the
 * definition. That method makes the checks peculiar to its kind and then calls define, which
 * checks and registers the number, runs the kind's converter while the context is building, and
 * puts a fresh record in place. Options must therefore arrive before their Create call, and
 * whatever a later definition needs has to be saved outside the record. Two things outlive a
 * definition: the coordinate range that AddPoint scales by, and the debounce times of fields,
 * which flow and motion detectors look up. resetPass sets both back.
 */
#include "ruleengine/rule_engine/script/actions/definition_actions.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "ruleengine/base/geometry_math.h"
#include "ruleengine/base/saturate.h"
#include "ruleengine/base/time64.h"
#include "ruleengine/rule_engine/rules/time_window.h"
#include "ruleengine/rule_engine/scene/detector_queries.h"
#include "ruleengine/rule_engine/script/script_numbers.h"
#include "ruleengine/vcd/config/sections/geometry.h"
#include "ruleengine/vcd/vocabulary/object_class.h"

namespace {

using enum VcaType;

// How far the scene numbers each kind.
struct KindLimit {
  IdentifierKind kind;
  uint32_t maxNumber;
};

// Every kind that reaches limitOf needs a row here, because the result of the search is
// dereferenced without a comparison with the end.
constexpr KindLimit kKindLimits[] = {
    {IdentifierKind::Line, DetectorLimit::kMaxId},
    {IdentifierKind::Field, DetectorLimit::kMaxId},
    {IdentifierKind::Route, DetectorLimit::kMaxId},
    {IdentifierKind::FlowDetector, DetectorLimit::kMaxId},
    {IdentifierKind::MotionDetector, DetectorLimit::kMaxId},
    {IdentifierKind::BestFaceDetector, DetectorLimit::kMaxBestFaceId},
    {IdentifierKind::SoundDetector, DetectorLimit::kMaxSoundId},
    {IdentifierKind::CrowdDensityEstimator, DetectorLimit::kMaxCrowdId},
    {IdentifierKind::Loitering, DetectorLimit::kMaxId},
    {IdentifierKind::GroupDetector, DetectorLimit::kMaxGroupId},
    {IdentifierKind::ColorHistogram, DetectorLimit::kMaxId},
};

const KindLimit& limitOf(IdentifierKind kind) { return *std::ranges::find(kKindLimits, kind, &KindLimit::kind); }

constexpr uint32_t kMaxDebounceTicks = VCAConfigImageArea::kMaxDebounceTicks;
constexpr float kPictureSpan = geometry::kNormalizedSize;
// 100 % in hundredths of a percent.
constexpr uint16_t kMaxHundredthsOfPercent = 10000;
constexpr uint8_t kMaxDirection = 2;  // 0 either way; 1 and 2 one way each
constexpr uint8_t kMaxPercentByte = 100;

// Puts `open` in place of an end that the script left open; a given number passes through without
// a limit.
float valueOr(TypedValue number, float open) { return number.isOpen() ? open : toFloat(number); }

float toPercent(TypedValue number) { return std::clamp(toFloat(number), 0.0F, DefinitionRecord::kMaxPercent); }

// Turns two bounds into the centre and half width that the record keeps: 45 to 135 gives 90 and
// 45. A range across zero can start below it: -60 to 20 gives -20 and 40, and the converter later
// wraps the centre to 340.
DefinitionRecord::DirectionRange directionsBetween(float from, float to) { return {(from + to) / 2, (to - from) / 2}; }

}  // namespace

// The debounce table is cleared too, so that a field met in an earlier pass does not affect the
// detectors of this one.
void DefinitionActions::resetPass() {
  m_record = {};
  m_fieldDebounceTicks = {};
  setResolution(m_context.scene().getFrameWidth(), m_context.scene().getFrameHeight());
}

// Lets a caller use the gathered options without going through define; the exchange leaves the
// defaults behind, as define does.
DefinitionRecord DefinitionActions::takeRecord() { return std::exchange(m_record, {}); }

void DefinitionActions::setResolution(uint16_t width, uint16_t height) {
  m_minimum = {};
  m_maximum = {static_cast<float>(width), static_cast<float>(height)};
}

// Compares with the current minimum, so the minimum has to be set first. A skipped axis keeps its
// former maximum: on a 640 by 480 frame with minimum 0, the pair (0, 240) leaves 640 and sets 240.
void DefinitionActions::SetResolutionMax(float x, float y) {
  if (x != 0 && x != m_minimum.x) m_maximum.x = x;
  if (y != 0 && y != m_minimum.y) m_maximum.y = y;
}

void DefinitionActions::resolutionDone() {
  // Equal ends would make AddPoint divide by zero. Reversed ends are accepted and flip the axis:
  // with y from 1 to -1, the value 1 maps to 0 and -1 to the full span.
  if (m_minimum.x == m_maximum.x || m_minimum.y == m_maximum.y) m_context.reportError("", ParserError::EmptyInterval);
}

// Maps the resolution range onto the picture's 32768 units: with x from 0 to 640, 320 becomes
// 16384. A point outside the range is not clipped here and lands below 0 or above the span.
void DefinitionActions::AddPoint(float x, float y) {
  const VCDVector span = m_maximum - m_minimum;
  m_record.addPoint(roundTo<int32_t>((x - m_minimum.x) * kPictureSpan / span.x),
                    roundTo<int32_t>((y - m_minimum.y) * kPictureSpan / span.y));
}

// Belongs to the point added last, so AddPoint must have run before; with no point the index would
// wrap. The distance is scaled by the width alone, whatever way the route runs: 64 on a width of
// 640 becomes 3277.
void DefinitionActions::SetRoutePointDistance(float distance) {
  m_record.points[m_record.pointCount - 1].distance =
      roundTo<uint16_t>(distance * kPictureSpan / (m_maximum.x - m_minimum.x));
}

// The limit is compared before the value is narrowed, so 256 cannot slip through as 0. Direction 5
// is reported as "Direction (0-2)" and yields 2.
uint8_t DefinitionActions::checkedOption(const char* name, uint32_t value, uint8_t maximum) const {
  if (value <= maximum) return static_cast<uint8_t>(value);
  m_context.reportError(fmt::format("{} (0-{})", name, maximum).c_str(), ParserError::ValueOutOfRange);
  return maximum;
}

void DefinitionActions::SetDirectionOption(uint32_t direction) {
  m_record.direction = checkedOption("Direction", direction, kMaxDirection);
}
void DefinitionActions::SetMaxGap(uint32_t percent) {
  m_record.maxGap = checkedOption("MaxGap", percent, kMaxPercentByte);
}
void DefinitionActions::SetMinPercentage(uint32_t percent) {
  m_record.minPercentage = checkedOption("MinPercentage", percent, kMaxPercentByte);
}
// Anchor and relation stay in separate fields, so setting one does not clear the other; geometryOf
// joins their bits.
void DefinitionActions::SetAnchor(uint32_t anchor) { m_record.anchor = static_cast<uint8_t>(anchor); }
void DefinitionActions::SetSetRelation(uint32_t relation) { m_record.relation = static_cast<uint8_t>(relation); }
void DefinitionActions::SetGroupMode(uint32_t mode) { m_record.groupMode = static_cast<uint16_t>(mode); }

void DefinitionActions::SetPtz(float pan, float tilt, float zoom) {
  // Mirrors the pan: 90 is kept as 270, and 0 as 360.
  m_record.pan = 360 - pan;
  m_record.tilt = tilt;
  m_record.zoom = zoom;
}

// No limit is applied here, because it depends on the kind of definition, which is known only in
// the Create method.
void DefinitionActions::SetDebounceTime(uint32_t milliseconds) {
  m_record.debounceTicks = millisecondsToTicks(milliseconds);
}

void DefinitionActions::SetAggregationTime(uint32_t milliseconds) {
  m_record.aggregationTicks = millisecondsToTicks(milliseconds);
}

void DefinitionActions::SetSmoothingTime(uint32_t milliseconds) {
  m_record.smoothingTicks = millisecondsToTicks(milliseconds);
}

// The lookup uses the full number, before it saturates to 16 bits, so the field must already be
// known under that number.
void DefinitionActions::SetFieldReference(uint32_t field) {
  m_context.requireIdentifier(field, IdentifierKind::Field);
  m_record.fieldReference = saturate<uint16_t>(field);
}

void DefinitionActions::SetCrowdField(uint32_t field) { m_record.fieldReference = saturate<uint16_t>(field); }

void DefinitionActions::SetDirectionRange(float from, float to) {
  m_record.firstDirection = directionsBetween(from, to);
}

void DefinitionActions::SetSecondDirectionRange(float from, float to) {
  m_record.secondDirection = directionsBetween(from, to);
}

void DefinitionActions::SetVelocityRange(const ValueRange& range) {
  // Only open ends get the defaults 0 and 80. A given number is kept as it is, even below zero,
  // since convertFlowDetector chooses the upper limit by the sign of the lower one.
  m_record.velocity = {valueOr(range.low, 0), valueOr(range.high, DefinitionRecord::kMaxVelocity)};
}

void DefinitionActions::SetActivityRange(const ValueRange& range) {
  m_record.activity = {valueOr(range.low, 0), valueOr(range.high, DefinitionRecord::kMaxPercent)};
}

void DefinitionActions::SetSizeRange(const ValueRange& range) {
  m_record.minSize = valueOr(range.low, 0);
  // An open upper end stays absent instead of becoming a number, because the converters replace it
  // differently: 100 % for motion, 0 for best face.
  m_record.maxSize = range.high.isOpen() ? std::nullopt : std::optional(toFloat(range.high));
}

void DefinitionActions::SetMinConfidence(TypedValue percent) { m_record.minConfidence = toPercent(percent); }

void DefinitionActions::SetMinScore(TypedValue percent) {
  // Rescales the percentage to the 32768 units of the record: 50 % becomes 16384.
  m_record.minScore = toPercent(percent) * kPictureSpan / DefinitionRecord::kMaxPercent;
}

// The bin is used only after hsvToBin succeeds. Colours that fall into the same bin add up their
// weights, and addWeight leaves the bin unchanged when the sum would pass 255.
void DefinitionActions::AddHsvEntry(uint32_t hue, uint32_t saturation, uint32_t value, uint32_t weight) {
  uint32_t bin = 0;
  if (!m_context.scene().hsvToBin(hue, saturation, value, bin)) {
    m_context.reportError("HSV", ParserError::ValueOutOfRange);
  } else if (!m_record.addWeight(bin, weight)) {
    m_context.reportError("sum of HSV weights", ParserError::ValueOutOfRange);
  }
}

void DefinitionActions::AddHistogramOption(HistogramOption option, uint16_t hundredths) {
  const bool isSimilarity = option == HistogramOption::Similarity;
  if (hundredths > kMaxHundredthsOfPercent) {
    m_context.reportError(isSimilarity ? "Similarity" : "Outlier", ParserError::ValueOutOfRange);
  }
  (isSimilarity ? m_record.similarity : m_record.outlier) = hundredths;
}

// The range is checked before the number is narrowed to 16 bits. The identifier is registered
// whether or not the context is building, so later statements can refer to it in either case.
bool DefinitionActions::define(uint32_t number, IdentifierKind kind, std::initializer_list<VcaType> needs,
                               const char* kindText, DefinitionConverter convert) {
  const KindLimit& limit = limitOf(kind);
  m_context.checkRange(kind, number, 1, limit.maxNumber);
  m_context.need(needs);
  m_context.defineIdentifier(number, kind);
  m_record.number = static_cast<uint16_t>(number);
  // Without building, the converter is not called and the result is true, so a caller that needs
  // the scene's answer must test isBuilding as well.
  const bool converted = !m_context.isBuilding() || convert(m_record, m_context.scene());
  if (!converted) m_context.definitionFailed(kindText, number, kind);
  // Happens after a failure too, so the options of a refused definition do not leak into the next
  // one.
  m_record = {};
  return converted;
}

// Takes the place of define, so the number is still checked but the identifier is not registered,
// and the record has to be cleared here.
void DefinitionActions::refuseTooManyPoints(uint32_t number, IdentifierKind kind, const char* kindText) {
  m_context.checkRange(kind, number, 1, limitOf(kind).maxNumber);
  m_context.reportError(kindText, ParserError::TooMany);
  m_record = {};
}

void DefinitionActions::refuseLongDebounce() const {
  m_context.checkDuration("DebounceTime", m_record.debounceTicks, kMaxDebounceTicks);
}

// What the motion and flow detectors hold is the field's debounce time.
void DefinitionActions::refuseLongHold() const {
  // Field 0 means that no field was referenced. Numbers past the table are skipped to keep the
  // index valid, and a field without a stored time counts as 0 ticks.
  const uint16_t field = m_record.fieldReference;
  if (field == 0 || field >= m_fieldDebounceTicks.size()) return;
  m_context.checkDuration(fmt::format("DebounceTime of Field #{}", field).c_str(), m_fieldDebounceTicks[field],
                          DetectorLimit::kMaxHoldTicks);
}

void DefinitionActions::CreateLine(uint32_t number) {
  // Must come before define, which clears the debounce time.
  refuseLongDebounce();
  define(number, IdentifierKind::Line, {Qen}, "line", convertLine);
}

void DefinitionActions::CreateField(uint32_t number, uint32_t pointCount) {
  // Tests the count that the caller passes, because the record drops points past its capacity and
  // its own count stops at 32.
  if (pointCount > VCAConfigImageArea::kMaxPoints) return refuseTooManyPoints(number, IdentifierKind::Field, "area");
  refuseLongDebounce();
  // Saved before define clears the record, for refuseLongHold to read later. The number has not
  // been checked yet at this point, hence the bound.
  if (number < m_fieldDebounceTicks.size()) m_fieldDebounceTicks[number] = m_record.debounceTicks;
  define(number, IdentifierKind::Field, {}, "area", convertArea);
}

void DefinitionActions::CreateRoute(uint32_t number, uint32_t pointCount) {
  if (pointCount > VCAConfigTrackSettings::kMaxPoints) {
    return refuseTooManyPoints(number, IdentifierKind::Route, "trajectory");
  }
  define(number, IdentifierKind::Route, {}, "trajectory", convertRoute);
}

void DefinitionActions::CreateFlowDetector(uint32_t number) {
  refuseLongHold();
  define(number, IdentifierKind::FlowDetector, {Flow}, "flowdetector", convertFlowDetector);
}

void DefinitionActions::CreateCounterFlowDetector(uint32_t number, float learningTime, float halfWidth) {
  // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
  if (!(learningTime >= 0 && learningTime <= DefinitionRecord::kMaxFlowLimit)) {
    m_context.reportError(fmt::format("CounterFlow ({}-{})", 0, DefinitionRecord::kMaxFlowLimit).c_str(),
                          ParserError::ValueOutOfRange);
  }
  m_record.flowLimit = learningTime;
  // Replaces only the half width and keeps the centre; the rest is an ordinary flow detector, told
  // apart by a flow limit above 0.
  m_record.firstDirection.halfWidth = halfWidth;
  CreateFlowDetector(number);
}

void DefinitionActions::CreateMotionDetector(uint32_t number) {
  refuseLongHold();
  define(number, IdentifierKind::MotionDetector, {Motion}, "motiondetector", convertMotionDetector);
}

void DefinitionActions::CreateBestFaceDetector(uint32_t number) {
  define(number, IdentifierKind::BestFaceDetector, {Qen, FaceData}, "bestfacedetector", convertBestFaceDetector);
}

void DefinitionActions::CreateSoundDetector(uint32_t number, const ClassList& sounds) {
  constexpr const char* kKindText = "SoundDetector";
  // The list must hold exactly one class, and it must be an audio class; its subclass becomes the
  // sound type. Two sounds in one list are refused, though only while building.
  const bool isOneSound = sounds.classes.count == 1 && baseClassOf(sounds.firstClassId) == ObjectClassId::Audio;
  if (m_context.isBuilding() && !isOneSound)
    m_context.definitionFailed(kKindText, number, IdentifierKind::SoundDetector);
  m_record.soundType = subClassOf(sounds.firstClassId);
  define(number, IdentifierKind::SoundDetector, {Qen, ClassData, SoundData}, kKindText, convertSoundDetector);
}

void DefinitionActions::CreateCrowdDensityEstimator(uint32_t number) {
  // Both times are checked, although the converter passes on just one of them.
  m_context.checkDuration("DebounceTime", m_record.debounceTicks, DetectorLimit::kMaxHoldTicks);
  m_context.checkDuration("SmoothingTime", m_record.smoothingTicks, DetectorLimit::kMaxHoldTicks);
  define(number, IdentifierKind::CrowdDensityEstimator, {CrowdData}, "CrowdDensityEstimator",
         convertCrowdDensityEstimator);
}

// Shared by the loitering and group detectors, whose time goes into detectorTicks and not into the
// debounce time. A radius of 2.5 is stored as 250, and 655.35 is the most that 16 bits hold. The
// negated test also catches NaN.
void DefinitionActions::setRadiusAndTime(float radius, uint32_t milliseconds) {
  constexpr float kMaxRadius = UINT16_MAX / 100.0F;  // metres, kept in hundredths
  if (!(radius >= 0 && radius <= kMaxRadius)) {
    m_context.reportError(fmt::format("Radius (0-{})", kMaxRadius).c_str(), ParserError::ValueOutOfRange);
  }
  m_record.radius = roundTo<uint16_t>(radius * 100);
  m_record.detectorTicks = millisecondsToTicks(milliseconds);
  m_context.checkDuration("Time", m_record.detectorTicks);
}

void DefinitionActions::CreateLoiteringDetector(uint32_t number, float radius, uint32_t milliseconds) {
  setRadiusAndTime(radius, milliseconds);
  define(number, IdentifierKind::Loitering, {Qen, GlobalPosData}, "loitering detector", convertLoiteringDetector);
}

void DefinitionActions::CreateGroupDetector(uint32_t number, float radius, uint32_t milliseconds, uint32_t size) {
  setRadiusAndTime(radius, milliseconds);
  m_record.groupSize = saturate<uint16_t>(size);
  define(number, IdentifierKind::GroupDetector, {Qen, GlobalPosData}, "group detector", convertGroupDetector);
}

// The scene is asked by the `number` argument, since define has already cleared the record.
void DefinitionActions::CreateColorHistogram(uint32_t number) {
  constexpr const char* kKindText = "hsv histogram";
  const bool converted =
      define(number, IdentifierKind::ColorHistogram, {Qen, HsvHistogramm}, kKindText, convertColorHistogram);
  // The scene skips a histogram that it cannot use, such as one of too many colours, and still reports success.
  if (converted && m_context.isBuilding() && !m_context.scene().hasColourDetector(number))
    m_context.definitionFailed(kKindText, number, IdentifierKind::ColorHistogram);
}
