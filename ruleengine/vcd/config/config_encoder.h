#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "ruleengine/base/allocation.h"
#include "ruleengine/base/bit_writer.h"
#include "ruleengine/vcd/config/element_cursor.h"
#include "ruleengine/vcd/config/sections/all.h"
#include "ruleengine/vcd/vocabulary/vca_config_tag.h"

// Writes a configuration blob (see element_cursor.h for its form) into the caller's buffer: open(), the sections,
// writeEnd(). Payloads are built in place, so nothing is allocated. One thread at a time.
//
// An operation that gives false has added nothing to the blob, though it may have changed the bytes behind it.
class C_VCAConfigEncoder_Base : public TrackedObject {
 public:
  virtual ~C_VCAConfigEncoder_Base() = default;

  // Starts a new blob at the buffer's start.
  virtual bool open(uint32_t algorithmId) = 0;
  // The payload may lie anywhere in the buffer behind the blob.
  virtual bool writeTLV(uint16_t tag, std::span<const uint8_t> payload) = 0;
  virtual bool writeContainerTLV(std::span<const uint8_t> nestedBlob, uint8_t number) = 0;
  // Whole elements, headers included.
  virtual bool writeRaw(std::span<const uint8_t> elements) = 0;
  bool writeEnd() { return writeTLV(0, {}); }

  // Its bytesUsed() is the blob's length, its written() the blob.
  virtual C_VCDBitWriter& getWriter() = 0;

  // A writer for one payload, over the rest of the buffer but for the room of a header. Another encoder may write a
  // nested blob with it. Finish it with one of the two operations below before anything else is written.
  C_VCDBitWriter beginSection(uint32_t headerRoom = kShortElementHeader);
  bool writeSection(uint16_t tag, const C_VCDBitWriter& section) {
    return section.isOk() && writeTLV(tag, section.written());
  }
  bool writeContainerSection(const C_VCDBitWriter& section, uint8_t number) {
    return section.isOk() && writeContainerTLV(section.written(), number);
  }

  // One section, whose payload writePayload(writer, arguments...) writes.
  template <class WritePayload, class... Arguments>
  bool encode(uint16_t tag, WritePayload writePayload, const Arguments&... arguments) {
    C_VCDBitWriter section = beginSection();
    return writePayload(section, arguments...) && writeSection(tag, section);
  }

