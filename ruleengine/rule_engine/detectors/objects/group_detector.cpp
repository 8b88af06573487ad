/*
 * Tracks for each object which others stay near it, and sends GroupIncreased when their number
 * grows and is large enough. For each record processObject() has visitNeighbours() add, refresh or
 * remove members, drops those no longer seen, then counts the rest and updates the group's start,
 * from which isInGroup() tells whether the group has lasted. All this lives in the GroupMembers of
 * the object's extState, so two neighbours keep separate lists that need not agree.
 */
#include "ruleengine/rule_engine/detectors/objects/group_detector.h"

#include <algorithm>
#include <bitset>

#include "ruleengine/base/log.h"
#include "ruleengine/base/time64.h"
#include "ruleengine/rule_engine/detectors/detector_support.h"
#include "ruleengine/rule_engine/detectors/objects/ground_position.h"

namespace {

using Member = GroupMembers::Member;

constexpr int64_t kMemberLifeTicks = int64_t{5} * Time64::kTicksPerSecond;

// Whether other objects are near one: by their global positions if it has one, else by the scales at its foot.
class Neighbourhood {
 public:
  Neighbourhood(const C_VCDObjectState& object, uint16_t centimetres, const I_DetectorScene& scene)
      : m_position(object.m_globalPosition),
        m_base(object.newestEntry().base),
        m_scaleX(scene.getPixelScaleX(m_base.x, m_base.y)),
        m_scaleY(scene.getPixelScaleY(m_base.x, m_base.y)),
        m_radius(groundRadius(centimetres)) {}

  bool holds(const C_VCDObjectState& other) const {
    // With a global position the scales are not consulted: another object that shares no kind of
    // coordinates is not near, whatever its place in the picture.
    if (m_position.flags != 0) {
      const std::optional<int32_t> distance = groundDistance(m_position, GroundPosition(other.m_globalPosition));
      return distance && *distance < m_radius;
    }
    const double dx = (m_base.x - other.newestEntry().base.x) * m_scaleX;
    const double dy = (m_base.y - other.newestEntry().base.y) * m_scaleY;
    return dx * dx + dy * dy < m_radius * m_radius;
  }

 private:
  GroundPosition m_position;
  VCDPointT<int16_t> m_base;
  double m_scaleX;
  double m_scaleY;
  double m_radius;  // 1/65536 m
};

std::span<Member> membersOf(GroupMembers& group) { return {group.members.data(), group.used}; }
std::span<const Member> membersOf(const GroupMembers& group) { return {group.members.data(), group.used}; }

Member* findMember(GroupMembers& group, uint32_t id) {
  for (Member& member : membersOf(group)) {
    if (member.id == id) return &member;
  }
  return nullptr;
}

// The last member fills the gap, so the order changes, and the reference then names another member
// or an unused place.
void removeMember(GroupMembers& group, Member& member) { member = group.members[--group.used]; }

}  // namespace

bool C_VCDGroupDetector::configure(std::span<const uint8_t> payload) {
  return decodeSettings(payload, decodeVCAConfigGroupSettings, m_settings);
}

// Measured from the start of the debounce time, which lies behind, so that one of up to 13 hours holds.
int64_t C_VCDGroupDetector::ticksPast(const Member& member, uint32_t now) const {
  // A member added at 1000 with debounceTicks 900 has the time 1900: at 1300 this gives 300 - 900
  // = -600, and at 1900 it gives 0, which makes the member debounced.
  return ticksSince(member.time - m_settings.debounceTicks, now) - m_settings.debounceTicks;
}

// Until the debounce time is over, member.time is its end; afterwards it is the last time the
// object was seen. Moving away before that end removes the member. Later on it stays with isNear
// false, which still counts under countAll.
void C_VCDGroupDetector::updateMember(GroupMembers& group, Member& member, bool isNear, uint32_t now) const {
  const bool isDebounced = ticksPast(member, now) >= 0;
  member.isNear = isNear && isDebounced;
  if (isDebounced) member.time = now;

  if (isNear) {
    if (isDebounced) vcaLog("Group: Debounce time reached -> update timestamp %d\n", static_cast<int>(now));
  } else if (isDebounced) {
    vcaLog("Group %d: keep object %d\n", id(), static_cast<int>(member.id));
  } else {
    vcaLog("Group %d: object %d left in debounce time\n", id(), static_cast<int>(member.id));
    removeMember(group, member);
  }
}

