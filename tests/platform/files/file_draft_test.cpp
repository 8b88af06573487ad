/*
 * Exercises replacing a file by way of a draft that is written beside it and takes its name only
 * on commit. The tests drive the draft object directly and also through replaceFile, which treats
 * links differently. Each test has a temporary folder of its own and counts the entries in it, so
 * a draft left behind shows up as one too many.
 */
#include "platform/files/file_draft.h"

#include <gtest/gtest.h>

#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

size_t entriesIn(const fs::path& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
}

TEST(FileDraft, TakesThePlaceOfTheFileOnlyWhenCommitted) {
  const test::TempFolder folder;
  test::writeText(folder / "file", "old");
  // Narrow permissions make it visible if the committed file came out with the draft's own mode
  // instead of that of the file it replaces.
  fs::permissions(folder / "file", fs::perms::owner_read | fs::perms::owner_write);
  {
    platform::FileDraft draft(folder / "file", test::bytesOf("new"));
    ASSERT_TRUE(draft.written());
    EXPECT_EQ(test::readText(folder / "file"), "old");
    EXPECT_EQ(test::readText(folder / "file.new"), "new");
    EXPECT_TRUE(draft.commit());
  }
  EXPECT_EQ(test::readText(folder / "file"), "new");
  EXPECT_EQ(fs::status(folder / "file").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(entriesIn(folder.path()), 1U);

  // A draft left by a process that died is not overwritten, and one that is never committed goes.
  test::writeText(folder / "file.new", "left");
  {
    // The name file.new is taken, so the draft moves on to file-1.new. At the end of the scope it
    // removes that one alone, which leaves two entries.
    const platform::FileDraft draft(folder / "file", test::bytesOf("newer"));
    EXPECT_EQ(test::readText(folder / "file-1.new"), "newer");
  }
  EXPECT_EQ(test::readText(folder / "file"), "new");
  EXPECT_EQ(test::readText(folder / "file.new"), "left");
  EXPECT_EQ(entriesIn(folder.path()), 2U);
}

TEST(FileDraft, ReplacesALinkAndNotWhatItNames) {
  const test::TempFolder folder;
  test::writeText(folder / "outside", "theirs");
  fs::create_symlink(folder / "outside", folder / "file");
  // Used directly, a draft takes the place of the link itself, so the text in "outside" must
  // survive.
  platform::FileDraft draft(folder / "file", test::bytesOf("ours"));
  EXPECT_TRUE(draft.commit());
  EXPECT_FALSE(fs::is_symlink(folder / "file"));
  EXPECT_EQ(test::readText(folder / "file"), "ours");
  EXPECT_EQ(test::readText(folder / "outside"), "theirs");
}

TEST(ReplaceFile, AFailedWriteLeavesTheOldFileAndNoDraft) {
  const test::TempFolder folder;
  test::writeText(folder / "file", "old");
  bool replaced = true;
  {
    // 200 bytes cannot fit under a limit of 100, so the write fails. The limit ends with the
    // scope, before the results are checked.
    const test::FileSizeLimit limit(100);
    replaced = platform::replaceFile(folder / "file", test::Bytes(200));
  }
  EXPECT_FALSE(replaced);
  EXPECT_EQ(test::readText(folder / "file"), "old");
  EXPECT_EQ(entriesIn(folder.path()), 1U);

  {
    const test::FileSizeLimit limit(100);
    const platform::FileDraft draft(folder / "file", test::Bytes(200));
    EXPECT_FALSE(draft.written());
    // A failed writeWhole must also take away the file just created, or the count below would be
    // 2.
    EXPECT_FALSE(platform::writeWhole(platform::createNewFile((folder / "new").string()).value(), test::Bytes(200)));
  }
  EXPECT_EQ(entriesIn(folder.path()), 1U);

  // What a link names is the file that its user means.
  fs::create_symlink(folder / "file", folder / "link");
  EXPECT_TRUE(platform::replaceFile(folder / "link", test::bytesOf("new")));
  EXPECT_EQ(test::readText(folder / "file"), "new");
  EXPECT_TRUE(fs::is_symlink(folder / "link"));
}

}  // namespace
