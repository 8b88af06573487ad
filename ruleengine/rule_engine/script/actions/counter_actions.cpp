/*
 * Defines the counters of a script, which either count the events of a statement or follow a
 * numeric expression. Limits and text are first collected in m_record; SetCounterState() or
 * CreateCounter() then completes the counter through define(), which converts the record in the
 * building pass and clears it. The mask of defined numbers serves both to refuse duplicates and to
 * check references.
 */
#include "ruleengine/rule_engine/script/actions/counter_actions.h"

#include <fmt/core.h>

#include <string>

#include "ruleengine/base/log.h"
#include "ruleengine/rule_engine/rules/scene_conditions.h"
#include "ruleengine/rule_engine/script/actions/definition_converters.h"
#include "ruleengine/rule_engine/script/keywords.h"
#include "ruleengine/rule_engine/script/script_numbers.h"

namespace {

// The log names every refused counter by this number.
constexpr uint32_t kRefusedCounterNumber = 100;

bool isCounterNumber(uint32_t number) { return number >= 1 && number <= kMaxCounterId; }

}  // namespace

void CounterActions::resetPass() {
  m_definedMask = 0;
  resetRecord();
}

void CounterActions::resetRecord() {
  m_record = {};
  // A counter without a limit option may count up to the largest 32-bit value.
  m_record.end = UINT32_MAX;
}

void CounterActions::CreateLimitOption(const ValueRange& range) {
  if (!m_context.isBuilding()) return;
  // A count is never negative, so neither is an end of its range.
  const auto toCount = [](TypedValue end) { return end.number() < 0 ? 0 : toUnsigned(end); };
  // A range of -5 to 10 becomes 0 to 10.
  const uint32_t low = toCount(range.low);
  const uint32_t high = toCount(range.high);
  if (low > high) {
    vcaLog("Error CreateLimitOption: rangeLow %u > rangeHigh %u\n", low, high);
    // The record keeps the limits it had, and the counter is still defined.
    return;
  }
  m_record.start = low;
  m_record.end = high;
}

void CounterActions::SetCounterText(std::string_view text) {
  m_record.name = {};
  // The array was cleared and its last byte is left out of the copy, so a longer text is cut and
  // the name stays terminated.
  text.copy(m_record.name.data(), m_record.name.size() - 1);
}

bool CounterActions::isDefined(uint32_t number) const {
  // Counter 1 is bit 0 and counter 32 is bit 31. The range has to be tested first, because a shift
  // by 32 or more is undefined.
  return isCounterNumber(number) && (m_definedMask >> (number - 1) & 1) != 0;
}

void CounterActions::define(uint32_t number, bool external) {
  if (!isCounterNumber(number)) {
    const std::string text = fmt::format("Counter #{} (1-{})", number, kMaxCounterId);
    m_context.reportError(text.c_str(), ParserError::OutsideValidRange);
  } else if (isDefined(number)) {
    m_context.reportError("", ParserError::CounterUsedTwice);
  } else {
    m_definedMask |= 1U << (number - 1);
  }
  m_record.id = static_cast<uint16_t>(number);
  m_record.report = external ? 1 : 0;
  if (m_context.isBuilding() && !convertCounter(m_record, m_context.scene())) {
    m_context.definitionFailed("REcounter", kRefusedCounterNumber);
  }
  // Done on failure too, so that no limit or text passes to the next counter.
  resetRecord();
}

// What the scene raises never becomes a statement's event, so a counter of it would count nothing.
void CounterActions::SetCounterState(uint32_t number, EventExpr event, bool external) {
  if (event.type != VCAEventType::Event) {
    std::string name(sceneEventKeyword(event.type));
    if (event.number != 0) name += " #" + std::to_string(event.number);
    m_context.reportError(name.c_str(), ParserError::WrongAction);
  }
  if (m_context.isBuilding()) {
    // Has to come before define(), which converts the record and then clears it.
    m_record.eventId = event.node->eventId();
    if (C_RootNode* statement = m_events.findRoot(m_record.eventId)) {
      statement->setFlag();
    } else {
      vcaLog("ERROR SetCounterState eventId: %u\n", m_record.eventId);
    }
  }
  define(number, external);
}

void CounterActions::CreateCounter(uint32_t number, NumExpr expression, bool external) {
  define(number, external);
  // make() can give null, and only a real node may enter the script's list.
  if (auto* counter = m_context.make<C_CounterState>(number, expression.node)) {
    m_context.script().counters.push_back(counter);
  }
}

NumExpr CounterActions::CreateCounterExpr(uint32_t number) {
  // The mask holds just the counters defined so far in this pass, so a counter has to be defined
  // before an expression uses it.
  if (!isDefined(number)) m_context.reportError(fmt::format("Counter #{}", number).c_str(), ParserError::NotDefined);
  return {m_context.make<C_CounterExpr>(m_context.scene(), number), ValueType::Unsigned};
}
