#pragma once

#include <cstdint>
#include <span>

// Something that sets itself up from configuration bytes: a whole blob for the scene, a section's payload for a
// detector. The bytes are not kept.
class C_VCAConfigurable {
 public:
  virtual ~C_VCAConfigurable() = default;
  virtual bool configure(std::span<const uint8_t> bytes) = 0;
};
