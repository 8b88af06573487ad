#pragma once

#include <cstdint>
#include <string_view>

// The word that starts a configuration blob names the analysis that it is for: the family in the upper 16 bits, then a
// byte for the variant (the picture format) and one for the version.
namespace AlgorithmFamily {
inline constexpr uint16_t Generation4 = 0x0007;  // of the object-based analysis
inline constexpr uint16_t Flow = 0x0008;
inline constexpr uint16_t Generation5 = 0x000A;
inline constexpr uint16_t DenseFlow = 0x000B;  // object-based, with a flow map
inline constexpr uint16_t ManOverboard = 0x000E;
inline constexpr uint16_t DetectorPlugin = 0x0200;
inline constexpr uint16_t RuleEngine = 0x0800;
inline constexpr uint16_t Calibration = 0x8000;
inline constexpr uint16_t Motion = 0xB0C2;
}  // namespace AlgorithmFamily

inline constexpr uint32_t kDetectorPluginAlgorithmId = 0x02000001;
inline constexpr uint32_t kRuleEngineAlgorithmId = 0x08000112;
inline constexpr uint8_t kNormalisedVariant = 0x0F;

constexpr uint16_t algorithmFamily(uint32_t id) { return static_cast<uint16_t>(id >> 16); }
constexpr uint8_t algorithmVariant(uint32_t id) { return static_cast<uint8_t>(id >> 8); }
constexpr uint8_t algorithmVersion(uint32_t id) { return static_cast<uint8_t>(id); }
constexpr bool sameFamily(uint32_t a, uint32_t b) { return algorithmFamily(a) == algorithmFamily(b); }
// Whether the id is of that family, in that version or a later one.
constexpr bool isAlgorithm(uint32_t id, uint16_t family, uint8_t fromVersion = 0) {
  return algorithmFamily(id) == family && algorithmVersion(id) >= fromVersion;
}

// All three are NUL-terminated literals. The label, for dumps, is empty for an unknown family.
std::string_view algorithmLabel(uint32_t id);
std::u16string_view algorithmDisplayName(uint32_t id);
std::string_view algorithmShortName(uint32_t id);

constexpr bool isFlow(uint32_t id) { return isAlgorithm(id, AlgorithmFamily::Flow); }
constexpr bool isManOverboard(uint32_t id) { return isAlgorithm(id, AlgorithmFamily::ManOverboard); }
constexpr bool isMotion(uint32_t id) { return isAlgorithm(id, AlgorithmFamily::Motion); }
constexpr bool isRuleEngine(uint32_t id) { return isAlgorithm(id, AlgorithmFamily::RuleEngine); }
constexpr bool isGeneration5(uint32_t id, uint8_t fromVersion = 0) {
  return isAlgorithm(id, AlgorithmFamily::Generation5, fromVersion);
}
constexpr bool isObjectBased(uint32_t id) { return isAlgorithm(id, AlgorithmFamily::Generation4) || isGeneration5(id); }

// Counts the versions of both object-based generations on one scale.
constexpr uint32_t versionIndex(uint32_t id) { return algorithmVersion(id) + (isGeneration5(id) ? 10 : 0); }
constexpr bool isEarlyGeneration5(uint32_t id) { return isGeneration5(id) && algorithmVersion(id) < 4; }
constexpr bool isGeneration5From5(uint32_t id) { return isGeneration5(id, 5) && algorithmVersion(id) != 8; }
constexpr bool isGeneration5From8(uint32_t id) { return isGeneration5(id, 8); }
constexpr bool isGeneration5From9(uint32_t id) { return isGeneration5(id, 9); }
constexpr bool isNotEarlyMotion(uint32_t id) { return !isMotion(id) || algorithmVersion(id) >= 10; }
// Only this version of the man-overboard analysis has start regions and camera settings.
constexpr bool hasManOverboardExtras(uint32_t id) { return id == 0x000E0F02; }
constexpr bool isSpecialNormalisedId(uint32_t id) { return id == 0x000A0FA0; }
constexpr bool isFixedGridId(uint32_t id) {
  return id == 0x000A0F03 || id == 0x000A0F05 || id == 0x000A0F06 || id == 0x00070001;
}

constexpr bool supportsFeatureSet2(uint32_t id) {
  return isGeneration5(id, 2) || isAlgorithm(id, AlgorithmFamily::Flow, 5) ||
         isAlgorithm(id, AlgorithmFamily::Motion, 9);
}
constexpr bool supportsFeatureSet3(uint32_t id) {
  return isRuleEngine(id) || (supportsFeatureSet2(id) && isNotEarlyMotion(id));
}
constexpr bool supportsFeatureSet4(uint32_t id) {
  return isFlow(id) || isGeneration5(id) || isAlgorithm(id, AlgorithmFamily::Motion, 10);
}

// An id with what a configuration's sections say about the analysis; NeruxConfigData derives the flags.
struct VcaAlgorithmId {
  uint32_t id = 0;
  uint32_t ruleEngineId = 0;
  bool flag0 = false;
  bool flag1 = true;
  bool flag2 = false;  // follows flag4 under a rule engine from version 9
  bool flag3 = true;
  bool flag4 = true;  // sizes and speeds are metric
  bool flag5 = false;
  bool flag6 = false;
  bool flag7 = true;
  bool flag8 = false;
  bool flag9 = false;

  void set(uint32_t algorithmId);
  void setRuleEngineId(uint32_t value);
  void setFlag2(bool value) { flag2 = value; }
  void setFlag4(bool value);
  bool getFlag4() const { return flag4; }

  bool supportsFeatureSet1() const;
  bool supportsFeatureSet5() const { return flag3 && isGeneration5(id, 4); }
  bool isCalibration() const { return id >> 24 == AlgorithmFamily::Calibration >> 8; }
  bool usesNormalisedCoordinates() const {
    return algorithmVariant(id) == kNormalisedVariant || isCalibration() || isRuleEngine(id);
  }

  // Later versions of the analysis bring their rule engine along, whatever ruleEngineId says.
  bool ruleEngineFrom6() const {
    return isGeneration5(id) && (algorithmVersion(ruleEngineId) >= 6 || algorithmVersion(id) >= 9);
  }
  bool ruleEngineFrom8() const { return algorithmVersion(ruleEngineId) >= 8; }
  bool ruleEngineFrom9() const { return algorithmVersion(ruleEngineId) >= 9 || isGeneration5(id, 10); }
  bool ruleEngineFrom17() const { return algorithmVersion(ruleEngineId) >= 17 || isGeneration5(id, 11); }
  bool ruleEngineFrom18() const { return algorithmVersion(ruleEngineId) >= 18 || isGeneration5(id, 11); }
};
