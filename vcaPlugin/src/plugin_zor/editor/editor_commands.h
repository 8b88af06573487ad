#pragma once

#include <cstdint>

// The ids of Msg::Command that the sample editor carries out. Its context menu offers some; a host may send any.
namespace EditorCommand {
inline constexpr uint16_t Remove = 0x8101;
inline constexpr uint16_t Copy = 0x8102;
inline constexpr uint16_t Paste = 0x8103;
inline constexpr uint16_t ResetDetector = 0x8105;
inline constexpr uint16_t Convert = 0x8106;
inline constexpr uint16_t MarkNegative = 0x8107;
inline constexpr uint16_t MarkPositive = 0x8108;
inline constexpr uint16_t MarkAllNegative = 0x8109;
inline constexpr uint16_t MarkAllPositive = 0x810A;
inline constexpr uint16_t AddNegatives = 0x810B;
inline constexpr uint16_t RemoveAll = 0x810C;
inline constexpr uint16_t ToggleRegionEditing = 0x810D;
inline constexpr uint16_t ShowAll = 0x810E;
inline constexpr uint16_t ShowCurrentClass = 0x810F;
inline constexpr uint16_t ShowCurrentDetector = 0x8110;

inline constexpr uint16_t WholeFrameRegion = 0x811B;
// Each flips one DisplayFlag.
inline constexpr uint16_t ToggleRegionFlag = 0x811C;
inline constexpr uint16_t ToggleShapesFlag = 0x811D;
inline constexpr uint16_t ToggleBoxesFlag = 0x811E;
inline constexpr uint16_t ToggleEditorOnlyFlag = 0x8120;
inline constexpr uint16_t ToggleTrajectoriesFlag = 0x8121;
inline constexpr uint16_t ToggleSamplesFlag = 0x8123;

// The other ids of this range each select a detector.
inline constexpr uint16_t FirstDetector = 0x8111;
inline constexpr uint16_t LastDetector = 0x8190;
}  // namespace EditorCommand
