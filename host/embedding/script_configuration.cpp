/*
 * Wraps a script in a configuration blob: the script is packed first if the encoding asks for it,
 * then the encoder writes into a buffer of fixed capacity, which is finally cut to the bytes used.
 */
#include "host/embedding/script_configuration.h"

#include "ruleengine/base/byte_order.h"
#include "ruleengine/unzip/unzip.h"
#include "ruleengine/vcd/config/algorithm_id.h"
#include "ruleengine/vcd/config/config_encoder.h"
#include "ruleengine/vcd/config/element_cursor.h"

namespace host {
namespace {

// Replaces the bytes with their unpacked size, 16-bit big-endian, and a gzip member behind it; 300
// bytes thus begin with 01 2C. On failure they stay as they were.
bool compress(std::vector<uint8_t>& bytes) {
  if (bytes.size() > UINT16_MAX) return false;
  std::vector<uint8_t> packed(kConfigBlobCapacity);
  storeBigEndian<uint16_t>(packed.data(), static_cast<uint16_t>(bytes.size()));
  size_t size = 0;
  if (gzipBuffer(std::span(packed).subspan(sizeof(uint16_t)), size, bytes) != GzipResult::Done) return false;
  packed.resize(sizeof(uint16_t) + size);
  bytes = std::move(packed);
  return true;
}

}  // namespace

std::optional<std::vector<uint8_t>> scriptConfiguration(std::string_view script, uint8_t encoding) {
  VCAConfigScript section = {.language = 1, .encoding = encoding, .bytes = {script.begin(), script.end()}};
  if (encoding == ScriptEncoding::Compressed && !compress(section.bytes)) return std::nullopt;

  std::vector<uint8_t> blob(kConfigBlobCapacity);
  C_VCAConfigEncoder encoder(blob);
  if (!encoder.open(kRuleEngineAlgorithmId) || !encoder.encodeScript(section) || !encoder.writeEnd())
    return std::nullopt;
  blob.resize(encoder.buffer().size());
  return blob;
}

}  // namespace host
