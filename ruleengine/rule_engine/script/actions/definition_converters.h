#pragma once

#include <cstdint>

#include "ruleengine/rule_engine/scene/configurable.h"
#include "ruleengine/rule_engine/script/actions/definition_record.h"

struct VCAConfigAttributeDetectorSettings;
struct VCAConfigCounterSettings;

// The scene is configured through configuration blobs only. Each converter encodes a definition as a blob of one
// section and hands that over. False when the section cannot be encoded or the scene refuses it. Values that do not fit
// their fields saturate.

using DefinitionConverter = bool (*)(const DefinitionRecord& record, C_VCAConfigurable& scene);

bool convertArea(const DefinitionRecord& record, C_VCAConfigurable& scene);
bool convertLine(const DefinitionRecord& record, C_VCAConfigurable& scene);
bool convertRoute(const DefinitionRecord& record, C_VCAConfigurable& scene);
bool convertFlowDetector(const DefinitionRecord& record, C_VCAConfigurable& scene);
bool convertMotionDetector(const DefinitionRecord& record, C_VCAConfigurable& scene);
bool convertCrowdDensityEstimator(const DefinitionRecord& record, C_VCAConfigurable& scene);
bool convertGroupDetector(const DefinitionRecord& record, C_VCAConfigurable& scene);
bool convertLoiteringDetector(const DefinitionRecord& record, C_VCAConfigurable& scene);
bool convertSoundDetector(const DefinitionRecord& record, C_VCAConfigurable& scene);
bool convertBestFaceDetector(const DefinitionRecord& record, C_VCAConfigurable& scene);
bool convertColorHistogram(const DefinitionRecord& record, C_VCAConfigurable& scene);
bool convertAttributeDetector(const VCAConfigAttributeDetectorSettings& settings, C_VCAConfigurable& scene);
bool convertCounter(const VCAConfigCounterSettings& settings, C_VCAConfigurable& scene);

// An angle in radians as 1/65536 of a turn, truncated.
uint16_t angleToCircleUnits(float radians);
