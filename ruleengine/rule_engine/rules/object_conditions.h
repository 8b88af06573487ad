#pragma once

#include <cstdint>
#include <optional>

#include "ruleengine/rule_engine/rules/condition_tree.h"
#include "ruleengine/rule_engine/scene/geometry_component_ifc.h"
#include "ruleengine/vcd/config/sections/object_classes.h"

// The nodes that ask the scene about one object.

// The values of an object that a script can name.
enum class ObjectAttribute : uint32_t {
  Direction,
  Velocity,
  AspectRatio,
  ObjectSize,
  ObjectWidth,
  ObjectHeight,
  ObjectWidth3D,
  ObjectHeight3D,
  ObjectLength3D,
  Color,  // can be asked for but has no number
  FaceWidth,
  MaxFaceWidth,
  ObjectResolution,
  Certainty,
  RelativeObjectSize,
  RelativeVelocity,
  RelativeObjectHeight,
  RelativeObjectWidth,
};

// The object of the scene whose id an expression gives.
struct ObjectReference {
  // Null when the expression has no value or the object is gone.
  const C_VCDObjectState* resolve(EventPair events) const;

  C_VCDGeometryComponentIfc* scene;
  const C_NumNode* id;
};

// False without an object.
class C_ObjectPredicate : public C_CondNode {
 public:
  explicit C_ObjectPredicate(ObjectReference object) : m_object(object) {}
  bool evaluate(EventPair events) final;

 private:
  virtual bool holds(const C_VCDGeometryComponentIfc& scene, const C_VCDObjectState& object) const = 0;

  ObjectReference m_object;
};

// `Question` takes the number of a detector and the object.
template <auto Question>
class C_DetectorPredicate final : public C_ObjectPredicate {
 public:
  C_DetectorPredicate(ObjectReference object, uint32_t number) : C_ObjectPredicate(object), m_number(number) {}

 private:
  bool holds(const C_VCDGeometryComponentIfc& scene, const C_VCDObjectState& object) const override {
    return (scene.*Question)(m_number, object) != 0;
  }

  uint32_t m_number;
};

using C_InsideArea = C_DetectorPredicate<&I_ObjectDetectors::isObjectInArea>;
using C_Loitering = C_DetectorPredicate<&I_ObjectDetectors::isLoitering>;
using C_Group = C_DetectorPredicate<&I_ObjectDetectors::isInGroup>;
using C_SimilarToColor = C_DetectorPredicate<&I_ObjectDetectors::getColourMatch>;
using C_AttributeDetectorState = C_DetectorPredicate<&I_ObjectDetectors::getAttributeDetectorResult>;

// `Question` takes the object and the `Argument`.
template <auto Question, class Argument>
class C_ObjectQuestion final : public C_ObjectPredicate {
 public:
  C_ObjectQuestion(ObjectReference object, Argument argument) : C_ObjectPredicate(object), m_argument(argument) {}

 private:
  bool holds(const C_VCDGeometryComponentIfc& scene, const C_VCDObjectState& object) const override {
    return (scene.*Question)(object, m_argument);
  }

  Argument m_argument;
};

using C_ObjectStateExpr = C_ObjectQuestion<&I_SceneStates::getObjectState, uint32_t>;
using C_HasClassExpr = C_ObjectQuestion<&I_ObjectValues::isInCategorySet, ObjectClassSet>;
using C_HadClassExpr = C_ObjectQuestion<&I_ObjectValues::hadCategorySet, ObjectClassSet>;

class C_IsStationaryExpr final : public C_ObjectPredicate {
 public:
  using C_ObjectPredicate::C_ObjectPredicate;

 private:
  bool holds(const C_VCDGeometryComponentIfc& scene, const C_VCDObjectState& object) const override {
    return scene.hasExtensionFlag(object);
  }
};

class C_HasSubclassRangeExpr final : public C_ObjectPredicate {
 public:
  C_HasSubclassRangeExpr(ObjectReference object, uint32_t classId, uint32_t first, uint32_t last)
      : C_ObjectPredicate(object), m_classId(classId), m_first(first), m_last(last) {}

 private:
  bool holds(const C_VCDGeometryComponentIfc& scene, const C_VCDObjectState& object) const override {
    return scene.hasClassInRange(object, m_classId, m_first, m_last);
  }

  uint32_t m_classId;
  uint32_t m_first;
  uint32_t m_last;
};

class C_HasAttributeExpr final : public C_ObjectPredicate {
 public:
  C_HasAttributeExpr(ObjectReference object, ObjectAttribute attribute)
      : C_ObjectPredicate(object), m_attribute(attribute) {}

 private:
  bool holds(const C_VCDGeometryComponentIfc& scene, const C_VCDObjectState& object) const override;

  ObjectAttribute m_attribute;
};

// An angle for the direction, a float for the others. Has no value while the object lacks the attribute.
class C_AttributeNode final : public C_NumNode {
 public:
  C_AttributeNode(ObjectReference object, ObjectAttribute attribute);
  std::optional<TypedValue> evaluate(EventPair events) const override;

 private:
  ObjectAttribute m_attribute;
  ObjectReference m_object;
};