// False when a neighbour finds no room.
bool C_VCDGroupDetector::visitNeighbours(const C_VCDObjectState& object, GroupMembers& group) const {
  const uint32_t now = object.newestEntry().time;
  const Neighbourhood neighbourhood(object, m_settings.distance, *m_scene);

  // Every object looks at every other; this spares most of them the search among the members.
  std::bitset<1024> mayBeMember;
  // Ids 5 and 1029 share a bit, so a set one only calls for the search, while a clear one proves
  // that the object was no member.
  for (const Member& member : membersOf(group)) mayBeMember[member.id % mayBeMember.size()] = true;

  for (const auto* other = m_scene->firstObject(); other != nullptr; other = m_scene->nextObject(*other)) {
    if (other == &object || other->m_historyCount == 0) continue;
    const bool isNear = neighbourhood.holds(*other);
    if (Member* member = mayBeMember[other->m_id % mayBeMember.size()] ? findMember(group, other->m_id) : nullptr) {
      updateMember(group, *member, isNear, now);
    } else if (isNear) {
      if (group.used == group.members.size()) return false;
      // Begins with isNear false, so even without a debounce time it counts from the next record
      // at the earliest, unless countAll is set.
      group.members[group.used++] = {other->m_id, now + m_settings.debounceTicks, false};
      vcaLog("Group: -> Add in group at %d\n", static_cast<int>(now + m_settings.debounceTicks));
    }
  }
  return true;
}

void C_VCDGroupDetector::dropGoneMembers(GroupMembers& group, uint32_t now) const {
  // Backwards, because removeMember() moves the last member into the gap, and that one has been
  // checked already.
  for (size_t i = group.used; i-- > 0;) {
    if (ticksPast(group.members[i], now) <= kMemberLifeTicks) continue;
    vcaLog("Group %d: object gone since 5s remove id %d\n", id(), static_cast<int>(group.members[i].id));
    removeMember(group, group.members[i]);
  }
}

bool C_VCDGroupDetector::counts(const Member& member, uint32_t now) const {
  return ticksPast(member, now) >= 0 && (member.isNear || m_settings.countAll != 0);
}

VCDRectangle C_VCDGroupDetector::groupBox(const C_VCDObjectState& object, const GroupMembers& group) const {
  VCDRectangle box = object.m_box;
  for (const Member& member : membersOf(group)) {
    const C_VCDObjectState* other = m_scene->getObject(member.id);
    // A member may still count for a while after its object has gone, but then has no box to add.
    if (other == nullptr || !counts(member, object.newestEntry().time)) continue;
    box = {std::min(box.x1, other->m_box.x1), std::min(box.y1, other->m_box.y1), std::max(box.x2, other->m_box.x2),
           std::max(box.y2, other->m_box.y2)};
  }
  return box;
}

void C_VCDGroupDetector::processObject(const C_VCDObjectState& object, std::byte* extState, C_EventSink& sink) {
  GroupMembers& group = stateIn(extState);
  const uint32_t now = object.newestEntry().time;
  if (!group.since) group.since = now;
  const bool hasRoom = visitNeighbours(object, group);
  // Even after an overflow, or a full list would stay full for good.
  dropGoneMembers(group, now);
  if (!hasRoom) {
    vcaLogString("Warning: Group map overflow\n");
    return;
  }

  uint16_t count = 1;
  for (const Member& member : membersOf(group)) count += counts(member, now) ? 1 : 0;
  if (count < m_settings.minCount) {
    // Below minCount the start moves along with the time, so isInGroup() finds a duration of 0.
    group.since = now;
  } else if (ticksSince(*group.since, now) > kMemberLifeTicks) {
    group.since = now - 1;  // a group that lasts keeps its start within the clock's reach
  }
  // With a minCount of 3, counts of 2, 3, 3 and 4 send events at the first 3 and at the 4. A face
  // keeps its count but sends nothing.
  if (count >= m_settings.minCount && count > group.count && !isFace(object)) {
    vcaLog("Event Group %d increased: %d\n", id(), count);
    sendObjectEvent(sink, VCAEventType::GroupIncreased, id(), object, now, groupBox(object, group));
  }
  group.count = count;
}

bool C_VCDGroupDetector::isInGroup(const C_VCDObjectState& object, const std::byte* extState) {
  const GroupMembers& group = stateIn(extState);
  const VCDHistoryEntry& entry = object.newestEntry();
  // Before the first processObject() there is no start, and the entry's own time makes the
  // duration 0, which is no group.
  const uint32_t since = group.since.value_or(entry.time);
  const int64_t duration = ticksSince(since, entry.time);
  if (duration < 1) return false;
  vcaLog("%u Group start %u: time: %u pos: %d,%d -> duration %d\n", entry.time, object.m_id, since, entry.base.x,
         entry.base.y, static_cast<int>(duration));
  return true;
}
