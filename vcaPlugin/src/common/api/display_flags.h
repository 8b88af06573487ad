#pragma once

#include <cstdint>

// The bits of the display-flag word, which the host gives to setMode(): what is drawn and what may be edited.
namespace DisplayFlag {
inline constexpr uint32_t Shapes = 0x1;
inline constexpr uint32_t Boxes = 0x2;
inline constexpr uint32_t ActivityBars = 0x8;
inline constexpr uint32_t Trajectories = 0x10;
inline constexpr uint32_t Markers = 0x20;    // marker objects as plain rectangles
inline constexpr uint32_t ClassName = 0x40;  // the label's class line; in the editor, the samples can be edited
inline constexpr uint32_t BaseTrajectories = 0x80;
inline constexpr uint32_t Region = 0x100;  // the zone layer; in the editor, the region can be edited
inline constexpr uint32_t TaskGeometry = 0x200;
inline constexpr uint32_t EditorOnly = 0x400;   // switches the editor on and draws nothing
inline constexpr uint32_t Interactive = 0x800;  // MouseInput counts only together with this
inline constexpr uint32_t MouseInput = 0x1000;
inline constexpr uint32_t Stationary = 0x100000;
inline constexpr uint32_t Speed = 0x200000;
inline constexpr uint32_t Size = 0x400000;
inline constexpr uint32_t Attributes = 0x800000;  // also the option "showAttributes"
inline constexpr uint32_t ObjectId = 0x80000000;  // also the option "showObjectId"

inline constexpr uint32_t EditSamples = ClassName;
inline constexpr uint32_t EditRegion = Region;

// Metadata is ignored while none of these is set.
inline constexpr uint32_t AnyMetadata = 0xFF;
// The editor works while any of these is set.
inline constexpr uint32_t AnyEditing = 0xE700;
}  // namespace DisplayFlag
