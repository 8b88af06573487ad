/*
 * Reads and writes a list of ten-byte entries behind a nine-byte header. The walker works on its
 * own copy of the bit reader, so the caller's reader does not move with it. The builder writes the
 * header with a count of 0 and patches that byte after each entry.
 */
#include "ruleengine/vcd/stream/payloads/entry_list.h"

#include "ruleengine/vcd/stream/payloads/fields.h"

namespace {

constexpr uint32_t kEntrySize = 10;
constexpr uint32_t kCountShift = 4;
// The count sits in the upper four bits of its byte, so 0xFF >> 4 = 15 is the largest.
constexpr uint32_t kMaxEntries = 0xFF >> kCountShift;

}  // namespace

VCDStreamHeader readVCDStreamHeader(C_VCDBitReader& reader) {
  if (reader.bytesLeft() < VCDStreamHeader::kSize) return {};
  return {reader.takeU32(), reader.takeU32(), static_cast<uint8_t>(reader.takeU8() >> kCountShift)};
}

bool C_VCDEntryWalker::nextEntry(VCDListEntry& entry) {
  if (m_entriesLeft == 0) return false;
  --m_entriesLeft;
  return storeIfRead(m_reader, entry, {m_reader.takeU32(), m_reader.takeU32(), m_reader.takeU8(), m_reader.takeU8()});
}

bool C_VCDEntryListBuilder::beginEntryList(uint32_t firstWord, uint32_t secondWord) {
  m_count = 0;
  m_countByte = nullptr;
  if (!m_writer.putU32(firstWord) || !m_writer.putU32(secondWord) || !m_writer.putU8(0)) return false;
  m_countByte = m_writer.writePointer() - 1;
  return true;
}

bool C_VCDEntryListBuilder::addEntry(const VCDListEntry& entry) {
  // Room for the whole entry is checked first, so none is half written.
  if (!m_countByte || m_count == kMaxEntries || m_writer.bytesLeft() < kEntrySize) return false;
  m_writer.putU32(entry.firstWord);
  m_writer.putU32(entry.secondWord);
  m_writer.putU8(entry.firstByte);
  m_writer.putU8(entry.secondByte);
  *m_countByte = static_cast<uint8_t>(++m_count << kCountShift);
  return true;
}
