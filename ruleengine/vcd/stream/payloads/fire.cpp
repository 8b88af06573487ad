/*
 * Reads the fire detector's alarm flags and box lists. Each box list goes through readBoxes, and
 * the decoders differ in what they skip before it, where the count comes from and how many bytes
 * follow each box. The second forms store the alarm boxes before they look at the candidates, so a
 * failure there leaves new alarm boxes beside the old candidates.
 */
#include "ruleengine/vcd/stream/payloads/fire.h"

#include "ruleengine/vcd/stream/payloads/fields.h"

namespace {

constexpr uint32_t kBoxBytes = 8;

// The detector's own figures, which lie between the boxes and are of no use here.
constexpr uint32_t kFlamePreambleBytes = 20;
constexpr uint32_t kSmokePreambleEntryBytes = 5;
constexpr uint32_t kFlameCandidateWordBytes = 4;
constexpr uint32_t kSmokeCandidateDetailBytes = 6;

// The list stays as it was unless all its boxes are there.
bool readBoxes(C_VCDBitReader& reader, uint32_t count, VCDBoxList& boxes, uint32_t bytesBehindEach = 0) {
  // The limit of 255 comes before the product, which therefore cannot overflow, and makes the cast
  // below lossless.
  if (reader.hasError() || count > UINT8_MAX || reader.bytesLeft() < count * (kBoxBytes + bytesBehindEach))
    return false;
  if (!boxes.resize(static_cast<uint8_t>(count))) return false;
  for (uint32_t i = 0; i < count; ++i) {
    const VCDPointT<unsigned short> corner = {reader.takeU16(), reader.takeU16()};
    const VCDPointT<unsigned short> size = {reader.takeU16(), reader.takeU16()};
    // A box travels as corner and size but is kept as two corners: (10, 20) with size (30, 40)
    // becomes 10, 20, 40, 60.
    const VCDPointT<unsigned short> opposite = corner + size;
    boxes[i] = {corner.x, corner.y, opposite.x, opposite.y};
    reader.skipBytes(bytesBehindEach);
  }
  return true;
}

}  // namespace

bool decodeVCDFireAlarm(C_VCDBitReader& reader, VCDFireAlarm& alarm) {
  return storeIfRead(reader, alarm, {reader.takeBool(), reader.takeBool(), reader.takeBool(), reader.takeBool()});
}

bool decodeVCDFlameDetectionInfo(C_VCDBitReader& reader, C_VCDFireDetectionInfo& info) {
  reader.skipBytes(kFlamePreambleBytes);
  // An error from the skip or from the count is caught by the first test in readBoxes.
  return readBoxes(reader, reader.takeU16(), info.alarmBoxes);
}

bool decodeVCDSmokeDetectionInfo(C_VCDBitReader& reader, C_VCDFireDetectionInfo& info) {
  const uint32_t boxCount = reader.takeBits(1);
  const uint32_t preambleEntries = reader.takeBits(4);
  reader.alignByte();
  // Three entries, for example, make 15 bytes to skip.
  reader.skipBytes(preambleEntries * kSmokePreambleEntryBytes);
  return readBoxes(reader, boxCount, info.alarmBoxes);
}

bool decodeVCDFlameDetectionInfo2(C_VCDBitReader& reader, C_VCDFireDetectionInfo& info) {
  if (!decodeVCDFireAlarmBoxes(reader, info)) return false;
  // Both bytes are taken in statements of their own, as the order in which function arguments are
  // evaluated is not fixed. With two words behind each box, the boxes start 16 bytes apart.
  const uint32_t count = reader.takeU8();
  const uint32_t wordsBehindEach = reader.takeU8();
  return readBoxes(reader, count, info.candidateBoxes, wordsBehindEach * kFlameCandidateWordBytes);
}

bool decodeVCDSmokeDetectionInfo2(C_VCDBitReader& reader, C_VCDFireDetectionInfo& info) {
  return decodeVCDFireAlarmBoxes(reader, info) &&
         readBoxes(reader, reader.takeU8(), info.candidateBoxes, kSmokeCandidateDetailBytes);
}

bool decodeVCDFireAlarmBoxes(C_VCDBitReader& reader, C_VCDFireDetectionInfo& info) {
  return readBoxes(reader, reader.takeU8(), info.alarmBoxes);
}
