/*
 * Steps through the elements of a blob and opens the current payload. open() reads the algorithm
 * id and then the first element; each step ends either on a complete element or with the decoder
 * invalid. Containers and scripts are handed out as readers on the rest of the payload.
 */
#include "ruleengine/vcd/config/config_decoder.h"

#include "ruleengine/vcd/config/element_cursor.h"

namespace {

// The reader comes in by value, so the payload's own position stays put.
C_VCDBitReader restOf(C_VCDBitReader reader) {
  reader.discardConsumed();
  return reader;
}

}  // namespace

bool C_VCAConfigDecoder_Base::decodeVcaContainer(uint8_t& number, C_VCDBitReader& nested) {
  if (!is(VCAConfig_VcaContainerTag)) return false;
  const bool hasNumber = payload().readU8(number);
  // Set even when the number could not be read; only a wrong tag leaves it untouched.
  nested = restOf(payload());
  return hasNumber;
}

bool C_VCAConfigDecoder_Base::openVcaContainer(C_VCDBitReader& nested) {
  uint8_t number = 0;
  return decodeVcaContainer(number, nested);
}

bool C_VCAConfigDecoder_Base::decodeScriptHeader(uint8_t& language, uint16_t& reserved, uint8_t& encoding,
                                                 C_VCDBitReader& script) {
  C_VCDBitReader& reader = payload();
  if (!is(VCAConfig_ScriptTag) || !reader.readU8(language) || !reader.readU16(reserved) || !reader.readU8(encoding))
    return false;
  script = restOf(reader);
  return true;
}

bool C_VCAConfigDecoder_Base::decodeSettingsObjectBasedVCA(VCAConfigSettingsObjectBasedVCA& record) {
  if (is(VCAConfig_SettingsObjectBasedVCATag)) return decodeVCAConfigSettingsObjectBasedVCA(payload(), record);
  return is(VCAConfig_SettingsObjectBasedVCA2Tag) && decodeVCAConfigSettingsObjectBasedVCA2(payload(), record);
}

bool C_VCAConfigDecoder_Base::decodeTamperDetection(VCAConfigTamperDetection& record) {
  if (is(VCAConfig_TamperDetectionTag)) return decodeVCAConfigTamperDetection(payload(), record);
  return is(VCAConfig_TamperDetection2Tag) && decodeVCAConfigTamperDetection2(payload(), record);
}

bool C_VCAConfigDecoder_Base::decodeCrowdDensityEstimatorSettings(VCAConfigCrowdDensityEstimatorSettings& record) {
  // Both forms go through one function, so the record has to name the form before the call.
  record.isFirstForm = is(VCAConfig_CrowdDensityEstimatorSettingsTag);
  return decodeVCAConfigCrowdDensityEstimatorSettings(payload(), record);
}

bool C_VCAConfigDecoder::open(const C_VCDBitReader& blob) {
  m_reader = blob;
  m_valid = false;
  m_payload.clear();
  m_element = {};
  return m_reader.readU32(m_algorithmId) && step();
}

bool C_VCAConfigDecoder::nextTag() { return m_valid && step(); }

bool C_VCAConfigDecoder::step() {
  m_valid = false;
  m_payload.clear();
  m_element = {};
  m_subId = 0;
  m_length = 0;

  // Noted ahead of the header so that m_element covers tag and length too.
  const uint8_t* start = m_reader.readPointer();
  uint32_t length = 0;
  if (!m_reader.readU16(m_tag) || !m_reader.readLength(length) || length > m_reader.bytesLeft()) return false;
  // Tag 0 ends the walk only without a payload; with one it is an ordinary element.
  if (m_tag == 0 && length == 0) return false;

  m_length = length;
  m_payload.reset(m_reader.takeBytes(length));
  m_element = {start, m_reader.readPointer()};
  // Peeking leaves the word in the payload for the decode operation. A payload of exactly 4 bytes
  // keeps the sub id at 0.
  if (carriesSubId(m_tag) && length > sizeof m_subId) m_payload.peekU32(m_subId);
  m_valid = true;
  return true;
}

std::unique_ptr<C_VCAConfigDecoder> make_VCAConfigDecoder() { return std::make_unique<C_VCAConfigDecoder>(); }
