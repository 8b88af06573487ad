/*
 * Checks the in-memory image of a camera configuration: a blob is stored, loaded into typed fields
 * and encoded again, with the elements that are not rebuilt from fields kept as raw bytes. Storing
 * comes first, since loading works on the stored blob, and encoding renews that blob from the
 * fields. The tests look at order, precedence between sections, failed or cut input, and state
 * left over from an earlier load. Others cover what a load derives, such as unit factors, id flags
 * and the picture format, and the last ones test the id and unit helpers by themselves.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <algorithm>

#include "ruleengine/base/log.h"
#include "ruleengine/vcd/config/config_units.h"
#include "ruleengine/vcd/config/image/nerux_config_data.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/config_samples.h"

namespace {

using test::Bytes;
using test::configBlob;
using test::configElement;
using test::hex;
using test::join;
using testing::ElementsAre;
using Tags = std::vector<uint16_t>;

constexpr uint32_t kId = 0x000A0F0B;

// The search result is dereferenced at once, so a tag passed here must have a sample.
const Bytes& samplePayload(uint16_t tag) {
  return std::ranges::find(test::configSamples(), tag, &test::ConfigSample::tag)->payload;
}

Bytes samplesOf(const Tags& tags) {
  Bytes elements;
  for (const uint16_t tag : tags) elements = join(elements, configElement(tag, samplePayload(tag)));
  return elements;
}

bool load(NeruxConfigData& image, const Bytes& elements, uint32_t id = kId) {
  return image.setBlob(configBlob(id, elements)) && image.load();
}

Bytes blobOf(const NeruxConfigData& image) {
  Bytes blob(image.blobSize());
  // A target that is one byte too short gets nothing and a result of 0, not a part of the blob.
  EXPECT_EQ(image.copyBlob(std::span(blob).subspan(1)), 0);
  EXPECT_EQ(image.copyBlob(blob), blob.size());
  return blob;
}

Tags encodedTags(NeruxConfigData& image) {
  // Encoding renews the stored blob, so it has to come before the copy; otherwise the tags of the
  // loaded blob would be listed.
  EXPECT_TRUE(image.encode());
  const Bytes blob = blobOf(image);
  Tags tags;
  for (ConfigElementCursor cursor(blob, true); cursor.hasElement(); cursor.next()) tags.push_back(cursor.tag());
  return tags;
}

TEST(FlatImage, EncodesAMixedBlobInItsOwnOrderAndReloadsEqual) {
  // The order in which the encoder writes these sections. They are loaded in reverse, which shows
  // that the order comes from the encoder and not from the blob.
  const Tags fields = {75, 77, 37, 89, 0xFF11, 0xFF10, 9,  27, 72, 74,  24,  39, 32,
                       78, 35, 90, 64, 65,     66,     69, 70, 71, 100, 101, 272};
  // These and the unknown element stay raw: they follow the fields in the order of their arrival.
  const Tags kept = {2, 31, 76, 85, 98, 0x0101};
  const Bytes large = configElement(0x7777, Bytes(3072, 1));
  NeruxConfigData image;
  // Under this id 89, 0xFF11 and 0xFF10 are written side by side, whereas under kId in the next
  // test 89 displaces the other two.
  ASSERT_TRUE(load(image, join(samplesOf(kept), samplesOf({fields.rbegin(), fields.rend()}), large), 0x000E0F02));

  const test::AllocationCounter allocations;
  const bool encoded = image.encode();
  EXPECT_EQ(allocations.count(), 0);
  EXPECT_TRUE(encoded);
  EXPECT_EQ(blobOf(image), configBlob(0x000E0F02, join(samplesOf(fields), samplesOf(kept), large)));

  NeruxConfigData reloaded;
  reloaded.setBlob(blobOf(image));
  // Loads because the stored blob is a new one for this image.
  reloaded.reloadIfChanged();
  EXPECT_TRUE(reloaded == image);
  reloaded.startRegions.items()[0].points[2].y++;
  EXPECT_FALSE(reloaded == image);
}

TEST(FlatImage, WritesOnlyThePreferredGenerationOfASection) {
  // Left is what the blob holds, right is what is written. Section 77 displaces 36, 0, 68 and 67
  // together; further rows show 67 before 0, 68 before 36, and 0 before 36. Likewise 26 displaces
  // 72 and 8, 74 displaces 34, and 73 displaces 18. An older section is still written where no
  // newer one is present, as with 18 alone.
  const std::pair<Tags, Tags> cases[] = {
      {{36, 0, 68, 67, 77}, {77}}, {{67, 0}, {67}},  {{36, 68}, {68}}, {{36, 0}, {0}}, {{36, 72, 8, 26}, {36, 26}},
      {{72, 8, 34}, {8, 34}},      {{34, 74}, {74}}, {{18, 73}, {73}}, {{18}, {18}},   {{0xFF11, 0xFF10, 89}, {89}},
  };
  for (const auto& [loaded, written] : cases) {
    NeruxConfigData image;
    ASSERT_TRUE(load(image, samplesOf(loaded)));
    EXPECT_EQ(encodedTags(image), written);
  }
}

TEST(FlatImage, AFailedSectionIsAbsentAndSpoilsNothing) {
  // The default grid has 320 cells.
  const Bytes firstTamper = configElement(1, join(hex("01 07 03 0004"), Bytes(40, 0x55)));
  NeruxConfigData image;
  // Sections 18 and 31 both fail, which makes the load false, yet section 39 behind them is read.
  // On encoding 18 is gone, since it is written from its field, while 31 returns from the raw
  // elements.
  EXPECT_FALSE(load(image, join(firstTamper, hex("0012 0003 020909"), hex("001f 0001 05"), samplesOf({39}))));
  EXPECT_FALSE(image.hasSection(18));
  EXPECT_FALSE(image.hasSection(31));
  ASSERT_TRUE(image.encode());
  EXPECT_EQ(blobOf(image), configBlob(kId, join(samplesOf({39}), firstTamper, hex("001f 0001 05"))));
}

// These go back to the camera as they came, so a field that cannot read one must not cost the camera its section.
TEST(FlatImage, ASectionKeptAsItCameIsKeptWhenItsFieldFails) {
  const std::pair<uint16_t, const char*> cases[] = {
      {31, "05"},
      {76, "ab e0 00000001"},
      {85, "01"},
      {95, "01 01 03 01 09 80"},  // a class set for set index 9, of 8
      {98, "00 0000 00 02  00  02 07 0178 08"},
      {273, "05 00000001"},
  };
  for (const auto& [tag, payload] : cases) {
    const Bytes failing = configElement(tag, hex(payload));
    NeruxConfigData image;
    EXPECT_FALSE(load(image, join(failing, samplesOf({39})))) << tag;
    // The field counts as absent although its bytes are still in the raw elements, so this test
    // does not tell whether the blob has such a section.
    EXPECT_FALSE(image.hasSection(tag)) << tag;
    ASSERT_TRUE(image.encode());
    EXPECT_EQ(blobOf(image), configBlob(kId, join(samplesOf({39}), failing))) << tag;
  }
}

// The stored blob is measured up to the end of its end element, in whichever form its length comes, also where that
// is the last byte of the part; one without an end element gets one.
TEST(FlatImage, StoresABlobWithTheEndElementThatItCameWith) {
  const Bytes start = join(hex("000a0f0b"), samplesOf({39}));
  const Bytes area = hex("0002 0001 07");
  // The id and section 39 take 9 bytes, this element 8097 and a long end element 6, together the
  // 8112 bytes of the part.
  const Bytes filling = configElement(0x7777, Bytes(8093, 1));
  const struct {
    Bytes raw;  // the elements that the image keeps as they came
    const char* end;
    const char* storedEnd;
  } cases[] = {
      {area, "0000 0000 ffff", "0000 0000"},
      {area, "0000 80000000 ffff", "0000 80000000"},
      {area, "", "0000 0000"},
      {filling, "0000 80000000", "0000 80000000"},
  };
  for (const auto& c : cases) {
    NeruxConfigData image;
    // The trailing ffff must not be stored, as nothing behind the end element belongs to the blob.
    ASSERT_TRUE(image.setBlob(join(start, c.raw, hex(c.end))));
    EXPECT_TRUE(image.load()) << c.end;
    EXPECT_TRUE(image.hasSection(39));
    EXPECT_EQ(Bytes(image.rawElements.data().begin(), image.rawElements.data().end()), c.raw);
    EXPECT_EQ(blobOf(image), join(start, c.raw, hex(c.storedEnd))) << c.end;
  }
}

// A blob without an end element is measured by its own length wherever it stops: the zero fill behind it is no
// element, not even where it is too short to be an end element.
TEST(FlatImage, KeepsABlobWithoutAnEndElementOfEveryLengthUpToThePart) {
  const Bytes start = join(hex("000a0f0b"), samplesOf({39}));
  // From 8105 to 8108 there is still room for the four bytes of an end element. From 8109 to 8112
  // there is not: the blob is stored as it is and can be loaded, but encoding fails because it has
  // to write an end.
  for (size_t size = 8105; size <= C_VCAContainer::kCapacity; ++size) {
    // The payload is what remains after the start and the element's own header: 8105 - 9 - 4 =
    // 8092 bytes.
    const Bytes blob = join(start, configElement(0x7777, Bytes(size - start.size() - kShortElementHeader, 1)));
    ASSERT_EQ(blob.size(), size);
    NeruxConfigData image;
    ASSERT_TRUE(image.setBlob(blob));
    EXPECT_TRUE(image.load()) << size;
    EXPECT_TRUE(image.hasSection(39)) << size;
    EXPECT_EQ(image.rawElements.data().size(), size - start.size()) << size;
    const Bytes stored = blobOf(image);
    // The stored blob may be longer by its end element, so only the common front is compared.
    EXPECT_EQ(Bytes(stored.begin(), stored.begin() + std::min(stored.size(), size)), blob) << size;
    // With an end element of its own, or none where it fills the part so far that no end element fits.
    const bool endFits = size + kShortElementHeader <= C_VCAContainer::kCapacity;
    EXPECT_EQ(stored.size(), endFits ? size + kShortElementHeader : size) << size;
    EXPECT_EQ(image.encode(), endFits) << size;
  }
}

TEST(FlatImage, FailedAttributesLeaveTheGroupsOfTheEarlierOnesAlone) {
  // The second group announces two categories, reads 7 with the name x, and breaks off in 8. Had
  // it been read straight into the existing group, category 7 would now be called x instead of m.
  const Bytes cutInItsSecondCategory = configElement(98, hex("00 0000 00 02  00  02 07 0178 08"));
  NeruxConfigData image;
  EXPECT_FALSE(load(image, join(samplesOf({98}), cutInItsSecondCategory)));
  EXPECT_EQ(image.attributes.m_groups.at(1)->m_categories.at(7)->getName(), "m");
}

TEST(FlatImage, LossIsReported) {
  NeruxConfigData image;
  EXPECT_FALSE(load(image, hex("0027 7fff")));
  // Section 35 claims two bytes and has one, so decoding reports failure, but section 39 in front
  // of it has already been taken over.
  EXPECT_FALSE(image.decode(hex("000a0f0b 0027 0001 42 0023 0002 42")));
  EXPECT_EQ(image.faceDetection, 0x42);
  // With its header the unknown element needs 8113 bytes, one more than the raw store holds.
  EXPECT_FALSE(image.decodeBlob(configBlob(kId, configElement(0x7777, Bytes(8109)))));
  // Under this id the cut element does no harm, so the elements of such a blob are not read into
  // the image.
  EXPECT_TRUE(image.decodeBlob(configBlob(kRuleEngineAlgorithmId, hex("0027 7fff"))));
  EXPECT_FALSE(image.setBlob(Bytes(8113)));

  // Id, element and end element make 4 + 8104 + 4 = 8112, which fills the part. The five bytes of
  // section 39 then no longer fit, and encoding must say so.
  ASSERT_TRUE(load(image, configElement(0x7777, Bytes(8100))));
  image.setSection(39, true);
  EXPECT_FALSE(image.encode());
}

// Writes flag 0 leftmost, so a position in the expected strings is the number of the flag.
std::string flagsOf(const VcaAlgorithmId& a) {
  std::string flags;
  for (const bool flag : {a.flag0, a.flag1, a.flag2, a.flag3, a.flag4, a.flag5, a.flag6, a.flag7, a.flag8, a.flag9})
    flags += flag ? '1' : '0';
  return flags;
}

// An editor that has had another camera's blob open writes what a new one would.
TEST(FlatImage, EachLoadStartsFromTheDefaults) {
  const Bytes& masked = samplePayload(0);
  // The first 28 bytes of the sample, without what follows them.
  const Bytes unmasked = configElement(0, {masked.begin(), masked.begin() + 28});
  // Capabilities and a tracking mode that set flags 0, 3 and 9 of the id.
  const Bytes flagging = hex("001f 0002 0106  0046 0001 09");
  for (const Bytes& second : {unmasked, Bytes{}}) {
    NeruxConfigData fresh;
    ASSERT_TRUE(load(fresh, second));
    ASSERT_TRUE(fresh.encode());
    for (const test::ConfigSample& first : test::configSamples()) {
      NeruxConfigData reused;
      // The result is not checked: what matters is only that this load leaves traces in the
      // fields, the raw elements and the id flags for the next one to remove.
      load(reused, join(configElement(first.tag, first.payload), flagging));
      ASSERT_TRUE(load(reused, second));
      EXPECT_TRUE(reused == fresh) << first.tag;
      EXPECT_EQ(flagsOf(reused.algorithmId), flagsOf(fresh.algorithmId)) << first.tag;
      ASSERT_TRUE(reused.encode());
      EXPECT_EQ(blobOf(reused), blobOf(fresh)) << first.tag;
    }
  }
}

TEST(FlatImage, ComparesEverySectionThatItWrites) {
  // A section counts in the comparison by its value and by its presence, so one that holds the
  // default 0 still differs from a missing one.
  for (const uint16_t tag : {100, 101}) {
    NeruxConfigData image;
    NeruxConfigData other;
    ASSERT_TRUE(load(image, configElement(tag, hex("42"))));
    ASSERT_TRUE(load(other, configElement(tag, hex("42"))));
    EXPECT_TRUE(image == other) << tag;
    ASSERT_TRUE(load(other, configElement(tag, hex("43"))));
    EXPECT_FALSE(image == other) << tag;
    ASSERT_TRUE(load(other, {}));
    EXPECT_FALSE(image == other) << tag;
    // Present with the default value, or absent.
    ASSERT_TRUE(load(image, configElement(tag, hex("00"))));
    EXPECT_FALSE(image == other) << tag;
  }
}

TEST(FlatImage, ANewBlobDoesNotInheritFromTheOld) {
  NeruxConfigData image;
  ASSERT_TRUE(load(image, samplesOf({35, 39, 31, 98})));
  // Only section 35 is in the second blob, so field 39, the raw 31 and the attributes of 98 all
  // have to go.
  ASSERT_TRUE(image.setBlob(join(hex("000a0f0b"), samplesOf({35}))) && image.load());
  EXPECT_THAT(encodedTags(image), ElementsAre(35));
  EXPECT_EQ(image.deviceCapability, DeviceCapability::defaults());
  EXPECT_TRUE(image.attributes.m_attributes.empty());
}

TEST(FlatImage, SectionsFeedTheFormatAndTheSensitiveArea) {
  NeruxConfigData image;
  // Section 75 carries 0x03e8 by 0x0064, a size of 1000 by 100. The first value of section 87 is
  // 0x40000000, a quarter of 2^32, and the pan comes out as 27000, three quarters of 36000.
  ASSERT_TRUE(load(image, join(samplesOf({68, 0}), hex("004b 0004 03e8 0064  0057 000c 40000000 00000000 00010000"))));
  EXPECT_FALSE(image.sensitiveMask.isPolygon);
  EXPECT_TRUE(image.sensitiveMask.mask.testCell(2, 1));
  EXPECT_EQ(image.format.width, 1000);
  EXPECT_EQ(image.frameArea, 10);
  EXPECT_EQ(image.domePosition.pan, 27000);
  // Section 87 only sets the position and is not written back, and 0 gives way to 68.
  EXPECT_THAT(encodedTags(image), ElementsAre(75, 68));

  using enum BlockMaskState;
  // The mask is 3 by 3, so nine bits count and the seven behind them are padding. In 007f only
  // padding is set, which is no cell; 0080 sets the ninth cell alone; ff80 sets all nine.
  for (const auto& [cells, state] : {std::pair{"007f", NoneSet}, {"0080", SomeSet}, {"ff80", AllSet}}) {
    ASSERT_TRUE(load(image, configElement(8, join(Bytes(9), hex("0303 00000000"), hex(cells)))));
    EXPECT_EQ(image.blockMaskState, state) << cells;
  }
}

TEST(FlatImage, CalibrationAndTrackingModeChooseTheUnits) {
  const std::string calibrated = "0041 0002 8000";
  const UnitFactors imperial{3.28F, 0.6214F, 10.764F};
  const UnitFactors relative{1, 1, 100};
  const struct {
    uint32_t id;
    std::string elements;
    UnitFactors factors;
  } cases[] = {
      {0x000A0F04, "", imperial},
      {0x000A0F05, "", relative},
      {0x000A0F08, "", imperial},
      {0x000A0F05, calibrated, imperial},
      {0x000A0F05, "0041 0002 0000 0055 0003 800000", imperial},
      {0x000A0F05, "0041 0002 0200 0055 0003 800000", relative},
      {0x000A0F0B, calibrated + "0046 0001 04", relative},
      {0x000A0F0B, calibrated + "0046 0001 05", imperial},
  };
  for (const auto& c : cases) {
    NeruxConfigData image;
    // The factors are global, so this also proves that the image of the previous round restored
    // them when it was destroyed.
    EXPECT_EQ(g_unitFactors, (UnitFactors{1, 1, 1}));
    // The wish for imperial units is set before the load, which then decides from the id and the
    // sections whether it applies.
    image.setImperialUnits(true);
    ASSERT_TRUE(load(image, hex(c.elements), c.id));
    EXPECT_EQ(g_unitFactors, c.factors) << std::hex << c.id << " " << c.elements;
  }
}

TEST(FlatImage, TheCalibratedMarkLivesInTheCameraSettingsOrElseInACalibrationId) {
  const struct {
    uint32_t id;
    std::string elements;
    uint32_t idAfter;
    std::string elementsAfter;
  } cases[] = {
      {0x80000001, "0041 0002 0000", 0x80000001, "0041 0002 8000"},
      {0x80000001, "", 0x80004001, ""},
      {kId, "", kId, ""},
  };
  for (const auto& c : cases) {
    NeruxConfigData image;
    ASSERT_TRUE(load(image, hex(c.elements), c.id));
    image.setCalibrated(true);
    EXPECT_EQ(image.isCalibrated(), c.id != kId);
    ASSERT_TRUE(image.encode());
    EXPECT_EQ(blobOf(image), configBlob(c.idAfter, hex(c.elementsAfter)));
  }
}

TEST(FlatImage, SectionsSetTheFlagsOfTheId) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "0101000100"},
      {"0009 0004 00000001", "0001000100"},
      {"005a 0001 bf", "0001000100"},
      {"001f 0002 010c", "1100000100"},
      {"001f 0002 0106", "1001000100"},
      {"0046 0001 05 0041 0002 8000", "0111111100"},
      {"0046 0001 07", "0101010100"},
      {"0046 0001 09", "0101000101"},
      {"0046 0001 0a", "0101000110"},
  };
  for (const auto& [elements, expected] : cases) {
    NeruxConfigData image;
    ASSERT_TRUE(load(image, hex(elements)));
    EXPECT_EQ(flagsOf(image.algorithmId), expected) << elements;
  }
}

[[noreturn]] void logBadBlobs() {
  // The death test matches what the process writes to stderr, so stdout is pointed there as well
  // and log lines are caught on either stream.
  dup2(STDERR_FILENO, STDOUT_FILENO);
  setVcaLogLevel(0x40);
  validateConfigBlob(hex("000a0f"), true);
  NeruxConfigData image;
  // The logged length counts from behind the four-byte id: 5 bytes of section 39, a header of 4
  // and the claimed 32767 make 32776.
  load(image, hex("0027 0001 42  0023 7fff"), 0x000A0907);
  load(image, hex("0024 0009 0000000000000000 80  0024 0009 0000000000000000 00"));
  std::exit(0);
}

TEST(FlatImageDeathTest, TheLogSaysWhatIsWrongWithABlob) {
  // The log settles once in a process, so this takes a new one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The messages form one pattern, so they must appear in this order with nothing in between, and
  // the function has to reach its exit with code 0.
  EXPECT_EXIT(logBadBlobs(), testing::ExitedWithCode(0),
              "Config header exceeds buffer size\n"
              "Format of nerux id 0xa0907 not supported\n"
              "Length 32776 exceeds buffer size\n"
              "SensitivityMask failed\n"
              "decodeVCAConfigCameraParameters2 failed\n");
}

TEST(Format, FollowsFromTheAlgorithmId) {
  // The values are width, height, columns, rows, cell size, margins and the normalised mark. In
  // the first entry 20 cells of 8 and two margins of 8 make 176. A margin is not simply half of
  // what the cells leave: in the second, 26 * 5 leaves 14 of 144, yet the margin is 6. The last id
  // is the one logged above as not supported, and it still gets a complete format.
  const std::pair<uint32_t, std::vector<uint32_t>> cases[] = {
      {0x00070003, {176, 144, 20, 16, 8, 8, 8, 8, 0}},     {0x00070001, {176, 144, 33, 26, 5, 5, 5, 6, 0}},
      {0xB0C20107, {176, 120, 20, 14, 8, 8, 8, 8, 0}},     {0xB0C20108, {176, 120, 33, 21, 5, 5, 5, 7, 0}},
      {0x000A0301, {320, 180, 38, 21, 8, 8, 7, 7, 0}},     {0x00080401, {320, 240, 38, 28, 5, 5, 8, 8, 0}},
      {0x00030601, {176, 144, 20, 16, 4, 5, 4, 5, 0}},     {0x000A0F05, {176, 144, 20, 16, 8, 8, 8, 8, 1}},
      {0x08000112, {32768, 32768, 33, 21, 8, 8, 8, 8, 0}}, {0x80000001, {176, 144, 20, 16, 8, 8, 8, 8, 1}},
      {0x000A0907, {176, 144, 33, 26, 5, 5, 5, 6, 0}},
  };
  for (const auto& [id, expected] : cases) {
    NeruxFormat f;
    f.setAlgorithm(id);
    EXPECT_EQ((std::vector<uint32_t>{f.width, f.height, f.cols, f.rows, f.cellWidth, f.cellHeight, f.marginX, f.marginY,
                                     f.normalised}),
              expected)
        << std::hex << id;
  }
}

TEST(Format, ConvertsCoordinatesOfAnySize) {
  NeruxFormat format;
  format.setResolution(704, 576);
  // A width of 0 is refused and leaves 704 by 576 in force.
  format.setResolution(0, 100);
  // Normalised coordinates run to 32768: 16384 * 704 / 32768 = 352, and 29 * 576 / 32768 = 0.51 is
  // rounded to 1. In the third, the product of 704 and 2^30 does not fit in 32 bits.
  EXPECT_THAT((std::vector{format.toPixelX(16384), format.toPixelY(29), format.toPixelX(1 << 30)}),
              ElementsAre(352, 1, 704 << 15));
  // Results are held between 0 and 32768, so -5 and 800 end at the limits; 1 * 32768 / 576 = 56.9
  // is rounded to 57.
  EXPECT_THAT((std::vector{format.toNormalisedX(-5), format.toNormalisedY(1), format.toNormalisedX(800)}),
              ElementsAre(0, 57, 32768));
}

TEST(AlgorithmId, NamesAndFeaturesGoByFamilyAndVersion) {
  EXPECT_EQ(algorithmLabel(kDetectorPluginAlgorithmId), "vantrel");
  EXPECT_EQ(algorithmLabel(0x12340000), "");
  const std::pair<uint32_t, std::u16string_view> names[] = {{0x00070002, u"Qen 4.0"},
                                                            {0x00070003, u"Qen 4.5"},
                                                            {0x000A0000, u"Unknown VCA Algorithm"},
                                                            {0x000A0002, u"Qen 5.6"},
                                                            {0x000A0F09, u"Qen"}};
  for (const auto& [id, name] : names) EXPECT_TRUE(algorithmDisplayName(id) == name) << std::hex << id;

  // The flags stand for feature sets 2, 3 and 4. The first two ids differ only in their version, 9
  // and 0x0A, and sets 3 and 4 arrive with the latter.
  const std::pair<uint32_t, std::array<bool, 3>> features[] = {{0xB0C20009, {true, false, false}},
                                                               {0xB0C2000A, {true, true, true}},
                                                               {0x00080004, {false, false, true}},
                                                               {0x000A0002, {true, true, true}},
                                                               {0x08000001, {false, true, false}}};
  for (const auto& [id, sets] : features) {
    EXPECT_EQ((std::array{supportsFeatureSet2(id), supportsFeatureSet3(id), supportsFeatureSet4(id)}), sets)
        << std::hex << id;
  }

  VcaAlgorithmId record;
  // Flag 2 depends on the low digits of the id as well: 108 is the last value tested without it
  // and 109 the first with it.
  record.set(0x08000108);
  EXPECT_FALSE(record.flag2);
  record.set(0x08000109);
  EXPECT_TRUE(record.flag2);
}

TEST(Units, ConversionsRoundAndClamp) {
  // A full turn is 2^32, so minus a quarter turn wraps to three quarters, 0xC0000000. The
  // tolerance allows for the precision of a float.
  EXPECT_NEAR(radiansToTurnUnits(-1.5707964F), 0xC0000000, 512);
  // The argument is in radians, so 90 is far beyond a full turn and yields the special value
  // instead of an angle.
  EXPECT_EQ(radiansToTurnUnits(90), VCAConfigCalibrationItem::kFixedAngle);
  // 300 * 2^24 exceeds 32 bits, whose limit is reached at 256, so the result stays at the maximum.
  EXPECT_EQ(floatToQ24(300), UINT32_MAX);
  // 0.29F is slightly less than 0.29, but the result has to be 29 and not 28.
  EXPECT_EQ(toHundredths(0.29F), 29);
  EXPECT_EQ(levelToValue(100), 4999);
  // Each level from 0 to 100 has to come back unchanged, so rounding in one direction must not
  // shift the other.
  for (int level = 0; level <= 100; ++level) EXPECT_EQ(valueToLevel(levelToValue(level)), level);
  // The inverted scale starts one above the highest level of the loop.
  EXPECT_EQ(valueToInvertedLevel(0), 101);
}

}  // namespace
