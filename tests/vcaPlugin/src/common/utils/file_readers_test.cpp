/*
 * Reads real files from a temporary folder back through the reader functions and checks their size
 * limit, their return values and what stays in the buffer.
 */
#include "vcaPlugin/src/common/utils/file_readers.h"

#include <gmock/gmock.h>

#include "tests/support/test_files.h"

namespace {

TEST(FileReaders, ReadUpTo64KiB) {
  const test::TempFolder folder;
  const std::u16string path = (folder / "data").u16string();
  test::Bytes bytes = {7};
  // A file that does not exist and an empty one both give 0 and leave the old content of the
  // buffer, here {7}, in place.
  EXPECT_EQ(readFileBytes(path, bytes), 0);
  test::writeText(path, "");
  EXPECT_EQ(readFileBytes(path, bytes), 0);
  EXPECT_EQ(bytes, test::Bytes{7});

  test::writeBytes(path, test::Bytes(65536, 1));
  EXPECT_EQ(readFileBytes(path, bytes), 65536);
  test::writeBytes(path, test::Bytes(65537, 1));
  EXPECT_THAT([&] { readFileBytes(path, bytes); },
              testing::ThrowsMessage<std::runtime_error>(testing::EndsWith("does not fit in buffer of size: 2048")));
  // The file still holds 65537 bytes, which the text reader answers with an empty string instead
  // of an exception.
  EXPECT_EQ(readTextFile(path), "");

  test::writeText(path, "a\xFF");
  std::vector<uint32_t> words;
  EXPECT_EQ(readFileWords(path, words), 2);
  EXPECT_THAT(words, testing::ElementsAre('a', 0xFF));
  EXPECT_EQ(readTextFile(path), "a\xFF");
}

TEST(FileReaders, FindTheDefaultsOfAnAlgorithm) {
  const test::TempFolder folder;
  test::writeText(folder / "defaultconfig/0200000a.qen", "blob");
  test::writeText(folder / "defaultconfig/0200000a.evl", "script");
  test::Bytes bytes;
  EXPECT_EQ(loadDefaultConfiguration(folder.path().u16string(), 0x0200000A, bytes), 4);
  EXPECT_EQ(loadDefaultScript(folder.path().u16string(), 0x0200000A, bytes), 6);
}

}  // namespace
