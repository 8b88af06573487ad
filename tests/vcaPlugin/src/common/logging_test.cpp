/*
 * Checks what the plug-in writes to disk and when: its log, the numbered configuration dumps and
 * the stream dump. A LogSetup carries level, folder, module name and time; startLog applies it to
 * a TabInfo, and openStreamDump uses the same setup for its own files. The time is fixed, so file
 * names and first lines can be compared literally. The last test is about the filter that MainMenu
 * derives from its mode and id.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>

#include "ruleengine/vcd/dump/dump.h"
#include "tests/support/open_watch.h"
#include "tests/support/test_files.h"
#include "tests/support/test_registry.h"
#include "vcaPlugin/src/common/logging/log_setup.h"
#include "vcaPlugin/src/common/main_menu.h"

namespace {

struct PluginLogTest : testing::Test {
  LogSetup setup(uint32_t level) const {
    return {level, folder.path(), "m", false, Time64::parse("2026-01-02T03:04:05.006")};
  }
  // The name has whole seconds; the 006 milliseconds of the setup appear in the time before a
  // line, not here.
  std::filesystem::path logFile() const { return folder / "m-2026-01-02-03-04-05.log"; }

  test::TempFolder folder;
  TabInfo log{"m", "C:\\res", "en"};
};

TEST_F(PluginLogTest, TheLevelDecidesAboutTheFileAndItsFirstLines) {
  const std::string name = folder.path().string() + "\\m-2026-01-02-03-04-05.log\n";
  // This code is linked into the test program; the resource folder and the module's name do not count.
  const std::string program = std::filesystem::canonical("/proc/self/exe").string();
  const std::string module =
      "plugin path: \"C:\\\\res\"\nplugin path: " + program + ", version: " + moduleVersionText(program) + "\n";
  // There is no such folder here, whatever the level.
  const std::string unreadable =
      "resource folder \"C:\\\\res\" cannot be read, so there are no styles, translations and help from it\n";
  // An empty text means that the level must not even create the file. Level 0x100001 puts the time
  // of the setup before the first line alone, and 0x8008 adds the two lines about the plug-in
  // path.
  const std::pair<uint32_t, std::string> cases[] = {{0x100, ""},
                                                    {0x1000001, ""},
                                                    {0x200001, name + unreadable},
                                                    {0x100001, "20260102T030405006 " + name + unreadable},
                                                    {0x8008, name + module + unreadable}};
  for (const auto& [level, content] : cases) {
    SCOPED_TRACE(level);
    startLog(log, setup(level));
    ASSERT_EQ(exists(logFile()), !content.empty());
    if (content.empty()) continue;
    EXPECT_EQ(test::readText(logFile()), content);
    // All cases share one file name, so what this level wrote must be gone before the next one
    // starts.
    remove(logFile());
  }
  // The log still has the level of the last case, 0x8008, so these two answers change if the table
  // is reordered.
  EXPECT_TRUE(log.logs(PluginLog::Operations));
  EXPECT_FALSE(log.logs(PluginLog::PacketTimes));
}

TEST_F(PluginLogTest, WithoutAUsableFolderNothingIsWritten) {
  LogSetup nowhere = setup(0xFFFF);
  nowhere.folder.clear();
  startLog(log, nowhere);
  // Without a folder the level loses its low byte, 0xFFFF becoming 0xFF00, and no stream is
  // opened.
  EXPECT_EQ(log.logLevel(), 0xFF00U);
  EXPECT_EQ(log.logStream(), nullptr);

  // A folder that does not exist is not created either. Writing and dumping must then be harmless
  // calls without effect.
  nowhere.folder = folder / "missing";
  startLog(log, nowhere);
  log.writeLine("dropped");
  log.dumpConfiguration("input", test::bytesOf("blob"));
  EXPECT_TRUE(is_empty(folder.path()));
}

TEST_F(PluginLogTest, ConfigurationDumpsAreNumbered) {
  startLog(log, setup(0x2040));
  log.dumpConfiguration("input", test::bytesOf("in"));
  log.dumpConfiguration("current", test::bytesOf("out"));
  // One counter serves all dumps of a log, whatever their label, so "current" gets 1 and not 0.
  // The name of the dump is the full name of the log with label and number appended.
  EXPECT_EQ(test::readText(logFile().string() + "-input-0.qen"), "in");
  EXPECT_EQ(test::readText(logFile().string() + "-current-1.qen"), "out");
  EXPECT_THAT(test::readText(logFile()), testing::EndsWith(".log-current-1.qen written\n"));
}

// As when the folder is made read-only, or its file system is full, while another object of the same second logs there.
TEST_F(PluginLogTest, WhereNoNewFileCanBeCreatedNothingIsWrittenAndTheLogSaysSo) {
  startLog(log, setup(0x2206C));
  const std::string firstLines = test::readText(logFile());
  TabInfo other("m", "C:\\res", "en");
  {
    // The block restores the folder's permissions before the results are read. The first log was
    // opened earlier and can still be written to, so it takes the messages about the stream dump
    // and the configuration.
    const test::ReadOnlyFolder readOnly(folder.path());
    startLog(other, setup(0x2206C));
    EXPECT_EQ(other.logStream(), nullptr);
    EXPECT_EQ(openStreamDump(setup(0x2206C), log, 100), nullptr);
    log.dumpConfiguration("input", test::bytesOf("blob"));
  }
  const std::string name = folder.path().string() + "\\m-2026-01-02-03-04-05.log";
  EXPECT_EQ(test::readText(logFile()),
            firstLines + "no new file can be created for the stream dump, so there is none: " + folder.path().string() +
                "\\vcd-m-20260102T030405.log\nno new file can be created for the configuration: " + name +
                "-input-0.qen\n");
  // The one entry is the first log itself; failed attempts leave no empty files behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// Another writer of the folder may rename a link over each new file as it appears: a file that were opened again by its
// name would then be written wherever the link points.
TEST_F(PluginLogTest, EachFileOfTheLogIsOpenedOnlyByItsCreation) {
  // The watch has to exist before the first file is created, or that opening would not be counted.
  test::OpenWatch watch(folder.path());
  constexpr uint32_t kEveryFile = 0x2204C;
  startLog(log, setup(kEveryFile));
  std::unique_ptr<C_VCDDump> dump = openStreamDump(setup(kEveryFile), log, 1000);
  ASSERT_NE(dump, nullptr);
  dump->processPacket(test::hex("80e0 0007 00000000 00000000 0d0a 1a00"));
  // The dump is finished here, so that all its openings lie before the count is taken.
  dump.reset();
  log.dumpConfiguration("input", test::bytesOf("blob"));

  const std::map<std::string, int> openings = watch.openings();
  // A map is sorted by name, so the expected files stand in that order, and a fifth file would
  // fail the match as well.
  EXPECT_THAT(openings, testing::ElementsAre(testing::Key("m-2026-01-02-03-04-05.log"),
                                             testing::Key("m-2026-01-02-03-04-05.log-input-0.qen"),
                                             testing::Key("vcd-m-20260102T030405-000000-007.bin"),
                                             testing::Key("vcd-m-20260102T030405.log")));
  for (const auto& [name, count] : openings) EXPECT_EQ(count, 1) << name;
}

// Here the plug-in log's name is too long to be created, while the analysis log, which the registry asks for, can be.
TEST(PluginLogDeathTest, ALogThatCannotBeCreatedIsReportedInTheAnalysisLog) {
  const test::TempFolder folder;
  const test::TempRegistry registry(0x40000, folder.path());
  // The date and the ending add 24 characters, and 240 + 24 = 264 is more than the 255 that a
  // Linux file name may have.
  const std::string tooLong(240, 'm');
  // The statement runs in a child process, which ends with 0 if there is no stream. The parent
  // then reads what the child left in the folder.
  EXPECT_EXIT(
      {
        TabInfo log(tooLong, "", "en");
        startLog(log, {0x2006C, folder.path().string(), tooLong, false, Time64::parse("2026-01-02T03:04:05")});
        std::exit(log.logStream() == nullptr ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  const std::vector<std::filesystem::path> files{std::filesystem::directory_iterator(folder.path()), {}};
  ASSERT_EQ(files.size(), 1U);
  EXPECT_THAT(test::readText(files[0]),
              testing::StartsWith("no new file can be created for the plug-in log, so it logs nothing: "));
}

TEST_F(PluginLogTest, TheStreamDumpHasItsOwnNameAndMask) {
  LogSetup search = setup(0);
  search.isSearch = true;
  EXPECT_THAT(search.streamDumpFileName(), testing::EndsWith("\\vcd-m-search-20260102T030405.log"));
  // For level 0x20003 the second argument, 0x80, does not survive in the result. Level 0x20010
  // keeps it and adds 0x1000, and 0x1007F returns it unchanged.
  EXPECT_EQ(streamDumpMask(0x20003, 0x80), 0xFFFF0F07);
  EXPECT_EQ(streamDumpMask(0x2007C, 0), 0xFFFFBFFF);
  EXPECT_EQ(streamDumpMask(0x20010, 0x80), 0x1080U);
  EXPECT_EQ(streamDumpMask(0x1007F, 0x80), 0x80U);
}

TEST(MainMenu, TheFilterFollowsModeAndId) {
  MainMenu menu("m", "", "");
  std::vector<uint32_t> applied;
  menu.connectFilter([&](uint32_t filter) { applied.push_back(filter); });
  menu.setFilterId(0x20001);
  menu.setFilterMode(MainMenu::FilterMode::CurrentClass);
  menu.setFilterMode(MainMenu::FilterMode::CurrentDetector);
  menu.setFilterId(0x30001);
  // Before a mode is chosen nothing is filtered, even with an id set. CurrentClass keeps the upper
  // half of 0x20001, CurrentDetector the whole id, and a new id in that mode is applied at once.
  EXPECT_THAT(applied, testing::ElementsAre(0xFFFFFFFF, 0x20000, 0x20001, 0x30001));
}

}  // namespace
