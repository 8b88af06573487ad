#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "tests/support/bytes.h"

namespace test {

// The project's root, for the resources, examples and docs.
std::filesystem::path sourceFolder();

// Where the plug-in and the host programs of this build are.
std::filesystem::path binaryFolder();

// A new, empty folder that is removed with all it holds when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return m_path; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return m_path / name; }

 private:
  std::filesystem::path m_path;
};

// Takes from this thread the right to create files in the folder while it lives, as a read-only folder or a full file
// system would, even for the superuser: it clears the write bits and the capability that overrides them. Throws when
// files can still be created.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const std::filesystem::path& folder);
  ~ReadOnlyFolder();
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

 private:
  void restore();

  std::filesystem::path m_folder;
  std::filesystem::perms m_permissions;
  bool m_droppedOverride = false;
};

// Lets no file that this process, or a program that it starts, writes grow beyond the size while it lives. A write
// beyond it fails, as on a full disk, or with Excess::Kills kills the writer, as it does a program started from a shell
// unless that program ignores the signal.
class FileSizeLimit {
 public:
  enum class Excess { Fails, Kills };
  explicit FileSizeLimit(uint64_t bytes, Excess excess = Excess::Fails);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  uint64_t m_before;
  void (*m_handler)(int);
};

struct ProgramRun {
  int status = 0;
  std::string out;
  std::string err;
};

// Runs a program of this build in the folder, where it leaves the files "out" and "err". A shell reads the arguments.
ProgramRun runProgram(std::string_view name, const std::string& arguments, const TempFolder& folder);

// These throw when they fail. Writing creates the folders above the file.
Bytes readBytes(const std::filesystem::path& file);
std::string readText(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, std::span<const uint8_t> bytes);
void writeText(const std::filesystem::path& file, std::string_view text);

// How often the part is in the text, overlapping ones included.
size_t occurrences(std::string_view text, std::string_view part);

}  // namespace test
