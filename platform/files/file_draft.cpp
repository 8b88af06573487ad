/*
 * Replaces a file by writing a draft beside it and renaming that over the target. A non-empty
 * m_draft means that a written draft is still owed a commit or a removal, and commit(), discard()
 * and the move all keep to this. replaceFile() first decides which path the draft is for, or
 * whether to write directly.
 */
#include "platform/files/file_draft.h"

#include <sys/stat.h>

#include <optional>
#include <string>
#include <utility>

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDraftExtension = ".new";

void lendPermissions(const fs::path& target, std::FILE* draft) {
  // lstat() does not follow a link, so a link lends nothing; without a regular file there, the
  // draft keeps the mode it was created with.
  struct stat old = {};
  if (::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(::fileno(draft), old.st_mode & 07777);
}

}  // namespace

FileDraft::FileDraft(const fs::path& target, std::span<const uint8_t> bytes) : m_target(target) {
  std::optional<NewFile> draft = createNewFile(target.string() + std::string(kDraftExtension));
  if (!draft) return;
  m_draft = nativePath(draft->name);
  lendPermissions(target, draft->file.get());
  if (!writeAndClose(std::move(draft->file), bytes)) discard();
}

FileDraft::~FileDraft() { discard(); }

// The exchange leaves the other draft's path empty for certain, so its destructor does not remove
// the file that now belongs here.
FileDraft::FileDraft(FileDraft&& other) noexcept
    : m_target(std::move(other.m_target)), m_draft(std::exchange(other.m_draft, {})) {}

bool FileDraft::commit() {
  if (!written()) return false;
  std::error_code error;
  fs::rename(m_draft, m_target, error);
  if (error) {
    discard();
    return false;
  }
  m_draft.clear();
  return true;
}

void FileDraft::discard() {
  if (m_draft.empty()) return;
  std::error_code ignored;
  fs::remove(m_draft, ignored);
  m_draft.clear();
}

bool replaceFile(const Path& path, std::span<const uint8_t> bytes) {
  std::error_code ignored;
  const fs::file_status status = fs::status(path.native(), ignored);
  if (fs::exists(status) && !fs::is_regular_file(status)) return writeAndClose(openFile(path, "wb"), bytes);

  std::error_code error;
  const bool isLink = fs::is_symlink(fs::symlink_status(path.native(), ignored));
  // The rename would replace a link itself, so the draft is made for the file behind it.
  // canonical() fails on a link to nothing, whose own name is used instead.
  const fs::path file = isLink && fs::exists(status) ? fs::canonical(path.native(), error) : path.native();
  if (error) return false;
  FileDraft draft(file, bytes);
  return draft.commit();
}

}  // namespace platform