  bool encodeScript(const VCAConfigScript& record) { return encode(VCAConfig_ScriptTag, writeVCAConfigScript, record); }
  bool encodeImageArea(const VCAConfigImageArea& record) {
    return encode(VCAConfig_ImageAreaTag, writeVCAConfigImageArea, record);
  }
  bool encodeLineSettings(const VCAConfigLineSettings& record) {
    return encode(VCAConfig_LineSettingsTag, writeVCAConfigLineSettings, record);
  }
  bool encodeTrackSettings(const VCAConfigTrackSettings& record) {
    return encode(VCAConfig_TrackSettingsTag, writeVCAConfigTrackSettings, record);
  }
  bool encodeLoiteringSettings(const VCAConfigLoiteringSettings& record) {
    return encode(VCAConfig_LoiteringSettingsTag, writeVCAConfigLoiteringSettings, record);
  }
  bool encodeHSVSettings(const VCAConfigHSVSettings& record) {
    return encode(VCAConfig_HSVSettingsTag, writeVCAConfigHSVSettings, record);
  }
  bool encodeFlowDetectorSettings(const VCAConfigFlowDetectorSettings& record) {
    return encode(VCAConfig_FlowDetectorSettingsTag, writeVCAConfigFlowDetectorSettings, record);
  }
  bool encodeMotionDetectorSettings(const VCAConfigMotionDetectorSettings& record) {
    return encode(VCAConfig_MotionDetectorSettingsTag, writeVCAConfigMotionDetectorSettings, record);
  }
  bool encodeCounterSettings(const VCAConfigCounterSettings& record) {
    return encode(VCAConfig_CounterSettingsTag, writeVCAConfigCounterSettings, record);
  }
  bool encodeCrowdDensityEstimatorRuleEngineSettings(const VCAConfigCrowdDensityEstimatorRuleEngineSettings& record) {
    return encode(VCAConfig_CrowdDensityEstimatorRuleEngineSettingsTag,
                  writeVCAConfigCrowdDensityEstimatorRuleEngineSettings, record);
  }
  bool encodeCrowdDensityEstimatorSettings(const VCAConfigCrowdDensityEstimatorSettings& record) {
    return encode(VCAConfig_CrowdDensityEstimatorSettingsTag, writeVCAConfigCrowdDensityEstimatorSettings, record);
  }
  bool encodeCrowdDensityEstimatorSettings2(const VCAConfigCrowdDensityEstimatorSettings& record) {
    return encode(VCAConfig_CrowdDensityEstimatorSettings2Tag, writeVCAConfigCrowdDensityEstimatorSettings, record);
  }
  bool encodeObjectAttributes(const C_VCAAttributeMap& record) {
    return encode(VCAConfig_ObjectAttributesTag, writeVCAConfigObjectAttributes, record);
  }
  bool encodeAdditionalCalibrationInformation(const VCAConfigAdditionalCalibration& record) {
    return encode(VCAConfig_AdditionalCalibrationInformationTag, writeVCAConfigAdditionalCalibration, record);
  }
  bool encodeSettingsObjectBasedVCA(const VCAConfigSettingsObjectBasedVCA& record) {
    return encode(VCAConfig_SettingsObjectBasedVCATag, writeVCAConfigSettingsObjectBasedVCA, record);
  }
  bool encodeCameraSettings(const VCAConfigCameraSettings& record) {
    return encode(VCAConfig_CameraSettingsTag, writeVCAConfigCameraSettings, record);
  }
  bool encodeCameraSettingsWorldSystem(const VCAConfigCameraSettingsWorldSystem& record) {
    return encode(VCAConfig_CameraSettingsWorldSystemTag, writeVCAConfigCameraSettingsWorldSystem, record);
  }
  bool encodeInteriorCameraCalibration(const VCAConfigInteriorCameraCalibration& record) {
    return encode(VCAConfig_InteriorCameraCalibrationTag, writeVCAConfigInteriorCameraCalibration, record);
  }
  bool encodeObjectSizeSettings(const VCAConfigObjectSizeSettings& record) {
    return encode(VCAConfig_ObjectSizeSettingsTag, writeVCAConfigObjectSizeSettings, record);
  }
  bool encodeIdleObjectDetectionSettings(const VCAConfigIdleObjectDetectionSettings& record) {
    return encode(VCAConfig_IdleObjectDetectionSettingsTag, writeVCAConfigIdleObjectDetectionSettings, record);
  }
  bool encodeTrackingSettings(const VCAConfigTrackingSettings& record) {
    return encode(VCAConfig_TrackingSettingsTag, writeVCAConfigTrackingSettings, record);
  }
  bool encodeNoiseSuppresionSettings(const VCAConfigNoiseSuppresionSettings& record) {
    return encode(VCAConfig_NoiseSuppresionSettingsTag, writeVCAConfigNoiseSuppresionSettings, record);
  }
  bool encodeTrajectorySettings(const VCAConfigTrajectorySettings& record) {
    return encode(VCAConfig_TrajectorySettingsTag, writeVCAConfigTrajectorySettings, record);
  }
  bool encodeColorSettings(const VCAConfigColorSettings& record) {
    return encode(VCAConfig_ColorSettingsTag, writeVCAConfigColorSettings, record);
  }
  bool encodeTamperDetection3(const VCAConfigTamperDetection3& record) {
    return encode(VCAConfig_TamperDetection3Tag, writeVCAConfigTamperDetection3, record);
  }
  bool encodeTamperDetection4(const VCAConfigTamperDetection3& record) {
    return encode(VCAConfig_TamperDetection4Tag, writeVCAConfigTamperDetection4, record);
  }
  bool encodeFlameDetectionSettings(const VCAConfigFireDetectionSettings& record) {
    return encode(VCAConfig_FlameDetectionSettingsTag, writeVCAConfigFireDetectionSettings, record);
  }
  bool encodeSmokeDetectionSettings(const VCAConfigFireDetectionSettings& record) {
    return encode(VCAConfig_SmokeDetectionSettingsTag, writeVCAConfigFireDetectionSettings, record);
  }
  bool encodeFireDetectionMask(const VCAConfigRegionList& record) {
    return encode(VCAConfig_FireDetectionMaskTag, writeVCAConfigRegionList, record);
  }
  bool encodeSensitivityMaskPolygonBased(const VCAConfigPolygonList& record) {
    return encode(VCAConfig_SensitivityMaskPolygonBasedTag, writeVCAConfigPolygonList, record);
  }
  bool encodeSensitivityMaskBlockBased(const VCAConfigSensitivityMask& record) {
    return encode(VCAConfig_SensitivityMaskBlockBasedTag, writeVCAConfigSensitivityMask, record, MaskForm::Extended);
  }
  bool encodeSettingsBlockBasedVMD2(uint8_t value) {
    return writeTLV(VCAConfig_SettingsBlockBasedVMD2Tag, {&value, 1});
  }
  bool encodeLimits(uint8_t limits) { return encode(VCAConfig_LimitsTag, writeVCAConfigLimits, limits); }
  static bool encodeReserved() { return true; }
};

