#include "ruleengine/vcd/dump/dump_printer.h"
#include "ruleengine/vcd/trajectory/trajectory.h"
#include "tests/ruleengine/vcd/dump/dump_fixture.h"

namespace {

using test::Bytes;
using test::hex;
using test::join;
using testing::HasSubstr;
using testing::Not;

constexpr uint32_t kTagContent = 0x0220;
constexpr uint32_t kSynchronised = 0x2220;
constexpr uint64_t kSecond = 90000;
const std::string kRule = std::string(60, '-') + "\n";

Bytes streamIdTag(uint8_t id, uint8_t layer = 0) { return tagBytes(VCD_GOCStreamIdTag, {0, 0, 0, id}, layer); }

TEST(Dump, GivesTheExactTextOfASampleStream) {
  for (const uint32_t flags : {0xFFFF0307, 0xFFFF0F07, 0xFFFF1F0F, 0xFFFF1FFF, 0xFFFF3FFF}) {
    DumpFile dump(flags);
    for (const Bytes& packet : test::dumpSampleStream()) dump->processPacket(packet);
    const std::string text = dump.close();
    EXPECT_EQ(text, test::expectedSampleDump(flags)) << std::hex << flags;
  }
}

TEST(Dump, DescribesRtpHeaders) {
  const std::string fields = "62 00ff 00000009 0000abcd";
  const std::string start = kRule + "ssrc 0x0000abcd, seq 255   size (header/payload): ";
  const std::pair<std::string, std::string> cases[] = {
      {"80" + fields, start + "(12/   0) ts:9\nsmall packet\n"},
      {"8f" + fields + "00", start + "(72/   0) ts:9\n"},
      {"91" + fields + "11111111 abac0002 bc17c201 80000000 00",
       start + "(28/   1) ts:9 2000-01-01 00:00:01.500 UTC\n"},
      {"90" + fields + "abac0002 bc17c1ff 80000000", start + "(24/   0) ts:9\n"},
      {"90" + fields + "abac0002 bc17c201", start + "(24/   0) ts:9\n"},
  };
  for (const auto& [packet, text] : cases) EXPECT_EQ(DumpFile(0x0104).feed(hex(packet)), text) << packet;
  EXPECT_EQ(DumpFile(0).feed(hex("80")), "small packet\n");
}

TEST(Dump, AnnouncesAnUnfinishedTagAndReportsEachStreamErrorOnce) {
  DumpFile dump(0x024D, /*bufferSize=*/24);
  EXPECT_EQ(dump.send(hex("52340002 0102")),
            " Layer0 Tag 0x1234 size:   2 Bytes total:   6 bytes to be continued\n 01 02 \n");
  EXPECT_EQ(dump.send(hex("92340001 03")),
            " Layer0 Tag 0x1234  size:    3 Bytes total:    7 Bytes\n 01 02 03 \n  Tag 0x1234 not analyzed\n");

  const std::string text = dump.send(hex("92340001 03 00081000 00081000"));
  EXPECT_EQ(text, "VCD Stream Error: 0x00000002: CONTINUATION_ERROR\n");
  dump.send(Bytes(25));
  EXPECT_EQ(dump.send(hex("00081000")), "VCD Stream Error: 0x00000001: BUFFER_LIMIT_REACHED\n");
}

TEST(Dump, SelectsByLayerAndByTag) {
  const Bytes tags = join(streamIdTag(1), streamIdTag(2, 3), tagBytes(VCD_AlarmFlagsTag, {0}));
  EXPECT_EQ(DumpFile(kTagContent).send(tags), " stream id: 1\n  bitmask: 0x00000000\n");
  EXPECT_EQ(DumpFile(0x00080000 | kTagContent).send(tags), " stream id: 2\n");

  DumpFile dump(kTagContent);
  dump->setTagFilter({VCD_AlarmFlagsTag}, /*include=*/true);
  EXPECT_EQ(dump.send(tags), "  bitmask: 0x00000000\n");
  dump->setTagFilter({VCD_AlarmFlagsTag}, /*include=*/false);
  EXPECT_EQ(dump.send(tags), " stream id: 1\n");
}

TEST(Dump, ChecksTheFrameBracketOnlyWithBothLayers) {
  const Bytes open = tagBytes(VCD_FrameInfoTag, Bytes(6));
  const Bytes close = tagBytes(VCD_SyncInfoTag, Bytes(12), /*layer=*/1);
  const Bytes tags = join(open, close, open, open, close, close);
  EXPECT_EQ(DumpFile(0x00030201).send(tags), "Error: Frame not closed!\nError: Frame not opened!\n");
  EXPECT_EQ(DumpFile(0x00010201).send(tags), "");
  EXPECT_EQ(DumpFile(0x00020201).send(tags), "");
}

TEST(Dump, TakesBarePayloadsAndWritesNoRawFilesOfThem) {
  DumpFile dump(0x8364);
  dump->setBareMode(true);
  EXPECT_EQ(dump.feed(hex("00080001 aa")), " Layer0 Tag 0x0008 TransparentData           size:    1 Bytes\n aa \n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dump.path().parent_path()), {}), 1);
}

TEST(Dump, HoldsPacketsUntilTheirSyncPointAndMapsThemAcrossAWrapAndAClockStep) {
  const auto event = [](std::string_view time) { return tagBytes(VCD_StdEvent1Tag, join(hex(time), Bytes(8))); };
  DumpFile dump(kSynchronised | 0x08);
  EXPECT_EQ(dump.send(event("ffffffa6")), "");
  EXPECT_EQ(dump.send(tagBytes(VCD_SyncInfoTag2, Bytes(12))), "");
  EXPECT_THAT(dump.send(syncTag(90, 10 * kSecond)), HasSubstr("ts:4294967206 (2000-01-01 00:00:09.998 UTC)"));

  // The clock is set forward by 20 seconds. An event from before keeps the old mapping.
  EXPECT_EQ(dump.send(join(event("00000000"), event("00015fea"))), "");
  const std::string text = dump.send(syncTag(90090, 31 * kSecond));
  EXPECT_THAT(text, HasSubstr("ts:0 (2000-01-01 00:00:09.999 UTC)"));
  EXPECT_THAT(text, HasSubstr("ts:90090 (2000-01-01 00:00:31.000 UTC)"));

  EXPECT_EQ(dump.send(streamIdTag(1)), "");
  EXPECT_EQ(dump.close(),
            " stream id: 1\n" + std::string(60, '=') + "\naverage/max SyncInfoHistory length: 1.5/2 (std: 0.707107)\n");
}

TEST(Dump, DoesNotHoldAStreamWithoutSyncPointsForever) {
  DumpFile dump(kSynchronised);
  const Bytes filler = test::rtpPacket(0, Bytes(1));
  dump.send(streamIdTag(1));
  for (size_t held = 2; held < C_VCDDumpPrinter::kMaxHeldPackets; ++held) dump->processPacket(filler);
  EXPECT_EQ(dump.newText(), "");
  EXPECT_EQ(dump.feed(filler), " stream id: 1\n");
}

TEST(Dump, ARestartWritesWhatIsHeldAndReadsOnAsTheNewAlgorithmSends) {
  VCDTrajectory::DynamicAllocator nodes;
  VCDTrajectory trajectory(&nodes);
  trajectory.push_back({.m_center = {-2, 4}, .m_base = {}, .m_box = {-4, 2, 0, 6}, .m_motion = {}});
  test::StreamBuilder stream;
  ASSERT_TRUE(stream.beginLayer(0).encoder().putTrajectory(trajectory));
  const Bytes packet = stream.endFrame().at(0);

  DumpFile dump(0x2420);
  EXPECT_EQ(dump.feed(packet), "");
  dump->restart(0x00070001);
  EXPECT_THAT(dump.newText(), HasSubstr("center:(-2,4)"));
  dump.feed(packet);
  EXPECT_THAT(dump.close(), testing::AllOf(HasSubstr("center:("), Not(HasSubstr("center:(-"))));
}

TEST(Dump, StoresRawPacketsUnchangedButNotANullOne) {
  const Bytes packet = test::rtpPacket(7, hex("0d0a 1a00"));
  const Bytes huge = test::rtpPacket(1234, Bytes(15000, 9));
  DumpFile dump(0xA040);
  dump.feed(packet);
  dump->processPacket({});
  EXPECT_EQ(dump.newText(), "Error packet is nullptr!\n");
  dump->restart(0);
  dump.feed(huge);
  EXPECT_EQ(test::readBytes(dump.path().replace_filename("vcd-000000-007.bin")), packet);
  EXPECT_EQ(test::readBytes(dump.path().replace_filename("vcd-000001-000.bin")), huge);
}

// A packet's file is never one that is there already, of another dump or process, and a packet that finds no name of
// its own is stored nowhere, as the text says.
TEST(Dump, StoresAPacketOnlyInAFileOfItsOwn) {
  const Bytes packet = test::rtpPacket(7, hex("0d0a 1a00"));
  DumpFile dump(0x8040);
  dump.feed(packet);
  const std::filesystem::path taken = dump.path().replace_filename("vcd-000001-007.bin");
  test::writeText(taken, "another's");
  {
    const test::ReadOnlyFolder readOnly(dump.path().parent_path());
    EXPECT_EQ(dump.feed(packet), "Error: no new file can be created for the packet: " + taken.string() + "\n");
    EXPECT_EQ(dump.feed(packet), "Error: no new file can be created for the packet: " +
                                     dump.path().replace_filename("vcd-000002-007.bin").string() + "\n");
  }
  EXPECT_EQ(test::readText(taken), "another's");
  dump.feed(packet);
  EXPECT_EQ(test::readBytes(dump.path().replace_filename("vcd-000003-007.bin")), packet);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dump.path().parent_path()), {}), 4);
}

TEST(Dump, FollowsItsOutputFile) {
  const test::TempFolder folder;
  const Bytes packet = test::rtpPacket(1, streamIdTag(1));
  test::writeText(folder / "a", "old\n");
  {
    C_VCDDump dump(100);
    dump.setFlags(kTagContent | 0x08);
    dump.setTagFilter({}, /*include=*/false);
    dump.processPacket(packet);
    for (const std::filesystem::path& file : {folder / "a", folder / "absent/c", folder / "b", {}}) {
      dump.setOutputFile(file.string());
      dump.processPacket(packet);
    }
  }
  EXPECT_EQ(test::readText(folder / "a"), "old\n stream id: 1\n");
  EXPECT_EQ(test::readText(folder / "b"), " stream id: 1\n");
}

}  // namespace
