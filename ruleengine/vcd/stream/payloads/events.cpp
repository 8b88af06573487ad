/*
 * Turns the payloads of alarms, events and counters into records, and several of the records back
 * into payloads. The plain decoders take their fields inside a braced list, which C++ evaluates
 * from left to right, so the order there is the order on the wire. They store through storeIfRead,
 * while the larger records are filled in place. Many encoders ignore the single put results and
 * ask the writer once at the end, so they rely on it to remember a failure.
 */
#include "ruleengine/vcd/stream/payloads/events.h"

#include <algorithm>

#include "ruleengine/vcd/stream/payloads/fields.h"

namespace {

constexpr uint32_t kTaskMaskBits = 16;
constexpr uint32_t kAlarmFlagBits = 16;

uint32_t takeBitSet(C_VCDBitReader& reader, size_t count) {
  uint32_t bits = 0;
  // The modulo keeps the shift below 32, beyond which it would be undefined. Bit 32 of a longer
  // set is thus ORed onto bit 0.
  for (size_t k = 0; k < count; ++k) bits |= reader.takeBits(1) << k % 32;
  return bits;
}

bool putBitSet(C_VCDBitWriter& writer, uint32_t bits, uint32_t count) {
  for (uint32_t k = 0; k < count; ++k) writer.putBit(bits >> k & 1);
  return writer.isOk();
}

// The callers may pass a temporary array, since it lives until the call has returned.
bool putWords(C_VCDBitWriter& writer, std::span<const uint32_t> words) {
  for (const uint32_t word : words) writer.putU32(word);
  return writer.isOk();
}

}  // namespace

bool decodeVCDBitSet(C_VCDBitReader& reader, uint32_t& bits) {
  // The bits are taken while the arguments are evaluated, so storeIfRead already sees an error
  // that this caused.
  return storeIfRead(reader, bits, takeBitSet(reader, reader.bitsLeft()));
}

bool encodeVCDAlarmFlags(C_VCDBitWriter& writer, uint32_t flags) { return putBitSet(writer, flags, kAlarmFlagBits); }

bool encodeVCDEventState(C_VCDBitWriter& writer, uint32_t bits) {
  // Rounds the width up to whole bytes: 0x100 is 9 bits wide and gives (9 + 7) / 8 * 8 = 16 bits.
  // A value of 0 writes nothing.
  return putBitSet(writer, bits, (static_cast<uint32_t>(std::bit_width(bits)) + 7) / 8 * 8);
}

bool decodeVCDObjectState(C_VCDBitReader& reader, VCDObjectState& state) {
  const uint32_t objectId = reader.takeU32();
  // A shorter mask is accepted, and the bits that did not travel stay 0.
  const uint32_t taskMask = takeBitSet(reader, std::min<size_t>(reader.bitsLeft(), kTaskMaskBits));
  return storeIfRead(reader, state, {objectId, static_cast<uint16_t>(taskMask)});
}

bool encodeVCDObjectState(C_VCDBitWriter& writer, const VCDObjectState& state) {
  return writer.putU32(state.objectId) && putBitSet(writer, state.taskMask, kTaskMaskBits);
}

bool decodeVCDAlarmChanges(C_VCDBitReader& reader, VCDAlarmChanges& changes) {
  // The old list is dropped at once and the new count is set only at the end, so a failure leaves
  // an empty list, even if some entries were overwritten.
  changes.clear();
  uint32_t count = 0;
  uint32_t toggleMask = 0;
  while (reader.bytesLeft() > 0) {
    const VCDAlarmChanges::Entry entry = {reader.takeU32(), reader.takeU8()};
    // Catches a cut entry as well as one more than the array holds.
    if (reader.hasError() || count == changes.entries.size()) return false;
    changes.entries[count++] = entry;
    // XOR lets two toggles of the same alarm cancel out. Index 33 flips bit 1, as the mask has
    // only 32 bits.
    toggleMask ^= 1U << entry.alarmIndex % 32;
  }
  changes.count = count;
  changes.toggleMask = toggleMask;
  return true;
}

bool encodeVCDAlarmChanges(C_VCDBitWriter& writer, const VCDAlarmChanges& changes) {
  // Must come before first(), whose behaviour is undefined for a count beyond the array.
  if (changes.count > changes.entries.size()) return false;
  for (const VCDAlarmChanges::Entry& entry : std::span(changes.entries).first(changes.count)) {
    writer.putU32(entry.time);
    writer.putU8(entry.alarmIndex);
  }
  return writer.isOk();
}

