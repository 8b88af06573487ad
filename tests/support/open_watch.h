#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace test {

// Counts how often each file of a folder is opened, by this process or any other, while the watch lives. Files that
// are opened once, by their creation, are written by no name that another writer could have replaced since.
class OpenWatch {
 public:
  // Throws when the folder cannot be watched.
  explicit OpenWatch(const std::filesystem::path& folder);
  ~OpenWatch();
  OpenWatch(const OpenWatch&) = delete;
  OpenWatch& operator=(const OpenWatch&) = delete;

  // The number of openings so far of each file that was opened, by name.
  const std::map<std::string, int>& openings();

 private:
  int m_watch;
  std::map<std::string, int> m_openings;
};

}  // namespace test
