#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <span>

#include "ruleengine/vcd/config/algorithm_id.h"
#include "ruleengine/vcd/config/image/containers.h"
#include "ruleengine/vcd/config/nerux_format.h"
#include "ruleengine/vcd/config/sections/all.h"
#include "ruleengine/vcd/config/tlv_buffer.h"
#include "ruleengine/vcd/vocabulary/vca_config_tag.h"

enum class BlockMaskState : uint8_t { NoneSet, SomeSet, AllSet };

// The whole configuration of an analysis, in two forms: a stored blob, and public fields with a presence bit for each
// section. load() turns the blob into the fields and encode() the fields into the blob. Sections that have no field
// pass through unchanged.
//
// Not thread-safe, not even between objects: constructing, loading and encoding set g_unitFactors.
class NeruxConfigData {
 public:
  NeruxConfigData();
  NeruxConfigData(const NeruxConfigData&) = default;
  NeruxConfigData& operator=(const NeruxConfigData&) = default;
  virtual ~NeruxConfigData() = default;

  // The stored blob. setBlob() refuses more than a part's capacity; copyBlob() gives 0 for a buffer that is too small.
  virtual bool setBlob(std::span<const uint8_t> blob);
  virtual uint32_t blobSize() const { return m_store.part(0).storedLength(); }
  virtual uint32_t copyBlob(std::span<uint8_t> buffer) const;
  bool hasBlob() const { return !isEmpty(0); }
  bool isEmpty(size_t part) const { return m_store.part(part).isEmpty() && m_store.variablePart().isEmpty(); }
  const C_VCASplitConfig& store() const { return m_store; }
  // Counts as a change of the stored blob.
  C_VCASplitConfig& writableStore();

  // Starts from the fields that a new image has, keeping only the store and the choice of units. False when the blob
  // is malformed, when a section fails and when there is no room to keep one; the other sections are decoded all the
  // same. A failed section is absent afterwards and leaves its field as the blob's earlier sections left it; one that
  // passes through is kept all the same.
  virtual bool load();
  // Loads if the stored blob has changed since the last call. Always true.
  bool reloadIfChanged();
  bool isLoaded() const { return m_loaded; }
  // Adds the sections of any blob to those that are present, with the same result as load(). The id stays.
  bool decode(std::span<const uint8_t> blob);
  // The same, but hands a rule engine's blob to decodeRuleEngineBlob().
  bool decodeBlob(std::span<const uint8_t> blob);

  // Of sections that say the same in different generations, only the preferred one is written; the dome's position
  // never is. After a failure the blob lacks the section that failed and the fields that come after it.
  virtual bool encode();

  bool hasSection(uint16_t tag) const { return tag < m_present.size() ? m_present[tag] : hasExtraSection(tag); }
  void setSection(uint16_t tag, bool present);
  bool sameSection(const NeruxConfigData& other, uint16_t tag) const {
    return hasSection(tag) == other.hasSection(tag);
  }
  // The tags without a presence bit: the detector names and the two traffic sections go by their counts.
  virtual bool hasExtraSection(uint16_t tag) const;
  virtual void setExtraSection(uint16_t tag, bool present);

  void setAlgorithmId(uint32_t id);
  void setResolution(uint16_t width, uint16_t height);
  bool isCalibrated() const;
  void setCalibrated(bool calibrated);
  // What algorithmId.flag4 should be, given the sections.
  bool derivedFlag() const;

  void setImperialUnits(bool imperial);
  void updateUnitFactors() const;

  // Compares the fields and the kept elements, not the stored blobs.
  bool operator==(const NeruxConfigData& other) const;

  VcaAlgorithmId algorithmId;
  NeruxFormat format;
  float frameArea = 2.5344F;                                // in 10,000 pixels
  BlockMaskState blockMaskState = BlockMaskState::NoneSet;  // of blockVmd's mask

  VCAConfigFrameResolution frameResolution;
  VCAConfigSettingsObjectBasedVCA cameraParameters;
  VCAConfigCameraSettings cameraSettings;
  VCAConfigCameraSettingsWorldSystem worldSystem;
  VCAConfigAdditionalCalibration calibrationList{.first = 0x12, .last = 2, .items = {}};
  PTZPosition domePosition;

  VCAConfigSensitiveArea sensitiveMask;  // also takes the masks of cameraParameters and crowdAnalysis
  VCAConfigExtendedSettingsObjectBasedVCA extendedSettings{.flags = 0xF0, .value1 = 20};
  VCAConfigBlockTrackingSettings blockTracking{.mode = 2, .flag1 = true, .flag2 = true};
  VCAConfigObjectSizeSettings objectSize;
  VCAConfigIdleObjectDetectionSettings idleObject;
  VCAConfigTrackingSettings tracking;
  VCAConfigNoiseSuppresionSettings noiseSuppression;
  VCAConfigHeadDetectionSettings headDetection{.value1 = 11, .value2 = 48};
  VCAConfigObjectOutputSettings objectOutput;
  VCAConfigSettingsBlockBasedVMD blockVmd;
  VCAConfigSettingsCrowdAnalysis crowdAnalysis;
  VCAConfigCrowdDensityEstimatorSettings crowdDensity;
  uint8_t blockVmd2 = 0;
  uint8_t faceDetection = 0;
  uint8_t sensitivity = 0;
  uint8_t classification = 0;
  uint8_t snapshot = 0;
  uint8_t connectedTrailer = 0;

  VCAConfigTamperDetection tamper;
  VCAConfigTamperDetection3 tamper3;
  VCAConfigTamperDetection3 tamper4;

  VCAConfigManOverboardDetection manOverboard;
  VCAConfigManOverboardCameraSettings manOverboardCamera;
  VCAConfigRegionList startRegions;

  // The camera's to set: these are decoded for reading, and encode() writes their elements as they came.
  DeviceCapability deviceCapability = DeviceCapability::defaults();
  VCAConfigInteriorCameraCalibration interiorCalibration;
  VCAConfigGlobalCameraSettings globalCamera;
  std::array<ObjectClassSet, 8> objectClasses{};
  C_VCAAttributeMap attributes;
  VCAConfigTrafficDetectorIds trafficIds;

  TLVBuffer rawElements;

  // For derived classes to fill; here the detectors' names pass through with rawElements.
  uint32_t nameCount = 0;
  std::array<ZORDetectorNameRecord, 16> names{};

 protected:
  virtual bool decodeRuleEngineBlob(std::span<const uint8_t> /*blob*/) { return true; }
  // Runs after an encoding that succeeded, and has the last word on it.
  virtual bool afterEncode() { return true; }

 private:
  // From this version on the tracking mode says what the analysis can measure.
  bool hasTrackingModes() const { return isGeneration5(algorithmId.id, 11); }
  void deriveFlags();
  void restoreDefaults();

  C_VCASplitConfig m_store;
  std::bitset<VCAConfig_ConnectedTrailerSettingsTag + 1> m_present;  // by tag
  bool m_imperialUnits = false;
  bool m_changed = false;
  bool m_loaded = false;
};
