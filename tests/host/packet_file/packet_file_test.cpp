#include "host/packet_file/packet_file.h"

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>

#include "tests/support/test_files.h"

namespace {

using test::hex;

TEST(PacketFile, KeepsTheWholePacketsBeforeACut) {
  test::Bytes whole;
  EXPECT_TRUE(host::appendPacket(whole, hex("aabb")));
  EXPECT_TRUE(host::appendPacket(whole, {}));
  EXPECT_FALSE(host::appendPacket(whole, test::Bytes(65536)));
  EXPECT_TRUE(host::appendPacket(whole, hex("cc")));
  ASSERT_EQ(whole, hex("0002 aabb 0000 0001 cc"));

  for (const std::string_view tail : {"", "00", "0002", "0002 dd"}) {
    const host::PacketFile file = host::splitPackets(test::join(whole, hex(tail)));
    EXPECT_THAT(file.packets, testing::ElementsAre(hex("aabb"), hex("cc")));
    EXPECT_EQ(file.isCut, !tail.empty());
  }
}

TEST(ReplaceFile, AFailedWriteLeavesTheOldFileAndNoDraft) {
  const test::TempFolder folder;
  test::writeText(folder / "file", "old");

  rlimit before = {};
  getrlimit(RLIMIT_FSIZE, &before);
  const rlimit tight = {100, before.rlim_max};
  std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &tight);
  const bool replaced = host::replaceFile(folder / "file", test::Bytes(200));
  setrlimit(RLIMIT_FSIZE, &before);

  EXPECT_FALSE(replaced);
  EXPECT_EQ(test::readText(folder / "file"), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);

  create_symlink(folder / "file", folder / "link");
  EXPECT_TRUE(host::replaceFile(folder / "link", test::bytesOf("new")));
  EXPECT_EQ(test::readText(folder / "file"), "new");
}

}  // namespace
