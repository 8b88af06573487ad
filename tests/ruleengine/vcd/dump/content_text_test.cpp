/*
 * Compares the text that the dump makes from stream tags, object properties and configuration
 * sections, letter for letter in most tests. DumpFile is made with option flags, is fed bytes by
 * send or processConfiguration, and gives back the text this added. Tests that need memory between
 * packets, such as the one on motion, keep a single DumpFile; the tables start a new one for each
 * row. Damaged input matters as much as good input: the text shows where reading stopped and
 * whether the tag behind was still found.
 */
#include <map>

#include "ruleengine/vcd/dump/text/formats.h"
#include "ruleengine/vcd/vocabulary/vca_config_tag.h"
#include "tests/ruleengine/vcd/dump/dump_fixture.h"
#include "tests/support/stream_samples.h"

namespace {

using test::Bytes;
using test::hex;
using testing::EndsWith;
using testing::HasSubstr;

// Errors and content of tags; the metric values of properties; all of a configuration but its algorithm id.
constexpr uint32_t kTagContent = 0x0221;
// kTagContent with 0x0400 added.
constexpr uint32_t kObjectContent = 0x0621;
// Has 0x40 where kObjectContent has 0x20. propertyText sets both, since it needs the line with the
// bytes as its landmark.
constexpr uint32_t kObjectDetails = 0x0641;
constexpr uint32_t kSectionContent = 0x1221;

struct Case {
  uint16_t id;
  std::string payload;
  std::string text;
};

void expectTagTexts(uint32_t flags, const std::vector<Case>& cases) {
  for (const Case& each : cases) {
    // A new DumpFile for each row keeps times and objects of one row out of the next.
    EXPECT_EQ(DumpFile(flags).send(tagBytes(each.id, hex(each.payload))), each.text) << each.id << ": " << each.payload;
  }
}

// What follows the line that shows the bytes of the object's only property.
std::string propertyText(const test::ObjectBuilder& object, const Bytes& tagsBehind = {}) {
  DumpFile dump(kObjectContent | kObjectDetails);
  const std::string text = dump.send(test::join(tagBytes(object.tag(), object.bytes()), tagsBehind), 180000);
  // The property's own line ends in "bytes" and a line break, six characters to step over. The
  // next line break ends the line with the hex bytes, and the property's text starts right after
  // it.
  return text.substr(text.find('\n', text.find("bytes\n") + 6) + 1);
}

TEST(DumpFormats, TimeTextTakesAnyTickCount) {
  // 90 ticks are a millisecond, and a started one is cut off: 89 ticks still print as .000.
  EXPECT_EQ(timeText(89), "2000-01-01 00:00:00.000");
  // 8826 days after the start of 2000, less one millisecond, which is the last moment of a leap
  // day.
  EXPECT_EQ(timeText(uint64_t{90} * 762'566'399'999), "2024-02-29 23:59:59.999");
  EXPECT_EQ(timeText(UINT64_MAX), "6497044-12-28 09:13:37.240");
}

TEST(DumpText, OfLayerTags) {
  const std::string digest = "00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f ";
  // Eight zero bytes come first, then a nonzero one. Tag 48 must still print it in full, so a
  // digest is not to be taken for empty by its first half.
  const std::string lateDigest = "00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 ";
  // Bit lists count from the highest bit: a001 in tag 32 gives tasks 1, 3 and 16. In tag 10 each
  // byte names a bit to flip, not to set: 3 gives 0x08, 0 gives 0x09, and 3 again gives 0x01.
  // Boxes arrive as corner and size and print as two corners, so 5 6 7 8 becomes 5, 6, 12, 14. A
  // tag 7 that is too short prints zeros, not the half that was there.
  expectTagTexts(
      kTagContent,
      {
          {0, "0009 0000000100000002 0000000300000004",
           " packetCounter: 9 startTime: 0x0000000100000002 endTime: 0x0000000300000004\n"},
          {1, "0002 0280 0168", " 640x360 skip: 2\n"},
          {2, "c001", "  bitmask: 0x00008003\n"},
          {5, "80000001", "   Alarm triggered: 1 32\n"},
          {5, "00", ""},
          {7, "00000e10 00000001 00000002", "  rtpTime: 3600 utcTime:  0x0000000100000002  \n"},
          {7, "00000e10", "Error: Incorrect Tag VCD_SyncInfoTag \n  rtpTime: 0 utcTime:  0x0000000000000000  \n"},
          {10, "00000001 03 00000002 00 00000003 03",
           " ts:1 alarm mask 0x00000008\n ts:2 alarm mask 0x00000009\n ts:3 alarm mask 0x00000001\n"},
          {15, "00000007 03 09", "  SubObjectId: 3\n"},
          {15, "000000", "  SubObjectId: 0\n"},
          {17, "00000e10 00020005 00000007", "  ts:3600 Event id:0x00020005 (Task id:5), oid:7\n"},
          {32, "00000007 a001", "  oid:7 triggers task(s):  1 3 16\n"},
          {38, "02 05 00000009 41 ffffffff", " Counter: 5: 9\n Counter: 65: 4294967295\n"},
          {48, "01", "  Id:1\n"},
          {48, "01" + lateDigest, "  Id:1 : " + lateDigest + "\n"},
          {50, "00000e10 0005 c0 00 00e4", "  ts:3600 id:5 \xC3\xA4 State True\n"},
          {50, "00000e10 0005 30 02 0041", "  ts:3600 id:5 A Event deleted changes 2 more info available\n"},
          {51, "0041 0042", "  ConfigName: \"AB\"\n"},
          {58, "80 4650 0001 0002 04", "pan:18000 tilt:1 zoom:2\n"},
          {60, "00" + digest, "  Id: RuleEngineScript : " + digest + "\n"},
          {60, "01" + lateDigest, "  Id: Other\n"},
          {63, "00000001 00000002 0000", " Delete OIds: 1 2\n"},
          {67, "0005 80 0003 410042", " id: 5 length: 3 changed: A\n"},
          {73, "02 0001000200030004 0001000100010001 00 00",
           "\t2 bounding boxes: {{1, 2, 4, 6}, {1, 1, 2, 2}}\n\tno candidate areas {}\n"},
          {74, "00 01 0005000600070008 000000000000", "\tno alarm areas}\n\t1 candidate boxes: {{5, 6, 12, 14}}\n"},
          {76, "a0", "\tFireAlarm IlluminationOutOfRange \n"},
          {76, "50", "\tSmokeAlarm TroubleOfFireDetector \n"},
          {4097, "00000009", " stream id: 9\n"},
      });
}

TEST(DumpText, OfTheTagsThatTheWritersMake) {
  // An empty string here is an expectation as well: the tag is read without complaint and prints
  // nothing.
  const std::map<uint16_t, std::string> texts = {
      {VCD_MotionMapTag, ""},
      {VCD_BlockTrackingMapPolarTag, "00000\n00100\n00000\n"},
      {VCD_TrajectoryTag2, "  oid:4294967295\n"},
      {VCD_AttributeListTag,
       " ts:3600 oid:7 attributes: attrid:0  size: 7String score: 0, (vehicle_color:white, 79%), \n"},
      {VCD_ProcessedAttributesTag, ""},
  };
  for (const test::Tag& tag : test::sampleTags()) {
    const std::string text = DumpFile(kTagContent).send(tagBytes(tag.id, tag.payload));
    if (texts.contains(tag.id)) {
      EXPECT_EQ(text, texts.at(tag.id)) << tag;
    }
    // Samples without an entry in the map are still held to this, so a writer and the dump cannot
    // drift apart unnoticed.
    EXPECT_THAT(text, testing::Not(HasSubstr("Incorrect"))) << tag;
  }
}

TEST(DumpText, OfDamagedTags) {
  // These rows pin who complains. A damaged tag 1 reports itself with the content option and is
  // silent without it, while tag 48 below reports even with no option set; a damaged tag 52 says
  // nothing in either spelling of its name.
  expectTagTexts(kTagContent, {{1, "00", "Incorrect Tag VCD_FrameInfoTag \n"},
                               {3, "00", "Incorrect Tag VCD_MotionMapTag \n"},
                               {66, "00", "Incorrect Tag VCD_TrajectoryTag or VCD_TrajectoryTag2\n"},
                               {83, "00", "Incorrect Tag VCD_AttributeListTag\n"},
                               {85, "02 00000009 1f8b08", "Incorrect Tag VCD_CompressedMetadataContainer \n"},
                               {52, "00", ""}});
  // Without any option, these still speak.
  expectTagTexts(0, {{1, "00", ""},
                     {48, "0102", "Incorrect Tag VCD_ConfigInfoTag \n"},
                     {55, "0c8800", ""},
                     {55, "0c880000 00000001 00 0000", "\t ts:1 3x2 empty \n\tpacket corrupt ts:0\n"},
                     {55, "0c880000 00000001 ff", "error in decoding m_motion map\n"},
                     {55, "604080 00000000 00000001 00", ""},
                     {53, "0c8800000000 0000", "\tpacket corrupt: 0\n"},
                     {53, "0c8800000000 00000001 ff", "error in decoding polar map\n"},
                     {53, "604080 000000000000 00000001 00", ""}});
}

TEST(DumpText, OfAContainerStaysInsideWhatItHolds) {
  const std::string ignored = "  Ignore not analyzed\n";
  // The four bytes after the first give the size of the contents. The first two rows claim too
  // much, ffffffff for 5 bytes and 16 for 8, and the second also holds a tag of length 0xfff that
  // runs past the end. The third is exact: 4 + 2 + 4 + 12 = 22.
  const Case cases[] = {
      {85, "00 ffffffff 00090001 aa", ignored},
      {85, "00 00000010 00090fff 00090000", ignored},
      // Read on past its two bytes, the attribute tag would swallow the one behind it.
      {85, "00 00000016 00560002 0000 0009000c 000000000000000000000000", ignored},
  };
  for (const Case& each : cases) {
    const std::string text = DumpFile(0x0261).send(tagBytes(each.id, hex(each.payload)));
    // The first line belongs to the container itself and is cut off.
    EXPECT_EQ(text.substr(text.find('\n') + 1), each.text) << each.payload;
  }
}

TEST(DumpText, OfProperties) {
  // The numbers show the scales. Property 9 counts in 64ths of a metre: 0x60 is 96 / 64 = 1.5, and
  // ffffff80 is -128 / 64 = -2. In property 20 a full turn is 2^64, so 2000000000000000 is 45
  // degrees. The angles of property 29 are signed bytes with 256 to a turn: 40 is 90 degrees, e0
  // is -32 and so -45.
  const Case cases[] = {
      {0, "0020 fff8 0006", "   (32,-8)px/16 3600/90000 \n"},
      {0, "00", "Incorrect Tag VCD_ObjectMotionTag \n"},
      {1, "0005 0008", "    texture deviation:1.25 signal deviation:2\n"},
      {2, "00000003", "   split oid:3\n"},
      {3, "00000003", "Object Tag 0x03 not analyzed\n"},
      {6, "c8 01 07", "    class:Person (1 7) certainty:200\n"},
      {9, "00000060 ffffff80 00", "   (X,Y): (1.5m, -2m, )\n"},
      {9, "80c00000 ff000000 8000c0", "   (lat,long,height): (1.5\xB0, -2\xB0, 3m)\n"},
      {19, "00", "Incorrect Tag VCD_ObjectCurrentShapeTag \n"},
      {20, "c0 00018000 ffff0000 00000000 2000000000000000 c000000000000000 00020000",
       "   (X,Y,Z): (0x00018000, 0xffff0000, 0x00000000) (1.5m, -1m, 0m)\n"
       "(lat,long,height): (0x2000000000000000, 0xc000000000000000, 0x00020000) (45\xB0, -90\xB0, 2m)\n"},
      {21, "000102030405060708090a0b0c0d0eff", "    grey histogram:0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 255 \n"},
      {21, "00", "Incorrect Tag VCD_ObjectHSVHistogramTag \n"},
      {23, "005a 0032 00b4", "   metric size:0.9 qm\n   metric width:0.5 m\n   metric height:1.8 m\n"},
      {24, "41 c0", "line:A thermal shape outside\n"},
      {26, "00010001 02 000000ff", "    id:0x00010001 type:0x02 certainty:0x000000ff\n"},
      {29, "fc 0064 00c8 012c 40 e0 0014 0028 003c 00 00",
       "   box dimension: l: 2m (stdev: 0.2) w: 1m (stdev: 0.1) h: 3m (stdev: 0.3)\n"
       "   box cartesian angle: 90 degree\n   box geodetic angle: -45 degree\n"},
      {30, "80", "    stationary\n"},
      {30, "7f", ""},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(propertyText(test::ObjectBuilder(7).property(each.id, hex(each.payload))), each.text) << each.id;
  }

  VCDHsvHistogram bins{};
  // Hue 11, saturation 2, value 1, with four steps each for the last two: index 185. The zero bins
  // stay out of the text.
  bins[(11 * 4 + 2) * 4 + 1] = 8;
  EXPECT_EQ(propertyText(test::ObjectBuilder(7).hsvHistogram(bins)), "    HSV histogram: hsv bin: value (11,2,1):8 \n");
  const C_VCDShape shape = test::polygonShape({{10, 20}, {30, 20}, {30, 60}, {10, 60}});
  EXPECT_EQ(propertyText(test::ObjectBuilder(7).cellShape(shape, {1})),
            "   center:(20,40) base:(20,60) bb:[10,20x30,60] start:(10,20) area:800\n");
  // The same outline as above, but from this property the area comes out as 799, not 800.
  EXPECT_EQ(propertyText(test::ObjectBuilder(7).firstShape(shape, 90)),
            "  ts:90 center:(20,40) base:(20,60) bb:[10,20x30,60] start:(10,20) area:799\n");
}

TEST(DumpText, OfAnObjectsPastHasAbsoluteTimesOnlyBeforeASyncTag) {
  const auto path = test::ObjectBuilder(7).path(180, {{1, 2}, {5, -3}});
  const auto first = test::ObjectBuilder(7).property(VCD_ObjectFirstShapeTag, hex("0000005a 0 12 33 11 00 09 01 a"));
  EXPECT_EQ(propertyText(path), " start ts:180\n1,2 5,-3 \n");
  EXPECT_EQ(propertyText(first), " first occurrence:90\n");

  // The sync tag stands last, so the dump has to look ahead for it before it prints the objects.
  // It pairs time 0 with 90000 ticks: the path's 180 becomes 90180, or 1.002 s, and the first
  // shape's 90 becomes 90090, which is 0x15fea.
  const Bytes tags = test::join(tagBytes(4, path.bytes()), tagBytes(4, first.bytes()), syncTag(0, 90000));
  const std::string text = DumpFile(0x2440).send(tags);
  EXPECT_THAT(text, HasSubstr(" start ts:180\n 2000-01-01 00:00:01.002 UTC\n1,2 5,-3 \n"));
  EXPECT_THAT(text, HasSubstr(" first occurrence:90\n 0x0000000000015fea\n 2000-01-01 00:00:01.001 UTC\n"));
}

TEST(DumpText, OfAnObjectsHeader) {
  expectTagTexts(0x0422, {{4, "00000007 c1 1f01 00",
                           "  oid:7\n  object flags: Post Alarm  Alarm  LostDomeTracking \n"
                           "    ObjectTag[0x1f] size:1 bytes\n  Object 7 without current shape.\n"},
                          {15, "00000007 0100", "  oid:7\n"}});
  // Without 0x20 nothing is printed, not even about the shape property, whose single byte the
  // table above reports as incorrect.
  expectTagTexts(0x0402, {{4, "00000007 00 1301 00", ""}});
}

TEST(DumpText, OfMotionIsAVelocityOnlyWhenTimeHasPassed) {
  const Bytes object = tagBytes(VCD_ObjectPropTag, test::ObjectBuilder(7).motion(32, -8, 1800).bytes());
  DumpFile dump(0x0440);
  // 32 sixteenths are 2 pixels, in 1800 / 90000 = 0.02 s: 100 pixels per second.
  EXPECT_THAT(dump.send(object, 3600), EndsWith("\n   -> (100,-25) px/s\n"));
  // The same time again means that no time has passed, so the raw motion is printed. This needs
  // the DumpFile of the line before, which remembers the last time.
  EXPECT_THAT(dump.send(object, 3600), EndsWith("\n   (32,-8)px/16 1800/90000 \n"));
  dump->setVelocityPrecision(1);
  // 179999 ticks are one short of two seconds and still give a velocity.
  EXPECT_THAT(dump.send(object, 3600 + 179999), EndsWith("\n   -> (1e+02,-3e+01) px/s\n"));
}

TEST(DumpText, OfAPropertyHistory) {
  const std::string header = "00000007 00000e10";
  const std::string speed = "   metric motion:1 m/s  -> 3.6 km/h\n";
  // Lengths are written seven bits to a byte, and 8200 is a roundabout 2. 8280808010 is 2^32 + 2,
  // which cut to 32 bits would pass for 2, so the whole entry is dropped. A number of twelve bytes
  // ends the reading, but the speed before it stays. The last row unpacks to 8 + 4 + 1013 = 1025
  // bytes, one more than 1024, and prints nothing.
  expectTagTexts(kObjectContent,
                 {
                     {14, header + "16 8200 0040 ffffffff0f 01 00 00 1d 05 44 0096 0014",
                      speed + "Unknown object property tag 0x01\n   box dimension: l: 1.5(stdev: 0.1) m\n"},
                     {14, header + "16 03 0040", ""},
                     {14, header + "16 8280808010 0040", ""},
                     {14, header + "16 02 0040 ffffffffffffffffffffff01 16 02 0040", speed},
                     {19, test::toHex(test::gzipped(hex(header + "16 02 0040"))), speed},
                     {19, test::toHex(test::gzipped(test::join(hex(header + "16 02 0040"), Bytes(1013)))), ""},
                 });
}

TEST(DumpText, OfScripts) {
  const std::string zipped = test::toHex(test::gzipped(test::bytesOf("abc")));
  const std::string failed = "   evl 0x0000 zipCannot unzip Tag VCAConfig_ScriptTag!\n";
  // The fourth byte is the encoding: 00 plain, 01 zip, anything else unknown. Plain text ends at
  // its first zero byte. For zip, two more bytes limit the size: ffff lets the three letters
  // through, 0002 does not.
  const std::pair<std::string, std::string> cases[] = {
      {"01 0102 00 6162", "   evl 0x0102 plaintext encoding\nab\n"},
      {"58 0000 00 610062", "   X (unknown) 0x0000 plaintext encoding\na\n"},
      {"01 0000 07", "   evl 0x00007 unknown\n"},
      {"01 0000", "Incorrect Tag VCAConfig_ScriptTag!\n"},
      {"01 0000 01 ffff" + zipped, "   evl 0x0000 zip encoding\nabc\n"},
      {"01 0000 01 0002" + zipped, failed},
      {"01 0000 01 00", failed},
      {"01 0000 01", failed},
  };
  for (const auto& [payload, text] : cases) {
    DumpFile dump(kSectionContent);
    // The section behind it is no part of the script.
    dump->processConfiguration(
        test::join(hex("00000001"), test::configSection(VCAConfig_ScriptTag, hex(payload)), hex("4142 0000")));
    // The last line of spaces comes from the empty section behind the script. It shows that
    // reading went on at the right place even after a script that could not be unzipped.
    EXPECT_EQ(dump.newText(), "     " + hexBytes(hex(payload)) + "\n" + text + "     \n") << payload;
  }
}

TEST(DumpText, OfContainersIndentsByDepthAndEndsAt255) {
  const Bytes inner = test::configSection(VCAConfig_VcaContainerTag, hex("01 77770002"));
  DumpFile dump(0x0211);
  // The empty container in the middle reports an error, yet the one after it is still read. Each
  // level indents by three more spaces.
  dump->processConfiguration(test::join(hex("77770001"), inner, hex("0010 0000"), inner));
  EXPECT_EQ(dump.newText(),
            "   algorithm id:0x77770001\n      algorithm id:0x77770002\n"
            "Incorrect Tag VCAConfig_VcaContainerTag!\n      algorithm id:0x77770002\n");

  // The same DumpFile goes on, and newText returns just what was added since the last call.
  dump->processConfiguration(test::nestedConfiguration(hex("77770001"), 300));
  const std::string text = dump.newText();
  // 255 levels print their id and the next one prints the error, which makes 256 lines from 300
  // levels. The bound keeps nested input from driving the recursion ever deeper.
  EXPECT_EQ(std::ranges::count(text, '\n'), 256);
  EXPECT_THAT(text, EndsWith("\n" + std::string(3 * 255, ' ') +
                             "algorithm id:0x02000001 vantrel\nIncorrect Tag VCAConfig_VcaContainerTag!\n"));
}

}  // namespace
