#pragma once

#include <cstdint>
#include <string_view>

#include "ruleengine/rule_engine/events/event_type.h"

struct Keyword {
  std::string_view text;
  int token;
  uint32_t value = 0;  // tells apart the keywords that share a token
};

// Null for a word that is none. Keywords are case-sensitive.
const Keyword* findKeyword(std::string_view word);

// The keyword of an event that the scene raises, such as "CrossedLine"; empty for any other type.
std::string_view sceneEventKeyword(VCAEventType type);
