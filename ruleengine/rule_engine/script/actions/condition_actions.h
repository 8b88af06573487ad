#pragma once

#include <cstdint>
#include <initializer_list>

#include "ruleengine/rule_engine/rules/object_conditions.h"
#include "ruleengine/rule_engine/script/parse_context.h"
#include "ruleengine/rule_engine/script/parser_values.h"

// Turns conditions and numeric expressions into nodes of the pool. `object` is a predicate's argument; when it is left
// out, the grammar gives CreateSubjectRef() in its place.
class ConditionActions {
 public:
  explicit ConditionActions(ParseContext& context) : m_context(context) {}

  C_CondNode* CreateInsideFieldExpr(uint32_t field, NumExpr object);
  C_CondNode* CreateIsLoiteringExpr(uint32_t detector, NumExpr object);
  C_CondNode* CreateDetectedGroupExpr(uint32_t detector, NumExpr object);
  C_CondNode* CreateSimilarToColorExpr(uint32_t histogram, NumExpr object);
  C_CondNode* CreateAttributeStateExpr(uint32_t detector, NumExpr object);
  C_CondNode* CreateObjectStateExpr(uint32_t state, NumExpr object);
  C_CondNode* CreateHasAttributeExpr(ObjectAttribute attribute, NumExpr object);
  C_CondNode* CreateIsStationaryExpr();
  C_CondNode* CreateHasClassExpr(ObjectClassSet classes);
  C_CondNode* CreateHadClassExpr(ObjectClassSet classes);
  C_CondNode* CreateHasSubclassRangeExpr(uint32_t classId, const ValueRange& range);
  C_CondNode* CreateHasSubclassValueExpr(uint32_t classId, TypedValue value);
  C_CondNode* CreateHasSubclassClassExpr(uint32_t classId, uint32_t subClassId);

  C_CondNode* CreateDetectedSoundExpr(uint32_t detector);
  C_CondNode* CreateDetectedFlowExpr(uint32_t detector);
  C_CondNode* CreateDetectedMotionExpr(uint32_t detector);
  C_CondNode* CreateCrowdDensityExpr(uint32_t estimator);
  C_CondNode* CreateGlobalAlarmExpr(uint32_t alarm);
  C_CondNode* CreateSimpleStateExpr(uint32_t state);
  C_CondNode* CreateBoolConst(bool value);

  NumExpr CreateNumberConst(TypedValue number);
  // An unnamed side will do when exactly one of the events in scope has the attribute.
  NumExpr CreateAttributeRef(EventSide side, const char* name);
  // The object of the event in scope: of the second one in a sequence.
  NumExpr CreateSubjectRef();
  NumExpr CreateAttributeExpr(ObjectAttribute attribute, NumExpr object);
  // One of the counts ObjectsInField, ObjectsInState and ObjectsOnScreen.
  NumExpr CreateStateExpr(VCAEventType kind, uint32_t number = 0);
  NumExpr CreateAddExpr(NumExpr left, NumExpr right);
  NumExpr CreateSubExpr(NumExpr left, NumExpr right);

  ValueRange CreateTimeRange(TypedValue low, TypedValue high);
  C_CondNode* CreateWithinExpr(NumExpr value, const ValueRange& range);
  C_CondNode* CreateTriggerExpr(C_CondNode* condition, const ValueRange& seconds);
  C_CondNode* CreateEqualExpr(NumExpr left, NumExpr right);
  C_CondNode* CreateNotEqualExpr(NumExpr left, NumExpr right);
  C_CondNode* CreateAndCondition(C_CondNode* left, C_CondNode* right);
  C_CondNode* CreateOrCondition(C_CondNode* left, C_CondNode* right);
  C_CondNode* CreateNotCondition(C_CondNode* condition);

 private:
  ObjectReference referTo(NumExpr object);
  ValueType commonType(NumExpr left, NumExpr right);

  template <class Node, class... Args>
  C_CondNode* objectPredicate(std::initializer_list<VcaType> needs, NumExpr object, Args... args);
  template <class Node>
  C_CondNode* numberedObjectPredicate(std::initializer_list<VcaType> needs, IdentifierKind kind, uint32_t number,
                                      NumExpr object);
  template <class Node>
  C_CondNode* scenePredicate(std::initializer_list<VcaType> needs, IdentifierKind kind, uint32_t number);

  ParseContext& m_context;
};
