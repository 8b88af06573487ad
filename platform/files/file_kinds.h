#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/files/files.h"

// What a name in a folder stands for, and reads that open nothing but a plain file. Nothing here throws.
namespace platform {

enum class FileKind { Missing, Regular, Folder, Link, Other };

// What the name itself is, without following a link: a link is a Link whatever it points at, or whether it points at
// anything. Missing also when that cannot be told.
FileKind fileKind(const Path& path);

// As readFile(), but only a regular file, or a link to one, is opened, and one longer than maxSize is refused before a
// byte of it is read. Nothing for a pipe, a device, a socket or a folder, so that no read waits for a writer or goes on
// without end.
std::optional<std::vector<uint8_t>> readRegularFile(const Path& path, size_t maxSize);

}  // namespace platform
