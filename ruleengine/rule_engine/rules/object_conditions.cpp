#include "ruleengine/rule_engine/rules/object_conditions.h"

#include <array>

#include "ruleengine/base/log.h"

namespace {

using Values = I_ObjectValues;
using Test = bool (*)(const Values&, const C_VCDObjectState&);

template <auto Question>
bool ask(const Values& values, const C_VCDObjectState& object) {
  return (values.*Question)(object);
}
bool always(const Values& /*values*/, const C_VCDObjectState& /*object*/) { return true; }
bool never(const Values& /*values*/, const C_VCDObjectState& /*object*/) { return false; }

bool hasKnownClass(const Values& values, const C_VCDObjectState& object) {
  constexpr ObjectClassSet kEveryClass{32, UINT32_MAX};
  return values.isInCategorySet(object, kEveryClass);
}

struct AttributeAccess {
  Test has;       // answers a "Has..." predicate
  Test hasValue;  // guards the getter
  float (Values::*get)(const C_VCDObjectState&) const;
};

// In the order of ObjectAttribute. "ObjectWidth" reads the scene's metric height and "ObjectHeight" its width, because
// the scene has the stream's two values under each other's names.
constexpr std::array<AttributeAccess, static_cast<size_t>(ObjectAttribute::RelativeObjectWidth) + 1> kAccess = {{
    {ask<&Values::hasMotion>, ask<&Values::hasMotion>, &Values::getDirection},
    {ask<&Values::hasVelocity>, ask<&Values::hasVelocity>, &Values::getSpeed},
    {ask<&Values::hasTrack>, ask<&Values::hasTrack>, &Values::getAspectRatio},
    {always, always, &Values::getMetricSize},
    {ask<&Values::hasMetricHeight>, always, &Values::getMetricHeight},
    {ask<&Values::hasMetricWidth>, always, &Values::getMetricWidth},
    {never, always, &Values::get3DBoxDim1},
    {never, always, &Values::get3DBoxDim3},
    {never, always, &Values::get3DBoxDim2},
    {ask<&Values::hasHsvHistogram>, never, nullptr},
    {ask<&Values::hasValueA>, ask<&Values::hasValueA>, &Values::getValueA},
    {ask<&Values::hasValueB>, ask<&Values::hasValueB>, &Values::getValueB},
    {never, always, &Values::getBoxArea},
    {never, hasKnownClass, &Values::getClassCertainty},
    {always, always, &Values::getRelativeArea},
    {never, always, &Values::getRelativeSpeed},
    {always, always, &Values::getRelativeHeight},
    {always, always, &Values::getRelativeWidth},
}};

const AttributeAccess& accessTo(ObjectAttribute attribute) { return kAccess[static_cast<size_t>(attribute)]; }

ValueType typeOf(ObjectAttribute attribute) {
  if (accessTo(attribute).get == nullptr) {
    vcaLog("AttributeNode\t: unknown attribute type\n");
    return ValueType::None;
  }
  return attribute == ObjectAttribute::Direction ? ValueType::Angle : ValueType::Float;
}

}  // namespace

const C_VCDObjectState* ObjectReference::resolve(EventPair events) const {
  const std::optional<TypedValue> objectId = id->evaluate(events);
  return objectId ? scene->getObject(objectId->bits) : nullptr;
}

bool C_ObjectPredicate::evaluate(EventPair events) {
  const C_VCDObjectState* object = m_object.resolve(events);
  return object != nullptr && holds(*m_object.scene, *object);
}

bool C_HasAttributeExpr::holds(const C_VCDGeometryComponentIfc& scene, const C_VCDObjectState& object) const {
  return accessTo(m_attribute).has(scene, object);
}

C_AttributeNode::C_AttributeNode(ObjectReference object, ObjectAttribute attribute)
    : C_NumNode(typeOf(attribute)), m_attribute(attribute), m_object(object) {}

std::optional<TypedValue> C_AttributeNode::evaluate(EventPair events) const {
  const AttributeAccess& access = accessTo(m_attribute);
  const Values& values = *m_object.scene;
  const C_VCDObjectState* object = m_object.resolve(events);
  if (object == nullptr || !access.hasValue(values, *object)) return std::nullopt;
  return TypedValue::ofFloat((values.*access.get)(*object), type());
}
