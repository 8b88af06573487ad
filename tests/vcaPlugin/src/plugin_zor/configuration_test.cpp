/*
 * Drives the plug-in through a test host to check how configuration blobs are saved, restored and
 * refused. A blob is a 4-byte id followed by elements of tag, length and payload, and save()
 * closes it with an empty element; the constants and detector() build such pieces by hand. Many
 * cases compare the result of save() byte for byte, because elements foreign to the plug-in must
 * survive as well. Others use the host's text commands to look at names, boxes and the current
 * detector.
 */
#include <gmock/gmock.h>

#include "ruleengine/vcd/config/config_encoder.h"
#include "tests/support/plugin_driver.h"
#include "tests/support/stream_builder.h"
#include "tests/support/test_files.h"
#include "vcaPlugin/src/common/api/host_messages.h"

namespace {

using namespace test;
using namespace testing;

const Bytes kHead = hex("02000001");
const Bytes kEnd = hex("0000 0000");
const Bytes kForeign = hex("0011 0003 aabbcc");
// The length 0x0e = 14 covers a name length of 4, the name, a count of 2 and the ids 0x10001 and
// 0x20001: 1 + 4 + 1 + 8 bytes.
const Bytes kCars = hex("0101 000e 04 43617273 02 00010001 00020001");

template <class Encode, class Record>
Bytes elementOf(Encode encode, const Record& record) {
  Bytes bytes(8192);
  C_VCAConfigEncoder encoder(bytes);
  EXPECT_TRUE(encode(encoder, record));
  bytes.resize(encoder.getWriter().bytesUsed());
  return bytes;
}

Bytes detector(uint32_t id, uint16_t width = 64, uint16_t height = 64, bool trained = true) {
  ZORDetectorSettings settings;
  settings.detectorId = id;
  settings.enabled = settings.fullResolution = true;
  settings.trained = trained;
  settings.regionRight = settings.regionBottom = 32768;
  settings.patchWidth = width;
  settings.patchHeight = height;
  // The weights repeat the upper half of the id, 2 for 0x20001, so detectors that get mixed up
  // show in the saved bytes.
  settings.weights.fill(static_cast<int16_t>(id >> 16));
  return elementOf(encodeVCAConfigZORDetector, settings);
}

Bytes detectors(uint32_t count) {
  Bytes elements;
  for (uint32_t number = 1; number <= count; ++number) elements = join(elements, detector(number << 16 | 1));
  return elements;
}

// The first element of a blob.
Bytes firstElement(const Bytes& blob) {
  // The flag says that the configuration id comes before the elements; the result leaves it out.
  // The blob must hold at least one element.
  ConfigElementCursor cursor(blob, true);
  cursor.next();
  return {blob.begin() + kConfigIdSize, blob.begin() + static_cast<ptrdiff_t>(cursor.position())};
}

TEST(Configuration, AnEmptyStoreIsEightBytes) {
  PluginDriver host;
  host.set("tabpage", "65537");
  EXPECT_EQ(host.save(), join(kHead, kEnd));

  Bytes buffer(7, 0xEE);
  int size = -1;
  // A null buffer gives 0 and leaves size alone. A buffer one byte too small gives the algorithm
  // id, but with size 0 and nothing written.
  EXPECT_EQ(host->getCurrentConfiguration(nullptr, 7, &size), 0U);
  EXPECT_EQ(size, -1);
  EXPECT_EQ(host->getCurrentConfiguration(buffer.data(), 7, &size), kAlgorithmId);
  EXPECT_EQ(size, 0);
  EXPECT_THAT(buffer, Each(0xEE));
}

TEST(Configuration, ANewObjectTakesOverHitsNamesRegionAndForeignElements) {
  PluginDriver first;
  ASSERT_EQ(first.configure(join(kHead, kForeign)), 0);
  first.teach(wheelScene(1));
  first.set("changeTab", "65537=Wheels");
  first.set("roi", "0;0;16384;32768");
  first.show(wheelScene(2).picture());
  ASSERT_THAT(first.boxes(), SizeIs(3));
  const Bytes blob = first.save();
  EXPECT_THAT(toHex(blob), EndsWith(toHex(join(kForeign, kEnd))));

  PluginDriver second;
  // The picture is shown before the blob arrives, so the restored detector has to find its hits in
  // a picture that is already there.
  second.show(wheelScene(2).picture());
  ASSERT_EQ(second.configure(blob), 0);
  EXPECT_THAT(second.panel.sent, IsEmpty());
  second.set("tabpage", "65537");
  EXPECT_EQ(second.boxes(), first.boxes());
  EXPECT_EQ(second.get("name"), "65537=Wheels");
  EXPECT_EQ(second.save(), blob);
}

TEST(Configuration, BlobsComeBackAsTheyWentIn) {
  // A name of 63 (0x3f) characters and 128 (0x80) ids of 4 bytes make 1 + 63 + 1 + 512 = 577 =
  // 0x0241 bytes.
  Bytes fullRecord = join(hex("0101 0241 3f"), Bytes(63, 'n'), hex("80"));
  for (uint8_t id = 1; id <= 128; ++id) fullRecord = join(fullRecord, Bytes{0, 1, 0, id});
  const std::vector<Bytes> contents = {kCars, fullRecord, join(detector(0x20001), kCars, kForeign, kForeign),
                                       // The editor can draw this size, but no detector can learn it.
                                       join(detector(0x10001, 68, 64, false), kCars)};
  for (const Bytes& elements : contents) {
    PluginDriver host;
    ASSERT_EQ(host.configure(join(kHead, elements, kEnd)), 0);
    EXPECT_EQ(toHex(host.save()), toHex(join(kHead, elements, kEnd)));
  }
}

// A refused "learn" marks the detector as trained too, and some sizes are too big for any weights.
TEST(Configuration, EverySizeThatTheEditorAllowsCanBeRestored) {
  const std::vector<Gdiplus::Size> sizes = {{1, 1}, {64, 64}, {241, 17}, {68, 64}, {256, 64}, {128, 128}};
  for (const auto& [width, height] : sizes) {
    SCOPED_TRACE(Message() << width << 'x' << height);
    PluginDriver first;
    first.show(wheelScene(1).picture());
    // The division rounds down, so one is added to keep the side in units from falling short of
    // the wanted pixels.
    const auto units = [](int32_t pixels, int32_t side) { return std::to_string(pixels * kZORUnit / side + 1); };
    ASSERT_EQ(first.set("boundingboxes", "1;0;0;" + units(width, 640) + ';' + units(height, 360)), 0);
    first.set("changeTab", "65537=Cars");
    first.set("learn", "65537");
    const Bytes blob = first.save();

    const Bytes element = firstElement(blob);
    const size_t headerSize = ConfigElementCursor(element, false).headerSize();
    C_VCDBitReader payload(std::span<const uint8_t>{element}.subspan(headerSize));
    ZORDetectorSettings saved;
    ASSERT_TRUE(decodeVCAConfigZORDetector(payload, saved));
    // At half resolution the saved patch has half the sides, so they are doubled before comparing.
    // An odd side such as 241 can match only at full resolution.
    const int32_t scale = saved.halfResolution ? 2 : 1;
    EXPECT_EQ(std::pair(saved.patchWidth * scale, saved.patchHeight * scale), std::pair(width, height));

    PluginDriver second;
    EXPECT_EQ(second.configure(blob), 0);
    EXPECT_EQ(second.save(), blob);
  }
}

TEST(Configuration, SixtyFourDetectorsTravelAndLeaveNoRoom) {
  PluginDriver first;
  ASSERT_EQ(first.configure(join(kHead, detectors(64), kEnd)), 0);
  EXPECT_THAT(first.get("name"), AllOf(StartsWith("65537=Detector 1|131073="), EndsWith("|4194305=Detector 64")));
  const Bytes blob = first.save();
  PluginDriver host;
  ASSERT_EQ(host.configure(blob), 0);

  host.click({100, 100});
  // With 64 detectors stored, id 7 can be selected but gets neither a name nor a detector. The
  // refused calls leave the box in the editor and the saved blob as they were.
  EXPECT_EQ(host.set("learn", "7"), -1);
  EXPECT_EQ(host.set("reset", "7"), -1);
  EXPECT_THAT(host.boxes(), SizeIs(1));
  EXPECT_EQ(host.set("tabpage", "7"), 0);
  EXPECT_EQ(host.set("changeTab", "8=More"), -1);
  EXPECT_EQ(host.set("import", "."), -1);
  EXPECT_FALSE(host->applyConfigTag(detector(7).data()));
  EXPECT_EQ(host.save(), blob);
}

TEST(Configuration, BadBlobsAreRefused) {
  const Bytes large = join(hex("0011 1000"), Bytes(4096, 1));
  // In order: nothing, a cut id, another id, a detector payload of 5 bytes, a name that claims 9
  // characters but has 1, a length far beyond the end, a patch too large, foreign elements of 2 *
  // 4100 bytes, and one detector more than 64.
  const std::vector<Bytes> blobs = {{},
                                    hex("020000"),
                                    hex("02000002 00000000"),
                                    join(kHead, hex("8101 0005 00010001 ff")),
                                    join(kHead, hex("0101 0002 09 41")),
                                    join(kHead, hex("0011 ffffffff")),
                                    join(kHead, detector(0x10001, 4000, 4000, false)),
                                    join(kHead, large, large),
                                    join(kHead, detectors(65))};
  PluginDriver host;
  for (const Bytes& blob : blobs) EXPECT_EQ(host.configure(blob), -1) << blob.size();

  const Bytes whole = join(kHead, detector(0x10001, 8, 8), kCars);
  for (size_t size = 1; size <= whole.size(); ++size) {
    // A blob may stop without the closing element, but not inside an element. The id alone, 4
    // bytes, is the shortest one accepted.
    const bool endsBetweenElements =
        size == kHead.size() || size == whole.size() - kCars.size() || size == whole.size();
    EXPECT_EQ(host.configure({whole.begin(), whole.begin() + size}), endsBetweenElements ? 0 : -1) << size;
  }
}

TEST(Configuration, AForeignBlobEmptiesTheEditorButSparesTheDetectors) {
  PluginDriver host;
  host.teach(wheelScene(1));
  const Bytes before = host.save();
  // A null pointer is refused before the boxes are touched, a wrong id only after they are
  // cleared.
  EXPECT_EQ(host->configure(kAlgorithmId, nullptr, 100), -1);
  EXPECT_THAT(host.boxes(), SizeIs(6));
  EXPECT_EQ(host.configure(hex("02000002")), -1);
  EXPECT_THAT(host.boxes(), IsEmpty());
  EXPECT_EQ(host.save(), before);

  host.command(0x8101);
  EXPECT_THAT(host.panel.sent, ElementsAre(platform::Message{kPanelMessage, 0, 0}));
}

TEST(Configuration, TheCurrentDetectorStaysCurrent) {
  PluginDriver host;
  host.set("tabpage", "131073");
  ASSERT_EQ(host.configure(join(kHead, detectors(3))), 0);
  // Without an id, deleteTab removes the current detector. Number 2 goes, so configure() kept a
  // selection made before its detector arrived.
  EXPECT_EQ(host.set("deleteTab", nullptr), 0);
  EXPECT_EQ(host.get("name"), "65537=Detector 1|196609=Detector 3");
}

TEST(Configuration, ThePanelMayFetchTheBlobWhileItIsTold) {
  PluginDriver host;
  host.teach(wheelScene(1));
  Bytes fetched;
  // Calls back into the host while set() is still running, so the new state must be complete
  // before the panel is told. If no message came, fetched would stay empty and fail the size
  // check.
  host.panel.whenSent = [&](const platform::Message&) { fetched = host.save(); };
  host.set("roi", "true");
  EXPECT_GT(fetched.size(), 4096U);
  EXPECT_EQ(fetched, host.save());
}

TEST(ConfigurationElement, ChangesOnlyWhatItIsAbout) {
  PluginDriver host;
  const Bytes other = hex("0012 0001 01");
  ASSERT_EQ(host.configure(join(kHead, kForeign, other)), 0);
  host.teach(wheelScene(1));
  const Bytes trained = firstElement(host.save());

  // Each has a buffer of exactly its size, so that a sanitizer sees a read beside it.
  const Bytes replacement = hex("0011 80000001 dd");
  // The top bit in the length 80000001 marks the form with four bytes; the remaining bits give a
  // payload of 1 byte.
  for (const Bytes& element : {detector(0x20001), trained, kCars, replacement, kEnd}) {
    EXPECT_TRUE(host->applyConfigTag(Bytes(element).data()));
  }
  EXPECT_FALSE(host->applyConfigTag(hex("8101 0001 00").data()));
  EXPECT_FALSE(host->applyConfigTag(nullptr));
  // An element with a known id or tag takes the place of the old one: the trained detector is not
  // doubled, and the replacement stands where kForeign was. A new detector and the names go in
  // ahead of the foreign elements, and kEnd changes nothing.
  EXPECT_EQ(host.save(), join(kHead, trained, detector(0x20001), kCars, replacement, other, kEnd));

  const TempFolder samples;
  host.set("export", samples.path());
  // The six samples are still there, so putting in the same detector again did not drop them.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(samples / "1"), {}), 6);
}

TEST(ConfigurationElement, ADetectorOfAnotherSizeCanLearnAgain) {
  PluginDriver host;
  host.teach(wheelScene(1));
  ASSERT_TRUE(host->applyConfigTag(detector(0x10001, 32, 32).data()));
  // The boxes carry no size and so rely on the detector just put in, with its patch of 32 x 32.
  host.set("boundingboxes", "1;0;0|0;8192;8192");
  ASSERT_THAT(host.boxes(), SizeIs(2));
  EXPECT_EQ(host.set("learn", "65537"), 0);
}

}  // namespace
