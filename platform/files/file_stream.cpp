/*
 * Passes what is written to the stream on to a C file, whose buffer does the collecting until a
 * flush.
 */
#include "platform/files/file_stream.h"

#include <locale>

namespace platform {

// The stream writes straight into the file's own buffer, so it needs none of its own.
FileStream::FileStream(File file) : std::ostream(nullptr), m_buffer(std::move(file)) {
  // The base is built before m_buffer and so starts without it. rdbuf() also clears the error
  // state, so badbit can only be set afterwards.
  rdbuf(&m_buffer);
  imbue(std::locale::classic());
  if (!m_buffer.isOpen()) setstate(badbit);
}

// Flushed here, while m_buffer still exists; the base is destroyed after it.
FileStream::~FileStream() { flush(); }

FileStream::int_type FileStream::Buffer::overflow(int_type letter) {
  if (!m_file) return traits_type::eof();
  // An eof letter brings nothing to write, which counts as success.
  if (traits_type::eq_int_type(letter, traits_type::eof())) return traits_type::not_eof(letter);
  return std::fputc(letter, m_file.get()) == EOF ? traits_type::eof() : letter;
}

std::streamsize FileStream::Buffer::xsputn(const char_type* text, std::streamsize count) {
  if (!m_file) return 0;
  return static_cast<std::streamsize>(std::fwrite(text, 1, static_cast<size_t>(count), m_file.get()));
}

int FileStream::Buffer::sync() { return m_file && std::fflush(m_file.get()) == 0 ? 0 : -1; }

}  // namespace platform
