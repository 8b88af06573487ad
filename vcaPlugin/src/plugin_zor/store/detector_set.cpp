#include "vcaPlugin/src/plugin_zor/store/detector_set.h"

#include <algorithm>
#include <bitset>
#include <map>
#include <utility>

namespace {

// Hands out ids so that each name has one object class and each class one name.
class IdPlanner {
 public:
  explicit IdPlanner(const DetectorNames& names) : m_names(names) {}

  // The wanted id where it keeps that order, else the nearest that does.
  uint32_t take(uint32_t wanted, std::string_view name) {
    const std::span<const uint32_t> namesakes = m_names.idsOf(name);
    const uint32_t id = namesakes.empty() ? inFreeClass(wanted) : inClass(wanted, detectorClass(namesakes.front()));
    m_usedClasses.set(detectorClass(id));
    m_usedIds.insert(id);
    return id;
  }

 private:
  uint32_t inFreeClass(uint32_t wanted) const {
    uint16_t objectClass = detectorClass(wanted);
    if (!m_usedClasses[objectClass]) return wanted;
    while (m_usedClasses[objectClass]) ++objectClass;
    return firstIdOfClass(objectClass);
  }

  uint32_t inClass(uint32_t wanted, uint16_t objectClass) const {
    if (detectorClass(wanted) == objectClass && !m_usedIds.contains(wanted)) return wanted;
    uint32_t id = firstIdOfClass(objectClass);
    while (m_usedIds.contains(id)) ++id;
    return id;
  }

  const DetectorNames& m_names;
  std::bitset<UINT16_MAX + 1> m_usedClasses;
  std::set<uint32_t> m_usedIds;
};

}  // namespace

ZORTrainingI* DetectorSet::find(uint32_t id) const {
  const auto found = std::ranges::find(m_detectors, id, [](const Detector& each) { return each->getDetectorId(); });
  return found == m_detectors.end() ? nullptr : found->get();
}

uint32_t DetectorSet::firstFreeId() const {
  uint16_t objectClass = 1;
  while (find(firstIdOfClass(objectClass))) ++objectClass;
  return firstIdOfClass(objectClass);
}

ZORTrainingI* DetectorSet::addDetector(uint32_t id) {
  if (isFull()) return nullptr;
  ZORTrainingI& detector = *m_detectors.emplace_back(makeDetector(id != 0 ? id : firstFreeId()));
  if (id == 0) m_currentId = detector.getDetectorId();
  giveBackground(detector);
  return &detector;
}

void DetectorSet::select(uint32_t id) {
  if (id == 0 && m_currentId == 0) return;
  const bool changes = std::exchange(m_currentId, id) != id;
  if (ZORTrainingI* detector = current()) {
    if (changes || !m_haveBackground.contains(detector)) giveBackground(*detector);
  } else {
    addDetector(id);
  }
}

bool DetectorSet::changeDetector(uint32_t oldId, uint32_t newId, std::string_view name) {
  if (oldId != newId && find(newId)) return false;
  ZORTrainingI* detector = find(oldId);
  if (detector) {
    detector->setDetectorId(newId);
  } else {
    detector = addDetector(newId);
    if (!detector) return false;
  }
  if (m_currentId == oldId) m_currentId = detector->getDetectorId();
  m_names.remove(oldId);
  m_names.assign(detector->getDetectorId(), name);
  nameDetectors();
  return true;
}

bool DetectorSet::deleteDetector(uint32_t id) {
  if (id == 0) id = m_currentId;
  const ZORTrainingI* detector = find(id);
  const bool existed = detector != nullptr;
  destroyDetector(detector);
  return m_names.remove(id) || existed;
}

void DetectorSet::destroyDetector(const ZORTrainingI* detector) {
  m_haveBackground.erase(detector);
  std::erase_if(m_detectors, [detector](const Detector& each) { return each.get() == detector; });
}

void DetectorSet::setNameList(std::span<const NamedId> list) {
  for (size_t index = m_detectors.size(); index-- > 0;) {
    const ZORTrainingI* detector = m_detectors[index].get();
    if (std::ranges::find(list, detector->getDetectorId(), &NamedId::id) == list.end()) destroyDetector(detector);
  }
  // By their ids before any change: one detector's new id may be another's old one.
  std::map<uint32_t, ZORTrainingI*> unmoved;
  for (const Detector& detector : m_detectors) unmoved[detector->getDetectorId()] = detector.get();

  m_names.clear();
  IdPlanner planner(m_names);
  std::map<uint32_t, uint32_t> moves;
  std::vector<uint32_t> missing;
  for (const NamedId& item : list) {
    const bool hasDetector = unmoved.contains(item.id);
    if (!hasDetector && m_names.idsOf(item.name).size() == ZORDetectorNameRecord::kMaxIds) continue;
    const uint32_t id = planner.take(item.id, item.name);
    m_names.assign(id, item.name);
    if (id == item.id) continue;
    moves.emplace(item.id, id);
    if (hasDetector) {
      unmoved.extract(item.id).mapped()->setDetectorId(id);
    } else {
      missing.push_back(id);
    }
  }

  if (const auto move = moves.find(m_currentId); move != moves.end()) m_currentId = move->second;
  for (const uint32_t id : missing) addDetector(id);
  nameDetectors();
}

void DetectorSet::nameDetectors() {
  for (const Detector& detector : m_detectors) {
    const std::string* name = m_names.nameOf(detector->getDetectorId());
    detector->setDetectorName(name ? *name : "");
  }
}

void DetectorSet::condenseCurrent() {
  ZORTrainingI* detector = current();
  if (detector && detector->condenseSamples()) detector->train({}, {});
}

void DetectorSet::clear() {
  m_blob.clear();
  m_names.clear();
  m_currentId = 0;
  m_haveBackground.clear();
  m_detectors.clear();
}

void DetectorSet::setBackground(const Gdiplus::Bitmap& picture, const Gdiplus::RectF& area) {
  m_background = picture;
  m_backgroundRect = area;
  m_haveBackground.clear();
  if (ZORTrainingI* detector = current()) giveBackground(*detector);
}

void DetectorSet::giveBackground(ZORTrainingI& detector) {
  detector.setImage(&m_background, m_backgroundRect);
  m_haveBackground.insert(&detector);
}
