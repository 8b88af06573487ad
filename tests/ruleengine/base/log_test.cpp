/*
 * Runs the log in child processes and then looks from the parent at the files they left. A
 * temporary registry supplies the level and the folder, and the child inherits this setting. Bit
 * 0x40000 of the level asks for a file, and 0x40 sends the text to standard output. The first use
 * fixes the outcome for the rest of the process, so a level has to be set before it.
 */
#include "ruleengine/base/log.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <thread>

#include "ruleengine/base/time64.h"
#include "tests/support/open_watch.h"
#include "tests/support/test_registry.h"

namespace {

namespace fs = std::filesystem;
using testing::ExitedWithCode;

// The log settles once in a process, so every case runs in a child, which reports by its exit code.
class LogDeathTest : public testing::Test {
 protected:
  // The order of a directory listing is not defined, so a test with several files must tell them
  // apart by path.
  std::vector<fs::path> files() const { return {fs::directory_iterator(m_folder.path()), {}}; }

  test::TempFolder m_folder;
};

[[noreturn]] void logFromManyThreads() {
  // Four threads compete for the first use, and still only one file may appear.
  std::vector<std::jthread> threads(4);
  for (std::jthread& thread : threads) {
    thread = std::jthread([] {
      if (vcaLogEnabled(48)) vcaLog("%.1f\n", 1.5);
    });
  }
  // Clearing the vector joins the threads, so their four lines come before the text written below.
  threads.clear();
  char cut[8];
  // vcaLogString writes its text as it is, so %d stays in the file. The eight digits do not fit
  // into cut with their terminator: the call returns -1 and leaves seven of them, yet the file
  // gets all eight. The padded number fits exactly and returns 7.
  const bool asExpected = vcaLogString("100%d\n") == 1 && vcaLogSnprintf(cut, sizeof cut, "%s", "01234567") == -1 &&
                          cut == std::string("0123456") && vcaLogSnprintf(cut, sizeof cut, "%7d", 1) == 7;
  std::exit(asExpected ? 0 : 1);
}

TEST_F(LogDeathTest, TheFirstUseOpensOneFileForAllThreads) {
  const test::TempRegistry registry(0x40000, m_folder.path());
  EXPECT_EXIT(logFromManyThreads(), ExitedWithCode(0), "");
  ASSERT_EQ(files().size(), 1U);
  EXPECT_THAT(files()[0].filename().string(), testing::MatchesRegex(R"(rule-20[0-9]{2}(-[0-9]{2}){5}\.log)"));
  EXPECT_EQ(test::readText(files()[0]), "1.5\n1.5\n1.5\n1.5\n100%d\n01234567      1");
}

// Another process's log, of this second or of the next one.
std::vector<fs::path> logsOfOtherProcesses(const fs::path& folder) {
  std::vector<fs::path> logs;
  // The child opens its log a little later, perhaps after the second has changed. Both names must
  // be taken so that its own file needs the suffix -1 either way.
  for (const uint64_t later : {0U, Time64::kTicksPerSecond}) {
    std::array<char, 32> name;
    Time64{Time64::nowLocal().value + later}.format(name, "rule-%04d-%02d-%02d-%02d-%02d-%02d.log");
    logs.push_back(folder / name.data());
    test::writeText(logs.back(), "other\n");
  }
  return logs;
}

TEST_F(LogDeathTest, ALineReachesTheFileAtOnceAndNoOtherLogIsOverwritten) {
  const test::TempRegistry registry(0x40000, m_folder.path());
  const std::vector<fs::path> others = logsOfOtherProcesses(m_folder.path());
  EXPECT_EXIT(
      {
        if (vcaLogEnabled(48)) vcaLog("%s\n", "first");
        vcaLogString("second\n");
        std::abort();
      },
      testing::KilledBySignal(SIGABRT), "");
  // Two files of others and one of the child. abort flushes no buffered output, so the child's two
  // lines are there only if each was written out at once.
  EXPECT_EQ(files().size(), 3U);
  for (const fs::path& file : files()) {
    SCOPED_TRACE(file);
    const bool other = std::ranges::count(others, file) > 0;
    if (!other) {
      EXPECT_THAT(file.filename().string(), testing::MatchesRegex(R"(rule-20[0-9]{2}(-[0-9]{2}){5}-1\.log)"));
    }
    EXPECT_EQ(test::readText(file), other ? "other\n" : "first\nsecond\n");
  }
}

// A link that another writer of the folder renames over the new file must not be followed.
TEST_F(LogDeathTest, TheFileIsOpenedOnlyByItsCreation) {
  const test::TempRegistry registry(0x40000, m_folder.path());
  // Exactly one name may be opened, and only once. A second opening by name could reach a
  // different file than the one created.
  EXPECT_EXIT(
      {
        test::OpenWatch watch(m_folder.path());
        vcaLogString("line\n");
        const auto& openings = watch.openings();
        std::exit(openings.size() == 1 && openings.begin()->second == 1 ? 0 : 1);
      },
      ExitedWithCode(0), "");
  ASSERT_EQ(files().size(), 1U);
  EXPECT_EQ(test::readText(files()[0]), "line\n");
}

TEST_F(LogDeathTest, StaysClosedWithoutItsBitOrAFolder) {
  // The first case has every bit except the needed one, and the other two have the bit but no
  // usable folder.
  for (const auto& [level, folder] :
       {std::pair{~0x40000U, m_folder.path()}, {0x40000, ""}, {0x40000, m_folder / "missing"}}) {
    const test::TempRegistry registry(level, folder);
    // The exit code is 0 only if all three calls give false. The last one comes too late, as the
    // first use has already settled the log.
    EXPECT_EXIT(std::exit(vcaLogEnabled() || vcaLog("x") || setVcaLogLevel(0x40)), ExitedWithCode(0), "");
  }
  EXPECT_TRUE(files().empty());
}

TEST_F(LogDeathTest, ALevelSetBeforeTheFirstUseOverridesTheRegistry) {
  const test::TempRegistry registry(0x40000, m_folder.path());
  // Level 0 wins over the 0x40000 in the registry, and both calls then report a closed log.
  EXPECT_EXIT(std::exit(setVcaLogLevel(0) || vcaLogEnabled()), ExitedWithCode(0), "");
  // EXPECT_EXIT compares only standard error, so the child first redirects its standard output
  // there.
  EXPECT_EXIT(
      {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        std::exit(setVcaLogLevel(0x40) && vcaLogEnabled() && vcaLog("to standard output") ? 0 : 1);
      },
      ExitedWithCode(0), "to standard output");
  EXPECT_TRUE(files().empty());
}

}  // namespace
