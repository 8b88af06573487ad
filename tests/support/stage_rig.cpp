/*
 * Drives a complete rule engine stage with the packets of a simulated camera and gathers what it
 * sends. configure() turns a script into a blob for the stage; frame() and frameWith() build the
 * next frame and pass it to feed(), which pushes the packets through the stage. The stage answers
 * through processPacket(), which fills m_sent, and feed() hands that over to the caller. The free
 * functions prepare input, such as map and attribute payloads, and pick payloads out of packets.
 */
#include "tests/support/stage_rig.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "host/embedding/script_configuration.h"
#include "ruleengine/base/byte_order.h"
#include "ruleengine/vcd/attributes/attribute_list.h"
#include "ruleengine/vcd/maps/map_payloads.h"

namespace test {
namespace {

// Covers 40 * 16 = 640 by 22 * 16 = 352 pixels.
constexpr VCDMapGrid kGrid = {.columns = 40, .rows = 22, .cellWidth = 16, .cellHeight = 16};

// The halves complement each other: columns 0 to 19 are active for the left one, 20 to 39 for the
// right one.
bool isActive(uint32_t column, bool leftHalf) { return (column < kGrid.columns / 2) == leftHalf; }

}  // namespace

Bytes scriptBlob(std::string_view script, uint8_t encoding) {
  return host::scriptConfiguration(std::string(kResolution).append(script), encoding).value();
}

// Takes a plain blob apart into four bytes of id, a section with a four-byte header, and four
// closing bytes, then joins the parts in other ways. The first two results are paired with
// themselves, the last two with the plain blob.
std::vector<UnusualBlob> unusualScriptBlobs(std::string_view script) {
  const Bytes plain = scriptBlob(script, ScriptEncoding::Plain);
  const Bytes id(plain.begin(), plain.begin() + 4);
  const Bytes section(plain.begin() + 4, plain.end() - 4);  // with its short header
  const Bytes payload(section.begin() + 4, section.end());
  Bytes longLength(4);
  // The top bit marks a length of four bytes: a payload of 300 bytes gives 0x8000012C.
  storeBigEndian<uint32_t>(longLength.data(), 0x80000000 | static_cast<uint32_t>(payload.size()));
  const Bytes end = hex("0000 0000");
  const Bytes emptyFirst = join(id, hex("0063 0000"), section, end);
  const Bytes longScript = join(id, hex("0011"), longLength, payload, end);
  return {{emptyFirst, emptyFirst},
          {longScript, longScript},
          {join(id, section), plain},
          {join(id, section, hex("0000 8000 0000")), plain}};
}

// The position is the centre of a box of 20 by 40: (100, 100) gives 90, 80 to 110, 120.
ObjectBuilder objectAt(uint32_t id, int32_t x, int32_t y) {
  return ObjectBuilder(id).box(x - 10, y - 20, x + 10, y + 20);
}

std::vector<Bytes> payloadsOf(const Packets& packets, uint16_t id) {
  std::vector<Bytes> payloads;
  for (const Tag& tag : tagsOf(packets)) {
    if (tag.id == id) payloads.push_back(tag.payload);
  }
  return payloads;
}

Bytes motionMapPayload(bool leftHalf) {
  VCDMotionMap map{kGrid};
  kGrid.forEachCell([&](uint32_t x, uint32_t y) { map.cell(x, y) = isActive(x, leftHalf); });
  return writtenBy([&](C_VCDBitWriter& writer) { encodeVCDMotionMap(writer, map); });
}

Bytes flowMapPayload(bool leftHalf, uint32_t direction) {
  VCDBlockTrackingMapPolar map{kGrid};
  kGrid.forEachCell([&](uint32_t x, uint32_t y) {
    // Cells of the other half keep what the map was constructed with.
    if (isActive(x, leftHalf)) map.cell(x, y) = {direction, 2};
  });
  return writtenBy([&](C_VCDBitWriter& writer) { encodeVCDBlockTrackingMapPolar(writer, map); });
}

Bytes attributePayload(uint32_t objectId, uint32_t time, uint32_t attribute, uint16_t category) {
  const auto group = std::make_shared<C_CategoryGroup>();
  group->m_categories[category] = std::make_shared<C_VCDCategory>(255);
  const C_VCDAttributeList list = {{{attribute, std::make_shared<C_VCDClassAttribute>()}}, time, objectId};
  // The list is const, but the attribute behind its pointer is not, so the group can still be set.
  list.m_attributes.at(attribute)->setGroup(group);
  return writtenBy([&](C_VCDBitWriter& writer) { encodeVCDAttributeList(writer, list); });
}

StageRig::StageRig()
    : m_stage(std::make_unique<C_VCDRuleEngineWrapper>(
          C_VCDRuleEngineWrapperSettings{.line = 1, .largeObjectMap = true, .faceMap = true})) {
  if (!m_stage->Create()) throw std::runtime_error("no stage");
  m_stage->connect(this);
}

// The delegated constructor has finished by then, so if configure() throws, the destructor still
// runs.
StageRig::StageRig(std::string_view script) : StageRig() { configure(script); }

void StageRig::configure(std::string_view script) {
  Bytes blob = scriptBlob(script);
  if (!m_stage->setConfiguration(blob)) throw std::runtime_error(std::string(m_stage->configurationError()));
}

Packets StageRig::feed(const Packets& packets) {
  for (const Bytes& packet : packets) m_stage->processPacket(m_supply.make(packet));
  // Empties the list for the next call. Anything the stage sent since the last feed() is included.
  return std::exchange(m_sent, {});
}

// Time advances before the frame is built, so successive frames never share a time.
Packets StageRig::frame(const std::vector<ObjectBuilder>& objects) {
  return feed(camera.frame(time += kFrameTicks, objects));
}

Packets StageRig::frameWith(const std::function<void(StreamBuilder&)>& write) {
  write(camera.beginFrame(time += kFrameTicks));
  return feed(camera.endFrame());
}

void StageRig::processPacket(C_VCDPacket* packet) {
  const std::span<const uint8_t> bytes = safeDowncast<C_RTPPacket>(packet)->bytes();
  // The bytes must be copied before decRef(), as the span points into the packet, which may be
  // gone afterwards.
  m_sent.emplace_back(bytes.begin(), bytes.end());
  packet->decRef();
}

}  // namespace test
