#pragma once

#include <cstdint>

namespace platform {

// The numbers of the window messages that hosts and plug-ins exchange.
namespace Msg {
inline constexpr uint32_t KeyDown = 0x100;  // wParam: a Key
inline constexpr uint32_t KeyUp = 0x101;
inline constexpr uint32_t Char = 0x102;  // wParam: the character; Ctrl+A is 1
inline constexpr uint32_t FirstKeyboard = 0x100;
inline constexpr uint32_t LastKeyboard = 0x109;
inline constexpr uint32_t Command = 0x111;  // low 16 bits of wParam: the command id
// Mouse messages carry MouseKey bits in wParam and packPoint() in lParam.
inline constexpr uint32_t MouseMove = 0x200;
inline constexpr uint32_t LeftButtonDown = 0x201;
inline constexpr uint32_t LeftButtonUp = 0x202;
inline constexpr uint32_t LeftButtonDoubleClick = 0x203;
inline constexpr uint32_t RightButtonDown = 0x204;
inline constexpr uint32_t RightButtonUp = 0x205;
inline constexpr uint32_t User = 0x400;  // the first number that applications may give a meaning
}  // namespace Msg

// What is held down during a mouse message.
namespace MouseKey {
inline constexpr uint32_t LeftButton = 0x1;
inline constexpr uint32_t RightButton = 0x2;
inline constexpr uint32_t Shift = 0x4;
inline constexpr uint32_t Control = 0x8;
}  // namespace MouseKey

namespace Key {
inline constexpr uint32_t Backspace = 0x08;
inline constexpr uint32_t Tab = 0x09;
inline constexpr uint32_t Enter = 0x0D;
inline constexpr uint32_t Escape = 0x1B;
inline constexpr uint32_t Space = 0x20;
inline constexpr uint32_t Left = 0x25;
inline constexpr uint32_t Up = 0x26;
inline constexpr uint32_t Right = 0x27;
inline constexpr uint32_t Down = 0x28;
inline constexpr uint32_t Delete = 0x2E;
inline constexpr uint32_t F1 = 0x70;
}  // namespace Key

struct Message {
  uint32_t id = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;

  bool operator==(const Message&) const = default;
};

struct Point {
  int32_t x = 0;
  int32_t y = 0;

  bool operator==(const Point&) const = default;
};

// A position travels as two signed 16-bit numbers, x in the low half.
constexpr uint32_t packPoint(Point point) {
  return static_cast<uint16_t>(point.x) | static_cast<uint32_t>(static_cast<uint16_t>(point.y)) << 16;
}

constexpr Point unpackPoint(uint32_t packed) {
  return {static_cast<int16_t>(packed), static_cast<int16_t>(packed >> 16)};
}

}  // namespace platform
