#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/test_files.h"

namespace test {

// Points ZOR_REGISTRY at a file of its own while it lives. Make it before any thread starts.
class TempRegistry {
 public:
  // The file's content; see platform/registry/registry.h.
  explicit TempRegistry(std::string_view content);

  // The two log settings under the current user's key.
  TempRegistry(uint32_t logLevel, const std::filesystem::path& logFolder);

  ~TempRegistry();

 private:
  TempFolder m_folder;
  std::optional<std::string> m_previous;
};

}  // namespace test
