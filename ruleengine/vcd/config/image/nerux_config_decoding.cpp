/*
 * Turns a blob into the fields of the image, one element at a time. decode() walks the elements
 * and decodeElement() looks up each tag in kReaders, whose row names the function that fills a
 * field and, for some, a step that adjusts what depends on it. Tags without a row are kept as raw
 * elements. The result for each element becomes the presence of its section, and a failure does
 * not stop the walk. Flags that depend on several sections are derived after the last element,
 * since sections may come in any order.
 */
#include <algorithm>

#include "ruleengine/vcd/config/config_decoder.h"
#include "ruleengine/vcd/config/config_units.h"
#include "ruleengine/vcd/config/image/nerux_config_data.h"

namespace {

using Decoder = C_VCAConfigDecoder;
using Image = NeruxConfigData;

constexpr float kPixelsPerAreaUnit = 10000;

// The capabilities, bits of objectOutput.outputFlags and modes from which the flags of VcaAlgorithmId follow.
constexpr uint8_t kFlag0Capability = 2;
constexpr uint8_t kFlag1Capability = 3;
constexpr uint8_t kFlag3Capability = 6;
constexpr uint8_t kDependentCapability = 7;  // needs one of the three above
constexpr uint8_t kFlag1Output = 0x40;
// Either of the two bits is enough.
constexpr uint8_t kFlag5Outputs = 0x06;
constexpr uint8_t kNoFlag1ExtendedMode = 1;
constexpr uint8_t kFlag5TrackingModes[] = {5, 6, 7};
constexpr uint8_t kFlag6TrackingMode = 5;
constexpr uint8_t kFlag8TrackingMode = 10;
constexpr uint8_t kFlag9TrackingMode = 9;

// Works on a copy, so that a failure cannot spoil a field that another section has filled.
bool decodeWhole(Decoder& decoder, auto decode, auto& field) {
  // The copy starts from the current value and not from defaults, so what the decoder leaves alone
  // keeps what an earlier section gave it.
  auto copy = field;
  if (!(decoder.*decode)(copy)) return false;
  field = std::move(copy);
  return true;
}

// Makes a plain function out of a decoder method and a field, so that all rows of kReaders can
// hold the same type of pointer.
template <auto Decode, auto Field>
bool take(Decoder& decoder, Image& image) {
  return decodeWhole(decoder, Decode, image.*Field);
}

// Block masks from the camera parameters and the crowd analysis end up in the one sensitiveMask,
// as do the mask sections themselves. The last of them in the blob wins.
void adoptMask(Image& image, const VCAConfigSensitivityMask& mask) {
  VCAConfigSensitiveArea& area = image.sensitiveMask;
  area.isPolygon = false;
  area.hasExtra = false;
  // Assigned through the base class, this copies the layout alone; the cells follow by themselves.
  static_cast<CellGridLayout&>(area.mask) = mask;
  area.mask.grid = mask.grid;
}

// Several sections bring a resolution, and the format takes that of the last one in the blob.
// frameResolution and frameArea do not follow here; only the frame resolution section sets them
// while decoding.
void afterCameraParameters(Image& image) {
  adoptMask(image, image.cameraParameters.mask);
  image.format.setResolution(image.cameraParameters.width, image.cameraParameters.height);
}

void afterCrowdAnalysis(Image& image) {
  adoptMask(image, image.crowdAnalysis.mask);
  image.format.setResolution(image.crowdAnalysis.width, image.crowdAnalysis.height);
}

void afterBlockVmd(Image& image) {
  const VCAConfigSensitivityMask& mask = image.blockVmd.mask;
  size_t set = 0;
  for (size_t cell = 0; cell < mask.cellCount(); ++cell) set += testBit(mask.grid, cell) ? 1 : 0;
  using enum BlockMaskState;
  // The order matters for a mask without cells, where both tests hold: it counts as NoneSet. Of 4
  // cells, 0 set gives NoneSet, 4 AllSet and 1 to 3 SomeSet.
  image.blockMaskState = set == 0 ? NoneSet : set == mask.cellCount() ? AllSet : SomeSet;
  image.format.setResolution(image.blockVmd.width, image.blockVmd.height);
}

// Sets just the flags that follow from the capabilities alone; flag1 also depends on other
// sections and waits for deriveFlags(). Clearing the dependent capability changes only the field,
// as the raw element keeps the bits that came.
void afterCapabilities(Image& image) {
  DeviceCapability& capabilities = image.deviceCapability;
  image.algorithmId.flag0 = capabilities.has(kFlag0Capability);
  image.algorithmId.flag3 = capabilities.has(kFlag3Capability);
  if (!capabilities.has(kFlag0Capability) && !capabilities.has(kFlag1Capability) &&
      !capabilities.has(kFlag3Capability)) {
    capabilities.set(kDependentCapability, false);
  }
}

// The two flags exclude each other, and any other mode clears both. flag5 and flag6 are left to
// deriveFlags().
void afterTracking(Image& image) {
  image.algorithmId.flag9 = image.tracking.mode == kFlag9TrackingMode;
  image.algorithmId.flag8 = image.tracking.mode == kFlag8TrackingMode;
}

void afterResolution(Image& image) {
  const auto [width, height] = image.frameResolution;
  image.format.setResolution(width, height);
  // Widened first, because the product of two 16-bit values can exceed a signed int; 65535 * 65535
  // still fits in 32 unsigned bits. A frame of 176 x 144 has 25344 pixels and gives 2.5344, the
  // field's default.
  image.frameArea = static_cast<float>(uint32_t{width} * height) / kPixelsPerAreaUnit;
}

// A 0 in either half of the first pair turns the flag on, in the field only; the element goes back
// as it came.
void afterInteriorCalibration(Image& image) {
  VCAConfigInteriorCameraCalibration& calibration = image.interiorCalibration;
  if (calibration.hasPair1 && (calibration.pair1[0] == 0 || calibration.pair1[1] == 0)) calibration.flag = true;
}

// Without a mirror bit the pan counts as mirrored.
void afterDomePosition(Image& image) {
  PTZPosition& position = image.domePosition;
  // A pan of 0 is left as it is. encode() never writes this section, so the mirrored value needs
  // no turning back.
  if (position.noMirrorBit != 0 && position.pan != 0) position.pan = mirroredPan(position.pan);
}

// The first generation leaves the size of its grid to the format.
bool takeFirstTamper(Decoder& decoder, Image& image) {
  // The grid must be set before decoding. It is the format's at this point of the blob, so a
  // resolution in a later section does not reach this mask.
  VCAConfigTamperDetection tamper = image.tamper;
  tamper.mask.cols = image.format.cols;
  tamper.mask.rows = image.format.rows;
  if (!decoder.decodeTamperDetection(tamper)) return false;
  image.tamper = tamper;
  return true;
}

// isPolygon tells which form of sensitiveMask counts, so it changes only after success. When
// decoding fails, the form and contents from an earlier section stay in force.
bool takeMask(Decoder& decoder, Image& image) {
  if (!decodeWhole(decoder, &Decoder::decodeSensitivityMaskBlockBased, image.sensitiveMask.mask)) return false;
  image.sensitiveMask.isPolygon = false;
  return true;
}

bool takePolygons(Decoder& decoder, Image& image) {
  if (!decodeWhole(decoder, &Decoder::decodeSensitivityMaskPolygonBased, image.sensitiveMask.polygons)) return false;
  image.sensitiveMask.isPolygon = true;
  return true;
}

// A copy of the map would share its groups with the field, so the trial is made on an empty one.
bool takeAttributes(Decoder& decoder, Image& image) {
  C_VCAAttributeMap trial;
  // The trial also reads through a copy of the decoder, so that the second call starts from the
  // same position. The field is touched only if the trial succeeds.
  return Decoder(decoder).decodeObjectAttributes(trial) && decoder.decodeObjectAttributes(image.attributes);
}

// How one tag is read: take fills the field, and after, if there is one, runs only when take has
// succeeded. keptRaw also stores the element in rawElements, for sections that encode() writes
// back as they came.
struct SectionReader {
  uint16_t tag;
  bool (*take)(Decoder&, Image&);
  void (*after)(Image&) = nullptr;
  bool keptRaw = false;
};
constexpr bool kKeptRaw = true;

// A tag needs just one row, as the lookup stops at the first match. Several tags may fill the same
// field, as both tags of cameraParameters and of crowdDensity do; the later element then
// overwrites the earlier. A new row without keptRaw takes its section out of rawElements, so
// encode() has to write it from the field.
constexpr SectionReader kReaders[] = {
    {VCAConfig_FrameResolutionTag, take<&Decoder::decodeFrameResolution, &Image::frameResolution>, afterResolution},
    {VCAConfig_SettingsObjectBasedVCATag, take<&Decoder::decodeSettingsObjectBasedVCA, &Image::cameraParameters>,
     afterCameraParameters},
    {VCAConfig_SettingsObjectBasedVCA2Tag, take<&Decoder::decodeSettingsObjectBasedVCA, &Image::cameraParameters>,
     afterCameraParameters},
    {VCAConfig_CameraSettingsTag, take<&Decoder::decodeCameraSettings, &Image::cameraSettings>},
    {VCAConfig_CameraSettingsWorldSystemTag, take<&Decoder::decodeCameraSettingsWorldSystem, &Image::worldSystem>},
    {VCAConfig_AdditionalCalibrationInformationTag,
     take<&Decoder::decodeAdditionalCalibrationInformation, &Image::calibrationList>},
    {VCAConfig_DomePTZPositionTag, take<&Decoder::decodeDomePTZPosition, &Image::domePosition>, afterDomePosition},
    {VCAConfig_SensitiveArea3Tag, take<&Decoder::decodeSensitiveArea3, &Image::sensitiveMask>},
    {VCAConfig_SensitivityMaskBlockBasedTag, takeMask},
    {VCAConfig_SensitivityMaskPolygonBasedTag, takePolygons},
    {VCAConfig_ExtendedSettingsObjectBasedVCATag,
     take<&Decoder::decodeExtendedSettingsObjectBasedVCA, &Image::extendedSettings>},
    {VCAConfig_BlockTrackingSettingsTag, take<&Decoder::decodeBlockTrackingSettings, &Image::blockTracking>},
    {VCAConfig_ObjectSizeSettingsTag, take<&Decoder::decodeObjectSizeSettings, &Image::objectSize>},
    {VCAConfig_IdleObjectDetectionSettingsTag, take<&Decoder::decodeIdleObjectDetectionSettings, &Image::idleObject>},
    {VCAConfig_TrackingSettingsTag, take<&Decoder::decodeTrackingSettings, &Image::tracking>, afterTracking},
    {VCAConfig_NoiseSuppresionSettingsTag, take<&Decoder::decodeNoiseSuppresionSettings, &Image::noiseSuppression>},
    {VCAConfig_HeadDetectionSettingsTag, take<&Decoder::decodeHeadDetectionSettings, &Image::headDetection>},
    {VCAConfig_ObjectOutputSettingsTag, take<&Decoder::decodeObjectOutputSettings, &Image::objectOutput>},
    {VCAConfig_TrafficDetectorTag, take<&Decoder::decodeTrafficDetector, &Image::objectOutput>},
    {VCAConfig_SettingsBlockBasedVMDTag, take<&Decoder::decodeSettingsBlockBasedVMD, &Image::blockVmd>, afterBlockVmd},
    {VCAConfig_SettingsCrowdAnalysisTag, take<&Decoder::decodeSettingsCrowdAnalysis, &Image::crowdAnalysis>,
     afterCrowdAnalysis},
    {VCAConfig_CrowdDensityEstimatorSettingsTag,
     take<&Decoder::decodeCrowdDensityEstimatorSettings, &Image::crowdDensity>},
    {VCAConfig_CrowdDensityEstimatorSettings2Tag,
     take<&Decoder::decodeCrowdDensityEstimatorSettings, &Image::crowdDensity>},
    {VCAConfig_SettingsBlockBasedVMD2Tag, take<&Decoder::decodeSettingsBlockBasedVMD2, &Image::blockVmd2>},
    {VCAConfig_FaceDetectionSettingsTag, take<&Decoder::decodeFaceDetectionSettings, &Image::faceDetection>},
    {VCAConfig_SensitivitySettingsObjectBasedVcaTag,
     take<&Decoder::decodeSensitivitySettingsObjectBasedVca, &Image::sensitivity>},
    {VCAConfig_ObjectClassificationSettingsTag,
     take<&Decoder::decodeObjectClassificationSettings, &Image::classification>},
    {VCAConfig_SnapshotExtractionSettingsTag, take<&Decoder::decodeSnapshotExtractionSettings, &Image::snapshot>},
    {VCAConfig_ConnectedTrailerSettingsTag, take<&Decoder::decodeConnectedTrailerSettings, &Image::connectedTrailer>},
    {VCAConfig_TamperDetectionTag, takeFirstTamper},
    {VCAConfig_TamperDetection2Tag, take<&Decoder::decodeTamperDetection, &Image::tamper>},
    {VCAConfig_TamperDetection3Tag, take<&Decoder::decodeTamperDetection3, &Image::tamper3>},
    {VCAConfig_TamperDetection4Tag, take<&Decoder::decodeTamperDetection4, &Image::tamper4>},
    {VCAConfig_ManOverboardDetectionTag, take<&Decoder::decodeManOverboardDetection, &Image::manOverboard>},
    {VCAConfig_ManOverboardCameraSettingsTag,
     take<&Decoder::decodeManOverboardCameraSettings, &Image::manOverboardCamera>},
    {VCAConfig_ManOverboardAccentuatedStartRegionsTag,
     take<&Decoder::decodeManOverboardAccentuatedStartRegions, &Image::startRegions>},
    {VCAConfig_DeviceCapabilityTag, take<&Decoder::decodeDeviceCapability, &Image::deviceCapability>, afterCapabilities,
     kKeptRaw},
    {VCAConfig_InteriorCameraCalibrationTag,
     take<&Decoder::decodeInteriorCameraCalibration, &Image::interiorCalibration>, afterInteriorCalibration, kKeptRaw},
    {VCAConfig_GlobalCameraSettingsTag, take<&Decoder::decodeGlobalCameraSettings, &Image::globalCamera>, nullptr,
     kKeptRaw},
    {VCAConfig_ObjectClassesTag, take<&Decoder::decodeObjectClasses, &Image::objectClasses>, nullptr, kKeptRaw},
    {VCAConfig_ObjectAttributesTag, takeAttributes, nullptr, kKeptRaw},
    {VCAConfig_TrafficDetectorIdsTag, take<&Decoder::decodeTrafficDetectorIds, &Image::trafficIds>, nullptr, kKeptRaw},
};

bool decodeElement(Decoder& decoder, Image& image) {
  const SectionReader* reader = std::ranges::find(kReaders, decoder.getTag(), &SectionReader::tag);
  // A tag without a row counts as decoded when its copy finds room.
  if (reader == std::end(kReaders)) return image.rawElements.appendElement(decoder.getElement());
  const bool decoded = reader->take(decoder, image);
  if (decoded && reader->after) reader->after(image);
  // Its copy is all that encode() writes, so it goes back to the camera even when the field cannot read it.
  const bool kept = !reader->keptRaw || image.rawElements.appendElement(decoder.getElement());
  // False if either step fails. A field may thus be filled although its section is reported
  // absent, when only the raw copy found no room.
  return decoded && kept;
}

}  // namespace

