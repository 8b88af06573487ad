#pragma once

#include <cstdint>
#include <optional>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"

// A list of ten-byte entries behind a header of two words and a 4-bit count. Words are named in the order in which
// they travel.

struct VCDListEntry {
  uint32_t firstWord = 0;
  uint32_t secondWord = 0;
  uint8_t firstByte = 0;
  uint8_t secondByte = 0;

  bool operator==(const VCDListEntry&) const = default;
};

struct VCDStreamHeader {
  static constexpr uint32_t kSize = 9;
  static constexpr uint32_t kNoValue = 0xFFFFFFFF;

  uint32_t firstWord = kNoValue;
  uint32_t secondWord = kNoValue;
  uint8_t entryCount = 0;

  std::optional<uint32_t> first() const { return unlessMissing(firstWord); }
  std::optional<uint32_t> second() const { return unlessMissing(secondWord); }

 private:
  static std::optional<uint32_t> unlessMissing(uint32_t word) {
    return word == kNoValue ? std::nullopt : std::optional(word);
  }
};

// Without enough bytes nothing is read, and the header has neither values nor entries.
VCDStreamHeader readVCDStreamHeader(C_VCDBitReader& reader);

class C_VCDEntryWalker {
 public:
  C_VCDEntryWalker(const C_VCDBitReader& reader, uint32_t count) : m_reader(reader), m_entriesLeft(count) {}

  // False behind the last entry, and for a cut one.
  bool nextEntry(VCDListEntry& entry);

 private:
  C_VCDBitReader m_reader;
  uint32_t m_entriesLeft;
};

// Appends to a writer that must outlive it, and keeps the count in the header up to date.
class C_VCDEntryListBuilder {
 public:
  explicit C_VCDEntryListBuilder(C_VCDBitWriter& writer) : m_writer(writer) {}

  bool beginEntryList(uint32_t firstWord, uint32_t secondWord);
  // False without a list, without room, and for a sixteenth entry.
  bool addEntry(const VCDListEntry& entry);
  uint32_t entryCount() const { return m_count; }

 private:
  C_VCDBitWriter& m_writer;
  uint8_t* m_countByte = nullptr;
  uint32_t m_count = 0;
};
