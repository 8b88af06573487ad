/*
 * Turns a parser error into a line of text and adds it behind what the caller's buffer already
 * holds. SetErrorMsg() picks a format by the error's number, has it filled from the position and
 * text, and writes the result from the first terminator on. The buffer is the only state, so it
 * must hold a terminator before the first call.
 */
#include "ruleengine/evtmgr/parser_error_msg.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <string>

#include "ruleengine/base/log.h"

namespace {

// In the order of ParserError. The arguments are the text, the first line and column, and the last line and column.
constexpr std::array kFormats = {
    "syntax error in line {1} within columns {2}-{4}\n",
    "syntax error: unexpected '{0}' in line {1}\n",
    "syntax error: before EOF\n",
    "syntax error: identifier '{0}' is not well-defined in line {1}\n",
    "syntax error: identifier '{0}' is redefined in line {1}\n",
    "syntax error: identifier '{0}' is not defined in line {1}\n",
    "syntax error: identifier '{0}' is not within valid range in line {1}\n",
    "syntax error: identifier '{0}' is not an identifier of the correct action in line {1}\n",
    "syntax error: number of {0} is out of range in line {1}\n",
    "syntax error: action '{0}' has no error state in line {1}\n",
    "syntax error: action '{0}' has no state in line {1}\n",
    "syntax error: identifier '{0}' is too long in line {1}\n",
    "syntax error: string '{0}' is too long in line {1}\n",
    "syntax error: attribute '{0}' is wrong in line {1}\n",
    "syntax error: action '{0}' is not useable in that way in line {1}\n",
    "syntax error: invalid value '{0}' in line {1}\n",
    "syntax error: empty interval in line {1}\n",
    "syntax error: identifier '{0}' is not defined as OperationMode in line {1}\n",
    "syntax error: expected attribute of type OBJID in line {1}\n",
    "syntax error: incompatible types in line {1}!\n",
    "syntax error: value of {0} is out of range in line {1}\n",
    "syntax error: counter id is used twice in line {1}\n",
};
// The enumerators serve as indices into kFormats, so one put in before the last without a format
// of its own stops the build.
static_assert(kFormats.size() == static_cast<size_t>(ParserError::CounterUsedTwice) + 1);

constexpr const char* kSyntaxAcrossLines = "syntax error within positions ({1},{2}) and ({3},{4})\n";

std::string formatMessage(ParserError type, const SourcePosition& at, const char* text) {
  const bool acrossLines = type == ParserError::Syntax && at.firstLine != at.lastLine;
  // Formats may leave arguments unused, which lets all of them share one argument list.
  return fmt::format(fmt::runtime(acrossLines ? kSyntaxAcrossLines : kFormats[static_cast<size_t>(type)]), text,
                     at.firstLine, at.firstColumn, at.lastLine, at.lastColumn);
}

uint32_t lowBits(const void* pointer) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer)); }

}  // namespace

void C_ParserErrorMsg::appendLine(const char* line) {
  const std::span<char> room(std::find(m_buffer.begin(), m_buffer.end(), '\0'), m_buffer.end());
  if (!room.empty()) vcaLogSnprintf(room.data(), room.size(), "%s", line);
}

void C_ParserErrorMsg::SetErrorMsg(ParserError type, const SourcePosition* position, const char* text) {
  const auto number = static_cast<uint32_t>(type);
  if (position == nullptr || text == nullptr) {
    vcaLog("SetErrorMsg(%u): Missing position %x and/or text %x\n", number, lowBits(position), lowBits(text));
  }
  const std::span<char> room(std::find(m_buffer.begin(), m_buffer.end(), '\0'), m_buffer.end());
  // No room means an empty buffer or one without a terminator, which the log call at the end could
  // not print as a string.
  if (room.empty()) return;

  if (number < kFormats.size()) {
    const std::string message =
        formatMessage(type, position != nullptr ? *position : SourcePosition{}, text != nullptr ? text : "");
    // The message goes in as an argument, since a percent sign in the script's text would
    // otherwise be read as a format.
    vcaLogSnprintf(room.data(), room.size(), "%s", message.c_str());
  } else {
    vcaLog("Error C_ParserErrorMsg: 'SetErrorMsg' error type %u isn't defined!\n", number);
  }
  vcaLog("SetErrorMsg: %s\n", m_buffer.data());
}
