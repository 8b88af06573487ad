/*
 * Checks the operands of each condition or numeric expression, tells the context which scene data
 * the script needs for it, and has the context make the node. A numeric result pairs its node with
 * a value type, which the enclosing expression checks in turn. Predicates on objects go through
 * objectPredicate(), most of those on detectors and states of the scene through scenePredicate().
 * Faults are reported to the context and the method still returns a result, so parsing can go on.
 * Operand nodes are passed on as pointers and never looked into here.
 */
#include "ruleengine/rule_engine/script/actions/condition_actions.h"

#include <optional>

#include "ruleengine/base/log.h"
#include "ruleengine/rule_engine/rules/scene_conditions.h"
#include "ruleengine/rule_engine/rules/timed_conditions.h"
#include "ruleengine/rule_engine/script/script_numbers.h"
#include "ruleengine/vcd/vocabulary/object_class.h"

namespace {

using enum VcaType;

// The detector value that stands for every sub-class of a vehicle.
constexpr uint32_t kVehicleSubclassValue = 8192;

// Gives the data that has to be produced before an attribute can be read. Without a value
// CreateAttributeExpr() asks for nothing extra, so a new attribute that rests on further data
// needs a case here.
std::optional<VcaType> dataBehind(ObjectAttribute attribute) {
  switch (attribute) {
    case ObjectAttribute::Velocity:
    case ObjectAttribute::RelativeVelocity: return VelocityData;
    case ObjectAttribute::ObjectSize:
    case ObjectAttribute::ObjectWidth:
    case ObjectAttribute::ObjectHeight:
    case ObjectAttribute::RelativeObjectSize: return AreaData;
    case ObjectAttribute::Color: return HsvHistogramm;
    case ObjectAttribute::FaceWidth:
    case ObjectAttribute::MaxFaceWidth:
    case ObjectAttribute::Certainty: return FaceData;
    default: return std::nullopt;
  }
}

// A null tuple counts as one without the attribute. A result therefore also proves that the tuple
// exists, which CreateAttributeRef() relies on when it reads the type.
std::optional<uint32_t> indexIn(const EventTuple* tuple, const char* name) {
  return tuple != nullptr ? tuple->attributeIndex(name) : std::nullopt;
}

}  // namespace

// An argument whose fault has been reported is no object id either.
ObjectReference ConditionActions::referTo(NumExpr object) {
  // The reference is made even after the error, so callers need no branch for a wrong argument.
  if (object.type != ValueType::ObjectId) m_context.reportError("", ParserError::ObjectIdExpected);
  return {&m_context.scene(), object.node};
}

// Gives None after reporting a mismatch. Sums and differences take the result as their own type,
// while comparisons call this just for the check.
ValueType ConditionActions::commonType(NumExpr left, NumExpr right) {
  const ValueType type = typesCompatible(left.type, right.type);
  if (type == ValueType::None) m_context.reportError("", ParserError::IncompatibleTypes);
  return type;
}

// Every predicate on an object needs tracked objects, so callers list only what they need beyond
// Qen. The node's constructor gets the object reference first and `args` behind it, in the order
// given.
template <class Node, class... Args>
C_CondNode* ConditionActions::objectPredicate(std::initializer_list<VcaType> needs, NumExpr object, Args... args) {
  m_context.need({Qen});
  m_context.need(needs);
  return m_context.make<Node>(referTo(object), args...);
}

template <class Node>
C_CondNode* ConditionActions::numberedObjectPredicate(std::initializer_list<VcaType> needs, IdentifierKind kind,
                                                      uint32_t number, NumExpr object) {
  // An undefined number is reported, but its result is not used: the node is made with the number
  // as it stands.
  m_context.requireIdentifier(number, kind);
  return objectPredicate<Node>(needs, object, number);
}

// Adds no data of its own, unlike objectPredicate(), so callers have to list everything, Qen
// included. The node gets the scene and looks its detector or state up by number.
template <class Node>
C_CondNode* ConditionActions::scenePredicate(std::initializer_list<VcaType> needs, IdentifierKind kind,
                                             uint32_t number) {
  m_context.need(needs);
  m_context.requireIdentifier(number, kind);
  return m_context.make<Node>(m_context.scene(), number);
}

C_CondNode* ConditionActions::CreateInsideFieldExpr(uint32_t field, NumExpr object) {
  return numberedObjectPredicate<C_InsideArea>({}, IdentifierKind::Field, field, object);
}

C_CondNode* ConditionActions::CreateIsLoiteringExpr(uint32_t detector, NumExpr object) {
  return numberedObjectPredicate<C_Loitering>({GlobalPosData}, IdentifierKind::Loitering, detector, object);
}

C_CondNode* ConditionActions::CreateDetectedGroupExpr(uint32_t detector, NumExpr object) {
  return numberedObjectPredicate<C_Group>({GlobalPosData}, IdentifierKind::GroupDetector, detector, object);
}

C_CondNode* ConditionActions::CreateSimilarToColorExpr(uint32_t histogram, NumExpr object) {
  return numberedObjectPredicate<C_SimilarToColor>({HsvHistogramm}, IdentifierKind::ColorHistogram, histogram, object);
}

