#include "tests/support/test_files.h"

#include <sys/wait.h>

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
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
  m_path = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  fs::remove_all(m_path, ignored);
}

ProgramRun runProgram(std::string_view name, const std::string& arguments, const TempFolder& folder) {
  const std::string command =
      "cd '" + folder.path().string() + "' && '" + (binaryFolder() / name).string() + "' " + arguments + " >out 2>err";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readText(folder / "out"), readText(folder / "err")};
}

std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

Bytes readBytes(const fs::path& file) { return bytesOf(readText(file)); }

void writeText(const fs::path& file, std::string_view text) {
  if (file.has_parent_path()) fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  if (!(out << text << std::flush)) throw std::runtime_error("cannot write " + file.string());
}

void writeBytes(const fs::path& file, std::span<const uint8_t> bytes) {
  writeText(file, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

}  // namespace test
