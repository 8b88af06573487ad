/*
 * Reports each failure as null, false or nullopt. Text names pass through nativePath before they
 * reach the system. New files start in createExclusively, which creates and opens in one step;
 * writeWhole then fills the resulting NewFile through writeAndClose and takes it away with
 * removeFile if that fails.
 */
#include "platform/files/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>

#include "platform/text/unicode.h"

namespace platform {

namespace fs = std::filesystem;

fs::path nativePath(std::string_view path) {
  std::string native(path);
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}

fs::path nativePath(std::u16string_view path) { return nativePath(toUtf8(path)); }

File openFile(const Path& path, const char* mode) {
  std::error_code ignored;
  // On Linux fopen can open a folder for reading, and only the reads then fail.
  if (fs::is_directory(path.native(), ignored)) return nullptr;
  return File(std::fopen(path.native().c_str(), mode));
}

namespace {

// Enough for every process and object that starts within the second that a log's name tells.
constexpr int kMaxFileNumber = 9999;

// Taken is kept apart from Failed because only a taken name makes it worth trying another.
enum class Creation { Created, Taken, Failed };

struct Attempt {
  Creation creation;
  File file;
};

Attempt createExclusively(const fs::path& native) {
  const int descriptor = ::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) return {errno == EEXIST ? Creation::Taken : Creation::Failed, nullptr};
  File file(::fdopen(descriptor, "wb"));
  if (!file) {
    // The name is ours, yet nothing can be written through it: it must not stay as an empty file.
    ::close(descriptor);
    ::unlink(native.c_str());
    return {Creation::Failed, nullptr};
  }
  return {Creation::Created, std::move(file)};
}

}  // namespace

std::optional<NewFile> createNewFile(std::string_view name) {
  const size_t folderEnd = name.find_last_of("/\\") + 1;
  const size_t dot = name.rfind('.');
  // A dot in a folder, or one that starts the file name, begins no extension: scan.tif gives
  // scan-1.tif, but a.b/c gives a.b/c-1 and .profile gives .profile-1. Without a separator, npos +
  // 1 wraps to 0.
  const size_t numberAt = dot != std::string_view::npos && dot > folderEnd ? dot : name.size();
  std::string candidate(name);
  for (int number = 1;; ++number) {
    Attempt attempt = createExclusively(nativePath(candidate));
    if (attempt.creation == Creation::Created) return NewFile{std::move(candidate), std::move(attempt.file)};
    // The plain name comes first, and NAME-9999 is tried when number is already 10000.
    if (attempt.creation == Creation::Failed || number > kMaxFileNumber) return std::nullopt;
    candidate =
        std::string(name.substr(0, numberAt)) + "-" + std::to_string(number) + std::string(name.substr(numberAt));
  }
}

std::optional<NewFile> createFileNamed(std::string_view name) {
  Attempt attempt = createExclusively(nativePath(name));
  if (attempt.creation != Creation::Created) return std::nullopt;
  return NewFile{std::string(name), std::move(attempt.file)};
}

bool writeAndClose(File file, std::span<const uint8_t> bytes) {
  if (!file) return false;
  const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
  // fclose writes out what is still buffered, so a full disk may show only here. It stands first
  // so that the file is closed even after a failed write; release() keeps the deleter from closing
  // it twice.
  return std::fclose(file.release()) == 0 && written;
}

bool writeWhole(NewFile file, std::span<const uint8_t> bytes) {
  if (writeAndClose(std::move(file.file), bytes)) return true;
  removeFile(file.name);
  return false;
}

std::optional<std::vector<uint8_t>> readFile(const Path& path, size_t maxSize) {
  const File file = openFile(path, "rb");
  if (!file) return std::nullopt;

  std::vector<uint8_t> bytes;
  std::array<uint8_t, 16384> chunk;
  while (const size_t count = std::fread(chunk.data(), 1, chunk.size(), file.get())) {
    // bytes never outgrows maxSize, so the subtraction cannot wrap. With a limit of 20000, the
    // first 16384 bytes leave room for 3616.
    if (count > maxSize - bytes.size()) return std::nullopt;
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + count);
  }
  // fread gives 0 both at the end and on an error.
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}

bool removeFile(const Path& file) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(file.native(), error);
  // Tested before error, which may also be set when the name is missing.
  if (status.type() == fs::file_type::not_found) return true;
  // fs::remove would delete an empty folder.
  if (error || status.type() == fs::file_type::directory) return false;
  fs::remove(file.native(), error);
  return !error;
}

bool createFolders(const Path& folder) {
  std::error_code ignored;
  fs::create_directories(folder.native(), ignored);
  return fs::is_directory(folder.native(), ignored);
}

std::optional<std::vector<fs::path>> listFolder(const Path& folder, std::string_view extension) {
  std::vector<fs::path> paths;
  std::error_code error;
  for (fs::directory_iterator entry(folder.native(), error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name.size() > extension.size() && name.ends_with(extension)) paths.push_back(entry->path());
  }
  // A failed step also ends the loop; the partial list is dropped.
  if (error) return std::nullopt;
  std::sort(paths.begin(), paths.end());
  return paths;
}

fs::path fullPath(const Path& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(path.native(), error);
  // Works on the text alone: a/link/../b becomes a/b even if link leads elsewhere.
  return error ? path.native() : absolute.lexically_normal();
}

}  // namespace platform
