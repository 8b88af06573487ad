#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "platform/files/files.h"

namespace platform {

// The new content of one file, written whole beside it before it takes the file's place, so that a failure at any
// point leaves the file as it was and nothing part-written behind. Several drafts written first and committed only when
// all of them are written replace a set of files together. Not thread-safe.
class FileDraft {
 public:
  // Writes the bytes into a new file of the target's folder, "NAME.new" or the first free "NAME-N.new", which no reader
  // of the target's kind of file takes for one. An old target that is a regular file lends the draft its permissions.
  // When not every byte arrives, the draft is removed at once and written() is false.
  FileDraft(const std::filesystem::path& target, std::span<const uint8_t> bytes);
  // Removes a draft that was not committed.
  ~FileDraft();
  FileDraft(FileDraft&& other) noexcept;
  FileDraft& operator=(FileDraft&& other) = delete;
  FileDraft(const FileDraft&) = delete;
  FileDraft& operator=(const FileDraft&) = delete;

  bool written() const { return !m_draft.empty(); }

  // Renames the draft over the target, as an entry of its folder: a link of that name is replaced, not followed. True
  // when the target now holds the new content; the draft is gone afterwards either way.
  bool commit();

 private:
  void discard();

  std::filesystem::path m_target;
  std::filesystem::path m_draft;
};

// Creates or replaces the file whole, through a FileDraft. A link is followed: the file behind it gets the content, and
// the link stays. A pipe or a device has no content to keep and is written directly. True only when every byte has
// reached the file; otherwise a file that was there is as it was.
bool replaceFile(const Path& path, std::span<const uint8_t> bytes);

}  // namespace platform
