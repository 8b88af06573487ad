#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "ruleengine/base/bit_writer.h"

// The task types whose option line we understand. A block may carry any other number.
enum class TaskType : uint16_t {
  InField = 1,
  LineCrossing = 2,
  Route = 6,
  FlowDetection = 40,
  MotionDetection = 42,
};

// The options of flow and motion tasks. Each is a range.
enum class TaskOptionId : uint16_t {
  Activity = 1,   // two u8, percent
  Direction = 2,  // two u16, degrees; the second is not smaller than the first
  Size = 3,       // two u16, 1/256 percent
};

// One "//@Task" block of a script: what a configuration tool needs to show the task again.
class C_VCATaskInfo {
 public:
  static constexpr uint16_t kNoOption = 0xFFFF;
  static constexpr uint32_t kPlainForm = 2;  // Flag: the block's content is not commented out.
  static constexpr size_t kMaxNameLength = 180;
  static constexpr size_t kOptionHeaderSize = 4;
  static constexpr int kSizeUnitsPerPercent = 256;

  bool hasOptionId() const { return optionId != kNoOption; }
  uint16_t kind() const { return hasOptionId() ? 0xFF01 : 0xFF00; }
  // The length field of writeTaskInfo(): the bytes that follow it.
  uint32_t encodedLength() const { return 8U + m_nameLength + m_optionBytes; }

  std::string_view name() const { return {m_name.data(), m_nameLength > 0 ? m_nameLength - 1U : 0U}; }
  // Counts the terminator; 0 when the block has no name, not even an empty one.
  uint16_t nameLength() const { return m_nameLength; }
  // False, with nothing changed, for more than kMaxNameLength characters.
  bool setName(std::string_view name);

  // Elements of a u16 id, a u16 length and the payload.
  std::span<const uint8_t> options() const { return std::span(m_options).first(m_optionBytes); }
  bool hasOptions() const { return m_optionBytes > kOptionHeaderSize; }
  // False, with nothing changed, when the element does not fit.
  bool appendActivity(uint8_t first, uint8_t second);
  bool appendDirection(uint16_t first, uint16_t second);
  bool appendSize(uint16_t first, uint16_t second);

  uint16_t instanceId = 0;
  TaskType taskType{};
  uint16_t optionId = 0;  // The field, line or route that the task watches, or kNoOption.
  uint32_t flags = 0;

 private:
  bool appendOption(TaskOptionId id, uint32_t valueSize, uint16_t first, uint16_t second);

  std::array<char, kMaxNameLength + 1> m_name{};
  uint16_t m_nameLength = 0;
  std::array<uint8_t, 200> m_options{};
  uint16_t m_optionBytes = 0;
};

// Appends the record's wire form. False when the writer runs out of room.
bool writeTaskInfo(C_VCDBitWriter& writer, const C_VCATaskInfo& task);
