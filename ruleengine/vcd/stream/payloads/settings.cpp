/*
 * Reads and writes the tag payloads for the configuration id, the configuration name and the audio
 * switches. Each format has a decoder and an encoder that must agree on the layout. Counts and
 * lengths are checked before a buffer or array is indexed with them.
 */
#include "ruleengine/vcd/stream/payloads/settings.h"

#include <algorithm>

#include "ruleengine/vcd/stream/payloads/fields.h"

bool decodeVCDConfigInfo(C_VCDBitReader& reader, VCDConfigInfo& info) {
  VCDConfigInfo read = {.id = reader.takeU8()};
  // The length alone tells whether a digest follows: payloads of 1 and 17 bytes pass, while one of
  // 10 leaves 9 bytes over and is refused.
  if (reader.bytesLeft() == sizeof(VCDConfigDigest)) {
    reader.readRaw(read.digest.emplace().data(), sizeof(VCDConfigDigest));
  }
  return reader.bytesLeft() == 0 && storeIfRead(reader, info, read);
}

bool encodeVCDConfigInfo(C_VCDBitWriter& writer, const VCDConfigInfo& info) {
  return writer.putU8(info.id) && (!info.digest || writer.putData(*info.digest));
}

bool decodeVCDConfigName(C_VCDBitReader& reader, std::span<char16_t> name) {
  std::fill(name.begin(), name.end(), u'\0');
  // A buffer of four units takes three of the name. An odd byte at the end is ignored, and only an
  // empty buffer gives false.
  for (size_t i = 0; i + 1 < name.size() && reader.bytesLeft() >= sizeof(char16_t); ++i) name[i] = reader.takeU16();
  return !name.empty();
}

bool encodeVCDConfigName(C_VCDBitWriter& writer, std::u16string_view name) {
  // Without a NUL, find gives npos and the whole view is written.
  for (const char16_t unit : name.substr(0, name.find(u'\0'))) writer.putU16(unit);
  return writer.isOk();
}

bool decodeVCDAudioAiConfig(C_VCDBitReader& reader, VCDAudioAiConfig& config) {
  VCDAudioAiConfig read = {.count = reader.takeU8()};
  // This must precede first(), which requires a count within the array. Switches beyond the count
  // stay false.
  if (read.count > read.flags.size()) return false;
  for (bool& flag : std::span(read.flags).first(read.count)) reader.readBool(flag);
  return storeIfRead(reader, config, read);
}

bool encodeVCDAudioAiConfig(C_VCDBitWriter& writer, const VCDAudioAiConfig& config) {
  if (config.count > config.flags.size()) return false;
  writer.putU8(config.count);
  for (const bool flag : std::span(config.flags).first(config.count)) writer.putBit(flag);
  // Fills up the last byte, as the switches take one bit each.
  writer.alignByte();
  return writer.isOk();
}
