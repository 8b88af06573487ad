#pragma once

#include <cstdint>
#include <string_view>

// Whether at most `maxEdits` insertions, deletions and substitutions of bytes turn one text into the other. Takes time
// in proportion to the length times `maxEdits`, and allocates nothing.
bool isWithinEditDistance(std::string_view a, std::string_view b, uint8_t maxEdits);