class C_VCAConfigEncoder final : public C_VCAConfigEncoder_Base {
 public:
  // Works on a copy of the writer.
  explicit C_VCAConfigEncoder(const C_VCDBitWriter& writer) : m_writer(writer) {}
  explicit C_VCAConfigEncoder(std::span<uint8_t> buffer) : m_writer(buffer) {}

  bool open(uint32_t algorithmId) override;
  bool writeTLV(uint16_t tag, std::span<const uint8_t> payload) override { return writeElement(tag, {}, payload); }
  bool writeContainerTLV(std::span<const uint8_t> nestedBlob, uint8_t number) override {
    return writeElement(VCAConfig_VcaContainerTag, {&number, 1}, nestedBlob);
  }
  bool writeRaw(std::span<const uint8_t> elements) override { return m_writer.putData(elements); }
  C_VCDBitWriter& getWriter() override { return m_writer; }

  // What has been written so far.
  std::span<const uint8_t> buffer() const { return m_writer.written(); }

  void reset() { m_writer.reset(m_writer.data(), m_writer.size()); }
  // In the place of open(): goes on behind the last whole element of the blob that the buffer holds. A buffer without
  // an id word counts as full.
  void seekEnd();

 private:
  bool writeElement(uint16_t tag, std::span<const uint8_t> prefix, std::span<const uint8_t> payload);

  C_VCDBitWriter m_writer;
};

// Null when memory runs out.
std::unique_ptr<C_VCAConfigEncoder> make_VCAConfigEncoder(const C_VCDBitWriter& writer);
inline std::unique_ptr<C_VCAConfigEncoder> make_VCAConfigEncoder(std::span<uint8_t> buffer) {
  return make_VCAConfigEncoder(C_VCDBitWriter(buffer));
}

