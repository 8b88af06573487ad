/*
 * Turns one configuration section, given as a tag and its payload, into a configured detector held
 * by the bank. addDetector finds the tag's row in kSections and lets a SectionLoader configure a
 * temporary detector, copy it into the store and, for kinds with a table, record the copy under
 * its id. Attribute detectors go their own way: they have no row, live in a vector rather than the
 * store, and can inherit notes from the list before them. clearDetectors empties all of this and
 * decides what the next configuration may inherit.
 */
#include <algorithm>

#include "ruleengine/rule_engine/detectors/colour/hsv_detector.h"
#include "ruleengine/rule_engine/detectors/frame/crowd_density_estimator.h"
#include "ruleengine/rule_engine/detectors/frame/flow_detector.h"
#include "ruleengine/rule_engine/detectors/frame/motion_detector.h"
#include "ruleengine/rule_engine/detectors/frame/sound_detector.h"
#include "ruleengine/rule_engine/detectors/geometric/line_crossing.h"
#include "ruleengine/rule_engine/detectors/geometric/region_detector.h"
#include "ruleengine/rule_engine/detectors/geometric/track_detector.h"
#include "ruleengine/rule_engine/detectors/objects/best_face_detector.h"
#include "ruleengine/rule_engine/detectors/objects/group_detector.h"
#include "ruleengine/rule_engine/detectors/objects/loitering_detector.h"
#include "ruleengine/rule_engine/world/detector_bank.h"
#include "ruleengine/vcd/vocabulary/vca_config_tag.h"

namespace {

constexpr uint32_t kMaxAttributeDetectorId = DetectorLimit::kMaxId;

// What the log calls a kind of detector.
struct SectionNames {
  VCAConfigTag tag;
  const char* section;  // null: a damaged one is not logged
  const char* idOwner;
  const char* detector;
};

constexpr SectionNames kSections[] = {
    {VCAConfig_ImageAreaTag, "ImageArea", "area", "geometric primitive area"},
    {VCAConfig_LoiteringSettingsTag, "LoiterintSettings", "loitering", "geometric primitive loitering"},
    {VCAConfig_LineSettingsTag, "LineSettings", "line", "geometric primitive line"},
    {VCAConfig_TrackSettingsTag, "TrackSettings", "track", "geometric primitive track"},
    {VCAConfig_HSVSettingsTag, nullptr, "color", "geometric primitive color"},
    {VCAConfig_FlowDetectorSettingsTag, "FlowDetector", "flow detector", "geometric primitive flow detector"},
    {VCAConfig_CrowdDensityEstimatorRuleEngineSettingsTag, "CrowdDensityEstimator", "crown density estimator",
     "geometric primitive CrowdDensityEstimator"},
    {VCAConfig_GroupSettingsTag, "GroupSettings", "group", "group detector"},
    {VCAConfig_MotionDetectorSettingsTag, nullptr, "motion detector", "geometric primitive motion detector"},
    {VCAConfig_BestFaceDetectorSettingsTag, "BestFaceDetector", "best face detector",
     "geometric primitive best face detector"},
    {VCAConfig_AudioAiDetectorSettingsTag, "AudioAIDetectorSettings", "audio ai detector",
     "geometric primitive audio ai detector"},
};

// Null for a tag without a row, which includes the attribute detector tag; both callers test for
// that tag themselves.
const SectionNames* findSection(uint16_t tag) {
  const SectionNames* found = std::ranges::find(kSections, tag, &SectionNames::tag);
  return found != std::end(kSections) ? found : nullptr;
}

// Takes one section through the steps that all kinds share.
class SectionLoader {
 public:
  SectionLoader(C_VCDDetectorStore& store, const SectionNames& names, std::span<const uint8_t> payload)
      : m_store(store), m_names(names), m_payload(payload) {}

  bool configure(C_VCDGeometricPrimitive& detector) const {
    if (detector.configure(m_payload)) return true;
    if (m_names.section) vcaLog("error in tag: %s\n", m_names.section);
    return false;
  }

  // A detector with an id out of range fails, but stays in the store.
  template <class Detector, class Table>
  bool store(const Detector& detector, Table& table) const {
    const uint32_t id = detector.id();
    if (!Table::isId(id)) vcaLog("warning: %s id %d exceeds limit %d\n", m_names.idOwner, id, Table::kSize);
    // Read before add(), which moves the size on: with 96 bytes shared out, a detector that needs
    // 32 gets offset 96 and leaves the size at 128.
    const uint32_t offset = m_store.extStateSize();
    auto* copy = static_cast<Detector*>(m_store.add(detector));
    if (!copy || !Table::isId(id)) return refuse();
    // A second detector with the same id takes over the table entry, while the first one stays in
    // the store and keeps its part of each block.
    table.set(id, {copy, offset});
    return true;
  }

