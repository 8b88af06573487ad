/*
 * Reads and writes a four-byte header followed by the script's bytes, which have no count of their
 * own and run to the end of the payload.
 */
#include "ruleengine/vcd/config/sections/script.h"

#include "ruleengine/vcd/config/sections/wire.h"

bool decodeVCAConfigScript(C_VCDBitReader& reader, VCAConfigScript& script) {
  if (!wire::fields(reader, script.language, script.reserved, script.encoding)) return false;
  // Exactly 2000 bytes still pass.
  if (reader.bytesLeft() > VCAConfigScript::kMaxDecodedBytes) return false;
  const std::span<const uint8_t> bytes = reader.takeBytes(reader.bytesLeft());
  script.bytes.assign(bytes.begin(), bytes.end());
  return true;
}

bool writeVCAConfigScript(C_VCDBitWriter& writer, const VCAConfigScript& script) {
  return wire::fields(writer, script.language, script.reserved, script.encoding) && writer.putData(script.bytes);
}
