#pragma once

#include <cstdint>
#include <string_view>

#include "ruleengine/rule_engine/script/actions/event_actions.h"
#include "ruleengine/rule_engine/script/parse_context.h"
#include "ruleengine/rule_engine/script/parser_values.h"
#include "ruleengine/vcd/config/sections/detectors.h"

// Gathers a counter's options and, at the end of its definition, hands the counter to the scene.
class CounterActions {
 public:
  CounterActions(ParseContext& context, EventActions& events) : m_context(context), m_events(events) {}

  void resetPass();

  void CreateLimitOption(const ValueRange& range);
  void SetCounterMode(uint32_t mode) { m_record.mode = mode; }
  // Cuts the text to what the record holds with its terminator.
  void SetCounterText(std::string_view text);

  // A counter that counts the events of an "Event" statement.
  void SetCounterState(uint32_t number, EventExpr event, bool external);
  // A counter that follows an expression.
  void CreateCounter(uint32_t number, NumExpr expression, bool external);

  NumExpr CreateCounterExpr(uint32_t number);

 private:
  bool isDefined(uint32_t number) const;
  void define(uint32_t number, bool external);
  void resetRecord();

  ParseContext& m_context;
  EventActions& m_events;
  VCAConfigCounterSettings m_record;
  uint32_t m_definedMask = 0;
};
