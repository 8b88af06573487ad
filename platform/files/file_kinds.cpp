#include "platform/files/file_kinds.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace platform {

namespace fs = std::filesystem;

FileKind fileKind(const Path& path) {
  std::error_code error;
  switch (fs::symlink_status(path.native(), error).type()) {
    case fs::file_type::regular: return FileKind::Regular;
    case fs::file_type::directory: return FileKind::Folder;
    case fs::file_type::symlink: return FileKind::Link;
    case fs::file_type::none:
    case fs::file_type::not_found:
    case fs::file_type::unknown: return FileKind::Missing;
    default: return FileKind::Other;
  }
}

namespace {

struct Descriptor {
  explicit Descriptor(int number) : number(number) {}
  ~Descriptor() {
    if (number >= 0) ::close(number);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int number;
};

bool isRegularOfAtMost(const struct stat& status, size_t maxSize) {
  return S_ISREG(status.st_mode) && static_cast<uint64_t>(status.st_size) <= maxSize;
}

}  // namespace

std::optional<std::vector<uint8_t>> readRegularFile(const Path& path, size_t maxSize) {
  // Asked before the name is opened, since opening a pipe waits for a writer and opening a device may act on it.
  struct stat status {};
  if (::stat(path.native().c_str(), &status) != 0 || !isRegularOfAtMost(status, maxSize)) return std::nullopt;
  // Without waiting, and asked again, in case the name was given to a pipe in between.
  const Descriptor file(::open(path.native().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.number < 0 || ::fstat(file.number, &status) != 0 || !isRegularOfAtMost(status, maxSize)) {
    return std::nullopt;
  }
  // One byte more than the limit tells a file that has grown since.
  std::vector<uint8_t> bytes(static_cast<size_t>(status.st_size) + 1);
  size_t length = 0;
  while (length < bytes.size()) {
    const ssize_t count = ::read(file.number, bytes.data() + length, bytes.size() - length);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return std::nullopt;
    if (count == 0) break;
    length += static_cast<size_t>(count);
    if (length > maxSize) return std::nullopt;
    if (length == bytes.size()) bytes.resize(std::min(bytes.size() * 2, maxSize + 1));
  }
  bytes.resize(length);
  return bytes;
}

}  // namespace platform
