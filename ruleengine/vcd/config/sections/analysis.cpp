#include "ruleengine/vcd/config/sections/analysis.h"

#include "ruleengine/vcd/config/sections/wire.h"

namespace {

// The extension words are written behind these masks, but not read.
bool closingMask(C_VCDBitReader& reader, VCAConfigSensitivityMask& mask) {
  return decodeVCAConfigSensitivityMask(reader, mask, MaskForm::Plain);
}
bool closingMask(C_VCDBitWriter& writer, const VCAConfigSensitivityMask& mask) {
  return writeVCAConfigSensitivityMask(writer, mask, MaskForm::Extended);
}

bool blockVmdLayout(auto& io, auto& s) {
  return wire::fields(io, s.width, s.height, s.value1, s.value2, s.value3) && closingMask(io, s.mask);
}

bool crowdAnalysisLayout(auto& io, auto& s) {
  return wire::fields(io, s.width, s.height) && wire::reserved(io, 4) && closingMask(io, s.mask);
}

bool objectSizeLayout(auto& io, auto& s) {
  return wire::fields(io, s.value1, s.value2) && wire::tail(io, s.hasMore, s.value3, s.value4);
}

bool blockTrackingLayout(auto& io, auto& s) {
  return wire::fields(io, s.mode) && wire::flags(io, s.flag1) && wire::bits(io, s.value1, 15) &&
         wire::flags(io, s.flag2) && wire::bits(io, s.value2, 15);
}

// Once the first of the further values is there, the others must be as well.
bool idleObjectLayout(auto& io, auto& s) {
  return wire::flags(io, s.flag1, s.flag2, s.flag3) && wire::align(io) && wire::fields(io, s.value) &&
         wire::tail(io, s.hasMore, s.more[0]) &&
         wire::fieldsIf(s.hasMore, io, s.more[1], s.more[2], s.more[3], s.more[4]);
}

bool trackingLayout(auto& io, auto& s) { return wire::fields(io, s.mode) && wire::tail(io, s.hasValue, s.value); }

bool noiseLayout(auto& io, auto& s) { return wire::flags(io, s.flag1, s.flag2) && wire::align(io); }

bool headLayout(auto& io, auto& s) { return wire::fields(io, s.value1, s.value2); }

bool fireLayout(auto& io, auto& s) {
  return wire::flags(io, s.flag) && wire::bits(io, s.mode, 2) && wire::align(io) &&
         wire::fields(io, s.value1, s.value2);
}

bool trafficLayout(auto& io, auto& s) { return wire::flags(io, s.trafficFlag) && wire::align(io); }

}  // namespace

bool VCAConfigExtendedSettingsObjectBasedVCA::operator==(const VCAConfigExtendedSettingsObjectBasedVCA& other) const {
  return flags == other.flags && mode == other.mode && hasValue2 == other.hasValue2 && value3 == other.value3 &&
         ((flags & kValue1Counts) == 0 || value1 == other.value1) && (!hasValue2 || value2 == other.value2);
}

bool decodeVCAConfigExtendedSettingsObjectBasedVCA(C_VCDBitReader& reader,
                                                   VCAConfigExtendedSettingsObjectBasedVCA& settings) {
  if (!wire::fields(reader, settings.flags, settings.value1)) return false;
  const auto byteOrZero = [&]() -> uint8_t { return reader.bytesLeft() > 0 ? reader.takeU8() : 0; };
  settings.mode = byteOrZero();
  settings.hasValue2 = reader.bytesLeft() > 0;
  settings.value2 = byteOrZero();
  settings.value3 = byteOrZero();
  return true;
}
bool writeVCAConfigExtendedSettingsObjectBasedVCA(C_VCDBitWriter& writer,
                                                  const VCAConfigExtendedSettingsObjectBasedVCA& settings) {
  return settings.hasValue2 ? writeVCAConfigExtendedSettingsAll(writer, settings)
                            : wire::fields(writer, settings.flags, settings.value1, settings.mode);
}
bool writeVCAConfigExtendedSettingsAll(C_VCDBitWriter& writer,
                                       const VCAConfigExtendedSettingsObjectBasedVCA& settings) {
  return wire::fields(writer, settings.flags, settings.value1, settings.mode, settings.value2, settings.value3);
}