// The defaults must come first, since they also reset the id and m_loaded. The image counts as
// loaded even when the result is false.
bool NeruxConfigData::load() {
  restoreDefaults();
  m_loaded = true;
  setAlgorithmId(m_store.algorithmId());
  // Gives a blob without a frame resolution section the size that the format has for this id.
  frameResolution = {static_cast<uint16_t>(format.width), static_cast<uint16_t>(format.height)};

  bool good = true;
  // The blob of a rule engine is not decoded here: the fields keep their defaults, apart from the
  // id and what follows from it, and the result is true.
  if (!isRuleEngine(algorithmId.id)) {
    const C_VCAContainer& part = m_store.part(0);
    const uint32_t length = part.storedLength();
    const bool wellFormed = length > kConfigIdSize;
    // decode() stands first so that it runs for a malformed blob too, whose length is just the 4
    // bytes of the id word.
    good = decode(part.bytes().first(length)) && wellFormed;
  }
  // Needed at the end: restoreDefaults() has set the factors for its temporary image, and flag4,
  // on which they depend, is known only after decoding.
  updateUnitFactors();
  return good;
}

// The blob's own id word picks the decoder, not the image's algorithmId. Unlike decode(), this
// also refreshes the unit factors, as the new sections may have changed flag4.
bool NeruxConfigData::decodeBlob(std::span<const uint8_t> blob) {
  const bool good = isRuleEngine(C_VCDBitReader(blob).takeU32()) ? decodeRuleEngineBlob(blob) : decode(blob);
  updateUnitFactors();
  return good;
}

