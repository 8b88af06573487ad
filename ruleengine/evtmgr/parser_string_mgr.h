#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "ruleengine/base/allocation.h"

// Keeps one terminated copy of each identifier of a script, in at most 50 buffers. The copies live as long as the
// store.
class C_ParserStringMgr {
 public:
  static constexpr size_t kBufferSize = 1024;
  static constexpr size_t kMaxBuffers = 50;

  C_ParserStringMgr() { addBuffer(kBufferSize); }

  // The copy of `text`, made now unless there is one; null when the store is full.
  const char* store(std::string_view text);
  // Null when the text has not been stored.
  const char* find(std::string_view text) const;
  // Makes a new buffer the one that is being filled.
  bool addBuffer(size_t size);
  // Forgets every text and keeps the buffers.
  void clear();

 private:
  struct Buffer {
    TrackedArray<char> texts;
    size_t size = 0;
    size_t used = 0;
  };

  std::array<Buffer, kMaxBuffers> m_buffers;
  size_t m_bufferCount = 0;
};
