/*
 * Applies a configuration blob to the world state, section by section, and clears it again. The
 * blob is read twice: first for the frame resolution, then for every section in order, each going
 * to the camera, the detectors, the counters or the tracker. The first section that reports
 * failure ends the walk. Success is announced to the event engine, and m_configured tells whether
 * a section for the rules was among them.
 */
#include "ruleengine/rule_engine/world/world_state.h"
#include "ruleengine/vcd/config/config_decoder.h"
#include "ruleengine/vcd/config/config_units.h"

namespace {

// Returns false so that a caller can write it behind || and log and fail in one expression.
bool fail(const char* message) {
  vcaLogString(message);
  return false;
}

// A full turn is 2^32 units, so 0x40000000 gives 90 degrees.
float toDegrees(uint32_t turnUnits) { return static_cast<float>(turnUnits * 0x1p-32 * 360); }

// A roll to the left travels as almost a full turn, which the camera model would take for a camera on its side.
float toSignedDegrees(uint32_t turnUnits) {
  // Read as signed, 0xF0000000 gives -22.5 degrees instead of 337.5.
  return static_cast<float>(static_cast<int32_t>(turnUnits) * 0x1p-32 * 360);
}

// For the sections of which only the frame size matters here.
template <class Settings>
bool takeFrameSize(VCDWorldData& world, C_VCAConfigDecoder& decoder, bool (C_VCAConfigDecoder_Base::*decode)(Settings&),
                   const char* logName) {
  Settings settings;
  if (!(decoder.*decode)(settings)) return false;
  // Logged before the change, while the world still has the old size.
  vcaLog("%s Change resolution: %u x %u -> %u x %u\n", logName, world.width, world.height, settings.width,
         settings.height);
  world.setFrameSize(settings.width, settings.height);
  return true;
}

bool addCounter(C_VCDCounterBlock& counters, C_VCDBitReader payload) {
  VCAConfigCounterSettings settings;
  if (!decodeVCAConfigCounterSettings(payload, settings)) return fail("error in tag: VCAConfig_CounterSettingsTag\n");
  // Only a warning; configureCounter decides whether the counter is accepted.
  if (settings.id < 1 || settings.id > kMaxCounterId) vcaLog("warning: counter id %d exceeds limit\n", settings.id);
  return counters.configureCounter(settings) || fail("adding of Counter failed\n");
}

// The camera measures in these areas; the rules only see the results.
bool checkCrowdAreas(C_VCAConfigDecoder& decoder) {
  // Decoded just to check the section; the settings are dropped.
  VCAConfigCrowdDensityEstimatorSettings settings;
  return decoder.decodeCrowdDensityEstimatorSettings(settings) ||
         fail("error in decodeVCAConfigCrowdDensityEstimatorSettings\n");
}

// Whether the section belongs to the rules rather than to the analysis.
bool isRuleSection(uint16_t tag) {
  return tag == VCAConfig_ScriptTag || tag == VCAConfig_CrowdDensityEstimatorSettingsTag ||
         tag == VCAConfig_CounterSettingsTag || tag == VCAConfig_ObjectAttributesTag ||
         C_VCDDetectorBank::isDetectorSection(tag);
}

}  // namespace

bool C_VCDWorldState::configure(std::span<const uint8_t> blob) {
  C_VcaTypes::clear();
  m_configured = false;

  C_VCAConfigDecoder decoder;
  decoder.open(C_VCDBitReader(blob));
  // A blob that only defines a script leaves the known algorithm id in place.
  if (decoder.getAlgorithmId() != kScriptDefinitionAlgorithmId) m_algorithmId = decoder.getAlgorithmId();
  if (!configureResolution(decoder)) return false;

  // Opened anew, because the search for the resolution has moved the decoder forward.
  for (decoder.open(C_VCDBitReader(blob)); decoder.isValid(); decoder.nextTag()) {
    if (!configureSection(decoder)) return false;
    // Reached only after the section was applied, so a failing one does not count.
    if (isRuleSection(decoder.getTag())) m_configured = true;
  }
  tellEventEngine(EventEngineCode::NewConfiguration);
  return true;
}

