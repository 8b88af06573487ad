/*
 * Keeps the stored blob, the presence of sections and the unit factors of a configuration image in
 * order, and compares two images. Bytes go in through setBlob() or writableStore(), which only
 * mark the store as changed; the fields follow when reloadIfChanged() or load() runs. Presence is
 * a bit for low tags and a count for the few tags beyond them. Calibration is worked out from
 * whichever sections are present, and together with the id it decides which factors go into the
 * shared g_unitFactors.
 */
#include "ruleengine/vcd/config/image/nerux_config_data.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <numbers>
#include <tuple>
#include <utility>

#include "ruleengine/vcd/config/config_units.h"

namespace {

constexpr uint32_t kCalibratedIdBit = 1 << 14;
constexpr uint8_t kMetricTrackingModes[] = {2, 3, 5};

// Factors that an initializer below does not name keep the defaults of UnitFactors, so kRelative
// differs from this one in area alone.
constexpr UnitFactors kMetric;
constexpr UnitFactors kImperial{.length = 3.28F, .speed = 0.6214F, .area = 10.764F};
constexpr UnitFactors kRelative{.area = 100};

// Sections whose presence must match for two images to be equal; their contents are compared
// through comparedFields().
constexpr VCAConfigTag kComparedSections[] = {
    VCAConfig_DeviceCapabilityTag,
    VCAConfig_SensitiveArea3Tag,
    VCAConfig_SensitivityMaskBlockBasedTag,
    VCAConfig_SensitivityMaskPolygonBasedTag,
    VCAConfig_SettingsObjectBasedVCATag,
    VCAConfig_SettingsObjectBasedVCA2Tag,
    VCAConfig_SensitivitySettingsObjectBasedVcaTag,
    VCAConfig_ExtendedSettingsObjectBasedVCATag,
    VCAConfig_AdditionalCalibrationInformationTag,
    VCAConfig_FaceDetectionSettingsTag,
    VCAConfig_HeadDetectionSettingsTag,
    VCAConfig_CrowdDensityEstimatorSettings2Tag,
    VCAConfig_CrowdDensityEstimatorSettingsTag,
    VCAConfig_TamperDetection2Tag,
    VCAConfig_TamperDetection3Tag,
    VCAConfig_TamperDetection4Tag,
    VCAConfig_ObjectSizeSettingsTag,
    VCAConfig_CameraSettingsTag,
    VCAConfig_CameraSettingsWorldSystemTag,
    VCAConfig_IdleObjectDetectionSettingsTag,
    VCAConfig_TrackingSettingsTag,
    VCAConfig_ObjectClassificationSettingsTag,
    VCAConfig_NoiseSuppresionSettingsTag,
    VCAConfig_FrameResolutionTag,
    VCAConfig_ObjectOutputSettingsTag,
    VCAConfig_SettingsCrowdAnalysisTag,
    VCAConfig_BlockTrackingSettingsTag,
    VCAConfig_SettingsBlockBasedVMDTag,
    VCAConfig_SettingsBlockBasedVMD2Tag,
    VCAConfig_InteriorCameraCalibrationTag,
    VCAConfig_ManOverboardDetectionTag,
    VCAConfig_DomePTZPositionTag,
    VCAConfig_SnapshotExtractionSettingsTag,
    VCAConfig_ConnectedTrailerSettingsTag,
};

// The tuple holds references, so nothing is copied. Of algorithmId only the id takes part, not its
// flags.
auto comparedFields(const NeruxConfigData& d) {
  return std::tie(d.algorithmId.id, d.format, d.rawElements, d.deviceCapability, d.sensitiveMask, d.cameraParameters,
                  d.extendedSettings, d.calibrationList, d.faceDetection, d.headDetection, d.crowdDensity, d.tamper,
                  d.tamper3, d.tamper4, d.objectSize, d.cameraSettings, d.worldSystem, d.sensitivity, d.idleObject,
                  d.tracking, d.classification, d.noiseSuppression, d.frameResolution, d.objectOutput, d.crowdAnalysis,
                  d.blockTracking, d.blockVmd, d.blockVmd2, d.interiorCalibration, d.manOverboard, d.domePosition,
                  d.snapshot, d.connectedTrailer);
}

}  // namespace

NeruxConfigData::NeruxConfigData() {
  sensitiveMask.isPolygon = true;
  cameraParameters.value1 = 10;
  cameraParameters.value2 = 50000;
  cameraParameters.flags = VCAConfigSettingsObjectBasedVCA::kMaskPresent;
  cameraParameters.camera.tilt = radiansToTurnUnits(std::numbers::pi_v<float> / 2);
  cameraParameters.camera.height = floatToQ16(100);
  // This writes g_unitFactors, so even a temporary image changes the factors in use.
  setImperialUnits(false);
}

// What a blob leaves out must not come from the one loaded before.
void NeruxConfigData::restoreDefaults() {
  // On the heap, as the three fixed parts alone take 3 * 8112 = 24336 bytes.
  const auto defaults = std::make_unique<NeruxConfigData>();
  defaults->m_store = m_store;
  defaults->m_imperialUnits = m_imperialUnits;
  defaults->m_changed = m_changed;
  // The assignment replaces every member of this class, hence the three copied over first.
  // m_loaded becomes false, and load() sets it again. Fields that a derived class adds are not
  // touched.
  NeruxConfigData::operator=(*defaults);
}

