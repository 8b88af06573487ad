/*
 * Sets up and empties the world state, finds objects by position and copies the scene out for
 * others. The copies are a snapshot for another thread, extension tags for a packet and a status
 * text. Snapshot and tags both leave out records that isCurrent() rejects. Positions are asked for
 * in normalized coordinates, while the records are in pixels of the frame, so each search converts
 * one into the other.
 */
#include "ruleengine/rule_engine/world/world_state.h"

#include <algorithm>
#include <limits>

#include "ruleengine/base/bit_writer.h"
#include "ruleengine/vcd/packet/tag_packet.h"

namespace {

constexpr uint64_t kSyncWindowSeconds = 30;
// On the 90 kHz clock this is one millisecond.
constexpr int64_t kSyncToleranceTicks = 90;

using Records = std::array<C_VCDObjectState, C_VCDFrameSnapshot::kMaxRecords>;

// Records beyond the capacity are left out in map order, and entries of `to` past the returned
// count are not written. At time 9000, records whose newest entry is from 8501 to 9499 are copied;
// one at 8500 is 500 ticks old and is not.
uint32_t copyCurrent(const VCDWorldData& world, const C_VCDMapDynamic<C_VCDObjectState>& from, Records& to) {
  uint32_t count = 0;
  for (const C_VCDObjectState& record : from) {
    if (count == to.size()) break;
    if (world.isCurrent(record)) to[count++] = record;
  }
  return count;
}

}  // namespace

// The sink given to the data is this object itself, so whatever the parts report leaves through
// it. m_packetBuffer is declared ahead of m_decoder because the decoder's writer is built on it.
C_VCDWorldState::C_VCDWorldState()
    : VCDWorldDataOwner{VCDWorldData(static_cast<C_EventSink&>(*this))},
      C_VCDObjectValues(m_data),
      C_VCDSceneStates(m_data),
      C_VCDDetectorBank(m_data),
      m_syncQueue(kSyncWindowSeconds, kSyncToleranceTicks),
      m_tracker(m_data, *this),
      m_decoder(C_VCDBitWriter(m_packetBuffer)) {}

bool C_VCDWorldState::initMaps(bool objects, bool faces, uint32_t line) {
  m_line = line;
  if (faces) m_tracker.removeAllFaces();
  if (objects) {
    m_tracker.removeAllObjects();
    clearAttributes();
  }
  // A map that was not asked for counts as success. Both are tried, so a failure of the object map
  // does not keep the face map from being built.
  const bool hasObjects = !objects || m_data.objects.init(VCDWorldData::kObjectSlots);
  const bool hasFaces = !faces || m_data.faces.init(VCDWorldData::kFaceSlots);
  return hasObjects && hasFaces;
}

void C_VCDWorldState::setDetectorParameter(PTZ_TransformIfc* transform) {
  m_detectorParameterChanged |= transform != m_detectorParameter;
  m_detectorParameter = transform;
}

void C_VCDWorldState::reset() {
  m_alarmTagLength = m_eventStateTagLength = 0;
  resetSimpleStates();
  m_data.motionMap.cells = {};
  m_data.flowMap.cells = {};
  m_data.flowMap.clearAlarms();
  m_data.crowd = {};
  m_tracker.removeAllFaces();
  m_tracker.removeAllObjects();
  // Attributes are looked up by object id, so any left behind could turn up with a later object of
  // the same id.
  clearAttributes();
  m_syncQueue.clear();
  m_decoder.reset();
}

void C_VCDWorldState::tellEventEngine(EventEngineCode code) const {
  if (m_eventEngine) m_eventEngine->processEvent(code);
}

bool C_VCDWorldState::findNearestObject(uint32_t x, uint32_t y, uint32_t& id) const {
  // The sizes are divisors below.
  if (m_data.width == 0 || m_data.height == 0) return false;
  const auto offset = [](int32_t pixel, int32_t size, uint32_t target) {
    // At a width of 176, pixel 88 becomes half of kNormalizedSize.
    const int32_t normalized = pixel * geometry::kNormalizedSize / size;
    // The target is unsigned, so without the conversion to double 100 - 150 would wrap to
    // 4294967246.
    return static_cast<double>(normalized) - target;
  };
  constexpr double kNoObject = std::numeric_limits<double>::infinity();
  double nearest = kNoObject;
  for (const C_VCDObjectState& object : m_data.objects) {
    const VCDPointT<int16_t> position = object.newestEntry().position;
    const double distance =
        geometry::lengthSquared2({offset(position.x, m_data.width, x), offset(position.y, m_data.height, y)});
    // Of two objects equally far away, the first in the map wins. Without a moving object `id` is
    // left alone.
    if (object.isStationary() || distance >= nearest) continue;
    nearest = distance;
    id = object.m_id;
  }
  return nearest != kNoObject;
}

