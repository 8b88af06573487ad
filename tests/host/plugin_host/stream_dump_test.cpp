#include <fmt/core.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/packet_file/packet_file.h"
#include "tests/support/dump_samples.h"
#include "tests/support/test_registry.h"

namespace {

// The dump that plugin_zor.so leaves after a packet file and these further scenario lines.
std::string dumpOf(uint32_t logLevel, const test::Bytes& packets, const std::string& furtherLines = "") {
  const test::TempFolder folder;
  const test::TempRegistry registry(logLevel, folder.path());
  test::writeBytes(folder / "packets", packets);
  test::writeBytes(folder / "blob", test::hex("02000001 0000 0000"));
  test::writeText(folder / "scenario", "mode 0x3\nfeed packets\n" + furtherLines);

  const std::string command =
      fmt::format("cd '{}' && '{}' scenario", folder.path().string(), (test::binaryFolder() / "plugin_host").string());
  EXPECT_EQ(std::system(command.c_str()), 0);
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    if (entry.path().filename().string().starts_with("vcd-plugin_zor-")) return test::readText(entry);
  }
  return "no file";
}

// The same for the sample stream.
std::string dumpAt(uint32_t logLevel, const std::string& furtherLines = "") {
  test::Bytes packets;
  for (const test::Bytes& packet : test::dumpSampleStream()) host::appendPacket(packets, packet);
  return dumpOf(logLevel, packets, furtherLines);
}

TEST(StreamDumpOfThePlugin, FollowsTheLogLevel) {
  EXPECT_EQ(dumpAt(0x2000C), test::expectedSampleDump(0xFFFF1FFF));
  EXPECT_EQ(dumpAt(0x2002C), test::expectedSampleDump(0xFFFF3FFF));
  EXPECT_EQ(dumpAt(0x20004), "");
  EXPECT_EQ(dumpAt(0x0800C), "no file");
}

TEST(StreamDumpOfThePlugin, StartsOverWithAConfiguration) {
  const std::string whole = test::expectedSampleDump(0xFFFF1FFF);
  const size_t statistics = whole.find("====");
  EXPECT_EQ(dumpAt(0x2000C, "configure blob"), whole.substr(0, statistics));
}

// As docs/logging.md has it dumped. Each frame of the examples' stream ends with its sync tag, as a camera's does, so
// no packet brings an error and each one has its absolute time.
TEST(StreamDumpOfThePlugin, TheExampleStreamClosesEveryFrame) {
  const test::Bytes packets = test::readBytes(test::sourceFolder() / "examples/live.rtp");
  const size_t packetCount = host::splitPackets(packets).packets.size();
  for (const uint32_t level : {0x2000CU, 0x2002CU}) {
    SCOPED_TRACE(level);
    const std::string dump = dumpOf(level, packets);
    EXPECT_EQ(test::occurrences(dump, "\nssrc "), packetCount);
    EXPECT_EQ(test::occurrences(dump, " M size "), packetCount);
    EXPECT_EQ(test::occurrences(dump, " SyncInfo "), packetCount);
    EXPECT_EQ(test::occurrences(dump, "Error"), 0U);
    if (level & 0x20) {
      EXPECT_EQ(test::occurrences(dump, " UTC\n Layer0 Tag 0x0001 FrameInfo "), packetCount);
    }
  }
}

}  // namespace