// Lists no attribute data, because the detector must be defined and CreateAttributeDetector()
// already asks for AttributeListData.
C_CondNode* ConditionActions::CreateAttributeStateExpr(uint32_t detector, NumExpr object) {
  return numberedObjectPredicate<C_AttributeDetectorState>({}, IdentifierKind::AttributeDetector, detector, object);
}

C_CondNode* ConditionActions::CreateObjectStateExpr(uint32_t state, NumExpr object) {
  return numberedObjectPredicate<C_ObjectStateExpr>({}, IdentifierKind::ObjectState, state, object);
}

C_CondNode* ConditionActions::CreateHasAttributeExpr(ObjectAttribute attribute, NumExpr object) {
  if (attribute == ObjectAttribute::FaceWidth || attribute == ObjectAttribute::MaxFaceWidth) m_context.need({HeadData});
  return objectPredicate<C_HasAttributeExpr>({}, object, attribute);
}

// This predicate and the class predicates below take no object argument and always test the
// subject of the event in scope. Where that event has no object id, CreateSubjectRef() reports it.
C_CondNode* ConditionActions::CreateIsStationaryExpr() {
  return objectPredicate<C_IsStationaryExpr>({}, CreateSubjectRef());
}

C_CondNode* ConditionActions::CreateHasClassExpr(ObjectClassSet classes) {
  return objectPredicate<C_HasClassExpr>({ClassData}, CreateSubjectRef(), classes);
}

C_CondNode* ConditionActions::CreateHadClassExpr(ObjectClassSet classes) {
  return objectPredicate<C_HadClassExpr>({ClassData}, CreateSubjectRef(), classes);
}

// Both ends are converted to unsigned before they reach the node, and their order is not checked
// here.
C_CondNode* ConditionActions::CreateHasSubclassRangeExpr(uint32_t classId, const ValueRange& range) {
  return objectPredicate<C_HasSubclassRangeExpr>({ClassData, SubClassData}, CreateSubjectRef(), classId,
                                                 toUnsigned(range.low), toUnsigned(range.high));
}

C_CondNode* ConditionActions::CreateHasSubclassValueExpr(uint32_t classId, TypedValue value) {
  // One value is a range with equal ends: 3 becomes 3 to 3.
  return CreateHasSubclassRangeExpr(classId, {value, value});
}

C_CondNode* ConditionActions::CreateHasSubclassClassExpr(uint32_t classId, uint32_t subClassId) {
  // For a vehicle the given sub-class is ignored: 2 leads to the range 8192 to 8192, while for
  // another class it leads to 2 to 2.
  const uint32_t value = classId == ObjectClassId::Vehicle ? kVehicleSubclassValue : subClassId;
  return CreateHasSubclassValueExpr(classId, TypedValue::ofUnsigned(value));
}

C_CondNode* ConditionActions::CreateDetectedSoundExpr(uint32_t detector) {
  return scenePredicate<C_DetectedAudioAIAlarm>({Qen, ClassData}, IdentifierKind::SoundDetector, detector);
}

C_CondNode* ConditionActions::CreateDetectedFlowExpr(uint32_t detector) {
  return scenePredicate<C_DetectedFlow>({Flow}, IdentifierKind::FlowDetector, detector);
}

C_CondNode* ConditionActions::CreateDetectedMotionExpr(uint32_t detector) {
  return scenePredicate<C_DetectedMotion>({Motion}, IdentifierKind::MotionDetector, detector);
}

C_CondNode* ConditionActions::CreateCrowdDensityExpr(uint32_t estimator) {
  return scenePredicate<C_EstimatedCrowdDensity>({Qen}, IdentifierKind::CrowdDensityEstimator, estimator);
}

// Does without scenePredicate(), since that would demand that the script has defined the number.
// The alarm number goes to the node unchecked.
C_CondNode* ConditionActions::CreateGlobalAlarmExpr(uint32_t alarm) {
  m_context.need({Qen, Flow, Motion});
  return m_context.make<C_TamperState>(m_context.scene(), alarm);
}

C_CondNode* ConditionActions::CreateSimpleStateExpr(uint32_t state) {
  return scenePredicate<C_SimpleStateExpr>({Qen, Flow, Motion}, IdentifierKind::SimpleState, state);
}

C_CondNode* ConditionActions::CreateBoolConst(bool value) { return m_context.make<C_ConstantExpr>(value); }

NumExpr ConditionActions::CreateNumberConst(TypedValue number) {
  return {m_context.make<C_ConstantNode>(number), number.type};
}

