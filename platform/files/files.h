#pragma once

#include <concepts>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Failures are results; nothing here throws for a missing or unreadable file.
namespace platform {

// The path that a UTF-8 or UTF-16 text names. Both '\' and '/' separate folders.
std::filesystem::path nativePath(std::string_view path);
std::filesystem::path nativePath(std::u16string_view path);

// A path argument: any UTF-8 or UTF-16 text (see nativePath), or a native path, which is taken as it is.
class Path {
 public:
  template <class Text>
  requires std::convertible_to<const Text&, std::string_view> || std::convertible_to<const Text&, std::u16string_view>
  Path(const Text& text) : m_native(nativePath(text)) {}
  Path(std::filesystem::path native) : m_native(std::move(native)) {}

  const std::filesystem::path& native() const { return m_native; }

 private:
  std::filesystem::path m_native;
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// As fopen. Null on failure, and for a folder.
File openFile(const Path& path, const char* mode);

constexpr size_t kDefaultFileLimit = size_t{1} << 30;

// A file that this process has just created, open for writing, and the name it was created under.
struct NewFile {
  std::string name;
  File file;
};

// Creates an empty file under a name that no file has yet, so that nothing is overwritten: the name given or, when that
// is taken, the first free one of NAME-1.EXT, NAME-2.EXT, ... (the number goes before the extension, or at the end of a
// name without one). A link of that name counts as taken and is never followed. Gives the name created, in the form
// given, with the file opened by that very creation: write through it, never by the name, which another writer of the
// folder may have put a link in place of since. Nothing when no file can be created there.
std::optional<NewFile> createNewFile(std::string_view name);

// The same for exactly this name: nothing when a file or link has it already, or when it cannot be created.
std::optional<NewFile> createFileNamed(std::string_view name);

// Writes every byte and closes the file. True only when every byte has reached it; the file is closed either way.
bool writeAndClose(File file, std::span<const uint8_t> bytes);

// The same for a file just created, which is removed again when not every byte has reached it, so that nothing
// part-written stays.
bool writeWhole(NewFile file, std::span<const uint8_t> bytes);

// Nothing when the file is missing, unreadable or longer than maxSize bytes.
std::optional<std::vector<uint8_t>> readFile(const Path& path, size_t maxSize = kDefaultFileLimit);

// Removes a file or a link, never a folder. True when nothing of that name is there afterwards.
bool removeFile(const Path& file);

// Creates the folder and the missing ones above it. True when it exists afterwards.
bool createFolders(const Path& folder);

// The paths of a folder's files and subfolders, sorted by name; nothing when the folder cannot be read. With an
// extension (".tif", case matters) only the names that end in it and have something before it.
std::optional<std::vector<std::filesystem::path>> listFolder(const Path& folder, std::string_view extension = {});

// The absolute path without "." and ".." steps; the file need not exist. The path itself when that cannot be told.
std::filesystem::path fullPath(const Path& path);

}  // namespace platform
