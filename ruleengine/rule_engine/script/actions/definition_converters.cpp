/*
 * Maps script definitions to configuration sections, one converter for each kind. A converter
 * fills the section's settings struct, bringing angles, percentages and sizes into the section's
 * integer units, and passes it with its tag and writer to handOver, which encodes it and
 * configures the scene. The functions keep no state between calls and leave their input unchanged,
 * so the caller remains in charge of clearing the record. Attribute detectors and counters arrive
 * as finished settings and skip the mapping.
 */
#include "ruleengine/rule_engine/script/actions/definition_converters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>

#include "ruleengine/base/saturate.h"
#include "ruleengine/rule_engine/scene/geometry_component_ifc.h"
#include "ruleengine/vcd/config/config_encoder.h"

namespace {

// As large as a whole configuration may be; only an attribute detector can need more than 200 bytes.
constexpr size_t kBlobCapacity = 8192;
// Sizes travel in 1/256 of a percent, so 100 % is 25600 and fits 16 bits.
constexpr float kSizeUnitsPerPercent = 256;

// The steps are chained with && and must keep this order: the first failure ends the chain, so the
// scene is never given a half-written blob. The buffer is local and ends with the call.
template <class Settings>
bool handOver(uint16_t tag, bool (*write)(C_VCDBitWriter&, const Settings&), const Settings& settings,
              C_VCAConfigurable& scene) {
  std::array<uint8_t, kBlobCapacity> blob{};
  C_VCAConfigEncoder encoder(blob);
  return encoder.open(C_VCDGeometryComponentIfc::kScriptDefinitionAlgorithmId) &&
         encoder.encode(tag, write, settings) && encoder.writeEnd() && scene.configure(encoder.buffer());
}

// An angle within one turn, in a unit of which the type holds exactly one turn; truncated.
template <class Units>
Units toTurnUnits(double angle, double fullTurn = 360) {
  // 256 for an 8-bit type and 65536 for a 16-bit one; a 32-bit type would shift by the full width
  // and not compile.
  constexpr double kUnitsPerTurn = uint32_t{1} << 8 * sizeof(Units);
  // floor, unlike truncation, also brings negative angles into the turn: -90 becomes 270, which is
  // 192 in 8 bits. A full 360 becomes 0.
  const double withinTurn = angle - std::floor(angle / fullTurn) * fullTurn;
  // A tiny negative angle can round to exactly one full turn, which is one unit too many for the
  // type; saturating keeps it at the top instead of wrapping to 0.
  return saturate<Units>(withinTurn * kUnitsPerTurn / fullTurn);
}

// Clamped before the conversion, which would otherwise wrap: 360 would turn into a tolerance of 0,
// and -10 into 350 degrees. A half width of 180, the whole circle, becomes 128.
uint8_t toTolerance(float halfWidth) { return toTurnUnits<uint8_t>(std::clamp(halfWidth, 0.0F, 180.0F)); }

// The cap is needed because saturation alone would let values up to 255 through.
uint8_t toPercentByte(float percent) { return saturate<uint8_t>(std::min(percent, DefinitionRecord::kMaxPercent)); }

// A negative angle keeps its two's complement.
uint16_t toPositionUnits(float value) { return static_cast<uint16_t>(roundTo<int32_t>(value * 100)); }

// The encoder refuses a point count that the kind does not allow.
template <class Settings>
Settings geometryOf(const DefinitionRecord& record) {
  // Fills the members that areas, lines and routes have in common; the caller adds those of its
  // own kind.
  Settings settings;
  settings.id = record.number;
  settings.debounceTicks = record.debounceTicks;
  settings.options = record.anchor | record.relation;
  settings.pointCount = record.pointCount;
  // Copies every slot of the section, used or not; slots past the point count hold the record's
  // zeros. The section's capacity must not exceed the record's 32 points.
  for (size_t i = 0; i < Settings::kMaxPoints; ++i) {
    settings.x[i] = record.points[i].x;
    settings.y[i] = record.points[i].y;
  }
  // Positions are in hundredths: 270 becomes 27000, and -10.5 becomes -1050, stored as 64486.
  settings.position = {toPositionUnits(record.pan), toPositionUnits(record.tilt), toPositionUnits(record.zoom)};
  return settings;
}

}  // namespace

