#pragma once

#include <array>
#include <cstdint>

#include "vcaPlugin/src/common/style/style_slots.h"

// The built-in colours (ARGB) for a dark or a light look. Some slots take the background itself.
std::array<uint32_t, kColorSlotCount> defaultStyleColors(uint32_t background, bool dark);
