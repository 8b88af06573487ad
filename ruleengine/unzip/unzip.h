#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// gzip from memory to memory. Calls share nothing and may run on any thread.

// Decompresses the first member of the source and ignores what follows it. An empty source and a member with a cut
// trailer are accepted. False for bad input and for output beyond the destination; either way written says how many
// bytes the destination received.
bool unzipBuffer(std::span<const uint8_t> source, std::span<uint8_t> destination, size_t& written);

enum class GzipResult { Done = 1, Failed = 0, DestinationTooSmall = -5 };

// Compresses the source into one member. Only Done sets written.
GzipResult gzipBuffer(std::span<uint8_t> destination, size_t& written, std::span<const uint8_t> source);
