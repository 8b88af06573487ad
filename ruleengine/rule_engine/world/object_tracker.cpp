/*
 * Keeps the world's objects and faces from creation to removal and reports the stages as events.
 * New records get an id and are attached to the detectors; on the way out they are detached before
 * the map lets them go. Deleted ids and age both end an object through sendDisappeared, whose mark
 * on the record stops a second event. An object reported deleted stays in the map for the ageing
 * pass to remove, while a deleted face goes at once. The ageing passes also count what is on
 * screen.
 */
#include "ruleengine/rule_engine/world/object_tracker.h"

#include <utility>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/rule_engine/world/detector_bank.h"

namespace {

// How long a record is kept without news.
constexpr int32_t kMaxAge = 4 * Time64::kTicksPerSecond;
// How far an object may lie in the future before the clock counts as having jumped back.
constexpr int32_t kMaxLead = 900;

}  // namespace

C_VCDObjectState* C_VCDObjectTracker::addObject(uint32_t id) { return addRecord(m_world.objects, id); }
C_VCDObjectState* C_VCDObjectTracker::addFace(uint32_t id) { return addRecord(m_world.faces, id); }

C_VCDObjectState* C_VCDObjectTracker::addRecord(C_VCDMapDynamic<C_VCDObjectState>& map, uint32_t id) {
  C_VCDObjectState* record = map.allocate(id);
  if (!record) {
    // A full map is the scene's limit; a map without memory is a loss that the host must hear of.
    if (map.lacksMemory()) ++m_lostRecords;
    return nullptr;
  }
  record->m_id = id;
  m_detectors.attachRecord(*record);
  return record;
}

void C_VCDObjectTracker::processFilledRecords() {
  for (C_VCDObjectState& object : m_world.objects) {
    // Records that are not current stay in the map and must not repeat their events.
    if (!m_world.isCurrent(object)) continue;
    const auto sendWithPartner = [&](VCAEventType type) {
      m_world.sendObjectEvent(m_world.currentTime, makeEventId(type), object, object.m_relatedId);
    };
    sendFlagEvents(object);
    if (object.m_fillFlags & FillFlag::Split) sendWithPartner(VCAEventType::Split);
    if (object.m_fillFlags & FillFlag::Merged) sendWithPartner(VCAEventType::Merged);
    if (object.m_fillFlags & FillFlag::RunDetectors) m_detectors.runObjectDetectors(object);
  }
  for (C_VCDObjectState& face : m_world.faces) {
    if (m_world.isCurrent(face)) m_detectors.runFaceDetectors(face);
  }
}

// Keeps no memory of earlier calls, so an object whose flags stay idle sends its events on each
// call. The idle and removed groups are independent.
void C_VCDObjectTracker::sendFlagEvents(const C_VCDObjectState& object) const {
  const auto send = [&](VCAEventType type) { m_world.sendObjectEvent(m_world.currentTime, makeEventId(type), object); };
  const uint8_t flags = object.m_flags;
  if (VCDObjectFlag::isIdle(flags)) {
    send(VCAEventType::Idled);
    send(VCDObjectFlag::isSplitOff(flags) ? VCAEventType::Placed : VCAEventType::Stopped);
  }
  if (VCDObjectFlag::isRemoved(flags)) {
    send(VCAEventType::Removed);
    // Started wins over Taken when both flags are set; with neither, Removed goes out alone.
    if (flags & VCDObjectFlag::StartTrack) {
      send(VCAEventType::Started);
    } else if (VCDObjectFlag::isSplitOff(flags)) {
      send(VCAEventType::Taken);
    }
  }
}

// Only once, or counters would count the object twice.
void C_VCDObjectTracker::sendDisappeared(C_VCDObjectState& object) const {
  if (std::exchange(object.m_disappeared, true)) return;
  // Dated by the last sighting, not by the time at which the loss was noticed.
  m_world.sendObjectEvent(object.newestEntry().time, makeEventId(VCAEventType::Disappeared), object);
}

