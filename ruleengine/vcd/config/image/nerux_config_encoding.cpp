#include <functional>

#include "ruleengine/vcd/config/config_encoder.h"
#include "ruleengine/vcd/config/image/nerux_config_data.h"

namespace {

using Encoder = C_VCAConfigEncoder;
using Image = NeruxConfigData;

template <auto Encode, auto Field>
bool put(Encoder& encoder, const Image& image) {
  return std::invoke(Encode, encoder, image.*Field);
}

bool putMask(Encoder& encoder, const Image& image) {
  return encoder.encodeSensitivityMaskBlockBased(image.sensitiveMask.mask);
}

bool putPolygons(Encoder& encoder, const Image& image) {
  return encoder.encodeSensitivityMaskPolygonBased(image.sensitiveMask.polygons);
}

bool putManOverboard(Encoder& encoder, const Image& image) {
  if (!encodeVCAConfigManOverboardDetection(encoder, image.manOverboard)) return false;
  return !hasManOverboardExtras(image.algorithmId.id) ||
         (encodeVCAConfigManOverboardAccentuatedStartRegions(encoder, image.startRegions) &&
          encodeVCAConfigManOverboardCameraSettings(encoder, image.manOverboardCamera));
}

struct SectionWriter {
  uint16_t tag;
  bool (*put)(Encoder&, const Image&);
  bool isAlternative = false;  // to the rows before it: of such a run only the first that is present is written
};
constexpr bool kOrElse = true;

// In the order of the blob.
constexpr SectionWriter kWriters[] = {
    {VCAConfig_FrameResolutionTag, put<encodeVCAConfigFrameResolution, &Image::frameResolution>},
    {VCAConfig_SensitiveArea3Tag, put<encodeVCAConfigSensitiveArea3, &Image::sensitiveMask>},
    {VCAConfig_SensitivityMaskBlockBasedTag, putMask, kOrElse},
    {VCAConfig_SensitivityMaskPolygonBasedTag, putPolygons, kOrElse},
    {VCAConfig_SettingsObjectBasedVCATag, put<&Encoder::encodeSettingsObjectBasedVCA, &Image::cameraParameters>,
     kOrElse},
    {VCAConfig_SettingsObjectBasedVCA2Tag, put<encodeVCAConfigSettingsObjectBasedVCA2, &Image::cameraParameters>,
     kOrElse},
    {VCAConfig_SensitivitySettingsObjectBasedVcaTag,
     put<encodeVCAConfigSensitivitySettingsObjectBasedVca, &Image::sensitivity>},
    {VCAConfig_ManOverboardDetectionTag, putManOverboard},
    {VCAConfig_ExtendedSettingsObjectBasedVCATag,
     put<encodeVCAConfigExtendedSettingsObjectBasedVCA, &Image::extendedSettings>},
    {VCAConfig_BlockTrackingSettingsTag, put<encodeVCAConfigBlockTrackingSettings, &Image::blockTracking>},
    {VCAConfig_SettingsCrowdAnalysisTag, put<encodeVCAConfigSettingsCrowdAnalysis, &Image::crowdAnalysis>},
    {VCAConfig_SettingsBlockBasedVMDTag, put<encodeVCAConfigSettingsBlockBasedVMD, &Image::blockVmd>, kOrElse},
    {VCAConfig_SettingsBlockBasedVMD2Tag, put<&Encoder::encodeSettingsBlockBasedVMD2, &Image::blockVmd2>, kOrElse},
    {VCAConfig_CrowdDensityEstimatorSettings2Tag,
     put<&Encoder::encodeCrowdDensityEstimatorSettings2, &Image::crowdDensity>},
    {VCAConfig_CrowdDensityEstimatorSettingsTag,
     put<&Encoder::encodeCrowdDensityEstimatorSettings, &Image::crowdDensity>, kOrElse},
    {VCAConfig_HeadDetectionSettingsTag, put<encodeVCAConfigHeadDetectionSettings, &Image::headDetection>},
    {VCAConfig_FaceDetectionSettingsTag, put<encodeVCAConfigFaceDetectionSettings, &Image::faceDetection>},
    {VCAConfig_AdditionalCalibrationInformationTag,
     put<&Encoder::encodeAdditionalCalibrationInformation, &Image::calibrationList>},
    {VCAConfig_TamperDetection4Tag, put<&Encoder::encodeTamperDetection4, &Image::tamper4>},
    {VCAConfig_TamperDetection3Tag, put<&Encoder::encodeTamperDetection3, &Image::tamper3>, kOrElse},
    {VCAConfig_TamperDetection2Tag, put<encodeVCAConfigTamperDetection2, &Image::tamper>, kOrElse},
    {VCAConfig_TamperDetectionTag, put<encodeVCAConfigTamperDetection, &Image::tamper>, kOrElse},
    {VCAConfig_ObjectClassificationSettingsTag,
     put<encodeVCAConfigObjectClassificationSettings, &Image::classification>},
    {VCAConfig_ObjectOutputSettingsTag, put<encodeVCAConfigObjectOutputSettings, &Image::objectOutput>},
    {VCAConfig_ObjectSizeSettingsTag, put<&Encoder::encodeObjectSizeSettings, &Image::objectSize>},
    {VCAConfig_CameraSettingsTag, put<&Encoder::encodeCameraSettings, &Image::cameraSettings>},
    {VCAConfig_CameraSettingsWorldSystemTag, put<&Encoder::encodeCameraSettingsWorldSystem, &Image::worldSystem>},
    {VCAConfig_IdleObjectDetectionSettingsTag, put<&Encoder::encodeIdleObjectDetectionSettings, &Image::idleObject>},
    {VCAConfig_TrackingSettingsTag, put<&Encoder::encodeTrackingSettings, &Image::tracking>},
    {VCAConfig_NoiseSuppresionSettingsTag, put<&Encoder::encodeNoiseSuppresionSettings, &Image::noiseSuppression>},
    {VCAConfig_SnapshotExtractionSettingsTag, put<encodeVCAConfigSnapshotExtractionSettings, &Image::snapshot>},
    {VCAConfig_ConnectedTrailerSettingsTag, put<encodeVCAConfigConnectedTrailerSettings, &Image::connectedTrailer>},
    {VCAConfig_TrafficDetectorTag, put<encodeVCAConfigTrafficDetector, &Image::objectOutput>},
};

bool encodeFields(Encoder& encoder, const Image& image) {
  bool runIsWritten = false;
  for (const SectionWriter& writer : kWriters) {
    if (!writer.isAlternative) runIsWritten = false;
    if (runIsWritten || !image.hasSection(writer.tag)) continue;
    if (!writer.put(encoder, image)) return false;
    runIsWritten = true;
  }
  return true;
}

}  // namespace

bool NeruxConfigData::encode() {
  Encoder encoder(m_store.part(0).bytes());
  const bool fieldsWritten = encoder.open(algorithmId.id) && encodeFields(encoder, *this);
  const bool rawWritten = encoder.writeRaw(rawElements.data());
  const bool good = encoder.writeEnd() && fieldsWritten && rawWritten && afterEncode();
  updateUnitFactors();
  return good;
}