bool C_VCDWorldState::findObjectAt(uint32_t x, uint32_t y, uint32_t& id) const {
  const VCDPoint pixel = {geometry::normalizedToPixel(saturate<int32_t>(x), m_data.width),
                          geometry::normalizedToPixel(saturate<int32_t>(y), m_data.height)};
  // The first match in map order is taken, even if boxes overlap and another centre is closer.
  for (const C_VCDObjectState& object : m_data.objects) {
    if (object.isStationary() || !object.m_box.contains(pixel)) continue;
    id = object.m_id;
    return true;
  }
  return false;
}

void C_VCDWorldState::publishSnapshot() {
  C_VCDFrameSnapshot& snapshot = m_snapshots.writeSnapshot();
  snapshot.width = m_data.width;
  snapshot.height = m_data.height;
  snapshot.time = m_data.currentTime;
  snapshot.objectCount = copyCurrent(m_data, m_data.objects, snapshot.objects);
  snapshot.faceCount = copyCurrent(m_data, m_data.faces, snapshot.faces);
  snapshot.motionPresent = m_data.motionPresent;
  // Without motion the map in the snapshot is not written, so a reader has to look at
  // motionPresent first.
  if (m_data.motionPresent) snapshot.motionMap = m_data.motionMap;
  snapshot.flame = m_data.flame;
  snapshot.smoke = m_data.smoke;
  snapshot.objectStateMask = getObjectStateMask();
  // Comes last, since the other thread may read the snapshot from here on.
  m_snapshots.publish();
}

int C_VCDWorldState::writeObjectStates(C_VCDTagPacket& packet) const {
  // Id 4, sub-object 2, inner tag 1, its length 1 and alarms 4 bytes. With the tag and length in
  // front, an object takes 16 bytes, so three need 48.
  constexpr uint16_t kPayloadSize = 12;
  C_VCDBitWriter writer(packet.tagBuffer(), packet.capacity());
  int count = 0;
  for (const C_VCDObjectState& object : m_data.objects) {
    const uint32_t alarms = object.m_eventStatesSeen | object.m_objectStatesSeen;
    if (alarms == 0 || !m_data.isCurrent(object)) continue;
    writer.putU16(VCD_ObjectExtensionTag);
    writer.putU16(kPayloadSize);
    writer.putU32(object.m_id);
    writer.putU16(0);  // no sub-object
    writer.putU8(VCD_ObjectHadAlarmTag);
    writer.putU8(sizeof alarms);
    writer.putU32(alarms);
    ++count;
  }
  // One check after the loop covers all the writes. On failure the packet keeps its old m_size.
  if (writer.hasError()) {
    vcaLogString("Something went wrong, probably space missing\n");
    return -1;
  }
  packet.m_size = writer.bytesUsed();
  return count;
}

int C_VCDWorldState::printStatus(std::span<char> buffer) const {
  std::span<char> rest = buffer;
  // The count may be negative or larger than the space left, so it is clamped to both ends: 25
  // with 10 characters left moves on by 10, and later prints get an empty span.
  const auto advance = [&rest](int count) { rest = rest.subspan(std::min<size_t>(std::max(count, 0), rest.size())); };
  const auto print = [&](const char* format, auto... values) {
    advance(statusPrintf(rest.data(), rest.size(), format, values...));
  };
  const C_VCDDetectorStore& detectors = detectorStore();
  print("%s", "    worldState\n");
  print("      config decoder           : [%s]\n", "enabled");
  print("      size of extended state   : %d (%d)\n", detectors.extStateSize(), C_VCDDetectorStore::kBlockSize);
  print("      number of primitives     : %d\n", detectors.count());
  print("      size of primitives       : %d (%d)\n", detectors.bytesUsed(), detectors.capacity());
  print("      max number of objects    : %d\n", m_maxCounts.objects);
  print("      current number of objects: %d\n\n", m_data.objects.count());
  print("      current number of faces  : %d\n\n", m_data.faces.count());
  print("      max number of RTP packets: %d\n\n", m_maxCounts.packets);
  if (const VCDDomeInfo& dome = m_data.dome; dome.hasPosition() && dome.zoom != 0) {
    print("      current dome info: %u %u %u (PTZ)\n\n", dome.pan, dome.tilt, dome.zoom);
  }
  advance(C_VcaTypes::printStatus(rest));
  // Because of the clamping this never exceeds the size of the buffer.
  return static_cast<int>(buffer.size() - rest.size());
}