void C_VCDObjectTracker::readDeletedObjects(std::span<const uint8_t> ids) {
  C_VCDBitReader reader(ids);
  for (uint32_t id = 0; reader.readU32(id);) {
    C_VCDObjectState* object = m_world.objects.find(id);
    if (!object || object->m_disappeared) continue;
    vcaLog("Deleting object %u\n", id);
    sendDisappeared(*object);
  }
}

void C_VCDObjectTracker::readDeletedFaces(std::span<const uint8_t> ids) {
  C_VCDBitReader reader(ids);
  for (uint32_t id = 0; reader.readU32(id);) {
    C_VCDObjectState* face = m_world.faces.find(id);
    if (!face) continue;
    vcaLog("Deleting face %u\n", id);
    removeFace(*face);
  }
}

void C_VCDObjectTracker::removeFace(C_VCDObjectState& face) {
  // Detached while the record still holds its slot, by which its detector state is found.
  m_detectors.detachRecord(face);
  m_world.faces.remove(face);
}

void C_VCDObjectTracker::removeObject(C_VCDObjectState& object) {
  m_detectors.detachRecord(object);
  m_world.objects.remove(object);
}

void C_VCDObjectTracker::removeAllFaces() {
  m_world.faces.sweep([this](C_VCDObjectState& face) { removeFace(face); });
}

void C_VCDObjectTracker::removeAllObjects() {
  m_world.objects.sweep([this](C_VCDObjectState& object) { removeObject(object); });
}

bool C_VCDObjectTracker::removeIfExpired(C_VCDObjectState& object, uint32_t time, const char* logPrefix) {
  const int32_t age = VCDWorldData::ageOf(object, time);
  const int64_t overdue = int64_t{age} - m_holdTime;
  // With a hold time of 500, an object reported as disappeared goes at age 500 and an unreported
  // one after 500 + kMaxAge. An age of -900 is still tolerated, -901 is not.
  const bool expired = overdue > kMaxAge || (object.m_disappeared && overdue >= 0) || age < -kMaxLead;
  if (!expired) return false;
  if (age < 0) {
    vcaLog("WARNING: %stime diff negative: %d of object %u (current time: %u object time: %u)\n", logPrefix, age,
           object.m_id, time, object.newestEntry().time);
  } else {
    vcaLog("%u %sDeleting object %u time diff %u\n", time, logPrefix, object.m_id, age);
  }
  // Needs the record's newest entry and so comes before the removal; it does nothing for an object
  // already reported.
  sendDisappeared(object);
  removeObject(object);
  return true;
}

void C_VCDObjectTracker::ageObjects() {
  const uint32_t time = m_world.currentTime;
  m_objectsOnScreen = 0;
  m_world.objects.sweep([&](C_VCDObjectState& object) {
    // The order matters: a removed object must not be read again, so its age is asked only if it
    // has stayed. Age 0 means seen at the current time.
    if (!removeIfExpired(object, time) && VCDWorldData::ageOf(object, time) == 0) ++m_objectsOnScreen;
  });
}

void C_VCDObjectTracker::ageFaces() {
  const uint32_t time = m_world.currentTime;
  m_facesOnScreen = 0;
  m_world.faces.sweep([&](C_VCDObjectState& face) {
    const int32_t age = VCDWorldData::ageOf(face, time);
    if (age == 0) ++m_facesOnScreen;
    // Faces get neither the hold time nor the lead that objects have: age -1 already removes them.
    if (age >= 0 && age <= kMaxAge) return;
    if (age < 0) {
      vcaLog("WARNING: time diff negative: %d of face object %u (current time: %u face object time: %u)\n", age,
             face.m_id, time, face.newestEntry().time);
    } else {
      vcaLog("Deleting face object %u time diff %u\n", face.m_id, age);
    }
    if (const VCDBestFace& best = face.m_bestFace; best.pending) {
      vcaLog("Send best face event object id %u face id %u score %u\n", best.objectId, face.m_id, best.bestScore);
      // Dated by the best view, which may be much older than the removal.
      m_world.sendEvent(face.m_bestFaceTime, makeEventId(VCAEventType::BestFace), best.objectId, face.m_id, best.box);
    }
    removeFace(face);
  });
}
