/*
 * Copies detectors into one queue and gives each the next free stretch of the state block that
 * belongs to an object or face slot.
 */
#include "ruleengine/rule_engine/world/detector_store.h"

C_VCDDetectorStore::C_VCDDetectorStore(const VCDWorldData& world)
    : m_world(world),
      m_blocks(allocateArray<std::byte>(size_t{VCDWorldData::kObjectSlots + VCDWorldData::kFaceSlots} * kBlockSize)) {
  if (m_blocks) m_detectors.allocate(kCapacity);
}

C_VCDGeometricPrimitive* C_VCDDetectorStore::add(const C_VCDGeometricPrimitive& detector) {
  // Tested before the push, so a refusal changes nothing; 2000 bytes used leave room for 48, not
  // 49.
  if (detector.extStateSize() > kBlockSize - m_extStateSize) return nullptr;
  C_VCDGeometricPrimitive* copy = m_detectors.push(detector);
  if (!copy) return nullptr;
  const size_t place = m_kinds.size();
  // One mismatch ends the taking over: after area, line, track, a new area, group, track keeps
  // only the part of the area, and the other two are begun afresh.
  if (place >= m_keptKinds.size() || m_keptKinds[place] != copy->typeId()) m_keptKinds.clear();
  if (m_keptKinds.empty()) {
    for (const auto* records : {&m_world.objects, &m_world.faces}) {
      for (const C_VCDObjectState& record : *records) copy->initExtState(blockOf(record) + m_extStateSize);
    }
  }
  m_kinds.push_back(copy->typeId());
  m_extStateSize += copy->extStateSize();
  return copy;
}

void C_VCDDetectorStore::clear(bool keepParts) {
  m_detectors.clear();
  m_extStateSize = 0;
  m_keptKinds = keepParts ? std::move(m_kinds) : std::vector<TypeId>();
  m_kinds.clear();
}

std::byte* C_VCDDetectorStore::blockOf(const C_VCDObjectState& record) const {
  const auto block = [this](size_t index) { return m_blocks ? &m_blocks[index * kBlockSize] : nullptr; };
  if (m_world.objects.holds(record)) return block(m_world.objects.slotOf(record));
  // Faces follow the objects: face slot 3 has block kObjectSlots + 3.
  return m_world.faces.holds(record) ? block(VCDWorldData::kObjectSlots + m_world.faces.slotOf(record)) : nullptr;
}

uint32_t C_VCDDetectorStore::bytesUsed() const {
  return m_detectors.empty() ? 0 : static_cast<uint32_t>(m_detectors.tail()->end() - m_detectors.head()->begin());
}
