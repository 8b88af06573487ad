#pragma once

#include <memory>
#include <string_view>

#include "ruleengine/evtmgr/source_position.h"
#include "ruleengine/rule_engine/script/parser.hpp"
#include "ruleengine/rule_engine/script/parser_values.h"

class ParseContext;

// Cuts a script into the tokens of parser.y. It is generated from scanner.l.
class ScriptScanner {
 public:
  // Copies the script up to its first NUL. Throws std::bad_alloc.
  ScriptScanner(std::string_view script, ParseContext& context);
  ScriptScanner(const ScriptScanner&) = delete;
  ScriptScanner& operator=(const ScriptScanner&) = delete;

  // The next token, or 0 at the end. A token that follows another without a blank keeps that one's start position.
  int next(EVLSTYPE& value, SourcePosition& position);

  // What the generated rules work on.
  struct State {
    ParseContext& context;
    std::string_view script;  // the caller's, up to its first NUL
    SourcePosition position = kStartOfScript;
    SourcePosition commentStart = kStartOfScript;  // of the "/*" of the block comment being read
    SourcePosition textStart = kStartOfScript;     // of the quote of the text being read
    SourcePosition taskStart = kStartOfScript;
    TaskHeader task{0, 0, 0, ""};
  };

 private:
  State m_state;
  std::unique_ptr<void, int (*)(void*)> m_scanner;
};
