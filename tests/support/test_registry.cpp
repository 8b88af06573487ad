/*
 * Writes registry text to a file in a temporary folder and points an environment variable at it,
 * then restores the variable's former value, or its absence, on destruction.
 */
#include "tests/support/test_registry.h"

#include <cstdlib>
#include <sstream>

namespace test {
namespace {

constexpr const char* kVariable = "ZOR_REGISTRY";

std::string logSettings(uint32_t level, const std::filesystem::path& folder) {
  std::ostringstream text;
  // The level is written in hexadecimal: 16 becomes dword:10.
  text << "[HKEY_CURRENT_USER\\Software\\Talvo\\VCA]\n"
       << "VcaLogLevel=dword:" << std::hex << level << "\n"
       << "VcaLogPath=" << folder.string() << "\n";
  return text.str();
}

}  // namespace

TempRegistry::TempRegistry(std::string_view content) {
  // Copied, because setenv may invalidate the pointer. An empty optional means unset, which
  // differs from set to an empty string.
  if (const char* previous = std::getenv(kVariable)) m_previous = previous;
  const std::filesystem::path file = m_folder / "registry.txt";
  writeText(file, content);
  setenv(kVariable, file.c_str(), 1);
}

TempRegistry::TempRegistry(uint32_t logLevel, const std::filesystem::path& logFolder)
    : TempRegistry(logSettings(logLevel, logFolder)) {}

TempRegistry::~TempRegistry() {
  if (m_previous) {
    setenv(kVariable, m_previous->c_str(), 1);
  } else {
    unsetenv(kVariable);
  }
}

}  // namespace test