// Wherever it stands, the resolution holds for all the other sections.
bool C_VCDWorldState::configureResolution(C_VCAConfigDecoder& decoder) {
  while (decoder.isValid() && decoder.getTag() != VCAConfig_FrameResolutionTag) decoder.nextTag();
  // A blob without a resolution is valid and keeps the present frame size.
  if (!decoder.isValid()) return true;
  VCAConfigFrameResolution frame;
  if (!decoder.decodeFrameResolution(frame)) return fail("error in tag: VCAConfig_FrameResolutionTag\n");
  setFrameSize(frame.width, frame.height);
  vcaLog("Configure resolution: %u x %u\n", frame.width, frame.height);
  return true;
}

bool C_VCDWorldState::configureSection(C_VCAConfigDecoder& decoder) {
  const uint16_t tag = decoder.getTag();
  // Detector sections are taken out first, as the switch does not list them.
  if (isDetectorSection(tag)) return addDetector(tag, decoder.getPayloadReader().remaining());
  switch (tag) {
    case VCAConfig_SettingsObjectBasedVCATag:
    case VCAConfig_SettingsObjectBasedVCA2Tag:
      return configureCamera(decoder) || fail("error in tag: SettingsObjectBasedVCA\n");
    case VCAConfig_SettingsBlockBasedVMDTag:
      return takeFrameSize(m_data, decoder, &C_VCAConfigDecoder::decodeSettingsBlockBasedVMD,
                           "C_VCAConfigBlockBasedVMDSettings") ||
             fail("error in tag: SettingsBlockBasedVMD\n");
    case VCAConfig_SettingsCrowdAnalysisTag:
      return takeFrameSize(m_data, decoder, &C_VCAConfigDecoder::decodeSettingsCrowdAnalysis,
                           "VCAConfig_SettingsCrowdAnalysisTag") ||
             fail("error in tag: SettingsCrowdAnalysis\n");
    case VCAConfig_HSVHistogramSettingsTag:
      return configureColourBins(decoder.getPayloadReader().remaining()) ||
             fail("configuration of HSVHistogramSettings failed\n");
    case VCAConfig_CrowdDensityEstimatorSettingsTag: return checkCrowdAreas(decoder);
    case VCAConfig_CounterSettingsTag: return addCounter(*this, decoder.getPayloadReader());
    case VCAConfig_ObjectAttributesTag:
      // Attributes that cannot be decoded leave the hold time as it was and do not stop the
      // configuration.
      if (C_VCAAttributeMap map; decoder.decodeObjectAttributes(map)) m_tracker.setHoldTime(map.m_duration);
      return true;
    // Nothing to do here: the resolution was applied in the first pass, and the script tag still
    // counts as a rule section in configure().
    case VCAConfig_ScriptTag:
    case VCAConfig_SupportedTasksTag:
    case VCAConfig_FrameResolutionTag: return true;
    // An unknown section is logged and skipped, not refused.
    default: vcaLog("warning: world state - unknown configuration tag %x\n", tag); return true;
  }
}

bool C_VCDWorldState::configureCamera(C_VCAConfigDecoder& decoder) {
  VCAConfigSettingsObjectBasedVCA settings;
  if (!decoder.decodeSettingsObjectBasedVCA(settings)) return false;
  const VCAConfigCameraParameters& camera = settings.camera;
  // Halved in whole pixels: a width of 641 gives 320.
  const auto centre = [](uint16_t size) { return static_cast<float>(size >> 1); };
  const auto focalLength = [](uint16_t size, uint32_t scale) {
    // The scale divides the size, so 640 pixels at a scale of 0.5 give 1280. A scale of 0 yields 0
    // instead of a division by zero.
    return scale == 0 ? 0 : static_cast<float>(size) / q24ToFloat(scale);
  };
  setFrameSize(settings.width, settings.height);
  m_data.camera.setIntrinsics(centre(settings.width), centre(settings.height),
                              focalLength(settings.width, camera.xScale), focalLength(settings.height, camera.yScale));
  // Tilt is read as an unsigned angle, roll as a signed one.
  m_data.camera.setPose(q16ToFloat(camera.height), toDegrees(camera.tilt), toSignedDegrees(camera.roll));
  return true;
}

// With keepScene the detectors and states are asked to keep what they hold, but the task records
// and both grids go in either case. The script text, frame size, camera and algorithm id are not
// reset here.
void C_VCDWorldState::clearConfiguration(bool keepScene) {
  clearDetectors(keepScene);
  clearStateConfiguration(keepScene);
  clearTasks();
  m_data.motionMap.grid = m_data.flowMap.grid = {};
  m_configured = false;
  m_configWord = 0;
  m_profileId = kNoProfile;
}