// Looks the name up in each event that `side` allows and accepts exactly one hit. With an unnamed
// side, a name found in both events is as wrong as one found in neither, because nothing tells
// which is meant. A named side leaves the other lookup without a tuple, so a hit there cannot
// disturb.
NumExpr ConditionActions::CreateAttributeRef(EventSide side, const char* name) {
  const TupleScope& scope = m_context.tuples().scope();
  const std::optional<uint32_t> inFirst = indexIn(side != EventSide::Second ? scope.first : nullptr, name);
  const std::optional<uint32_t> inSecond = indexIn(side != EventSide::First ? scope.second : nullptr, name);
  if (inFirst && !inSecond) {
    // The node keeps the side and the index, so the name is not searched for again; the type comes
    // from the tuple's description.
    return {m_context.make<C_EventAttributeNode>(EventSide::First, *inFirst), scope.first->attributeType(*inFirst)};
  }
  if (inSecond && !inFirst) {
    return {m_context.make<C_EventAttributeNode>(EventSide::Second, *inSecond), scope.second->attributeType(*inSecond)};
  }
  m_context.reportError(name, ParserError::WrongAttribute);
  // An empty expression stands in for the unknown attribute.
  return {};
}

NumExpr ConditionActions::CreateSubjectRef() {
  // Goes by the side that the scope names as its subject, so the lookup cannot become ambiguous
  // when both events of a sequence have an object.
  return CreateAttributeRef(m_context.tuples().scope().subject(), C_EventTupleInfo::kObjectId);
}

NumExpr ConditionActions::CreateAttributeExpr(ObjectAttribute attribute, NumExpr object) {
  // Asks only for the data behind the attribute. The result is a Float whatever the attribute is.
  if (const auto data = dataBehind(attribute)) m_context.need({*data});
  return {m_context.make<C_AttributeNode>(referTo(object), attribute), ValueType::Float};
}

NumExpr ConditionActions::CreateStateExpr(VCAEventType kind, uint32_t number) {
  // All these counts are taken over tracked objects.
  m_context.need({Qen});
  switch (kind) {
    case VCAEventType::ObjectsInField:
      m_context.requireIdentifier(number, IdentifierKind::Field);
      return {m_context.make<C_ObjectsInArea>(m_context.scene(), number), ValueType::Unsigned};
    case VCAEventType::ObjectsInState:
      m_context.requireIdentifier(number, IdentifierKind::ObjectState);
      return {m_context.make<C_ObjectsInState>(m_context.scene(), number), ValueType::Unsigned};
    // Any other kind ends here too, and `number` is ignored, which is why it may be left out.
    default: return {m_context.make<C_ObjectsOnScreen>(m_context.scene()), ValueType::Unsigned};
  }
}

NumExpr ConditionActions::CreateAddExpr(NumExpr left, NumExpr right) {
  // The sum takes the common type of its operands, so a mismatch is reported here and None is
  // handed to the enclosing expression.
  return {m_context.make<C_AddNumExprNode>(left.node, right.node), commonType(left, right)};
}

NumExpr ConditionActions::CreateSubExpr(NumExpr left, NumExpr right) {
  return {m_context.make<C_SubtractNumExprNode>(left.node, right.node), commonType(left, right)};
}

ValueRange ConditionActions::CreateTimeRange(TypedValue low, TypedValue high) {
  const ValueRange range{low, high};
  // The range is returned unchanged after the error, so the caller has no failure to handle.
  if (!range.isOrdered()) m_context.reportError("", ParserError::EmptyInterval);
  return range;
}

C_CondNode* ConditionActions::CreateWithinExpr(NumExpr value, const ValueRange& range) {
  // Takes the range as given; the order of its ends is a matter for CreateTimeRange().
  return m_context.make<C_WithinNode>(value.node, range);
}

C_CondNode* ConditionActions::CreateTriggerExpr(C_CondNode* condition, const ValueRange& seconds) {
  // The duration is checked while it is still in seconds; the node gets it as a TimeWindow.
  m_context.checkDuration("within", seconds);
  // All objects share the trigger's one timer.
  if (m_context.isBuilding() && indexIn(m_context.tuples().scope().first, C_EventTupleInfo::kObjectId)) {
    // This is only logged: no parser error is reported, and the trigger is made all the same.
    vcaLog("Error C_ParserActionRE: 'CreateTriggerExpr' ObjectState is not supported!\n");
  }
  return m_context.make<C_TriggerNode>(m_context.scene(), condition, TimeWindow::fromSeconds(seconds));
}

C_CondNode* ConditionActions::CreateEqualExpr(NumExpr left, NumExpr right) {
  // Called for its error report alone, since a condition has no value type to pass on.
  commonType(left, right);
  return m_context.make<C_EqualCondNode>(left.node, right.node);
}

C_CondNode* ConditionActions::CreateNotEqualExpr(NumExpr left, NumExpr right) {
  commonType(left, right);
  return m_context.make<C_UnequalCondNode>(left.node, right.node);
}

C_CondNode* ConditionActions::CreateAndCondition(C_CondNode* left, C_CondNode* right) {
  return m_context.make<C_AndCondNode>(left, right);
}

C_CondNode* ConditionActions::CreateOrCondition(C_CondNode* left, C_CondNode* right) {
  return m_context.make<C_OrCondNode>(left, right);
}

C_CondNode* ConditionActions::CreateNotCondition(C_CondNode* condition) {
  return m_context.make<C_NotCondNode>(condition);
}