bool NeruxConfigData::setBlob(std::span<const uint8_t> blob) {
  const std::span<uint8_t> part = writableStore().part(0).bytes();
  if (blob.size() > part.size()) return false;
  // The source may lie in this very part, which memmove allows. An empty span may hold a null
  // pointer, which it does not.
  if (!blob.empty()) std::memmove(part.data(), blob.data(), blob.size());
  // A blob without an end element must not run on into the previous one.
  std::ranges::fill(part.subspan(blob.size()), 0);
  return true;
}

// Goes by the virtual blobSize(), so an override must not give more than part 0 holds. Nothing is
// written when the buffer is too small.
uint32_t NeruxConfigData::copyBlob(std::span<uint8_t> buffer) const {
  const uint32_t size = blobSize();
  if (buffer.size() < size) return 0;
  std::ranges::copy(m_store.part(0).bytes().first(size), buffer.begin());
  return size;
}

// The change is noted when the reference is handed out, not when bytes are written. Get it anew
// for each change: writes through one kept across reloadIfChanged() go unnoticed.
C_VCASplitConfig& NeruxConfigData::writableStore() {
  m_changed = true;
  return m_store;
}

bool NeruxConfigData::reloadIfChanged() {
  // The mark is cleared whatever load() returns, so a malformed blob is not tried again until the
  // store changes.
  if (std::exchange(m_changed, false)) load();
  return true;
}

void NeruxConfigData::setSection(uint16_t tag, bool present) {
  // The bitset does not check an index, so larger tags must not reach it.
  if (tag < m_present.size()) {
    m_present[tag] = present;
  } else {
    setExtraSection(tag, present);
  }
}

bool NeruxConfigData::hasExtraSection(uint16_t tag) const {
  if (tag == VCAConfig_ZOR_DetectorNameTag) return nameCount > 0;
  return (tag == VCAConfig_TrafficDetectorTag || tag == VCAConfig_TrafficDetectorIdsTag) && trafficIds.count > 0;
}

void NeruxConfigData::setExtraSection(uint16_t tag, bool present) {
  if (tag != VCAConfig_TrafficDetectorTag) return;
  if (!present) {
    trafficIds.count = 0;
  } else if (trafficIds.count == 0) {
    // A traffic section that is present needs a count above 0: 0 becomes 1, while a list that
    // already has 3 ids stays.
    trafficIds = {.count = 1};
  }
}

void NeruxConfigData::setAlgorithmId(uint32_t id) {
  algorithmId.set(id);
  format.setAlgorithm(id);
}

void NeruxConfigData::setResolution(uint16_t width, uint16_t height) {
  format.setResolution(width, height);
  frameResolution = {width, height};
}

bool NeruxConfigData::isCalibrated() const {
  const bool hasGlobal = hasSection(VCAConfig_GlobalCameraSettingsTag);
  if (hasSection(VCAConfig_CameraSettingsTag)) {
    // With both sections, equal hasValue and calibrated hand the answer to the global one.
    // Otherwise the camera's own wins: hasValue true and calibrated false gives false, the reverse
    // gives true.
    const bool followsGlobal = hasGlobal && cameraSettings.hasValue == cameraSettings.calibrated;
    return followsGlobal ? globalCamera.calibrated : cameraSettings.calibrated;
  }
  if (hasGlobal) return globalCamera.calibrated;
  return algorithmId.isCalibration() && (algorithmId.id & kCalibratedIdBit) != 0;
}

// Leaves the global section alone, and does nothing without camera settings or a calibration id.
void NeruxConfigData::setCalibrated(bool calibrated) {
  if (hasSection(VCAConfig_CameraSettingsTag)) {
    cameraSettings.calibrated = calibrated;
  } else if (algorithmId.isCalibration()) {
    algorithmId.set(calibrated ? algorithmId.id | kCalibratedIdBit : algorithmId.id & ~kCalibratedIdBit);
  }
}

// With tracking modes, calibration alone is not enough: a calibrated image in mode 4 gives false,
// in mode 3 true.
bool NeruxConfigData::derivedFlag() const {
  if (!hasTrackingModes()) return isCalibrated() || !isGeneration5From5(algorithmId.id);
  return isCalibrated() && std::ranges::count(kMetricTrackingModes, tracking.mode) > 0;
}

void NeruxConfigData::setImperialUnits(bool imperial) {
  m_imperialUnits = imperial;
  updateUnitFactors();
}

// Const because it changes only the global. The last image to call this sets the factors for all;
// relative ones override the choice of imperial units.
void NeruxConfigData::updateUnitFactors() const {
  if (!algorithmId.getFlag4() && isGeneration5From5(algorithmId.id)) {
    g_unitFactors = kRelative;
  } else {
    g_unitFactors = m_imperialUnits ? kImperial : kMetric;
  }
}

// The ids are known to be equal by the last test, so this image's id answers for both.
bool NeruxConfigData::operator==(const NeruxConfigData& other) const {
  return comparedFields(*this) == comparedFields(other) &&
         std::ranges::all_of(kComparedSections, [&](uint16_t tag) { return sameSection(other, tag); }) &&
         (!hasManOverboardExtras(algorithmId.id) ||
          (manOverboardCamera == other.manOverboardCamera && startRegions == other.startRegions));
}