bool convertArea(const DefinitionRecord& record, C_VCAConfigurable& scene) {
  return handOver(VCAConfig_ImageAreaTag, writeVCAConfigImageArea, geometryOf<VCAConfigImageArea>(record), scene);
}

bool convertLine(const DefinitionRecord& record, C_VCAConfigurable& scene) {
  auto line = geometryOf<VCAConfigLineSettings>(record);
  line.direction = record.direction;
  return handOver(VCAConfig_LineSettingsTag, writeVCAConfigLineSettings, line, scene);
}

bool convertRoute(const DefinitionRecord& record, C_VCAConfigurable& scene) {
  auto route = geometryOf<VCAConfigTrackSettings>(record);
  route.direction = record.direction;
  route.minPercentage = record.minPercentage;
  route.maxGap = record.maxGap;
  // The distances already share the 1/32768 unit of the points, so they are copied unchanged.
  for (size_t i = 0; i < route.distance.size(); ++i) route.distance[i] = record.points[i].distance;
  return handOver(VCAConfig_TrackSettingsTag, writeVCAConfigTrackSettings, route, scene);
}

bool convertFlowDetector(const DefinitionRecord& record, C_VCAConfigurable& scene) {
  // A range of 0 to 120 is cut to 80, while -1 to 120 keeps 120 and its lower end saturates to 0.
  const DefinitionRecord::Range& velocity = record.velocity;
  // Stored scripts get past the upper limit by way of a negative lower one.
  const float maxSpeed = velocity.low < 0 ? velocity.high : std::min(velocity.high, DefinitionRecord::kMaxVelocity);
  // The 8-bit angles count 256 to the turn: a centre of 90 becomes 64 and a half width of 45
  // becomes 32.
  const VCAConfigFlowDetectorSettings flow{
      .id = record.number,
      .areaId = record.fieldReference,
      .direction1 = toTurnUnits<uint8_t>(record.firstDirection.centre),
      .tolerance1 = toTolerance(record.firstDirection.halfWidth),
      .direction2 = toTurnUnits<uint8_t>(record.secondDirection.centre),
      .tolerance2 = toTolerance(record.secondDirection.halfWidth),
      .minSpeed = saturate<uint16_t>(velocity.low),
      .maxSpeed = saturate<uint16_t>(maxSpeed),
      .minPercent = toPercentByte(record.activity.low),
      .maxPercent = toPercentByte(record.activity.high),
      .autoDirection = saturate<uint16_t>(std::min(record.flowLimit, DefinitionRecord::kMaxFlowLimit)),
  };
  return handOver(VCAConfig_FlowDetectorSettingsTag, writeVCAConfigFlowDetectorSettings, flow, scene);
}

bool convertMotionDetector(const DefinitionRecord& record, C_VCAConfigurable& scene) {
  // A size of 12.5 % becomes 3200. An absent upper size stands for 100 %, or 25600.
  const VCAConfigMotionDetectorSettings motion{
      .id = record.number,
      .areaId = record.fieldReference,
      .minPercent = toPercentByte(record.activity.low),
      .maxPercent = toPercentByte(record.activity.high),
      .minCluster = roundTo<uint16_t>(record.minSize * kSizeUnitsPerPercent),
      .maxCluster = roundTo<uint16_t>(record.maxSize.value_or(DefinitionRecord::kMaxPercent) * kSizeUnitsPerPercent),
  };
  return handOver(VCAConfig_MotionDetectorSettingsTag, writeVCAConfigMotionDetectorSettings, motion, scene);
}

bool convertCrowdDensityEstimator(const DefinitionRecord& record, C_VCAConfigurable& scene) {
  // The section has room for one time only, so a debounce time wins, and smoothing counts just
  // when the debounce time is 0.
  const bool smoothed = record.debounceTicks == 0 && record.smoothingTicks != 0;
  const VCAConfigCrowdDensityEstimatorRuleEngineSettings crowd{
      .id = record.number,
      .areaIndex = saturate<uint8_t>(record.fieldReference),
      .minPercent = saturate<uint8_t>(record.activity.low),
      .maxPercent = saturate<uint8_t>(record.activity.high),
      .analysisType = smoothed,
      .timeTicks = smoothed ? record.smoothingTicks : record.debounceTicks,
  };
  return handOver(VCAConfig_CrowdDensityEstimatorRuleEngineSettingsTag,
                  writeVCAConfigCrowdDensityEstimatorRuleEngineSettings, crowd, scene);
}

