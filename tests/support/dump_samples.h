#pragma once

#include <string>

#include "tests/support/stream_builder.h"

// Specimens of the tags that only the stream dump takes apart.
namespace test {

Bytes gzipped(std::span<const uint8_t> bytes);

// An element of a configuration blob.
Bytes configSection(uint16_t tag, std::span<const uint8_t> payload);
// `blob` inside that many containers, each the only section of a blob of its own.
Bytes nestedConfiguration(Bytes blob, int levels);

// Two small frames with an object, a simplified trajectory, both compressed maps, a property history, both forms of the
// container and a nested configuration with a zipped script. The bytes do not depend on the version of zlib.
Packets dumpSampleStream();
// What a dump with this option word must make of them.
std::string expectedSampleDump(uint32_t flags);

}  // namespace test