bool NeruxConfigData::decode(std::span<const uint8_t> blob) {
  // These two counts stand for presence and start anew with each blob, while the presence bits of
  // earlier blobs stay.
  nameCount = 0;
  trafficIds.count = 0;

  // The size is tested first because subspan() must not start behind the end. A false result is
  // only remembered; the loop still takes the elements that the decoder can read.
  bool good = blob.size() >= kConfigIdSize && validateConfigBlob(blob.subspan(kConfigIdSize), false) >= 0;
  Decoder decoder;
  for (decoder.open(C_VCDBitReader(blob)); decoder.isValid(); decoder.nextTag()) {
    const bool decoded = decodeElement(decoder, *this);
    // When a tag comes twice, the last one decides: a failure after a success leaves the section
    // absent.
    setSection(decoder.getTag(), decoded);
    good = good && decoded;
  }
  decoder.close();
  deriveFlags();
  return good;
}

void NeruxConfigData::deriveFlags() {
  // True unless a section that is present objects; an absent one has no say. An object output
  // section with outputFlags 0x06 clears it, because 0x06 & 0x40 is 0.
  algorithmId.flag1 =
      !(hasSection(VCAConfig_ExtendedSettingsObjectBasedVCATag) && extendedSettings.mode == kNoFlag1ExtendedMode) &&
      !(hasSection(VCAConfig_DeviceCapabilityTag) && !deviceCapability.has(kFlag1Capability)) &&
      !(hasSection(VCAConfig_ObjectOutputSettingsTag) && (objectOutput.outputFlags & kFlag1Output) == 0);
  algorithmId.setFlag4(derivedFlag());
  // Older versions keep the flag5 and flag6 they had. Otherwise mode 6 with outputFlags 0x02 sets
  // flag5 and clears flag6, while mode 5 with outputFlags 0 does the reverse. Without a tracking
  // section the mode already in the field is used.
  if (hasTrackingModes()) {
    algorithmId.flag5 =
        std::ranges::count(kFlag5TrackingModes, tracking.mode) > 0 && (objectOutput.outputFlags & kFlag5Outputs) != 0;
    algorithmId.flag6 = tracking.mode == kFlag6TrackingMode;
  }
}