bool convertGroupDetector(const DefinitionRecord& record, C_VCAConfigurable& scene) {
  // The time comes from detectorTicks, set along with the radius; the record's own debounceTicks
  // plays no part here.
  const VCAConfigGroupSettings group{
      .id = record.number,
      .debounceTicks = record.detectorTicks,
      .distance = record.radius,
      .minCount = record.groupSize,
      .countAll = record.groupMode,
  };
  return handOver(VCAConfig_GroupSettingsTag, writeVCAConfigGroupSettings, group, scene);
}

bool convertLoiteringDetector(const DefinitionRecord& record, C_VCAConfigurable& scene) {
  const VCAConfigLoiteringSettings loitering{
      .id = record.number, .timeTicks = record.detectorTicks, .radius = record.radius};
  return handOver(VCAConfig_LoiteringSettingsTag, writeVCAConfigLoiteringSettings, loitering, scene);
}

// The direction of a sound travels in the section's frequency fields.
bool convertSoundDetector(const DefinitionRecord& record, C_VCAConfigurable& scene) {
  // Reads the second direction, not the first, at 65536 units to the turn: 90 degrees becomes
  // 16384. Without a direction option both values are 0.
  const VCAConfigAudioAiDetectorSettings sound{
      .id = record.number,
      .audioType = record.soundType,
      .frequency = toTurnUnits<uint16_t>(record.secondDirection.centre),
      .frequencyTolerance = toTurnUnits<uint16_t>(record.secondDirection.halfWidth),
      .minLevel = saturate<uint8_t>(record.minConfidence),
  };
  return handOver(VCAConfig_AudioAiDetectorSettingsTag, writeVCAConfigAudioAiDetectorSettings, sound, scene);
}

bool convertBestFaceDetector(const DefinitionRecord& record, C_VCAConfigurable& scene) {
  // The minimum score is already in units of 32768 and needs no scaling. An absent upper size
  // becomes 0 here, unlike the 100 % of convertMotionDetector.
  const VCAConfigBestFaceDetectorSettings face{
      .id = record.number,
      .areaId = record.fieldReference,
      .minQuality = saturate<uint8_t>(record.minConfidence),
      .minSize = saturate<uint16_t>(record.minScore),
      .minArea = saturate<uint16_t>(record.minSize * kSizeUnitsPerPercent),
      .maxArea = saturate<uint16_t>(record.maxSize.value_or(0) * kSizeUnitsPerPercent),
  };
  return handOver(VCAConfig_BestFaceDetectorSettingsTag, writeVCAConfigBestFaceDetectorSettings, face, scene);
}

bool convertColorHistogram(const DefinitionRecord& record, C_VCAConfigurable& scene) {
  VCAConfigHSVSettings colours{
      .id = record.number, .similarity = record.similarity, .outlierThreshold = record.outlier};
  // Summed as int, since the total can pass 255; the lower bound of 1 avoids a division by zero
  // when no colour was given. Weights 1 and 3 become 63 and 191: each share of 255 is truncated,
  // so the total never exceeds 255.
  const int sum = std::max(1, std::accumulate(record.weights.begin(), record.weights.end(), 0));
  std::ranges::transform(record.weights, colours.histogram.begin(),
                         [sum](uint8_t weight) { return static_cast<uint8_t>(weight * UINT8_MAX / sum); });
  return handOver(VCAConfig_HSVSettingsTag, writeVCAConfigHSVSettings, colours, scene);
}

bool convertAttributeDetector(const VCAConfigAttributeDetectorSettings& settings, C_VCAConfigurable& scene) {
  return handOver(VCAConfig_AttributeDetectorSettingsTag, writeVCAConfigAttributeDetectorSettings, settings, scene);
}

bool convertCounter(const VCAConfigCounterSettings& settings, C_VCAConfigurable& scene) {
  return handOver(VCAConfig_CounterSettingsTag, writeVCAConfigCounterSettings, settings, scene);
}

// The same wrapping with a full turn of two pi: 1 radian gives 10430, and -1 radian gives 55105.
uint16_t angleToCircleUnits(float radians) { return toTurnUnits<uint16_t>(radians, 2 * std::numbers::pi); }
