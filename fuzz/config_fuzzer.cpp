#include <algorithm>
#include <cstdlib>
#include <memory>

#include "fuzz/fuzz_target.h"
#include "ruleengine/vcd/config/image/nerux_config_data.h"
#include "ruleengine/vcd/config/records/record_text.h"
#include "ruleengine/vcd/ptz/homo_transform.h"
#include "tests/support/config_samples.h"

namespace {

constexpr int kMaxNesting = 4;

void require(bool condition) {
  if (!condition) std::abort();
}

// Whatever a section's writer makes of a decoded record, its reader takes and its writer repeats.
void recode(const C_VCAConfigDecoder& element, const test::ConfigSample& sample) {
  static test::Bytes first(1 << 17);
  static test::Bytes second(first.size());
  C_VCAConfigDecoder decoder = element;
  C_VCAConfigEncoder encoder(first);
  encoder.open(1);
  if (!sample.recode(decoder, encoder) || !decoder.open(C_VCDBitReader(encoder.buffer()))) return;
  C_VCAConfigEncoder again(second);
  again.open(1);
  require(sample.recode(decoder, again));
  // Focal lengths go through single precision each time.
  require(sample.tag == VCAConfig_SettingsObjectBasedVCATag || std::ranges::equal(again.buffer(), encoder.buffer()));
}

template <class Record>
Record decoded(const C_VCAConfigDecoder& element, auto decode) {
  Record record{};
  (C_VCAConfigDecoder(element).*decode)(record);
  return record;
}

// What a display does with a field, line or route: compare it, print it and map it into another view.
void show(uint16_t tag, const auto& shape) {
  const VCAConfigRecord record{.type = tag, .section = shape};
  require(compareVCAConfigRecord(record, record));
  std::array<char, 200> text{};
  dumpVCAConfigRecord(record, text, {.x1 = shape.id % 2, .width = 640, .height = 360, .unitsX = 1});

  auto mapped = shape;
  HomoTransformArea area;
  area.source = shape.position;
  area.shapeKind = tag;
  area.inX = std::span(shape.x).first(shape.pointCount);
  area.inY = std::span(shape.y).first(shape.pointCount);
  area.outX = mapped.workX;
  area.outY = mapped.workY;
  area.transformArea(640, 360, {.pan = shape.id, .tilt = 1000, .zoom = 100});
  require(area.outCount <= shape.kMaxWorkPoints);
}

// The sections that the samples and the flat image leave out, and the uses of the geometry.
void decodeOthers(const C_VCAConfigDecoder& element) {
  using D = C_VCAConfigDecoder;
  for (const auto decode :
       {&D::decodeObjectSize, &D::decodeObjectAspectRatio, &D::decodeDirectionOfMotion2D, &D::decodeSpeeding2D}) {
    decoded<VCAConfigObjectFilter>(element, decode);
  }
  for (const auto decode : {&D::decodeIdleObject, &D::decodeRemovedObject}) decoded<uint16_t>(element, decode);
  for (const auto decode : {&D::decodeWordList1000, &D::decodeWordList1001})
    decoded<VCAConfigWordList>(element, decode);
  decoded<VCAConfigColorSettings>(element, &D::decodeColorSettings);
  decoded<VCAConfigAutoTrackerInfo>(element, &D::decodeAutoTrackerInfo);

  const uint16_t tag = element.getTag();
  if (tag == VCAConfig_ImageAreaTag) show(tag, decoded<VCAConfigImageArea>(element, &D::decodeImageArea));
  if (tag == VCAConfig_LineSettingsTag) show(tag, decoded<VCAConfigLineSettings>(element, &D::decodeLineSettings));
  if (tag == VCAConfig_TrackSettingsTag) show(tag, decoded<VCAConfigTrackSettings>(element, &D::decodeTrackSettings));
}

void walk(const C_VCDBitReader& blob, int depth) {
  C_VCAConfigDecoder decoder;
  for (decoder.open(blob); decoder.isValid(); decoder.nextTag()) {
    for (const test::ConfigSample& sample : test::configSamples()) {
      if (sample.tag == decoder.getTag()) recode(decoder, sample);
    }
    decodeOthers(decoder);
    VCAConfigScript header;
    C_VCDBitReader rest;
    decoder.decodeScriptHeader(header.language, header.reserved, header.encoding, rest);
    if (depth < kMaxNesting && decoder.openVcaContainer(rest)) walk(rest, depth + 1);
  }
}

// The sections that the flat image writes back only as they came, whatever their fields make of them.
constexpr uint16_t kPassedOn[] = {31, 76, 85, 95, 98, 273};

void requirePassedOn(std::span<const uint8_t> blob, const NeruxConfigData& image) {
  const bool isWalked = blob.size() <= kConfigBlobCapacity && validateConfigBlob(blob, true) >= 0 &&
                        image.algorithmId.id != 0 && !isRuleEngine(image.algorithmId.id);
  if (!isWalked) return;
  C_VCAConfigDecoder decoder;
  for (decoder.open(C_VCDBitReader(blob)); decoder.isValid(); decoder.nextTag()) {
    if (std::ranges::count(kPassedOn, decoder.getTag()) == 0) continue;
    const std::span<const uint8_t> kept = image.rawElements.data();
    const std::span<const uint8_t> element = decoder.getElement();
    require(std::search(kept.begin(), kept.end(), element.begin(), element.end()) != kept.end());
  }
}

// However bad the input, what the flat image encodes is a good blob.
void encodeFlatImage(std::span<const uint8_t> blob) {
  const auto image = std::make_unique<NeruxConfigData>();
  image->setBlob(blob);
  image->load();
  requirePassedOn(blob, *image);
  if (!image->encode() || image->algorithmId.id == 0) return;
  test::Bytes encoded(image->blobSize());
  image->copyBlob(encoded);
  const auto reloaded = std::make_unique<NeruxConfigData>();
  require(reloaded->setBlob(encoded));
  // A section that is passed on may fail again, but nothing else may.
  require(reloaded->load() || image->rawElements.data().size() != 0);
  require(reloaded->rawElements == image->rawElements);
  // Unlike load(), this walks a malformed blob, and on top of fields that are filled.
  reloaded->decodeBlob(blob);
  reloaded->encode();
}

}  // namespace

