#pragma once

#include <cstdint>

#include "ruleengine/base/time64.h"

constexpr uint64_t mediaSeconds(uint64_t seconds) { return seconds * Time64::kTicksPerSecond; }

// How long a builder's host goes on showing a scene that no newer one replaces.
inline constexpr uint64_t kSceneLifetime = mediaSeconds(21);

// Also true for a time as far in the future: after a jump back in a recording, that would otherwise never expire.
constexpr bool hasExpired(uint64_t since, uint64_t lifetime, uint64_t now) {
  return (now >= since ? now - since : since - now) > lifetime;
}
