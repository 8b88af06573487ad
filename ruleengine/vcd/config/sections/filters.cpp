/*
 * Reads and writes the settings of the object filters, mostly as fixed runs of fields, with a word
 * list that fills the rest of its payload and a mode byte that can be refused.
 */
#include "ruleengine/vcd/config/sections/filters.h"

#include "ruleengine/vcd/config/sections/wire.h"

namespace {

constexpr uint8_t kModeMask = 0x7F;
constexpr uint8_t kRefusedMode = 1;

bool trajectoryLayout(auto& io, auto& s) { return wire::fields(io, s.value1, s.value2); }

}  // namespace

bool decodeVCAConfigObjectFilter(C_VCDBitReader& reader, VCAConfigObjectFilter& filter) {
  return wire::fields(reader, filter);
}

bool decodeVCAConfigTrajectorySettings(C_VCDBitReader& reader, VCAConfigTrajectorySettings& settings) {
  return trajectoryLayout(reader, settings);
}
bool writeVCAConfigTrajectorySettings(C_VCDBitWriter& writer, const VCAConfigTrajectorySettings& settings) {
  return trajectoryLayout(writer, settings);
}

bool decodeVCAConfigColorSettings(C_VCDBitReader& reader, VCAConfigColorSettings& settings) {
  return wire::fields(reader, settings.values) && decodeVCDColorHistogram(reader, settings.histogram);
}
bool writeVCAConfigColorSettings(C_VCDBitWriter& writer, const VCAConfigColorSettings& settings) {
  return wire::fields(writer, settings.values) && encodeVCDColorHistogram(writer, settings.histogram);
}

bool decodeVCAConfigWordList(C_VCDBitReader& reader, VCAConfigWordList& list) {
  if (!reader.readU16(list.first)) return false;
  // No count travels, so the bytes left give it: 5 bytes make 2 words, and the odd byte stays
  // unread.
  const size_t count = reader.bytesLeft() / sizeof(uint16_t);
  if (!wire::items(reader, list.words, count)) return false;
  // Set after the words are in, so a refused list keeps its former count although first has
  // changed.
  list.count = static_cast<uint16_t>(count);
  return true;
}

bool decodeVCAConfigModeByte(C_VCDBitReader& reader, uint8_t& mode) {
  if (!reader.readU8(mode)) return false;
  // Masking comes before the comparison, so 0x81 is refused just like 0x01.
  mode &= kModeMask;
  return mode != kRefusedMode;
}
