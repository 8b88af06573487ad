/*
 * Makes a frame of sample tags and runs the getters of the decoders over a tag. sampleTags fills
 * one StreamBuilder frame through the add functions and decodes the packets again, so its tags
 * have passed through both the encoder and the decoder. callEveryGetter offers a tag to the tag
 * getters whatever its id, and for object records also walks the properties. It counts what is
 * accepted and aborts when a decoded count, grid or terminator breaks its limit. The large records
 * are kept between calls.
 */
#include "tests/support/stream_samples.h"

#include <cstdlib>

#include "ruleengine/vcd/attributes/attribute_list.h"
#include "ruleengine/vcd/maps/cell_maps.h"
#include "ruleengine/vcd/trajectory/trajectory.h"

namespace test {
namespace {

// Aborts instead of throwing, so no handler for the exceptions of the stream writers can swallow a
// broken invariant. Unlike assert, it also works in builds with NDEBUG.
void check(bool invariant) {
  if (!invariant) std::abort();
}

// Puts many kinds of property into one record, some through the ObjectBuilder methods and others
// as ready payloads. The current shape goes in twice, as a polygon and in the cell form, so that
// both ways of decoding it have input.
void addObjects(StreamBuilder& stream) {
  const C_VCDShape shape = polygonShape({{10, 10}, {90, 14}, {70, 60}, {12, 55}});
  VCDHsvHistogram hsv{};
  hsv[5] = 200;
  VCDColorHistogram colors;
  colors.colorBins[3] = colors.greyBins[1] = 9;
  const VCDGlobalPosition position = {1.5f, -2, 1, 2, 0.5f, 3, 1, 0x0E};

  // The extra value 500 travels only because Idle is set.
  ObjectBuilder object(7, VCDObjectFlag::Idle, 500);
  object.motion(16, -8, 3600).shape(shape).firstShape(shape, 90).cellShape(shape, Bytes(200, 5));
  object.path(90, {{1, 2}, {5, -3}}).splitFrom(3).mergedWith(4).objectClass(ObjectClassId::Pickup).detector({1, 2, 3});
  object.hsvHistogram(hsv).metricSpeed(64).metricSize({180, 50, 90}).box3D({0xFC, {1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}});
  object.position({3, 1, 2, 3, 4, 5, 6}).videoSource({1, true, false}).stationary();
  object.property(VCD_ObjectStatisticsTag, hex("0004 0008")).property(VCD_ObjectGreyHistogramTag, Bytes(16, 1));
  object.property(VCD_ObjectFirstShapeTag, hex("0000005a 0 12 33 11 00 09 01 a"));
  object.property(VCD_ObjectColorHistogramTag, writtenBy([&](auto& out) { encodeVCDColorHistogram(out, colors); }));
  object.property(VCD_ObjectGlobalPositionTag, writtenBy([&](auto& out) { encodeVCDGlobalPosition(out, position); }));
  stream.object(object);
  stream.object(ObjectBuilder::face(9, {0, {1, 2, 30, 40}, 500, 200, 7}).motion(1, 1));
  stream.encoder().putObjectExtension({7, 1, 50, {1, 2, 30, 40}});
}

// The maps live on the heap because of their size. They share one small grid, and the cells set at
// (1, 1) and (2, 1) lie inside its 5 x 3 cells.
void addMaps(C_VCDLayerEncoder_RTP& encoder) {
  constexpr VCDMapGrid kGrid = {5, 3, 16, 16, 0, 0};
  const auto motion = std::make_unique<VCDMotionMap>();
  const auto vectors = std::make_unique<VCDBlockTrackingMap>();
  const auto polar = std::make_unique<VCDBlockTrackingMapPolar>();
  motion->grid = vectors->grid = polar->grid = kGrid;
  motion->cell(1, 1) = 1;
  polar->cell(2, 1) = VCDPolarCell(9, 2);
  // The first map that is refused ends the chain, and check then aborts.
  check(encoder.putMotionMap(*motion) && encoder.putBlockTrackingMap(*vectors) &&
        encoder.putBlockTrackingMapPolar(*polar));
}

// Gives four points at times 0, 40, 80 and 120. The centres are at x = 20, 21, 24 and 29, so the
// steps of 1, 3 and 5 differ, and the box changes from point to point too.
template <class Trajectory>
void addPoints(Trajectory& trajectory) {
  for (int16_t i = 0; i < 4; ++i) {
    typename Trajectory::Point point;
    // The sum is an int, which braces won't narrow to int16_t without the cast.
    point.m_center = {static_cast<int16_t>(20 + i * i), 30};
    point.m_box = {i, 10, 50, static_cast<int16_t>(50 + i)};
    point.m_time = 40 * i;
    trajectory.push_back(point);
  }
}

// The allocators are declared before the trajectories that use them and are therefore destroyed
// after them. The object trajectory is written in two tag formats, the face trajectory in one.
void addTrajectories(C_VCDLayerEncoder_RTP& encoder) {
  VCDTrajectory::DynamicAllocator nodes;
  VCDFaceTrajectory::DynamicAllocator faceNodes;
  VCDTrajectory object(&nodes);
  VCDFaceTrajectory face(&faceNodes);
  addPoints(object);
  addPoints(face);
  check(encoder.putTrajectory(object) && encoder.putTrajectory2(object) && encoder.putFaceTrajectory(face));
}

// The same list travels twice, once by itself and once inside the processed attributes, so both
// getters have input.
void addAttributes(C_VCDLayerEncoder_RTP& encoder) {
  const auto plate = std::make_shared<C_VCDStringAttribute>();
  plate->setString("AB 123");
  const auto colors = std::make_shared<C_CategoryGroup>();
  colors->m_categories[4] = std::make_shared<C_VCDCategory>(200);
  const auto color = std::make_shared<C_VCDClassAttribute>();
  color->setGroup(colors);
  const C_VCDAttributeList list = {{{0, plate}, {8, color}}, 3600, 7};
  check(encoder.putAttributes(list) && encoder.putProcessedAttributes({5, list}));
}

// Writes tags whose payloads are spelled out as bytes. tag() takes the bytes as they are, so a new
// row needs its full payload in the order in which the getter reads it.
void addFixedTags(StreamBuilder& stream) {
  constexpr std::pair<VCDTag, std::string_view> kPayloads[] = {
      {VCD_LayerInfoTag, "0001 00000e10 00000010"},
      {VCD_AlarmFlagsTag, "8001"},
      {VCD_EventStateTag, "80"},
      {VCD_SyncInfoTag, "00000e10 00000001 00000002"},
      {VCD_SyncInfoTag2, "00000e10 00000001 00000002"},
      {VCD_TransparentDataTag, "00000001 0002"},
      {VCD_AlarmChangesTag, "00000e10 03"},
      {VCD_SystemEventTag, "00000e10 00010002 00000003"},
      {VCD_StdEvent1Tag, "00000e10 00020001 00000007"},
      {VCD_StdEvent2Tag, "00000e10 00020001 00000007 00000008"},
      {VCD_ObjectStateTag, "00000007 8000"},
      {VCD_CounterTag, "01 05 00000009"},
      {VCD_ConfigInfoTag, "01"},
      {VCD_ConfigHashTag, "00 000102030405060708090a0b0c0d0e0f"},
      {VCD_ConfigNameTag, "0041"},
      {VCD_AlarmEventTag, "00000e10 0005 c0 01 0041"},
      {VCD_AlarmEventExtTag, "0005 80 0002 4142"},
      {VCD_CrowdDensityTag, "02 b2 00"},
      {VCD_DomeInfoTag, "c0 2328 0001 0002 0003 04"},
      {VCD_PTZInfosTag, "00000001 2328 0002 0003"},
      {VCD_FlameDetectionInfoTag, "0000000000000000000000000000000000000000 0001 0001000200030004"},
      {VCD_SmokeDetectionInfoTag, "88 0000000000 0001000200030004"},
      {VCD_FlameDetectionInfoTag2, "01 0001000200030004 01 01 0005000600070008 00000000"},
      {VCD_SmokeDetectionInfoTag2, "01 0001000200030004 01 0005000600070008 000000000000"},
      {VCD_FireAlarmTag, "a0"},
      {VCD_CellTableTag, "00 11 1234 0009 ffff80"},
      {VCD_AudioAiAlarmEventTag, "0000000000000e10 01 50 01b8 80"},
      {VCD_AudioAiConfigTag, "03 a0"},
      {VCD_SnapshotTag, "00000001 00000002 03 04 00000002 ffd8"},
      {VCD_GOCStreamIdTag, "00000001"},
  };
  for (const auto& [id, payload] : kPayloads) stream.tag(id, hex(payload));
}

// Kept from call to call, as the users of the large ones do.
struct Records {
  VCDMotionMap motionMap;
  VCDBlockTrackingMap vectorMap;
  VCDBlockTrackingMapPolar polarMap;
  // Storage for the cell table that callTagGetters sets up with these cells.
  std::array<VCDCellTable::Cell, VCDCellTable::kMaxCells> cells;
  VCDAlarmChanges alarmChanges;
  VCDPtzInfos ptzInfos;
  VCDCounters counters;
  VCDCrowdDensity crowd;
  VCDAudioAiConfig audioConfig;
  VCDAlarmEvent alarmEvent;
  VCDAlarmEventExt alarmEventExt;
  // Taken by both the flame and the smoke getter, so it holds whatever the last of them left.
  C_VCDFireDetectionInfo fire;
  // Used by the header getter and by both full shape decoders, so its content can stem from an
  // earlier property.
  C_VCDShape shape;
  VCDObjectPath path;
};

// Calls the getter with a fresh record.
template <class Decoder, class Record>
int call(const std::type_identity_t<Decoder>& decoder, bool (Decoder::*getter)(Record&) const) {
  Record record{};
  return (decoder.*getter)(record);
}

// Adds up the accepted calls. The sum doesn't short-circuit, so each getter runs even after one
// has accepted, and an empty list of getters doesn't compile.
template <class Decoder, class... Getters>
int callAll(const Decoder& decoder, Getters... getters) {
  return (call(decoder, getters) + ...);
}

// Offers the tag to getters for other tags as well, since those have to cope with a foreign
// payload. The result is the number of getters that accepted it.
int callTagGetters(const C_VCDLayerDecoder_RTP_Base& tag, Records& kept) {
  using D = C_VCDLayerDecoder_RTP_Base;
  int accepted = callAll(tag, &D::getLayerInfo, &D::getLayerTimes, &D::getFrameInfo, &D::getFrameInfoExt,
                         &D::getSyncInfo, &D::getSyncInfoParts, &D::getGocStreamId, &D::getDomeInfo, &D::getAttributes,
                         &D::getProcessedAttributes, &D::getAlarmFlags, &D::getEventState, &D::getObjectState,
                         &D::getSystemEvent, &D::getStdEvent1, &D::getStdEvent2, &D::getAudioAiAlarmEvent,
                         &D::getFireAlarm, &D::getFireDetectionBoxes, &D::getConfigInfo, &D::getConfigDigest,
                         &D::getTransparentData, &D::getSnapshot, &D::getMetadataContainer);

  VCDCellTable table = {.cells = kept.cells};
  // Starts as zeros, so the terminator check below also holds when getConfigName refuses the tag.
  std::array<char16_t, 17> name{};
  accepted += tag.getMotionMap(kept.motionMap) + tag.getBlockTrackingMap(kept.vectorMap) +
              tag.getBlockTrackingMapPolar(kept.polarMap) + tag.getTag71Grid(table) + tag.getConfigName(name) +
              tag.getAlarmChanges(kept.alarmChanges) + tag.getPtzInfos(kept.ptzInfos) + tag.getCounter(kept.counters) +
              tag.getCrowdDensity(kept.crowd) + tag.getAudioAiConfig(kept.audioConfig) +
              tag.getAlarmEvent(kept.alarmEvent) + tag.getAlarmEventExt(kept.alarmEventExt) +
              tag.getFlameDetectionInfo(kept.fire) + tag.getSmokeDetectionInfo(kept.fire);
  // These checks run whether or not a getter accepted the tag, so a refusal mustn't leave a kept
  // record beyond its limits either.
  check(kept.motionMap.grid.isWithinLimits() && kept.vectorMap.grid.isWithinLimits() &&
        kept.polarMap.grid.isWithinLimits());
  check(kept.alarmChanges.count <= kept.alarmChanges.entries.size() &&
        kept.ptzInfos.count <= kept.ptzInfos.entries.size());
  check(kept.counters.count <= kept.counters.entries.size() && kept.crowd.count <= kept.crowd.areas.size());
  check(kept.audioConfig.count <= kept.audioConfig.flags.size());
  check(kept.alarmEventExt.length <= kept.alarmEventExt.data.size());
  check(name.back() == 0 && kept.alarmEvent.name.back() == 0);

  // Declared before the trajectories, which have to be destroyed first.
  VCDTrajectory::DynamicAllocator nodes;
  VCDFaceTrajectory::DynamicAllocator faceNodes;
  VCDTrajectory trajectory(&nodes);
  VCDFaceTrajectory faceTrajectory(&faceNodes);
  return accepted + tag.getTrajectory(trajectory) + tag.getTrajectory2(trajectory) +
         tag.getFaceTrajectory(faceTrajectory);
}

// The counterpart of callTagGetters for one property. Several getters may accept the same
// property, so the result can exceed 1.
int callPropertyGetters(const C_VCDObjectDecoderIfc& property, Records& kept) {
  using D = C_VCDObjectDecoderIfc;
  int accepted =
      callAll(property, &D::decodeMotion, &D::decodeStatistics, &D::decodeSplitInfo, &D::decodeMergeInfo,
              &D::decodeCurrentShapeHeader, &D::decodeClass, &D::decodeDetectorInfo, &D::decodeColorHistogram,
              &D::decodeHsvHistogram, &D::decodeGreyHistogram, &D::decodeGlobalPosition, &D::decodeProperty20,
              &D::decodeMetricMotion, &D::decodeMetricSize, &D::decode3DBoundingBox, &D::decodeVideoSourceInfo,
              &D::decodeVideoSource, &D::decodePropertiesExtension);
  int16_t dx = 0;
  int16_t dy = 0;
  VCDPoint velocity;
  uint32_t interval = 179999;
  uint32_t time = 0;
  accepted += property.decodeMotionVector(dx, dy) + property.decodeVelocity(velocity, interval, true) +
              property.decodePath(kept.path) + property.decodeFirstShapeHeader(time, kept.shape);
  // The first shape is tried only when the current shape is refused, so kept.shape isn't decoded
  // again after a success, and at most one is added for the two.
  if (property.decodeCurrentShape(kept.shape) || property.decodeFirstShape(time, kept.shape)) {
    ++accepted;
    std::array<float, 16> arrow{};
    kept.shape.intersectBoxBorder(0, 640, 0, 360, arrow);
    // Encodes the decoded shape again and drops the result. A valid shape that the writer refuses
    // shows up as the exception from require.
    if (kept.shape.isValid()) ObjectBuilder(1).shape(kept.shape);
  }
  // Also checked after a refusal, when kept.shape may hold part of a shape or an earlier one. The
  // point limit may be reached, the cell limit may not.
  check(kept.shape.pointCount() <= C_VCDShape::kMaxPoints && kept.shape.cellCount() < C_VCDShape::kMaxCells);
  check(kept.path.count <= kept.path.points.size());
  return accepted;
}

// The decoder type fits the header of the record, while the property getters are shared through
// C_VCDObjectDecoderIfc.
template <class ObjectDecoder>
void walkObject(std::span<uint8_t> record, Records& kept, GetterResults& results) {
  ObjectDecoder object;
  for (object.beginObject(record); object.hasProperty(); object.nextProperty()) {
    const int accepted = callPropertyGetters(object, kept);
    results.accepted += accepted;
    // Adds 1 for a property that none of the getters accepted.
    results.refusedProperties += accepted == 0;
  }
}

}  // namespace

// The frame has to be begun before the add functions write into it, and endFrame is what completes
// the packets for tagsOf. A refused write throws or aborts, so a returned list isn't short of a
// tag for that reason.
std::vector<Tag> sampleTags() {
  StreamBuilder stream;
  stream.beginFrame(3600);
  addObjects(stream);
  addMaps(stream.encoder());
  addTrajectories(stream.encoder());
  addAttributes(stream.encoder());
  addFixedTags(stream);
  // The content is 300 equal bytes, which leaves the compression something to do.
  check(stream.encoder().putCompressedMetadataContainer(Bytes(300, 9), VCDCompression::Gzip));
  return tagsOf(stream.endFrame());
}

// Works on the decoder's present tag and doesn't move on, so the caller steps with nextTag.
GetterResults callEveryGetter(C_VCDLayerDecoder_RTP_Base& decoder) {
  // Shared by the calls, which therefore mustn't overlap on several threads.
  static Records kept;
  GetterResults results = {callTagGetters(decoder, kept)};
  // These three tags hold object records with properties; for other tags the tag getters are
  // enough.
  switch (decoder.getTag()) {
    case VCD_ObjectPropTag: walkObject<C_VCDObjectDecoder>(decoder.getPayload(), kept, results); break;
    case VCD_ObjectExtensionTag: walkObject<C_VCDObjectExtensionDecoder>(decoder.getPayload(), kept, results); break;
    case VCD_FaceObjectPropertiesTag: walkObject<C_VCDFaceObjectDecoder>(decoder.getPayload(), kept, results); break;
    default: break;
  }
  return results;
}

}  // namespace test