// The sections that the encoder has no operation of its own for.
inline bool encodeVCAConfigZORDetector(C_VCAConfigEncoder_Base& encoder, const ZORDetectorSettings& record) {
  return encoder.encode(VCAConfig_ZOR_DetectorTag, writeVCAConfigZORDetector, record);
}
inline bool encodeVCAConfigZORDetectorName(C_VCAConfigEncoder_Base& encoder, const ZORDetectorNameRecord& record) {
  return encoder.encode(VCAConfig_ZOR_DetectorNameTag, writeVCAConfigZORDetectorName, record);
}
inline bool encodeVCAConfigZORSamples(C_VCAConfigEncoder_Base& encoder, const ZORDetectorSettings& record) {
  return encoder.encode(VCAConfig_ZOR_SamplesTag, writeVCAConfigZORSamples, record);
}
inline bool encodeVCAConfigHSVHistogramSettings(C_VCAConfigEncoder_Base& encoder,
                                                const VCAConfigHSVHistogramSettings& record) {
  return encoder.encode(VCAConfig_HSVHistogramSettingsTag, writeVCAConfigHSVHistogramSettings, record);
}
inline bool encodeVCAConfigAttributeDetectorSettings(C_VCAConfigEncoder_Base& encoder,
                                                     const VCAConfigAttributeDetectorSettings& record) {
  return encoder.encode(VCAConfig_AttributeDetectorSettingsTag, writeVCAConfigAttributeDetectorSettings, record);
}
inline bool encodeVCAConfigGroupSettings(C_VCAConfigEncoder_Base& encoder, const VCAConfigGroupSettings& record) {
  return encoder.encode(VCAConfig_GroupSettingsTag, writeVCAConfigGroupSettings, record);
}
inline bool encodeVCAConfigBestFaceDetectorSettings(C_VCAConfigEncoder_Base& encoder,
                                                    const VCAConfigBestFaceDetectorSettings& record) {
  return encoder.encode(VCAConfig_BestFaceDetectorSettingsTag, writeVCAConfigBestFaceDetectorSettings, record);
}
inline bool encodeVCAConfigAudioAiDetectorSettings(C_VCAConfigEncoder_Base& encoder,
                                                   const VCAConfigAudioAiDetectorSettings& record) {
  return encoder.encode(VCAConfig_AudioAiDetectorSettingsTag, writeVCAConfigAudioAiDetectorSettings, record);
}
inline bool encodeVCAConfigFrameResolution(C_VCAConfigEncoder_Base& encoder, const VCAConfigFrameResolution& record) {
  return encoder.encode(VCAConfig_FrameResolutionTag, writeVCAConfigFrameResolution, record);
}
inline bool encodeVCAConfigGlobalCameraSettings(C_VCAConfigEncoder_Base& encoder,
                                                const VCAConfigGlobalCameraSettings& record) {
  return encoder.encode(VCAConfig_GlobalCameraSettingsTag, writeVCAConfigGlobalCameraSettings, record);
}
inline bool encodeVCAConfigGlobalCameraWorldCoordinateSystem(C_VCAConfigEncoder_Base& encoder,
                                                             const VCAConfigCameraSettingsWorldSystem& record) {
  return encoder.encode(VCAConfig_GlobalCameraWorldCoordinateSystemTag, writeVCAConfigCameraSettingsWorldSystem,
                        record);
}
inline bool encodeVCAConfigSettingsObjectBasedVCA2(C_VCAConfigEncoder_Base& encoder,
                                                   const VCAConfigSettingsObjectBasedVCA& record) {
  return encoder.encode(VCAConfig_SettingsObjectBasedVCA2Tag, writeVCAConfigSettingsObjectBasedVCA2, record);
}
inline bool encodeVCAConfigExtendedSettingsObjectBasedVCA(C_VCAConfigEncoder_Base& encoder,
                                                          const VCAConfigExtendedSettingsObjectBasedVCA& record) {
  return encoder.encode(VCAConfig_ExtendedSettingsObjectBasedVCATag, writeVCAConfigExtendedSettingsObjectBasedVCA,
                        record);
}
inline bool encodeVCAConfigSettingsBlockBasedVMD(C_VCAConfigEncoder_Base& encoder,
                                                 const VCAConfigSettingsBlockBasedVMD& record) {
  return encoder.encode(VCAConfig_SettingsBlockBasedVMDTag, writeVCAConfigSettingsBlockBasedVMD, record);
}
inline bool encodeVCAConfigSettingsCrowdAnalysis(C_VCAConfigEncoder_Base& encoder,
                                                 const VCAConfigSettingsCrowdAnalysis& record) {
  return encoder.encode(VCAConfig_SettingsCrowdAnalysisTag, writeVCAConfigSettingsCrowdAnalysis, record);
}
inline bool encodeVCAConfigBlockTrackingSettings(C_VCAConfigEncoder_Base& encoder,
                                                 const VCAConfigBlockTrackingSettings& record) {
  return encoder.encode(VCAConfig_BlockTrackingSettingsTag, writeVCAConfigBlockTrackingSettings, record);
}
inline bool encodeVCAConfigHeadDetectionSettings(C_VCAConfigEncoder_Base& encoder,
                                                 const VCAConfigHeadDetectionSettings& record) {
  return encoder.encode(VCAConfig_HeadDetectionSettingsTag, writeVCAConfigHeadDetectionSettings, record);
}
inline bool encodeVCAConfigTamperDetection(C_VCAConfigEncoder_Base& encoder, const VCAConfigTamperDetection& record) {
  return encoder.encode(VCAConfig_TamperDetectionTag, writeVCAConfigTamperDetection, record);
}
inline bool encodeVCAConfigTamperDetection2(C_VCAConfigEncoder_Base& encoder, const VCAConfigTamperDetection& record) {
  return encoder.encode(VCAConfig_TamperDetection2Tag, writeVCAConfigTamperDetection2, record);
}
inline bool encodeVCAConfigSensitiveArea3(C_VCAConfigEncoder_Base& encoder, const VCAConfigSensitiveArea& record) {
  return encoder.encode(VCAConfig_SensitiveArea3Tag, writeVCAConfigSensitiveArea, record);
}
inline bool encodeVCAConfigGlobalPrivacyMask(C_VCAConfigEncoder_Base& encoder,
                                             const VCAConfigGlobalPrivacyMask& record) {
  return encoder.encode(VCAConfig_GlobalPrivacyMaskTag, writeVCAConfigGlobalPrivacyMask, record);
}
inline bool encodeVCAConfigDeviceCapability(C_VCAConfigEncoder_Base& encoder, const DeviceCapability& record) {
  return encoder.encode(VCAConfig_DeviceCapabilityTag, writeVCAConfigDeviceCapability, record);
}
inline bool encodeVCAConfigSupportedTasks(C_VCAConfigEncoder_Base& encoder, const VCAConfigSupportedTasks& record) {
  return encoder.encode(VCAConfig_SupportedTasksTag, writeVCAConfigSupportedTasks, record);
}
inline bool encodeVCAConfigTrafficDetector(C_VCAConfigEncoder_Base& encoder,
                                           const VCAConfigObjectOutputSettings& record) {
  return encoder.encode(VCAConfig_TrafficDetectorTag, writeVCAConfigTrafficDetector, record);
}
inline bool encodeVCAConfigManOverboardDetection(C_VCAConfigEncoder_Base& encoder,
                                                 const VCAConfigManOverboardDetection& record) {
  return encoder.encode(VCAConfig_ManOverboardDetectionTag, writeVCAConfigManOverboardDetection, record);
}
inline bool encodeVCAConfigManOverboardCameraSettings(C_VCAConfigEncoder_Base& encoder,
                                                      const VCAConfigManOverboardCameraSettings& record) {
  return encoder.encode(VCAConfig_ManOverboardCameraSettingsTag, writeVCAConfigManOverboardCameraSettings, record);
}
inline bool encodeVCAConfigManOverboardAccentuatedStartRegions(C_VCAConfigEncoder_Base& encoder,
                                                               const VCAConfigRegionList& record) {
  return encoder.encode(VCAConfig_ManOverboardAccentuatedStartRegionsTag, writeVCAConfigRegionList, record);
}
inline bool encodeVCAConfigObjectClassificationSettings(C_VCAConfigEncoder_Base& encoder, uint8_t value) {
  return encoder.writeTLV(VCAConfig_ObjectClassificationSettingsTag, {&value, 1});
}
inline bool encodeVCAConfigSensitivitySettingsObjectBasedVca(C_VCAConfigEncoder_Base& encoder, uint8_t value) {
  return encoder.writeTLV(VCAConfig_SensitivitySettingsObjectBasedVcaTag, {&value, 1});
}
inline bool encodeVCAConfigFaceDetectionSettings(C_VCAConfigEncoder_Base& encoder, uint8_t value) {
  return encoder.writeTLV(VCAConfig_FaceDetectionSettingsTag, {&value, 1});
}
inline bool encodeVCAConfigSnapshotExtractionSettings(C_VCAConfigEncoder_Base& encoder, uint8_t value) {
  return encoder.writeTLV(VCAConfig_SnapshotExtractionSettingsTag, {&value, 1});
}
inline bool encodeVCAConfigConnectedTrailerSettings(C_VCAConfigEncoder_Base& encoder, uint8_t value) {
  return encoder.writeTLV(VCAConfig_ConnectedTrailerSettingsTag, {&value, 1});
}
inline bool encodeVCAConfigObjectOutputSettings(C_VCAConfigEncoder_Base& encoder,
                                                const VCAConfigObjectOutputSettings& record) {
  return encoder.writeTLV(VCAConfig_ObjectOutputSettingsTag, {&record.outputFlags, 1});
}
inline bool encodeVCAConfigAlarmBitMask(C_VCAConfigEncoder_Base& encoder, std::span<const uint8_t> bytes) {
  return encoder.encode(VCAConfig_AlarmBitMaskTag, writeVCAConfigByteList, bytes);
}
