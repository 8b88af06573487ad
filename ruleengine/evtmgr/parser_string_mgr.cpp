/*
 * Packs terminated texts end to end into buffers, of which only the newest takes more. Since
 * store() searches first, equal texts share one address.
 */
#include "ruleengine/evtmgr/parser_string_mgr.h"

#include <algorithm>
#include <span>

#include "ruleengine/base/log.h"
#include "ruleengine/evtmgr/memory_pool.h"

const char* C_ParserStringMgr::store(std::string_view text) {
  if (const char* copy = find(text)) return copy;
  const size_t needed = text.size() + 1;
  const bool fits =
      m_bufferCount > 0 && needed <= m_buffers[m_bufferCount - 1].size - m_buffers[m_bufferCount - 1].used;
  // A text of 2000 characters gets a buffer of 2001 bytes; a short one that just misses the room
  // left starts a fresh 1024, and the rest of the old buffer stays unused.
  if (!fits && !addBuffer(std::max(needed, kBufferSize))) return nullptr;

  Buffer& buffer = m_buffers[m_bufferCount - 1];
  char* copy = &buffer.texts[buffer.used];
  *std::copy(text.begin(), text.end(), copy) = '\0';
  buffer.used += needed;
  return copy;
}

const char* C_ParserStringMgr::find(std::string_view text) const {
  for (const Buffer& buffer : std::span(m_buffers).first(m_bufferCount)) {
    for (size_t at = 0; at < buffer.used;) {
      const std::string_view stored = &buffer.texts[at];
      if (stored == text) return &buffer.texts[at];
      // Steps over the text and its terminator to the start of the next one.
      at += stored.size() + 1;
    }
  }
  return nullptr;
}

bool C_ParserStringMgr::addBuffer(size_t size) {
  if (m_bufferCount == kMaxBuffers) {
    vcaLog("Error C_ParserStringMgr: max number of buffer is reached\n");
    return false;
  }
  TrackedArray<char> texts = allocateArray<char>(size);
  if (!texts) {
    logAllocationError();
    return false;
  }
  m_buffers[m_bufferCount++] = {std::move(texts), size, 0};
  return true;
}

void C_ParserStringMgr::clear() {
  for (Buffer& buffer : m_buffers) buffer.used = 0;
}
