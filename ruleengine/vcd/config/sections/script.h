#pragma once

#include <cstdint>
#include <vector>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"

namespace ScriptEncoding {
inline constexpr uint8_t Plain = 0;
inline constexpr uint8_t Compressed = 1;  // a u16 unpacked size, then a gzip stream
}  // namespace ScriptEncoding

// The Script section.
struct VCAConfigScript {
  static constexpr size_t kMaxDecodedBytes = 2000;

  uint8_t language = 0;   // 1 is the task-script language
  uint16_t reserved = 0;  // carried through; nothing acts on it
  uint8_t encoding = ScriptEncoding::Plain;
  std::vector<uint8_t> bytes;  // as stored: a compressed script stays compressed

  bool operator==(const VCAConfigScript&) const = default;
};

// Reading refuses more than kMaxDecodedBytes and then leaves the record's bytes alone. Longer scripts are read in
// place, through the decoder's decodeScriptHeader().
bool decodeVCAConfigScript(C_VCDBitReader& reader, VCAConfigScript& script);
bool writeVCAConfigScript(C_VCDBitWriter& writer, const VCAConfigScript& script);
