#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "ruleengine/vcd/config/sections/script.h"

namespace host {

// A configuration for the rule engine whose one section is this task script, in a ScriptEncoding. Nothing when the
// script is too long for that encoding.
std::optional<std::vector<uint8_t>> scriptConfiguration(std::string_view script, uint8_t encoding);

}  // namespace host
