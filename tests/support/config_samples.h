#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "ruleengine/vcd/config/config_decoder.h"
#include "ruleengine/vcd/config/config_encoder.h"
#include "tests/support/bytes.h"

namespace test {

// One element of a configuration blob, in the length form that suits it.
Bytes configElement(uint16_t tag, std::span<const uint8_t> payload);
// The id word, the elements and the end element.
Bytes configBlob(uint32_t algorithmId, std::span<const uint8_t> elements);

// A section written down twice by hand: as bytes and as a record.
struct ConfigSample {
  uint16_t tag;
  Bytes payload;
  std::vector<size_t> shorterForms;  // the lengths to which the payload may be cut and still be good

  std::function<bool(C_VCAConfigEncoder&)> encodeRecord;
  // Decodes the current element into a new record, and encodes that. Gives whether the decoding succeeded.
  std::function<bool(C_VCAConfigDecoder&, C_VCAConfigEncoder&)> recode;
};

// At least one of every section that can be written.
const std::vector<ConfigSample>& configSamples();

}  // namespace test
