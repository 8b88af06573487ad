#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ruleengine/rule_engine/detectors/geometric_primitive.h"
#include "ruleengine/rule_engine/events/ring_queue.h"
#include "ruleengine/rule_engine/world/world_data.h"

// The copies of the configured detectors, in the order of their configuration, and what each keeps per object and face:
// every map slot has a block of extended state, which the detectors share out in that order. Only the constructor
// allocates; if it cannot, every detector is refused.
class C_VCDDetectorStore {
 public:
  static constexpr uint32_t kCapacity = 325632;
  static constexpr uint32_t kBlockSize = 2048;

  explicit C_VCDDetectorStore(const VCDWorldData& world);

  // Gives the copy, whose part of each block starts at the extStateSize() from before the call and is begun for the
  // records that exist already, unless it takes over the parts that clear() has kept. Null when the store or the
  // blocks are full.
  C_VCDGeometricPrimitive* add(const C_VCDGeometricPrimitive& detector);
  // With `keepParts`, the detectors added next take over what their predecessors at the same places knew about the
  // records, as long as each of them and all before it are of the same kinds as those: the parts then lie where they
  // did and mean what they did.
  void clear(bool keepParts = false);

  // Null for a record that is not the world's own.
  std::byte* blockOf(const C_VCDObjectState& record) const;

  auto begin() const { return m_detectors.begin(); }
  auto end() const { return m_detectors.end(); }
  // Calls visit(detector, its part of the record's block).
  template <class Visit>
  void forEachPart(const C_VCDObjectState& record, Visit visit) {
    std::byte* part = blockOf(record);
    for (C_VCDGeometricPrimitive& detector : m_detectors) {
      visit(detector, part);
      part += detector.extStateSize();
    }
  }

  uint32_t count() const { return m_detectors.count(); }
  uint32_t extStateSize() const { return m_extStateSize; }
  uint32_t bytesUsed() const;
  uint32_t capacity() const { return m_detectors.capacity(); }

 private:
  const VCDWorldData& m_world;
  C_DynamicRingQueue<C_VCDGeometricPrimitive> m_detectors;
  TrackedArray<std::byte> m_blocks;  // the objects', then the faces'
  uint32_t m_extStateSize = 0;
  std::vector<TypeId> m_kinds;      // of the stored detectors, in their order
  std::vector<TypeId> m_keptKinds;  // of those whose parts the next detectors may take over
};
