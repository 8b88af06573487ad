/*
 * Runs the file functions against real files, links, pipes and devices in a temporary folder.
 * Creating, writing, reading, listing and removing are checked together with their failures, which
 * come back as false or an empty optional. Much of it concerns names: how backslashes and UTF-16
 * are turned into native paths, how a taken name gets a number, and when a link is followed or
 * treated as an entry of its own.
 */
#include "platform/files/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/files/file_draft.h"
#include "platform/files/file_kinds.h"
#include "platform/files/file_stream.h"
#include "platform/files/process.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

TEST(Files, TakesWidePathsWithBackslashes) {
  const test::TempFolder root;
  // A doubled backslash and a trailing one must not disturb the path. The last character is a
  // surrogate pair in UTF-16 and has to become the four bytes F0 9F 98 80 that the read below
  // uses.
  const std::u16string folder = root.path().u16string() + u"\\a\\\\\u00E9\U0001F600\\";
  const test::Bytes content(20'000, 7);
  // Replacing a file does not create its folder, so this fails until createFolders has run.
  // Creating folders that are already there counts as success.
  EXPECT_FALSE(platform::replaceFile(folder + u"f", content));
  EXPECT_TRUE(platform::createFolders(folder));
  EXPECT_TRUE(platform::createFolders(folder));
  EXPECT_TRUE(platform::replaceFile(folder + u"f", content));
  EXPECT_EQ(platform::readFile(root / "a/\xC3\xA9\xF0\x9F\x98\x80/f", content.size()), content);
  // The ".." is resolved from the text of the path, with no folder "a" made for it.
  EXPECT_EQ(platform::fullPath("a\\..\\b"), fs::current_path() / "b");
}

TEST(Files, ReportsWhatCannotBeDone) {
  const test::TempFolder root;
  test::writeText(root / "file", "abc");
  // Three bytes against a bound of 2 give no result at all, not the first two bytes.
  EXPECT_FALSE(platform::readFile(root / "file", 2));
  EXPECT_FALSE(platform::readFile(root / "missing"));
  // On Linux fopen can open a folder for reading, and only the later read fails, so openFile has
  // to refuse it.
  EXPECT_FALSE(platform::openFile(root.path(), "rb"));
  EXPECT_FALSE(platform::createFolders(root / "file"));
  EXPECT_FALSE(platform::listFolder(root / "missing"));
  EXPECT_FALSE(platform::replaceFile("/dev/full", test::bytesOf("abc")));
  EXPECT_FALSE(platform::replaceFile(root.path(), test::bytesOf("abc")));
  // A null file counts as a failed write, so the result of a failed open can be passed straight
  // on.
  EXPECT_FALSE(platform::writeAndClose(nullptr, test::bytesOf("abc")));
}

TEST(Files, RemovesFilesAndLinksButNoFolder) {
  const test::TempFolder root;
  test::writeText(root / "file", "abc");
  test::writeText(root / "folder/inside", "abc");
  fs::create_directory(root / "empty");
  fs::create_symlink(root / "folder", root / "link");
  // A missing file counts as removed. The link goes, while the folder that it names keeps its
  // content.
  for (const char* name : {"file", "link", "missing"}) EXPECT_TRUE(platform::removeFile(root / name)) << name;
  // Even the empty folder must be refused, though std::filesystem::remove would delete it.
  for (const char* name : {"folder", "empty"}) EXPECT_FALSE(platform::removeFile(root / name)) << name;
  EXPECT_EQ(platform::listFolder(root.path()), (std::vector{root / "empty", root / "folder"}));
  EXPECT_TRUE(fs::exists(root / "folder/inside"));
}

TEST(Files, ListsSortedByExactExtension) {
  const test::TempFolder root;
  // Only three names match ".tif": "b.TIF" differs in case, ".tif" is a name without an extension,
  // and d.tif lies one level down. Without a filter the count is 6, with "sub" as one entry.
  for (const char* name : {"c.tif", "a.tif", "b.TIF", ".tif", "b.tif", "sub/d.tif"}) test::writeText(root / name, "");
  EXPECT_EQ(platform::listFolder(root.path(), ".tif"), (std::vector{root / "a.tif", root / "b.tif", root / "c.tif"}));
  EXPECT_EQ(platform::listFolder(root.path()).value().size(), 6U);
}

TEST(Files, ANewFileNeverReplacesOneThatIsThere) {
  const test::TempFolder root;
  // The dot in the folder name is a trap: the number for "bare" belongs at its end, not before the
  // ".d" of the folder.
  const std::string folder = root.path().string() + "\\x.d\\";
  ASSERT_TRUE(platform::createFolders(folder));
  test::writeText(root / "x.d/log.txt", "kept");
  // This link leads nowhere, so a check that follows it would call the name free, and an ordinary
  // open for writing would create "elsewhere".
  fs::create_symlink(root / "elsewhere", root / "x.d/linked.txt");
  // The file is closed on return but stays on disk, so asking for the same name again has to yield
  // the next number.
  const auto nameOf = [](std::string_view wanted) {
    const std::optional<platform::NewFile> created = platform::createNewFile(wanted);
    return created ? std::optional(created->name) : std::nullopt;
  };
  EXPECT_EQ(nameOf(folder + "log.txt"), folder + "log-1.txt");
  EXPECT_EQ(nameOf(folder + "log.txt"), folder + "log-2.txt");
  EXPECT_EQ(nameOf(folder + "bare"), folder + "bare");
  EXPECT_EQ(nameOf(folder + "bare"), folder + "bare-1");
  EXPECT_EQ(nameOf(folder + "linked.txt"), folder + "linked-1.txt");
  EXPECT_EQ(test::readText(root / "x.d/log.txt"), "kept");
  EXPECT_FALSE(fs::exists(root / "elsewhere"));
  EXPECT_EQ(platform::readFile(root / "x.d/log-2.txt"), test::Bytes());
  // A missing folder is no clash of names, so the call gives up instead of trying further numbers.
  EXPECT_EQ(nameOf(folder + "missing/log.txt"), std::nullopt);
}

// Another writer of the folder may put a link in the place of a new file as soon as it appears.
TEST(Files, ANewFileIsWrittenWhereItWasCreated) {
  const test::TempFolder root;
  test::writeText(root / "outside", "theirs");
  std::optional<platform::NewFile> created = platform::createNewFile((root / "new.bin").string());
  ASSERT_TRUE(created);
  const fs::path moved = root / "moved.bin";
  // An open file follows its rename, so the bytes must arrive in moved.bin. Opening new.bin again
  // by name would write through the link into "outside".
  fs::rename(root / "new.bin", moved);
  fs::create_symlink(root / "outside", root / "new.bin");

  EXPECT_TRUE(platform::writeAndClose(std::move(created->file), test::bytesOf("ours")));
  EXPECT_EQ(test::readText(root / "outside"), "theirs");
  EXPECT_EQ(test::readText(moved), "ours");
}

TEST(FileStream, WritesThroughTheFileItIsGiven) {
  const test::TempFolder root;
  {
    platform::FileStream stream(platform::openFile(root / "text", "wb"));
    stream << "pi " << 3.25 << '\n';
    stream.flush();
    EXPECT_TRUE(stream.good());
    EXPECT_EQ(test::readText(root / "text"), "pi 3.25\n");
    // Nothing flushes these bytes, so the end of the scope has to deliver them: 8 from the first
    // line and 20,000 here make 20,008.
    stream << std::string(20'000, 'x');
  }
  EXPECT_EQ(fs::file_size(root / "text"), 20'008U);
  // A stream without a file can still be written to and reports the loss through its state.
  platform::FileStream none(nullptr);
  none << "lost";
  EXPECT_FALSE(none.good());
}

TEST(Files, TellsALinkFromWhatItNames) {
  const test::TempFolder root;
  test::writeText(root / "file", "abc");
  fs::create_directory(root / "folder");
  fs::create_symlink(root / "folder", root / "link");
  fs::create_symlink(root / "missing", root / "dangling");
  ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);
  // The kind is that of the entry itself, so a link whose target is missing is still a Link and
  // not Missing.
  const std::pair<const char*, platform::FileKind> cases[] = {
      {"file", platform::FileKind::Regular}, {"folder", platform::FileKind::Folder},
      {"link", platform::FileKind::Link},    {"dangling", platform::FileKind::Link},
      {"pipe", platform::FileKind::Other},   {"missing", platform::FileKind::Missing},
  };
  for (const auto& [name, kind] : cases) EXPECT_EQ(platform::fileKind(root / name), kind) << name;
}

// A pipe without a writer would keep an ordinary read waiting, and /dev/zero has no end.
TEST(Files, ReadsOnlyRegularFilesOfBoundedSize) {
  const test::TempFolder root;
  const test::Bytes content(70'000, 7);
  test::writeBytes(root / "file", content);
  fs::create_symlink(root / "file", root / "link");
  fs::create_symlink("/dev/zero", root / "zero");
  ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);
  fs::create_directory(root / "folder");
  EXPECT_EQ(platform::readRegularFile(root / "file", content.size()), content);
  EXPECT_EQ(platform::readRegularFile(root / "link", content.size()), content);
  // The bound is inclusive: the exact size passes, and one byte less gives nothing, not a
  // shortened result.
  EXPECT_EQ(platform::readRegularFile(root / "file", content.size() - 1), std::nullopt);
  test::writeText(root / "empty", "");
  // An empty file yields empty bytes, which differs from the nullopt of a failure.
  EXPECT_EQ(platform::readRegularFile(root / "empty", 0), test::Bytes());
  for (const char* name : {"zero", "pipe", "folder", "missing"}) {
    EXPECT_EQ(platform::readRegularFile(root / name, 1 << 20), std::nullopt) << name;
  }
}

// Holds only while the test executable is named files_test.
TEST(Process, KnowsItsModule) { EXPECT_EQ(platform::modulePath().filename(), "files_test"); }

}  // namespace