bool decodeVCAConfigSettingsBlockBasedVMD(C_VCDBitReader& reader, VCAConfigSettingsBlockBasedVMD& settings) {
  return blockVmdLayout(reader, settings);
}
bool writeVCAConfigSettingsBlockBasedVMD(C_VCDBitWriter& writer, const VCAConfigSettingsBlockBasedVMD& settings) {
  return blockVmdLayout(writer, settings);
}

bool decodeVCAConfigSettingsCrowdAnalysis(C_VCDBitReader& reader, VCAConfigSettingsCrowdAnalysis& settings) {
  return crowdAnalysisLayout(reader, settings);
}
bool writeVCAConfigSettingsCrowdAnalysis(C_VCDBitWriter& writer, const VCAConfigSettingsCrowdAnalysis& settings) {
  return crowdAnalysisLayout(writer, settings);
}

bool decodeVCAConfigObjectSizeSettings(C_VCDBitReader& reader, VCAConfigObjectSizeSettings& settings) {
  return objectSizeLayout(reader, settings);
}
bool writeVCAConfigObjectSizeSettings(C_VCDBitWriter& writer, const VCAConfigObjectSizeSettings& settings) {
  return objectSizeLayout(writer, settings);
}

bool decodeVCAConfigBlockTrackingSettings(C_VCDBitReader& reader, VCAConfigBlockTrackingSettings& settings) {
  return blockTrackingLayout(reader, settings);
}
bool writeVCAConfigBlockTrackingSettings(C_VCDBitWriter& writer, const VCAConfigBlockTrackingSettings& settings) {
  return blockTrackingLayout(writer, settings);
}

bool decodeVCAConfigIdleObjectDetectionSettings(C_VCDBitReader& reader,
                                                VCAConfigIdleObjectDetectionSettings& settings) {
  return idleObjectLayout(reader, settings);
}
bool writeVCAConfigIdleObjectDetectionSettings(C_VCDBitWriter& writer,
                                               const VCAConfigIdleObjectDetectionSettings& settings) {
  return idleObjectLayout(writer, settings);
}

bool decodeVCAConfigTrackingSettings(C_VCDBitReader& reader, VCAConfigTrackingSettings& settings) {
  return trackingLayout(reader, settings);
}
bool writeVCAConfigTrackingSettings(C_VCDBitWriter& writer, const VCAConfigTrackingSettings& settings) {
  return trackingLayout(writer, settings);
}

bool decodeVCAConfigNoiseSuppresionSettings(C_VCDBitReader& reader, VCAConfigNoiseSuppresionSettings& settings) {
  return noiseLayout(reader, settings);
}
bool writeVCAConfigNoiseSuppresionSettings(C_VCDBitWriter& writer, const VCAConfigNoiseSuppresionSettings& settings) {
  return noiseLayout(writer, settings);
}

bool decodeVCAConfigHeadDetectionSettings(C_VCDBitReader& reader, VCAConfigHeadDetectionSettings& settings) {
  return headLayout(reader, settings);
}
bool writeVCAConfigHeadDetectionSettings(C_VCDBitWriter& writer, const VCAConfigHeadDetectionSettings& settings) {
  return headLayout(writer, settings);
}

bool decodeVCAConfigFireDetectionSettings(C_VCDBitReader& reader, VCAConfigFireDetectionSettings& settings) {
  return fireLayout(reader, settings);
}
bool writeVCAConfigFireDetectionSettings(C_VCDBitWriter& writer, const VCAConfigFireDetectionSettings& settings) {
  return fireLayout(writer, settings);
}

bool decodeVCAConfigTrafficDetector(C_VCDBitReader& reader, VCAConfigObjectOutputSettings& settings) {
  return trafficLayout(reader, settings);
}
bool writeVCAConfigTrafficDetector(C_VCDBitWriter& writer, const VCAConfigObjectOutputSettings& settings) {
  return trafficLayout(writer, settings);
}
