#pragma once

#include <cstdint>

struct VCAConfigPoint {
  uint16_t x = 0;
  uint16_t y = 0;

  bool operator==(const VCAConfigPoint&) const = default;
};
