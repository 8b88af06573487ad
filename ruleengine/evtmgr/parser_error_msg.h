#pragma once

#include <cstdint>
#include <span>

#include "ruleengine/evtmgr/source_position.h"

enum class ParserError : uint32_t {
  Syntax,
  Unexpected,
  BeforeEnd,
  NotWellDefined,
  Redefined,
  NotDefined,
  OutsideValidRange,
  WrongAction,
  TooMany,
  NoErrorState,
  NoState,
  IdentifierTooLong,
  StringTooLong,
  WrongAttribute,
  ActionNotUsable,
  InvalidValue,
  EmptyInterval,
  NoOperationMode,
  ObjectIdExpected,
  IncompatibleTypes,
  ValueOutOfRange,
  CounterUsedTwice,
};

// Appends one line for each error to the terminated text in a caller's buffer, which may be empty. What does not fit
// is cut; the analysis log gets every line whole.
class C_ParserErrorMsg {
 public:
  explicit C_ParserErrorMsg(std::span<char> buffer) : m_buffer(buffer) {}

  // `text` names the offending identifier or value. A missing position or text is logged and taken as empty.
  void SetErrorMsg(ParserError type, const SourcePosition* position, const char* text);

  // A line of its own, such as for a lack of memory, which is no fault of the script's text.
  void appendLine(const char* line);

  const char* errorText() const { return m_buffer.empty() ? "" : m_buffer.data(); }

 private:
  std::span<char> m_buffer;
};
