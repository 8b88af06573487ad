/*
 * Hands out room by moving an offset through one block; until init() has got that block, take()
 * refuses every request.
 */
#include "ruleengine/evtmgr/memory_pool.h"

#include "ruleengine/base/log.h"

void logAllocationError(const char* file, int line) {
  vcaLog("memory allocation error in file %s and line %d\n", file, line);
}

bool C_MMgrBase::init() {
  if (m_size == 0) {
    vcaLog("WARNING: memory size is null!\n");
    return false;
  }
  m_block = allocateArray<std::byte>(m_size);
  m_used = 0;
  if (!m_block) logAllocationError();
  return m_block != nullptr;
}

void* C_MMgrBase::take(size_t bytes) {
  if (!m_block || bytes > bytesLeft()) {
    logAllocationError();
    return nullptr;
  }
  void* place = &m_block[m_used];
  // The offset stays a multiple of 8 because bytesOf() has already rounded the size up.
  m_used += bytes;
  return place;
}