  template <class Detector, class Table>
  bool load(Detector detector, Table& table) const {
    return configure(detector) && store(detector, table);
  }

  // For kinds without a table: their copies are reached by walking the store, not by id.
  template <class Detector>
  bool load(Detector detector) const {
    return configure(detector) && (m_store.add(detector) || refuse());
  }

 private:
  bool refuse() const {
    vcaLog("adding of %s failed\n", m_names.detector);
    return false;
  }

  C_VCDDetectorStore& m_store;
  const SectionNames& m_names;
  std::span<const uint8_t> m_payload;
};

}  // namespace

bool C_VCDDetectorBank::isDetectorSection(uint16_t tag) {
  return tag == VCAConfig_AttributeDetectorSettingsTag || findSection(tag) != nullptr;
}

bool C_VCDDetectorBank::addDetector(uint16_t tag, std::span<const uint8_t> payload) {
  const SectionNames* names = findSection(tag);
  if (!names) return tag == VCAConfig_AttributeDetectorSettingsTag && addAttributeDetector(payload);
  const SectionLoader loader(m_store, *names, payload);
  switch (tag) {
    case VCAConfig_ImageAreaTag: return loader.load(C_VCDRegionDetector(), m_tables.areas);
    case VCAConfig_LineSettingsTag: return loader.load(C_VCDLineCrossing());
    case VCAConfig_TrackSettingsTag: return loader.load(C_VCDTrackDetector());
    case VCAConfig_LoiteringSettingsTag: return loader.load(C_VCDLoiteringDetector(m_view), m_tables.loiterings);
    case VCAConfig_GroupSettingsTag: return loader.load(C_VCDGroupDetector(m_view), m_tables.groups);
    case VCAConfig_BestFaceDetectorSettingsTag:
      return loader.load(C_VCDBestFaceDetector(m_view, m_world.events), m_tables.bestFaces);
    case VCAConfig_FlowDetectorSettingsTag:
      return loader.load(C_VCDFlowDetector(m_view, m_world.flowMap), m_tables.flows);
    case VCAConfig_MotionDetectorSettingsTag:
      return loader.load(C_VCDMotionDetector(m_view, m_world.motionMap), m_tables.motions);
    case VCAConfig_CrowdDensityEstimatorRuleEngineSettingsTag:
      return loader.load(C_VCDCrowdDensityEstimator(m_view, m_world.crowd), m_tables.crowds);
    case VCAConfig_AudioAiDetectorSettingsTag: return loader.load(C_VCDSoundDetector(m_world.audio), m_tables.sounds);
    case VCAConfig_HSVSettingsTag: {
      // A colour that cannot be used matches nothing, and the other rules go on.
      C_VCDHSVDetector colour(m_emdWorkspace);
      // The two failures differ: a damaged colour section reports success, a colour that the store
      // or table refuses reports failure.
      return !loader.configure(colour) || loader.store(colour, m_tables.colours);
    }
    // Each row of kSections has a case above, so this is reached only when a row is added without
    // one.
    default: return false;
  }
}

bool C_VCDDetectorBank::addAttributeDetector(std::span<const uint8_t> payload) {
  C_VCDAttributeDetector detector(m_view);
  if (!detector.configure(payload)) {
    vcaLogString("error in tag: VCAConfig_AttributeDetectorSettingsTag\n");
    return false;
  }
  // Checked before the list changes, so a refused detector takes no place and the next one is
  // compared with the same kept detector.
  if (detector.id() < 1 || detector.id() > kMaxAttributeDetectorId) {
    vcaLog("warning: attribute detector id %d exceeds limit %d\n", detector.id(), kMaxAttributeDetectorId);
    return false;
  }
  const size_t place = m_attributeDetectors.size();
  // Place and id must both match. With 3, 5 kept and 3, 7, 5 configured, 3 inherits; 7 meets 5 and
  // starts afresh, and so does 5, whose place 2 lies past the end of the kept list.
  if (place < m_keptAttributeDetectors.size() && m_keptAttributeDetectors[place].id() == detector.id()) {
    detector.takeNotesOf(m_keptAttributeDetectors[place]);
  }
  m_attributeDetectors.push_back(std::move(detector));
  return true;
}

void C_VCDDetectorBank::clearDetectors(bool keepKnowledge) {
  m_store.clear(keepKnowledge);
  // The tables point at copies that the store has just dropped, so they must be emptied with it.
  m_tables = {};
  // Only the last list is kept: a second clear with nothing added in between leaves nothing to
  // inherit.
  m_keptAttributeDetectors = keepKnowledge ? std::move(m_attributeDetectors) : std::vector<C_VCDAttributeDetector>();
  // A moved-from vector is valid but its content is unspecified, so it is emptied explicitly.
  m_attributeDetectors.clear();
}