bool decodeVCDSystemEvent(C_VCDBitReader& reader, VCDSystemEvent& event) {
  return storeIfRead(reader, event, {reader.takeU32(), reader.takeU32(), reader.takeU32()});
}

bool encodeVCDSystemEvent(C_VCDBitWriter& writer, const VCDSystemEvent& event) {
  return putWords(writer, std::array{event.time, event.eventId, event.value});
}

bool decodeVCDStdEvent1(C_VCDBitReader& reader, VCDStdEvent1& event) {
  return storeIfRead(reader, event, {reader.takeU32(), reader.takeU32(), reader.takeU32()});
}

bool encodeVCDStdEvent1(C_VCDBitWriter& writer, const VCDStdEvent1& event) {
  return putWords(writer, std::array{event.time, event.eventId, event.objectId});
}

bool decodeVCDStdEvent2(C_VCDBitReader& reader, VCDStdEvent2& event) {
  return storeIfRead(reader, event, {reader.takeU32(), reader.takeU32(), reader.takeU32(), reader.takeU32()});
}

bool encodeVCDStdEvent2(C_VCDBitWriter& writer, const VCDStdEvent2& event) {
  return putWords(writer, std::array{event.time, event.eventId, event.objectId, event.secondObjectId});
}

bool encodeVCDObjectIdList(C_VCDBitWriter& writer, const VCDObjectIdList& list) {
  return putWords(writer, list.header) && putWords(writer, list.objectIds);
}

bool decodeVCDAlarmEvent(C_VCDBitReader& reader, VCDAlarmEvent& event) {
  VCDAlarmEvent read;
  reader.readU32(read.time);
  const uint32_t spareBeforeId = reader.takeBits(3);
  reader.readBits16(read.id, 13);
  reader >> read.isState >> read.state >> read.deleted >> read.hasMoreInfo;
  // Packs both groups into seven bits: 101 before the id and 0011 behind the flags give 1010011,
  // which is 0x53.
  read.spareBits = static_cast<uint8_t>(spareBeforeId << 4 | reader.takeBits(4));
  reader.readU8(read.changeCount);
  // Stops after 31 characters, so the last element stays 0 and ends the name. What follows in a
  // longer name is left unread.
  for (size_t i = 0; i + 1 < read.name.size() && reader.bytesLeft() > 0; ++i) read.name[i] = reader.takeU16();
  return storeIfRead(reader, event, read);
}

bool decodeVCDAlarmEventExt(C_VCDBitReader& reader, VCDAlarmEventExt& event) {
  reader.skipBits(4);
  reader.readBits16(event.id, 12);
  reader.readBool(event.changed);
  reader.skipBits(7);
  const uint16_t length = reader.takeU16();
  // The length is checked against the buffer before the copy and stored only after it, because
  // text() relies on it. The id and the flag are already replaced by then, even if this fails.
  return length <= event.data.size() && reader.readRaw(event.data.data(), length) &&
         storeIfRead(reader, event.length, length);
}

bool decodeVCDAudioAiAlarmEvent(C_VCDBitReader& reader, VCDAudioAiAlarmEvent& event) {
  event.clear();
  reader.readU64(event.time);
  reader >> event.type >> event.level >> event.frequency >> event.alarm >> event.extraFlag;
  // The two flags take two bits; the rest of their byte is passed over.
  reader.alignByte();
  return reader.isOk();
}

bool encodeVCDAudioAiAlarmEvent(C_VCDBitWriter& writer, const VCDAudioAiAlarmEvent& event) {
  writer.putU64(event.time);
  writer.putU8(event.type);
  writer.putU8(event.level);
  writer.putU16(event.frequency);
  writer.putBit(event.alarm);
  writer.putBit(event.extraFlag);
  writer.alignByte();
  return writer.isOk();
}

bool decodeVCDCounters(C_VCDBitReader& reader, VCDCounters& counters) {
  const uint8_t count = reader.takeU8();
  if (count > counters.entries.size()) return false;
  for (VCDCounters::Entry& entry : std::span(counters.entries).first(count)) reader >> entry.id >> entry.value;
  // The count is stored last, so after a failure the old count stands over entries that may be
  // new.
  return storeIfRead(reader, counters.count, count);
}
