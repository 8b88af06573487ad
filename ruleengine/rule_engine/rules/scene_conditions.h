#pragma once

#include <cstdint>
#include <optional>

#include "ruleengine/rule_engine/rules/condition_tree.h"
#include "ruleengine/rule_engine/scene/geometry_component_ifc.h"

// The nodes that ask the scene about the frame as a whole. They keep no scene data of their own.

// `Question` takes the number of a detector, an alarm or a state.
template <auto Question>
class C_ScenePredicate final : public C_CondNode {
 public:
  C_ScenePredicate(const C_VCDGeometryComponentIfc& scene, uint32_t number) : m_scene(scene), m_number(number) {}
  bool evaluate(EventPair /*events*/) override { return (m_scene.*Question)(m_number) != 0; }

 private:
  const C_VCDGeometryComponentIfc& m_scene;
  uint32_t m_number;
};

using C_DetectedMotion = C_ScenePredicate<&I_FrameDetectors::getMotionDetectorState>;
using C_DetectedFlow = C_ScenePredicate<&I_FrameDetectors::getFlowDetectorState>;
using C_DetectedAudioAIAlarm = C_ScenePredicate<&I_FrameDetectors::getSoundDetectorState>;
using C_EstimatedCrowdDensity = C_ScenePredicate<&I_FrameDetectors::getCrowdEstimatorState>;
using C_TamperState = C_ScenePredicate<&I_FrameDetectors::isAlarmBitSet>;
using C_SimpleStateExpr = C_ScenePredicate<&I_SceneStates::getSimpleState>;

// `Question` takes the number of a counter, an area or a state.
template <auto Question>
class C_SceneCount final : public C_NumNode {
 public:
  C_SceneCount(const C_VCDGeometryComponentIfc& scene, uint32_t number)
      : C_NumNode(ValueType::Unsigned), m_number(number), m_scene(scene) {}
  std::optional<TypedValue> evaluate(EventPair /*events*/) const override {
    return TypedValue::ofUnsigned((m_scene.*Question)(m_number));
  }

 private:
  uint32_t m_number;
  const C_VCDGeometryComponentIfc& m_scene;
};

using C_CounterExpr = C_SceneCount<&I_SceneStates::getCounterValue>;
using C_ObjectsInArea = C_SceneCount<&I_ObjectDetectors::getAreaObjectCount>;
using C_ObjectsInState = C_SceneCount<&I_SceneStates::getObjectsInState>;

class C_ObjectsOnScreen final : public C_NumNode {
 public:
  explicit C_ObjectsOnScreen(const C_VCDGeometryComponentIfc& scene) : C_NumNode(ValueType::Unsigned), m_scene(scene) {}
  std::optional<TypedValue> evaluate(EventPair /*events*/) const override {
    return TypedValue::ofUnsigned(m_scene.getObjectsOnScreen());
  }

 private:
  const C_VCDGeometryComponentIfc& m_scene;
};
