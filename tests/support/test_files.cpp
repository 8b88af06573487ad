/*
 * Gives tests temporary folders, whole-file reads and writes, runs of built programs, and two
 * guards that make writing fail while they live. The guards change the state of the thread or the
 * process and put back in their destructors what they found, so guards of one kind that overlap
 * have to end in the reverse order of their creation. The byte helpers convert and go through the
 * text helpers, so both report failure by the same exceptions.
 */
#include "tests/support/test_files.h"

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace test {

namespace fs = std::filesystem;

fs::path sourceFolder() { return ZOR_SOURCE_DIR; }

fs::path binaryFolder() { return ZOR_BIN_DIR; }

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "zor-XXXXXX").string();
  // mkdtemp writes the final name over the six X characters, so the string must be writable and
  // holds the real path afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
  m_path = pattern;
}

TempFolder::~TempFolder() {
  // The overload with an error code is needed because an exception that leaves a destructor ends
  // the program.
  std::error_code ignored;
  fs::remove_all(m_path, ignored);
}

namespace {

// The capability sets of this thread; the second word of each set holds capabilities above 31.
struct Capabilities {
  __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct sets[_LINUX_CAPABILITY_U32S_3] = {};
};

bool setOverrideOfFileModes(bool effective) {
  Capabilities capabilities;
  // The present sets are read first, since capset writes whole sets and one bit alone may change.
  if (::syscall(SYS_capget, &capabilities.header, capabilities.sets) != 0) return false;
  constexpr uint32_t kOverride = 1U << CAP_DAC_OVERRIDE;
  const uint32_t before = capabilities.sets[0].effective;
  capabilities.sets[0].effective = effective ? before | kOverride : before & ~kOverride;
  // False also means that the bit already was as wanted. A thread that never had the capability
  // thus notes no drop, and restore() will not try to raise it.
  if (capabilities.sets[0].effective == before) return false;
  return ::syscall(SYS_capset, &capabilities.header, capabilities.sets) == 0;
}

bool canCreateIn(const fs::path& folder) {
  const fs::path probe = folder / ".probe";
  // The stream is a temporary, so the probe is closed before it is removed.
  const bool created = std::ofstream(probe).good();
  std::error_code ignored;
  fs::remove(probe, ignored);
  return created;
}

}  // namespace

ReadOnlyFolder::ReadOnlyFolder(const fs::path& folder)
    : m_folder(folder), m_permissions(fs::status(folder).permissions()) {
  using fs::perms;
  fs::permissions(folder, perms::owner_write | perms::group_write | perms::others_write, fs::perm_options::remove);
  m_droppedOverride = setOverrideOfFileModes(false);
  if (canCreateIn(folder)) {
    // No destructor runs for an object whose constructor throws, so the folder has to be put right
    // here.
    restore();
    throw std::runtime_error("files can still be created in " + folder.string());
  }
}

ReadOnlyFolder::~ReadOnlyFolder() { restore(); }

void ReadOnlyFolder::restore() {
  if (m_droppedOverride) setOverrideOfFileModes(true);
  std::error_code ignored;
  fs::permissions(m_folder, m_permissions, ignored);
}

FileSizeLimit::FileSizeLimit(uint64_t bytes, Excess excess)
    : m_handler(std::signal(SIGXFSZ, excess == Excess::Kills ? SIG_DFL : SIG_IGN)) {
  rlimit limit = {};
  getrlimit(RLIMIT_FSIZE, &limit);
  m_before = limit.rlim_cur;
  // The soft limit alone moves. The hard one stays, so the destructor can raise the limit again
  // without privileges.
  limit.rlim_cur = bytes;
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("no file size limit can be set");
}

FileSizeLimit::~FileSizeLimit() {
  rlimit limit = {};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = m_before;
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, m_handler);
}

ProgramRun runProgram(std::string_view name, const std::string& arguments, const TempFolder& folder) {
  const std::string command =
      "cd '" + folder.path().string() + "' && '" + (binaryFolder() / name).string() + "' " + arguments + " >out 2>err";
  const int status = std::system(command.c_str());
  // The status is that of the shell, which passes on the exit code of the program; -1 means that
  // the shell itself did not exit normally.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readText(folder / "out"), readText(folder / "err")};
}

std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream text;
  // An empty file sets the failbit of the output stream alone, and the result is an empty string.
  text << in.rdbuf();
  return text.str();
}

Bytes readBytes(const fs::path& file) { return bytesOf(readText(file)); }

void writeText(const fs::path& file, std::string_view text) {
  if (file.has_parent_path()) fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  // Without the flush, an error on the last buffered bytes would first occur in the stream's
  // destructor, which reports nothing.
  if (!(out << text << std::flush)) throw std::runtime_error("cannot write " + file.string());
}

size_t occurrences(std::string_view text, std::string_view part) {
  size_t count = 0;
  // The search goes on one character after each hit, so "aa" is found twice in "aaa".
  for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

void writeBytes(const fs::path& file, std::span<const uint8_t> bytes) {
  writeText(file, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

}  // namespace test
