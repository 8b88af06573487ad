#pragma once

#include <cstdint>

// The option word of a dump. Bit 16 + n selects layer n; with none of these, layer 0 is selected. In the low half, the
// high byte holds categories and the low byte details, and an output needs one bit of each.
struct DumpBits {
  uint32_t category;
  uint32_t detail;
};

// In significant digits.
inline constexpr uint32_t kDefaultVelocityPrecision = 6;

namespace DumpOption {

inline constexpr DumpBits RtpHeader = {0x100, 0x04};

inline constexpr DumpBits Errors = {0x200, 0x01};
inline constexpr DumpBits TagLines = {0x200, 0x04};
inline constexpr DumpBits Statistics = {0x200, 0x08};  // byte totals and the length of the sync history
inline constexpr DumpBits AlgorithmId = {0x200, 0x10};
inline constexpr DumpBits TagContent = {0x200, 0x20};
inline constexpr DumpBits TagBytes = {0x200, 0x40};

inline constexpr DumpBits MissingShape = {0x400, 0x02};
inline constexpr DumpBits ObjectHeader = {0x400, 0x04 | 0x20};
inline constexpr DumpBits ObjectContent = {0x400, 0x20};  // property lines, polygon, metric values, trajectory
inline constexpr DumpBits ObjectDetails = {0x400, 0x40};  // bytes, and all other values

inline constexpr DumpBits NoConfigTagBytes = {0x1000, 0x04};  // takes TagBytes back for configuration tags
inline constexpr DumpBits SectionLines = {0x1000, 0x10};
inline constexpr DumpBits SectionContent = {0x1000, 0x20};

inline constexpr DumpBits HeaderTimes = {0x2000, 0x04};  // also in first shapes
inline constexpr DumpBits ContentTimes = {0x2000, 0x20};
inline constexpr DumpBits MapTimes = {0x2000, 0x40};
inline constexpr DumpBits Synchronised = {0x2000, 0xFF};  // packets wait for the sync point that ends their frame

inline constexpr DumpBits RawPacketFiles = {0x8000, 0x40};

}  // namespace DumpOption
