#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "tests/support/bytes.h"

// Every fuzz target defines these two functions.
namespace fuzz {

// Feeds one input to the code under test. A broken invariant aborts.
void run(std::span<const uint8_t> input);

// Valid inputs to start from. They are made with the real writers, so they cannot fall behind the formats.
std::vector<test::Bytes> seeds();

}  // namespace fuzz
