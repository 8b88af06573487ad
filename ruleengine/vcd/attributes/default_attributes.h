#pragma once

#include <cstdint>

#include "ruleengine/vcd/attributes/attribute_map.h"

namespace AttributeSet {
inline constexpr uint8_t VerifiedGun = 8;
inline constexpr uint8_t ProtectiveGear = 9;
inline constexpr uint8_t PersonAppearance = 10;
}  // namespace AttributeSet

// The named attributes and categories of an AttributeSet; an empty map for any other number. The ids are those of the
// stream's vocabulary, the names are the set's own.
C_VCAAttributeMap buildDefaultClassAttributes(uint8_t set);
