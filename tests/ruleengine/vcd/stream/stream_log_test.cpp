/*
 * Each entry of a table makes one piece of stream code write a log line, and the test looks for
 * that line in a file. An entry runs in a child process with a temporary folder and registry made
 * just for it. The parent then reads the folder, so the file is the only thing that passes between
 * the two. The helpers above the table turn short hex or bit strings into the input that provokes
 * the message.
 */
#include <gmock/gmock.h>

#include <functional>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"
#include "ruleengine/vcd/attributes/attribute_list.h"
#include "ruleengine/vcd/maps/map_payloads.h"
#include "ruleengine/vcd/packet/sink_source.h"
#include "ruleengine/vcd/shape/shape_codec.h"
#include "ruleengine/vcd/stream/layer_decoder.h"
#include "ruleengine/vcd/stream/object_encoder.h"
#include "ruleengine/vcd/stream/payloads/blobs.h"
#include "ruleengine/vcd/trajectory/resampling.h"
#include "tests/ruleengine/vcd/trajectory/paths.h"
#include "tests/support/bytes.h"
#include "tests/support/test_registry.h"

// The stream code writes its log lines without asking first whether the log is open; the first of them must open it.
namespace {

using test::Bytes;
using test::hex;
using testing::ExitedWithCode;

struct Road {
  const char* name;
  std::function<void()> writeLine;
  const char* line;
};

void decodePackets(std::initializer_list<std::string> packets) {
  // All packets of one call share these 64 bytes. The "buffer" road overruns them with 200 hex
  // digits, which are 100 bytes behind the 12-byte packet header.
  Bytes buffer(64);
  C_VCDLayerDecoder_RTP decoder{C_VCDBitWriter(buffer)};
  for (const std::string& packet : packets) decoder.decode(hex(packet));
}

// The record comes by value so that an entry can hand over a temporary. The decoder's result is
// dropped, since only the log line counts.
template <class Decode, class Record>
void decodeWith(Decode decode, const Bytes& payload, Record record) {
  C_VCDBitReader reader(payload);
  decode(reader, record);
}

struct Sink : C_VCDSink {
  void processPacket(C_VCDPacket*) override {}
};

const Road kRoads[] = {
    {"layer decoder, payload type", [] { decodePackets({"80610001 00000000 ffffffff"}); }, "Unknown payload type 97\n"},
    {"layer decoder, sequence",
     [] {
       // Both packets must go through the same decoder: it remembers sequence number 1 from the
       // first and complains when 5 follows. Their payload type is 0x62, or 98; the road above
       // sends 0x61, the 97 in its message.
       decodePackets({"80620001 00000000 ffffffff", "80620005 00000000 ffffffff"});
     },
     "Sequence Number jum 5 <- 1\n"},
    {"layer decoder, buffer", [] { decodePackets({"80620001 00000000 ffffffff" + std::string(200, '0')}); },
     "Buffer limit reached\n"},
    {"blobs",
     [] {
       Bytes buffer(16);
       C_VCDLayerDecoder_VCD decoder{C_VCDBitWriter(buffer)};
       // Tag 0x0055 is followed by its length, 5. The payload is the compression byte 01 and the
       // announced size, 16, with no content behind them.
       decoder.decode(hex("00550005 01 00000010"));
       VCDMetadataContainer container;
       decoder.getMetadataContainer(container);
     },
     "Could not decompress because build without LibLZMA support"},
    {"object encoder",
     [] {
       Bytes buffer(16);
       C_VCDObjectEncoder{C_VCDBitWriter(buffer)}.putColorHistogram();
     },
     "C_VCDObjectEncoder::putColorHistogram obsolete function\n"},
    {"map payloads",
     [] {
       // After the first four bits come 11001000 and 00000001, the 200 and 1 that the message
       // repeats.
       decodeWith(decodeVCDMotionMap, test::bits("0 001 11001000 00000001" + std::string(32, '0')), VCDMotionMap{});
     },
     "dimensions are incorrect X: 200, Y: 1\n"},
    {"shape codec",
     [] {
       Bytes buffer(64);
       C_VCDBitWriter writer(buffer);
       encodeVCDShapePolygon(writer, C_VCDShape());
     },
     "encodeVCDShapePolygon: Shape not valid\n"},
    {"resampling",
     [] {
       test::ObjectPath starved({test::objectAt(0), test::objectAt(6)});
       // Five splits are asked for with only three nodes left, so a push has to fail on the way.
       starved.m_points.back().m_splits = 5;
       starved.nodesLeft = 3;
       expand(starved);
     },
     "ERROR VCDTrajectory push failed (3)\n"},
    {"trajectory list", [] { test::ObjectPath().m_points.pop_front(); }, "ERROR List::pop_front call of empty list!\n"},
    {"attribute list",
     [] { decodeWith(decodeVCDAttributeList, hex("00000000 00000000 00 01  05 01 01 ff"), C_VCDAttributeList{}); },
     "decodeVCDAttributeList wrong type 5\n"},
    {"sink",
     [] {
       Sink sink;
       C_SingleVCDSinkSource<C_VCDSource>().disconnect(&sink);
     },
     "sink was not connected!\n"},
    {"source",
     [] {
       Sink first, second;
       C_SingleVCDSinkSource<C_VCDSource> source;
       source.connect(&first);
       source.connect(&second);
     },
     "previous sink not disconnected!\n"},
};

// The log settles once in a process, so each road runs in a child of its own. The child ends by _exit(), which flushes
// nothing: the line must have reached the file by itself.
TEST(StreamLogDeathTest, EveryRoadOpensTheLogWithItsFirstLine) {
  for (const Road& road : kRoads) {
    SCOPED_TRACE(road.name);
    const test::TempFolder folder;
    const test::TempRegistry registry(0x40000, folder.path());
    EXPECT_EXIT(
        {
          road.writeLine();
          _exit(0);
        },
        ExitedWithCode(0), "");
    // The parent lists the folder only after the child has ended. A fresh folder for each road is
    // what makes a count of exactly one meaningful.
    const std::vector<std::filesystem::path> files = {std::filesystem::directory_iterator(folder.path()), {}};
    EXPECT_EQ(files.size(), 1U);
    // EXPECT_EQ does not stop the test, so an empty folder must be kept away from files[0].
    if (!files.empty()) {
      EXPECT_THAT(test::readText(files[0]), testing::HasSubstr(road.line));
    }
  }
}

}  // namespace
