#pragma once

#include <ostream>
#include <streambuf>

#include "platform/files/files.h"

namespace platform {

// A text stream into a file that is already open, such as a NewFile's. It owns the file and closes it when it goes.
// Each flush reaches the file at once. With no file (null) it is bad from the start. Not thread-safe.
class FileStream : public std::ostream {
 public:
  explicit FileStream(File file);
  ~FileStream() override;

 private:
  class Buffer : public std::streambuf {
   public:
    explicit Buffer(File file) : m_file(std::move(file)) {}
    bool isOpen() const { return m_file != nullptr; }

   protected:
    int_type overflow(int_type letter) override;
    std::streamsize xsputn(const char_type* text, std::streamsize count) override;
    int sync() override;

   private:
    File m_file;
  };

  Buffer m_buffer;
};

}  // namespace platform
