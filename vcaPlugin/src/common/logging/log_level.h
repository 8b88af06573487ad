#pragma once

#include <cstdint>

// The registry word "VcaLogLevel": its low byte says how much to log, the bits above it what about.
namespace PluginLog {

inline constexpr uint32_t AnyDetail = 0xFF;  // without one of these nothing is logged
inline constexpr uint32_t AnySubject = 0xFFFF00;
inline constexpr uint32_t AnySubjectOfTheModule = 0xFFF00;
inline constexpr uint32_t StreamDump = 0x20000;
inline constexpr uint32_t Detectors = 0x80000;
inline constexpr uint32_t StartTime = 0x100000;

// Each of these needs both of its bits: see TabInfo::logs().
inline constexpr uint32_t PacketTimes = 0x200 | 0x8;
inline constexpr uint32_t PacketHeaders = 0x200 | 0x40;
inline constexpr uint32_t ConfigurationDumps = 0x2000 | 0x40;
inline constexpr uint32_t TextFit = 0x4000 | 0x40;
inline constexpr uint32_t Operations = 0x8000 | 0x8;
inline constexpr uint32_t PacketDumps = StreamDump | 0x8;

}  // namespace PluginLog
