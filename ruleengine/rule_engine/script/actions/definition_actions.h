#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "ruleengine/rule_engine/scene/detector_queries.h"
#include "ruleengine/rule_engine/script/actions/class_list.h"
#include "ruleengine/rule_engine/script/actions/definition_converters.h"
#include "ruleengine/rule_engine/script/actions/definition_record.h"
#include "ruleengine/rule_engine/script/parse_context.h"
#include "ruleengine/vcd/shape/geometry.h"

// Gathers the options of a geometry or detector definition and, at its end, hands the definition to the scene.
class DefinitionActions {
 public:
  explicit DefinitionActions(ParseContext& context) : m_context(context) {}

  void resetPass();

  // The range in which the script gives its points. Without a "Resolution" block it is the scene's frame.
  void setResolution(uint16_t width, uint16_t height);
  void SetResolutionMin(float x, float y) { m_minimum = {x, y}; }
  // Ignores a coordinate that is 0 or equals the minimum.
  void SetResolutionMax(float x, float y);
  void resolutionDone();
  VCDVector getResolutionMin() const { return m_minimum; }
  VCDVector getResolutionMax() const { return m_maximum; }

  void AddPoint(float x, float y);
  void SetRoutePointDistance(float distance);
  void SetDirectionOption(uint32_t direction);
  void SetMaxGap(uint32_t percent);
  void SetMinPercentage(uint32_t percent);
  void SetAnchor(uint32_t anchor);
  void SetSetRelation(uint32_t relation);
  void SetPtz(float pan, float tilt, float zoom);

  void SetDebounceTime(uint32_t milliseconds);
  void SetAggregationTime(uint32_t milliseconds);
  void SetSmoothingTime(uint32_t milliseconds);

  void SetFieldReference(uint32_t field);
  // Crowd density fields come from the configuration, so the number is not looked up.
  void SetCrowdField(uint32_t field);
  void SetDirectionRange(float from, float to);
  void SetSecondDirectionRange(float from, float to);
  void SetVelocityRange(const ValueRange& range);
  void SetActivityRange(const ValueRange& range);
  void SetSizeRange(const ValueRange& range);
  void SetMinConfidence(TypedValue percent);
  void SetMinScore(TypedValue percent);
  void SetGroupMode(uint32_t mode);

  enum class HistogramOption { Similarity, Outlier };
  void AddHsvEntry(uint32_t hue, uint32_t saturation, uint32_t value, uint32_t weight = 1);
  void AddHistogramOption(HistogramOption option, uint16_t hundredths);

  void CreateLine(uint32_t number);
  void CreateField(uint32_t number, uint32_t pointCount);
  void CreateRoute(uint32_t number, uint32_t pointCount);
  void CreateFlowDetector(uint32_t number);
  void CreateCounterFlowDetector(uint32_t number, float learningTime, float halfWidth);
  void CreateMotionDetector(uint32_t number);
  void CreateBestFaceDetector(uint32_t number);
  void CreateSoundDetector(uint32_t number, const ClassList& sounds);
  void CreateCrowdDensityEstimator(uint32_t number);
  void CreateLoiteringDetector(uint32_t number, float radius, uint32_t milliseconds);
  void CreateGroupDetector(uint32_t number, float radius, uint32_t milliseconds, uint32_t size);
  void CreateColorHistogram(uint32_t number);

  // The options read since the last definition. The next one starts afresh.
  DefinitionRecord takeRecord();

 private:
  // False when the scene has refused the definition.
  bool define(uint32_t number, IdentifierKind kind, std::initializer_list<VcaType> needs, const char* kindText,
              DefinitionConverter convert);
  void refuseTooManyPoints(uint32_t number, IdentifierKind kind, const char* kindText);
  // Fields and lines keep their debounce time in 16 bits.
  void refuseLongDebounce() const;
  void refuseLongHold() const;
  // Refuses a value beyond `maximum`, which it then gives.
  uint8_t checkedOption(const char* name, uint32_t value, uint8_t maximum) const;
  void setRadiusAndTime(float radius, uint32_t milliseconds);

  ParseContext& m_context;
  DefinitionRecord m_record;
  std::array<uint32_t, DetectorLimit::kMaxId + 1> m_fieldDebounceTicks{};  // of the fields defined so far
  VCDVector m_minimum;
  VCDVector m_maximum;
};