void fuzz::run(std::span<const uint8_t> input) {
  walk(C_VCDBitReader(input), 0);
  encodeFlatImage(input);
}

std::vector<test::Bytes> fuzz::seeds() {
  std::vector<test::Bytes> seeds;
  test::Bytes all;
  const auto add = [&](uint16_t tag, const test::Bytes& payload) {
    seeds.push_back(test::configBlob(0x000A0F0B, test::configElement(tag, payload)));
    all = test::join(all, test::configElement(tag, payload));
  };
  for (const test::ConfigSample& sample : test::configSamples()) add(sample.tag, sample.payload);
  for (const uint16_t tag : {3, 4, 5, 6, 11, 12, 19, 54, 87, 273, 0x1000, 0x1001}) {
    add(tag, test::join(test::hex("0100 0000 0000 0001"), test::Bytes(16), test::hex("01 0000")));
  }
  add(VCAConfig_ObjectClassesTag, test::hex("41 02 0301 0100 01 01 80"));
  // A class set for a set index that the flat image has no room for.
  add(VCAConfig_ObjectClassesTag, test::hex("01 01 03 01 09 80"));
  add(VCAConfig_VcaContainerTag, test::join(test::hex("01"), seeds.front()));
  seeds.push_back(test::configBlob(0x000E0F02, all));
  // Fills the flat image's store to its last byte.
  const test::Bytes filler(kConfigBlobCapacity - seeds.back().size() - kShortElementHeader);
  seeds.push_back(test::configBlob(0x000E0F02, test::join(all, test::configElement(0x7777, filler))));
  return seeds;
}
