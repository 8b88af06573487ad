#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"

// The tag payloads that report alarms, events and counts.

// Bit sets travel with bit 0 first. The decoder reads to the payload's end and folds bit k onto bit k mod 32.
bool decodeVCDBitSet(C_VCDBitReader& reader, uint32_t& bits);
bool encodeVCDAlarmFlags(C_VCDBitWriter& writer, uint32_t flags);  // the low 16 bits
bool encodeVCDEventState(C_VCDBitWriter& writer, uint32_t bits);   // as many bytes as the value needs

struct VCDObjectState {
  uint32_t objectId = 0;
  uint16_t taskMask = 0;  // bit k: the object triggers task k + 1

  bool operator==(const VCDObjectState&) const = default;
};
bool decodeVCDObjectState(C_VCDBitReader& reader, VCDObjectState& state);
bool encodeVCDObjectState(C_VCDBitWriter& writer, const VCDObjectState& state);

struct VCDAlarmChanges {
  struct Entry {
    uint32_t time = 0;
    uint8_t alarmIndex = 0;  // the alarm that toggles

    bool operator==(const Entry&) const = default;
  };

  uint32_t count = 0;
  std::array<Entry, 128> entries{};
  uint32_t toggleMask = 0;  // all toggles together; worked out by the decoder

  void clear() { count = toggleMask = 0; }
};
bool decodeVCDAlarmChanges(C_VCDBitReader& reader, VCDAlarmChanges& changes);
bool encodeVCDAlarmChanges(C_VCDBitWriter& writer, const VCDAlarmChanges& changes);

// In these three, the event id is the event type << 16 | the task.
struct VCDSystemEvent {
  uint32_t time = 0;
  uint32_t eventId = 0;
  uint32_t value = 0;

  bool operator==(const VCDSystemEvent&) const = default;
};
bool decodeVCDSystemEvent(C_VCDBitReader& reader, VCDSystemEvent& event);
bool encodeVCDSystemEvent(C_VCDBitWriter& writer, const VCDSystemEvent& event);

struct VCDStdEvent1 {
  uint32_t time = 0;
  uint32_t eventId = 0;
  uint32_t objectId = 0;

  bool operator==(const VCDStdEvent1&) const = default;
};
bool decodeVCDStdEvent1(C_VCDBitReader& reader, VCDStdEvent1& event);
bool encodeVCDStdEvent1(C_VCDBitWriter& writer, const VCDStdEvent1& event);

struct VCDStdEvent2 {
  uint32_t time = 0;
  uint32_t eventId = 0;
  uint32_t objectId = 0;
  uint32_t secondObjectId = 0;

  bool operator==(const VCDStdEvent2&) const = default;
};
bool decodeVCDStdEvent2(C_VCDBitReader& reader, VCDStdEvent2& event);
bool encodeVCDStdEvent2(C_VCDBitWriter& writer, const VCDStdEvent2& event);

// The payload of a merge list or a split list: two words, then the objects that take part.
struct VCDObjectIdList {
  std::array<uint32_t, 2> header{};
  std::span<const uint32_t> objectIds;
};
bool encodeVCDObjectIdList(C_VCDBitWriter& writer, const VCDObjectIdList& list);

struct VCDAlarmEvent {
  uint32_t time = 0;
  uint16_t id = 0;       // 13 bits
  bool isState = false;  // else a momentary event
  bool state = false;
  bool deleted = false;
  bool hasMoreInfo = false;
  uint8_t spareBits = 0;  // the three before the id, then the four behind the flags
  uint8_t changeCount = 0;
  std::array<char16_t, 32> name{};  // NUL-terminated
};
bool decodeVCDAlarmEvent(C_VCDBitReader& reader, VCDAlarmEvent& event);

struct VCDAlarmEventExt {
  uint16_t id = 0;  // 12 bits
  bool changed = false;
  uint16_t length = 0;
  std::array<char, 4000> data{};

  // Up to the first NUL.
  std::string_view text() const {
    const std::string_view all(data.data(), length);
    return all.substr(0, all.find('\0'));
  }
};
bool decodeVCDAlarmEventExt(C_VCDBitReader& reader, VCDAlarmEventExt& event);

struct VCDAudioAiAlarmEvent {
  uint64_t time = 0;
  uint8_t type = 0;  // which of the three kinds of sound, from 0
  uint8_t level = 0;
  uint16_t frequency = 0;
  bool alarm = false;
  bool extraFlag = false;

  void clear() { *this = {}; }
  bool operator==(const VCDAudioAiAlarmEvent&) const = default;
};
bool decodeVCDAudioAiAlarmEvent(C_VCDBitReader& reader, VCDAudioAiAlarmEvent& event);
bool encodeVCDAudioAiAlarmEvent(C_VCDBitWriter& writer, const VCDAudioAiAlarmEvent& event);

struct VCDCounters {
  struct Entry {
    uint8_t id = 0;
    uint32_t value = 0;

    bool operator==(const Entry&) const = default;
  };

  uint8_t count = 0;
  std::array<Entry, 32> entries{};
};
bool decodeVCDCounters(C_VCDBitReader& reader, VCDCounters& counters);
