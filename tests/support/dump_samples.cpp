/*
 * Builds a stream of two frames for the stream dump, and finds the text expected of it.
 * dumpSampleStream() leads: it opens a frame on one StreamBuilder, the add functions write their
 * tags into whichever frame is open, and endFrame() hands over the packets. Samples come partly
 * from the real coders and partly from fixed hex strings.
 */
#include "tests/support/dump_samples.h"

#include <fmt/core.h>

#include <stdexcept>

#include "ruleengine/unzip/unzip.h"
#include "ruleengine/vcd/attributes/attribute_list.h"
#include "ruleengine/vcd/maps/map_coders.h"
#include "ruleengine/vcd/trajectory/trajectory.h"
#include "ruleengine/vcd/vocabulary/vca_config_tag.h"
#include "tests/support/test_files.h"

namespace test {
namespace {

// "Event #1 := EnteredField #1;"
constexpr std::string_view kZippedScript =
    "01 0000 01 001c 1f8b0800000000000203732d4bcd2b51503654b0b25570cd2b492d4a4d71cb4ccd49010a590300d625cc711c000000";
// An Ignore tag of one byte, and an empty tag 0x1234.
constexpr std::string_view kZippedContainer = "02 00000009 1f8b080000000000020363e064605c2564c2c000004f89ffd109000000";

// A map that shows something at time 3600, and an empty one at 7200.
template <class Coder, class Map>
Bytes compressedMaps(std::string_view headerBits, const Map& map) {
  return writtenBy([&](C_VCDBitWriter& writer) {
    const auto coder = std::make_unique<Coder>();
    const auto empty = std::make_unique<Map>();
    // The header states the grid once for both maps, so the empty one must share it.
    empty->grid = map.grid;
    const auto put = [&](uint32_t time, const Map& each) {
      writer.putU32(time);
      coder->prepare(each);
      coder->write(writer, each);
    };
    writer.putData(bits(headerBits));
    put(3600, map);
    put(7200, *empty);
  });
}

void addMaps(StreamBuilder& stream) {
  const auto motion = std::make_unique<VCDMotionMap>();
  const auto polar = std::make_unique<VCDBlockTrackingMapPolar>();
  motion->grid = polar->grid = {3, 2, 8, 8, 0, 0};
  motion->cell(2, 1) = 1;
  polar->cell(1, 0) = polar->cell(2, 1) = VCDPolarCell(9, 2);
  // These bits must agree with the grid above: after two zero bits come six fields of four bits,
  // 3, 2, 8, 8, 0 and 0.
  const std::string grid = "00 0011 0010 1000 1000 0000 0000";
  stream.tag(VCD_CompressedMotionMapTag, compressedMaps<C_VCDMotionMapCoder>(grid, *motion));
  stream.tag(VCD_CompressedBlockTrackingMapPolarTag,
             compressedMaps<C_VCDBlockTrackingMapPolarCoder>(grid + "0010 0101 00000000001010", *polar));
}

void addTrajectory(StreamBuilder& stream) {
  // The trajectory is given a pointer to this allocator, so the allocator is declared first and
  // outlives it.
  VCDTrajectory::DynamicAllocator nodes;
  VCDTrajectory trajectory(&nodes);
  trajectory.m_objectId = 7;
  trajectory.m_timeUnit = 1800;
  trajectory.push_back(
      {.m_center = {20, 40}, .m_base = {}, .m_box = {10, 20, 30, 60}, .m_motion = {16, 0}, .m_hasMotion = true});
  trajectory.push_back({.m_center = {24, 40},
                        .m_base = {},
                        .m_box = {14, 20, 34, 60},
                        .m_motion = {64, -16},
                        .m_time = 4,
                        .m_splits = 1,
                        .m_hasMotion = true});
  if (!stream.encoder().putTrajectory(trajectory)) throw std::runtime_error("the trajectory cannot be written");
}

void addContainers(StreamBuilder& stream) {
  const auto plate = std::make_shared<C_VCDStringAttribute>();
  plate->setString("AB 1");
  const C_VCDProcessedAttributes record = {1800, {{{0, plate}}, 7200, 7}};
  const Bytes payload = writtenBy([&](C_VCDBitWriter& writer) { writer << record; });
  // Tag and length take two bytes each, high byte first. Both high bytes are fixed at zero, so the
  // payload may have at most 255 bytes.
  const Bytes header = {0, VCD_ProcessedAttributesTag, 0, static_cast<uint8_t>(payload.size())};
  stream.encoder().putCompressedMetadataContainer(join(header, payload), VCDCompression::None);
  stream.tag(VCD_CompressedMetadataContainerTag, hex(kZippedContainer));
}

}  // namespace

Bytes gzipped(std::span<const uint8_t> bytes) {
  // Small or incompressible input can grow under gzip, so there is room to spare: even empty input
  // gets 64 bytes. The buffer is then cut to the size reported.
  Bytes packed(2 * bytes.size() + 64);
  size_t size = 0;
  if (gzipBuffer(packed, size, bytes) != GzipResult::Done) throw std::runtime_error("gzip failed");
  packed.resize(size);
  return packed;
}

Bytes configSection(uint16_t tag, std::span<const uint8_t> payload) {
  // Tag 5 with three bytes of payload begins 0005 0003. The width is only a minimum, so a payload
  // over 65535 bytes would spill into a fifth digit and spoil the header.
  return join(hex(fmt::format("{:04x} {:04x}", tag, payload.size())), payload);
}

Bytes nestedConfiguration(Bytes blob, int levels) {
  for (int level = 0; level < levels; ++level) {
    // Each level adds nine bytes: four of id word, four of section header and the byte 1 before
    // the inner blob. The length field of configSection() therefore limits the depth. With no
    // levels the blob comes back as it was.
    blob = join(hex("02000001"), configSection(VCAConfig_VcaContainerTag, join(Bytes{1}, blob)));
  }
  return blob;
}

Packets dumpSampleStream() {
  // The product is 3888000000, too large for a 32-bit int, hence the uint64_t factor.
  constexpr uint64_t kNoonOfDayOne = uint64_t{12} * 3600 * 90000;
  StreamBuilder stream;
  stream.beginFrame(3600);
  stream.tag(VCD_VCAConfigTag,
             nestedConfiguration(join(hex("77770001"), configSection(VCAConfig_ScriptTag, hex(kZippedScript))), 1));
  stream.encoder().putSyncInfo(VCDSyncPoint{3600, kNoonOfDayOne});
  const Packets first = stream.endFrame();

  stream.beginFrame(7200);
  stream.object(ObjectBuilder(7, VCDObjectFlag::Alarm).motion(32, -8).box(14, 20, 34, 60).metricSpeed(96));
  stream.object(ObjectBuilder(8).objectClass(ObjectClassId::Bicycle, 200));
  addTrajectory(stream);
  addMaps(stream);
  stream.tag(VCD_PropertyHistoryTag, hex("00000007 00000e10 16 02 0040 28"));
  addContainers(stream);
  // Both halves of the sync point advance by 3600 from the first frame, so the two clocks stay in
  // step.
  stream.encoder().putSyncInfo(VCDSyncPoint{7200, kNoonOfDayOne + 3600});

  Packets packets = stream.endFrame();
  // The first frame's packets go in front, to keep the stream in order of time.
  packets.insert(packets.begin(), first.begin(), first.end());
  return packets;
}

std::string expectedSampleDump(uint32_t flags) {
  // The option word names the file in eight hex digits: 0x1f reads 0000001f.txt.
  return readText(sourceFolder() / fmt::format("tests/ruleengine/vcd/dump/expected/{:08x}.txt", flags));
}

}  // namespace test
