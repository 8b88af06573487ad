#pragma once

#include <array>
#include <optional>

#include "ruleengine/rule_engine/detectors/detector_scene.h"
#include "ruleengine/rule_engine/detectors/geometric_primitive.h"
#include "ruleengine/vcd/config/sections/detectors.h"
#include "ruleengine/vcd/shape/geometry.h"

// The neighbours of one object.
struct GroupMembers {
  struct Member {
    uint32_t id = 0;
    uint32_t time = 0;  // the end of its debounce time; after that, when it was last seen
    bool isNear = false;
  };

  std::array<Member, 32> members{};
  uint16_t used = 0;              // of `members`, from the front
  uint16_t count = 0;             // of the group, the object included
  std::optional<uint32_t> since;  // the first look at the object, or the last one at which the group was too small
};

// Counts the objects near each object, and sends GroupIncreased when a group that is large enough grows. A neighbour's
// neighbour does not count.
class C_VCDGroupDetector final : public C_VCDPerObjectDetector<GroupMembers, 408> {
 public:
  ZOR_TYPE_IDENTITY(C_VCDGroupDetector, C_VCDGeometricPrimitive);

  explicit C_VCDGroupDetector(const I_DetectorScene& scene) : m_scene(&scene) {}

  bool configure(std::span<const uint8_t> payload) override;
  void processObject(const C_VCDObjectState& object, std::byte* extState, C_EventSink& sink) override;
  C_VCDGroupDetector* copyTo(void* destination) const override { return new (destination) C_VCDGroupDetector(*this); }

  uint16_t id() const { return m_settings.id; }
  // Also writes a yes to the log.
  static bool isInGroup(const C_VCDObjectState& object, const std::byte* extState);

 private:
  bool visitNeighbours(const C_VCDObjectState& object, GroupMembers& group) const;
  void updateMember(GroupMembers& group, GroupMembers::Member& member, bool isNear, uint32_t now) const;
  void dropGoneMembers(GroupMembers& group, uint32_t now) const;
  bool counts(const GroupMembers::Member& member, uint32_t now) const;
  // The ticks since a member's time: negative while its debounce time runs.
  int64_t ticksPast(const GroupMembers::Member& member, uint32_t now) const;
  VCDRectangle groupBox(const C_VCDObjectState& object, const GroupMembers& group) const;

  const I_DetectorScene* m_scene;
  VCAConfigGroupSettings m_settings;
};
