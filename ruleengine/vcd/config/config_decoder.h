/*
 * Decodes configuration blobs one element at a time, with the walk kept apart from the decoding.
 * The base class holds the decode operations and reaches the current element only through the
 * virtual getTag() and payload(). The final class supplies the walk and its state. All decode
 * operations on an element move the same payload reader, and a step to the next element replaces
 * it. Some operations check the tag themselves, others rely on the caller, so look at the group an
 * operation stands in before calling it.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "ruleengine/base/allocation.h"
#include "ruleengine/base/bit_reader.h"
#include "ruleengine/vcd/config/sections/all.h"
#include "ruleengine/vcd/vocabulary/vca_config_tag.h"

// Walks a configuration blob (see element_cursor.h for its form) and decodes the current element on request:
//
//   for (decoder.open(C_VCDBitReader(blob)); decoder.isValid(); decoder.nextTag()) {
//     if (decoder.getTag() == VCAConfig_LineSettingsTag && !decoder.decodeLineSettings(line)) return false;
//   }
//
// It owns nothing and the walk allocates nothing: the blob must stay unchanged while the decoder, or a reader or span
// that it gave out, is in use. One thread at a time.
//
// The decode...() operations read on from where the last one stopped in the same payload. A failed one does not disturb
// the walk; sections/all.h says what it leaves in the record.
class C_VCAConfigDecoder_Base : public TrackedObject {
 public:
  // Virtual so that an owner can delete a decoder through a pointer to this base.
  virtual ~C_VCAConfigDecoder_Base() = default;

  // Both give isValid(). The walk stops at the end element, at the blob's end and at a cut element alike.
  virtual bool open(const C_VCDBitReader& blob) = 0;
  virtual bool nextTag() = 0;
  virtual bool isValid() const = 0;
  virtual bool close() = 0;

  virtual uint32_t getAlgorithmId() const = 0;
  virtual uint16_t getTag() const = 0;
  // The payload's first word for tags 0x8000 to 0x8FFF with more than 4 bytes of payload, else 0.
  virtual uint32_t getSubId() const = 0;
  // In bytes, without the element's header.
  virtual uint32_t getLength() const = 0;
  // A copy, positioned behind what has been decoded of the payload.
  virtual C_VCDBitReader getPayloadReader() const = 0;

  // The nested blob of a container, for another decoder to open.
  bool decodeVcaContainer(uint8_t& number, C_VCDBitReader& nested);
  // For callers that have no use for the container's number. It still gives false when that number
  // cannot be read.
  bool openVcaContainer(C_VCDBitReader& nested);
  // The script stays in the blob, so it may have any size.
  bool decodeScriptHeader(uint8_t& language, uint16_t& reserved, uint8_t& encoding, C_VCDBitReader& script);

  // These give false, and read nothing, for an element with another tag.
  bool decodeScript(VCAConfigScript& record) {
    // The tag is compared first, so on a mismatch the record stays as it was too. False can mean
    // another tag or a payload that did not decode; compare getTag() where the difference matters.
    return is(VCAConfig_ScriptTag) && decodeVCAConfigScript(payload(), record);
  }
  bool decodeZORDetector(ZORDetectorSettings& record) {
    return is(VCAConfig_ZOR_DetectorTag) && decodeVCAConfigZORDetector(payload(), record);
  }
  // Names travel in elements of their own, apart from the detector settings, so the caller has to
  // bring the two together.
  bool decodeZORDetectorName(ZORDetectorNameRecord& record) {
    return is(VCAConfig_ZOR_DetectorNameTag) && decodeVCAConfigZORDetectorName(payload(), record);
  }
  bool decodeImageArea(VCAConfigImageArea& record) {
    return is(VCAConfig_ImageAreaTag) && decodeVCAConfigImageArea(payload(), record);
  }
  bool decodeLineSettings(VCAConfigLineSettings& record) {
    return is(VCAConfig_LineSettingsTag) && decodeVCAConfigLineSettings(payload(), record);
  }
  bool decodeTrackSettings(VCAConfigTrackSettings& record) {
    return is(VCAConfig_TrackSettingsTag) && decodeVCAConfigTrackSettings(payload(), record);
  }
  bool decodeLoiteringSettings(VCAConfigLoiteringSettings& record) {
    return is(VCAConfig_LoiteringSettingsTag) && decodeVCAConfigLoiteringSettings(payload(), record);
  }
  bool decodeFlowDetectorSettings(VCAConfigFlowDetectorSettings& record) {
    return is(VCAConfig_FlowDetectorSettingsTag) && decodeVCAConfigFlowDetectorSettings(payload(), record);
  }
  bool decodeObjectAttributes(C_VCAAttributeMap& record) {
    return is(VCAConfig_ObjectAttributesTag) && decodeVCAConfigObjectAttributes(payload(), record);
  }
  bool decodeSettingsBlockBasedVMD(VCAConfigSettingsBlockBasedVMD& record) {
    return is(VCAConfig_SettingsBlockBasedVMDTag) && decodeVCAConfigSettingsBlockBasedVMD(payload(), record);
  }
  bool decodeSettingsCrowdAnalysis(VCAConfigSettingsCrowdAnalysis& record) {
    return is(VCAConfig_SettingsCrowdAnalysisTag) && decodeVCAConfigSettingsCrowdAnalysis(payload(), record);
  }
  bool decodeExtendedSettingsObjectBasedVCA(VCAConfigExtendedSettingsObjectBasedVCA& record) {
    return is(VCAConfig_ExtendedSettingsObjectBasedVCATag) &&
           decodeVCAConfigExtendedSettingsObjectBasedVCA(payload(), record);
  }
  bool decodeBlockTrackingSettings(VCAConfigBlockTrackingSettings& record) {
    return is(VCAConfig_BlockTrackingSettingsTag) && decodeVCAConfigBlockTrackingSettings(payload(), record);
  }
  bool decodeHeadDetectionSettings(VCAConfigHeadDetectionSettings& record) {
    return is(VCAConfig_HeadDetectionSettingsTag) && decodeVCAConfigHeadDetectionSettings(payload(), record);
  }
  bool decodeAdditionalCalibrationInformation(VCAConfigAdditionalCalibration& record) {
    return is(VCAConfig_AdditionalCalibrationInformationTag) && decodeVCAConfigAdditionalCalibration(payload(), record);
  }
  bool decodeDomePTZPosition(PTZPosition& record) {
    return is(VCAConfig_DomePTZPositionTag) && decodeVCAConfigDomePTZPosition(payload(), record);
  }
  bool decodeTrajectorySettings(VCAConfigTrajectorySettings& record) {
    return is(VCAConfig_TrajectorySettingsTag) && decodeVCAConfigTrajectorySettings(payload(), record);
  }
  bool decodeColorSettings(VCAConfigColorSettings& record) {
    return is(VCAConfig_ColorSettingsTag) && decodeVCAConfigColorSettings(payload(), record);
  }
  bool decodeObjectSize(VCAConfigObjectFilter& record) {
    // Size, aspect ratio, direction and speed share one record type and one decode function. The
    // tag check is all that tells these four operations apart, and the record should be kept with
    // the tag it came from.
    return is(VCAConfig_ObjectSizeTag) && decodeVCAConfigObjectFilter(payload(), record);
  }
  bool decodeObjectAspectRatio(VCAConfigObjectFilter& record) {
    return is(VCAConfig_ObjectAspectRatioTag) && decodeVCAConfigObjectFilter(payload(), record);
  }
  bool decodeDirectionOfMotion2D(VCAConfigObjectFilter& record) {
    return is(VCAConfig_DirectionOfMotion2DTag) && decodeVCAConfigObjectFilter(payload(), record);
  }
  bool decodeSpeeding2D(VCAConfigObjectFilter& record) {
    return is(VCAConfig_Speeding2DTag) && decodeVCAConfigObjectFilter(payload(), record);
  }
  bool decodeDeviceCapability(DeviceCapability& record) {
    return is(VCAConfig_DeviceCapabilityTag) && decodeVCAConfigDeviceCapability(payload(), record);
  }
  bool decodeAutoTrackerInfo(VCAConfigAutoTrackerInfo& record) {
    return is(VCAConfig_AutoTrackerInfoTag) && decodeVCAConfigAutoTrackerInfo(payload(), record);
  }
  bool decodeTrafficDetector(VCAConfigObjectOutputSettings& record) {
    // Fills the same record type as decodeObjectOutputSettings(), but from a section with a decode
    // function of its own.
    return is(VCAConfig_TrafficDetectorTag) && decodeVCAConfigTrafficDetector(payload(), record);
  }
  bool decodeTrafficDetectorIds(VCAConfigTrafficDetectorIds& record) {
    return is(VCAConfig_TrafficDetectorIdsTag) && decodeVCAConfigTrafficDetectorIds(payload(), record);
  }
  bool decodeManOverboardDetection(VCAConfigManOverboardDetection& record) {
    return is(VCAConfig_ManOverboardDetectionTag) && decodeVCAConfigManOverboardDetection(payload(), record);
  }
  bool decodeManOverboardCameraSettings(VCAConfigManOverboardCameraSettings& record) {
    return is(VCAConfig_ManOverboardCameraSettingsTag) && decodeVCAConfigManOverboardCameraSettings(payload(), record);
  }
  bool decodeObjectClassificationSettings(uint8_t& value) {
    // This and the next four operations read a single byte. Further bytes stay in the payload,
    // where getPayloadReader() can reach them.
    return is(VCAConfig_ObjectClassificationSettingsTag) && payload().readU8(value);
  }
  bool decodeSensitivitySettingsObjectBasedVca(uint8_t& value) {
    return is(VCAConfig_SensitivitySettingsObjectBasedVcaTag) && payload().readU8(value);
  }
  bool decodeFaceDetectionSettings(uint8_t& value) {
    return is(VCAConfig_FaceDetectionSettingsTag) && payload().readU8(value);
  }
  bool decodeSnapshotExtractionSettings(uint8_t& value) {
    return is(VCAConfig_SnapshotExtractionSettingsTag) && payload().readU8(value);
  }
  bool decodeConnectedTrailerSettings(uint8_t& value) {
    return is(VCAConfig_ConnectedTrailerSettingsTag) && payload().readU8(value);
  }
  bool decodeObjectOutputSettings(VCAConfigObjectOutputSettings& record) {
    // Only the flags are read; nothing else in the record is touched.
    return is(VCAConfig_ObjectOutputSettingsTag) && payload().readU8(record.outputFlags);
  }
  bool decodeIdleObject(uint16_t& value) { return is(VCAConfig_IdleObjectTag) && payload().readU16(value); }
  bool decodeRemovedObject(uint16_t& value) { return is(VCAConfig_RemovedObjectTag) && payload().readU16(value); }
  bool decodeObjectClasses(std::span<ObjectClassSet> sets) {
    // The caller provides the storage behind the span, as the decoder has none to lend.
    return is(VCAConfig_ObjectClassesTag) && decodeVCAConfigObjectClasses(payload(), sets);
  }
  bool decodeWordList1000(VCAConfigWordList& record) {
    // Both word lists have the same form, so only the tag tells which one was read.
    return is(kWordList1000Tag) && decodeVCAConfigWordList(payload(), record);
  }
  bool decodeWordList1001(VCAConfigWordList& record) {
    return is(kWordList1001Tag) && decodeVCAConfigWordList(payload(), record);
  }
  // Each takes its section in the first and in the second form.
  bool decodeSettingsObjectBasedVCA(VCAConfigSettingsObjectBasedVCA& record);
  // Covers the first two forms only. The third and fourth have operations further down, with
  // another record type and without a tag check.
  bool decodeTamperDetection(VCAConfigTamperDetection& record);

  // These decode whatever element is current: the caller looks at the tag.
  bool decodeCrowdDensityEstimatorSettings(VCAConfigCrowdDensityEstimatorSettings& record);
  bool decodeFrameResolution(VCAConfigFrameResolution& record) {
    // Without the check, a payload of another kind may happen to fit the layout and give true.
    // Success here says nothing about the tag.
    return decodeVCAConfigFrameResolution(payload(), record);
  }
  bool decodeObjectSizeSettings(VCAConfigObjectSizeSettings& record) {
    return decodeVCAConfigObjectSizeSettings(payload(), record);
  }
  bool decodeCameraSettings(VCAConfigCameraSettings& record) {
    return decodeVCAConfigCameraSettings(payload(), record);
  }
  bool decodeGlobalCameraSettings(VCAConfigGlobalCameraSettings& record) {
    return decodeVCAConfigGlobalCameraSettings(payload(), record);
  }
  bool decodeCameraSettingsWorldSystem(VCAConfigCameraSettingsWorldSystem& record) {
    return decodeVCAConfigCameraSettingsWorldSystem(payload(), record);
  }
  bool decodeInteriorCameraCalibration(VCAConfigInteriorCameraCalibration& record) {
    return decodeVCAConfigInteriorCameraCalibration(payload(), record);
  }
  bool decodeIdleObjectDetectionSettings(VCAConfigIdleObjectDetectionSettings& record) {
    return decodeVCAConfigIdleObjectDetectionSettings(payload(), record);
  }
  bool decodeTrackingSettings(VCAConfigTrackingSettings& record) {
    return decodeVCAConfigTrackingSettings(payload(), record);
  }
  bool decodeNoiseSuppresionSettings(VCAConfigNoiseSuppresionSettings& record) {
    return decodeVCAConfigNoiseSuppresionSettings(payload(), record);
  }
  bool decodeTamperDetection3(VCAConfigTamperDetection3& record) {
    // Forms 3 and 4 fill the same record type but are read by different functions, so the tag has
    // to decide which operation to call.
    return decodeVCAConfigTamperDetection3(payload(), record);
  }
  bool decodeTamperDetection4(VCAConfigTamperDetection3& record) {
    return decodeVCAConfigTamperDetection4(payload(), record);
  }
  bool decodeSensitivityMaskPolygonBased(VCAConfigPolygonList& record) {
    return decodeVCAConfigPolygonList(payload(), record);
  }
  bool decodeSensitiveArea3(VCAConfigSensitiveArea& record) { return decodeVCAConfigSensitiveArea(payload(), record); }
  bool decodeFlameDetectionSettings(VCAConfigFireDetectionSettings& record) {
    // Flame and smoke settings are decoded identically and nothing here tells them apart. The
    // caller has to keep the two results separate.
    return decodeVCAConfigFireDetectionSettings(payload(), record);
  }
  bool decodeSmokeDetectionSettings(VCAConfigFireDetectionSettings& record) {
    return decodeVCAConfigFireDetectionSettings(payload(), record);
  }
  bool decodeModeByte(uint8_t& record) { return decodeVCAConfigModeByte(payload(), record); }
  bool decodeSensitivityMaskBlockBased(VCAConfigSensitivityMask& record) {
    // The mask function takes the form as an argument; this operation fixes it to the extended
    // one.
    return decodeVCAConfigSensitivityMask(payload(), record, MaskForm::Extended);
  }
  bool decodeSettingsBlockBasedVMD2(uint8_t& value) { return payload().readU8(value); }
  // Serves FireDetectionMask too.
  bool decodeManOverboardAccentuatedStartRegions(VCAConfigRegionList& record) {
    return decodeVCAConfigRegionList(payload(), record);
  }
  bool decodeByteList(std::span<uint8_t> room, uint8_t& count) {
    // The count comes back in a byte, so it cannot report more than 255 entries.
    return decodeVCAConfigByteList(payload(), room, count);
  }
  // Touches neither payload nor record, so code that dispatches by tag can treat a reserved
  // element like one that decoded well.
  static bool decodeReserved() { return true; }

 protected:
  // A reference, since decoding has to move the position. An implementation must return the same
  // reader for as long as an element is current, or a second decode would not go on behind the
  // first.
  virtual C_VCDBitReader& payload() = 0;

 private:
  // Looks at the tag alone and not at isValid(), so the state of the walk is for the caller to
  // check.
  bool is(uint16_t tag) const { return getTag() == tag; }
};

// The walk over a blob in memory. Two readers keep it independent of the decoding: m_reader runs
// from element to element, m_payload only inside the current one. However much or little a decode
// operation reads, the next step starts at the next header.
class C_VCAConfigDecoder final : public C_VCAConfigDecoder_Base {
 public:
  // May be called again at any time, with the same blob or another; the walk then starts afresh.
  bool open(const C_VCDBitReader& blob) override;
  // Once the walk has stopped, this keeps giving false until the next open().
  bool nextTag() override;
  bool isValid() const override { return m_valid; }
  // There is nothing to release. The position and isValid() stay as they are, so closing does not
  // end a walk.
  bool close() override { return true; }

  // Belongs to the blob, so it is the same for all its elements. A nested blob has its own, read
  // by the decoder that opens it.
  uint32_t getAlgorithmId() const override { return m_algorithmId; }
  // Meaningful only while isValid() holds, because the end of the walk does not reset it.
  uint16_t getTag() const override { return m_tag; }
  uint32_t getSubId() const override { return m_subId; }
  // Stays the same while the payload is decoded; the reader from getPayloadReader() tells what is
  // left.
  uint32_t getLength() const override { return m_length; }
  C_VCDBitReader getPayloadReader() const override { return m_payload; }

  // The current element with its header; empty once the walk has stopped.
  std::span<const uint8_t> getElement() const { return m_element; }
  // After a walk that met the end element, this is the blob's length.
  uint32_t bytesConsumed() const { return m_reader.bytesUsed(); }

 private:
  C_VCDBitReader& payload() override { return m_payload; }
  // Shared by open() and nextTag(). It does not ask whether the last step succeeded, which is why
  // nextTag() checks m_valid first.
  bool step();

  // Stands behind the current element, at the header of the next one.
  C_VCDBitReader m_reader;
  // Holds only the current payload, so a decode operation cannot run on into the next element.
  C_VCDBitReader m_payload;
  // A view into the blob, header included.
  std::span<const uint8_t> m_element;
  uint16_t m_tag = 0;
  // A first word of 0 looks the same as no sub id.
  uint32_t m_subId = 0;
  uint32_t m_length = 0;
  // Written by open() alone; steps leave it as it is.
  uint32_t m_algorithmId = 0;
  // False before the first open(), and set only at the end of a step that found a complete
  // element.
  bool m_valid = false;
};

// Null when memory runs out.
std::unique_ptr<C_VCAConfigDecoder> make_VCAConfigDecoder();
