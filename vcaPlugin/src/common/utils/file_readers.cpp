/*
 * Checks a file's size before reading it, so that a missing or empty file gives 0 while one that
 * is too big throws. The other readers all go through readFileBytes() and differ in the path they
 * build or in how they hand over the bytes.
 */
#include "vcaPlugin/src/common/utils/file_readers.h"

#include <fmt/core.h>

#include <stdexcept>

#include "platform/files/files.h"
#include "platform/text/unicode.h"

namespace {

constexpr uintmax_t kMaxFileSize = 65536;
// Not the real limit, but what the message has always said.
constexpr int kReportedBufferSize = 2048;

int loadDefault(std::u16string_view folder, uint32_t algorithmId, const char* extension, std::vector<uint8_t>& bytes) {
  // Id 0x1A with ".qen" gives "\defaultconfig\0000001a.qen", in lower case and padded with zeros.
  const std::string name = fmt::format("\\defaultconfig\\{:08x}{}", algorithmId, extension);
  return readFileBytes(std::u16string(folder) + platform::toUtf16(name), bytes);
}

}  // namespace

int readFileBytes(std::u16string_view path, std::vector<uint8_t>& bytes) {
  std::error_code missing;
  const uintmax_t size = std::filesystem::file_size(platform::nativePath(path), missing);
  // Any error in asking for the size counts as a missing file.
  if (missing || size == 0) return 0;
  if (size > kMaxFileSize) {
    throw std::runtime_error(
        fmt::format("File data {} does not fit in buffer of size: {}", platform::toUtf8(path), kReportedBufferSize));
  }
  auto content = platform::readFile(path, kMaxFileSize);
  if (!content) throw std::runtime_error("Cannot read data of file " + platform::toUtf8(path));
  bytes = std::move(*content);
  return static_cast<int>(bytes.size());
}

int readFileWords(std::u16string_view path, std::vector<uint32_t>& words) {
  std::vector<uint8_t> bytes;
  const int size = readFileBytes(path, bytes);
  // Widens each byte to an element of its own; four bytes are not joined into a word.
  if (size > 0) words.assign(bytes.begin(), bytes.end());
  return size;
}

int loadDefaultConfiguration(std::u16string_view folder, uint32_t algorithmId, std::vector<uint8_t>& bytes) {
  return loadDefault(folder, algorithmId, ".qen", bytes);
}

int loadDefaultScript(std::u16string_view folder, uint32_t algorithmId, std::vector<uint8_t>& bytes) {
  return loadDefault(folder, algorithmId, ".evl", bytes);
}

std::string readTextFile(std::u16string_view path) {
  try {
    std::vector<uint8_t> bytes;
    readFileBytes(path, bytes);
    return {bytes.begin(), bytes.end()};
  } catch (const std::runtime_error&) {
    // Other exceptions, such as std::bad_alloc, still reach the caller.
    return {};
  }
}
