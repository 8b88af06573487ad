/*
 * Turns algorithm ids into names and keeps the flags of VcaAlgorithmId in step with its ids. The
 * table lookups take the first entry that matches. The setters form a chain: set() may call
 * setRuleEngineId(), which calls setFlag4(), which may write flag2.
 */
#include "ruleengine/vcd/config/algorithm_id.h"

#include <utility>

namespace {

constexpr std::pair<uint16_t, std::string_view> kLabels[] = {
    {0x0001, "PELSO 1/2/3/4"},
    {0x0002, "PELSO 2.5"},
    {0x0003, "Qen 3"},
    {0x0006, "Qen 3.5"},
    {AlgorithmFamily::Generation4, "Qen 4-4.5"},
    {AlgorithmFamily::Flow, "Qen Flow"},
    {AlgorithmFamily::Generation5, "Qen"},
    {AlgorithmFamily::ManOverboard, "Man Overboard"},
    {0x0100, "global nerux"},
    {AlgorithmFamily::DetectorPlugin, "vantrel"},
    {0x0400, "config info"},
    {AlgorithmFamily::RuleEngine, "rule engine"},
    {AlgorithmFamily::Calibration, "calibration"},
    {AlgorithmFamily::Motion, "VELTA+"},
};

struct DisplayName {
  uint16_t family;
  uint8_t fromVersion;
  std::u16string_view name;
};

// The latest version of a family first.
constexpr DisplayName kDisplayNames[] = {
    {AlgorithmFamily::Generation4, 3, u"Qen 4.5"}, {AlgorithmFamily::Generation4, 0, u"Qen 4.0"},
    {AlgorithmFamily::Generation5, 3, u"Qen"},     {AlgorithmFamily::Generation5, 2, u"Qen 5.6"},
    {AlgorithmFamily::Generation5, 1, u"Qen 5.5"}, {AlgorithmFamily::Flow, 0, u"Qen Flow"},
    {AlgorithmFamily::Motion, 0, u"VELTA+"},
};

}  // namespace

std::string_view algorithmLabel(uint32_t id) {
  for (const auto& [family, label] : kLabels) {
    if (isAlgorithm(id, family)) return label;
  }
  return "";
}

std::u16string_view algorithmDisplayName(uint32_t id) {
  // Order matters, since fromVersion is only a lower bound. 0x000A0F02 fails the entry from
  // version 3 and stops at "Qen 5.6"; with the entry from version 1 ahead, it would stop there.
  // Version 0 of that family matches no entry.
  for (const DisplayName& entry : kDisplayNames) {
    if (isAlgorithm(id, entry.family, entry.fromVersion)) return entry.name;
  }
  return u"Unknown VCA Algorithm";
}

std::string_view algorithmShortName(uint32_t id) {
  if (isObjectBased(id)) return "Qen";
  if (isFlow(id)) return "Flow";
  return isMotion(id) ? "Motion" : "Unknown";
}

void VcaAlgorithmId::set(uint32_t algorithmId) {
  id = algorithmId;
  if (isSpecialNormalisedId(id)) {
    flag3 = false;
    flag4 = false;
  }
  // A rule engine's id serves as both ids: 0x08000112 gives rule engine version 18.
  if (isRuleEngine(id)) setRuleEngineId(id);
}

void VcaAlgorithmId::setRuleEngineId(uint32_t value) {
  ruleEngineId = value;
  // Not redundant: the new version may be the first from 9 on, and then flag2 has to take over
  // flag4's value.
  setFlag4(flag4);
}

void VcaAlgorithmId::setFlag4(bool value) {
  flag4 = value;
  if (ruleEngineFrom9()) flag2 = value;
}

bool VcaAlgorithmId::supportsFeatureSet1() const {
  return flag7 && (isGeneration5(id) || isAlgorithm(id, AlgorithmFamily::Generation4, 3) ||
                   isAlgorithm(id, AlgorithmFamily::Flow, 3));
}
