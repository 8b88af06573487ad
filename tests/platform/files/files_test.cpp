#include "platform/files/files.h"

#include <gtest/gtest.h>

#include "platform/files/process.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

TEST(Files, TakesWidePathsWithBackslashes) {
  const test::TempFolder root;
  const std::u16string folder = root.path().u16string() + u"\\a\\\\\u00E9\U0001F600\\";
  const test::Bytes content(20'000, 7);
  EXPECT_FALSE(platform::writeFile(folder + u"f", content));
  EXPECT_TRUE(platform::createFolders(folder));
  EXPECT_TRUE(platform::createFolders(folder));
  EXPECT_TRUE(platform::writeFile(folder + u"f", content));
  EXPECT_EQ(platform::readFile(root / "a/\xC3\xA9\xF0\x9F\x98\x80/f", content.size()), content);
  EXPECT_EQ(platform::fullPath("a\\..\\b"), fs::current_path() / "b");
}

TEST(Files, ReportsWhatCannotBeDone) {
  const test::TempFolder root;
  test::writeText(root / "file", "abc");
  EXPECT_FALSE(platform::readFile(root / "file", 2));
  EXPECT_FALSE(platform::readFile(root / "missing"));
  EXPECT_FALSE(platform::openFile(root.path(), "rb"));
  EXPECT_FALSE(platform::createFolders(root / "file"));
  EXPECT_FALSE(platform::listFolder(root / "missing"));
  EXPECT_FALSE(platform::writeFile("/dev/full", test::bytesOf("abc")));
}

TEST(Files, ListsSortedByExactExtension) {
  const test::TempFolder root;
  for (const char* name : {"c.tif", "a.tif", "b.TIF", ".tif", "b.tif", "sub/d.tif"}) test::writeText(root / name, "");
  EXPECT_EQ(platform::listFolder(root.path(), ".tif"), (std::vector{root / "a.tif", root / "b.tif", root / "c.tif"}));
  EXPECT_EQ(platform::listFolder(root.path()).value().size(), 6U);
}

TEST(Process, KnowsItsModule) { EXPECT_EQ(platform::modulePath().filename(), "files_test"); }

}  // namespace
