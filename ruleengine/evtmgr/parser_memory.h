#pragma once

#include <cstddef>
#include <cstdlib>

#include "ruleengine/base/allocation.h"

// The heap of the generated scanner and parser. A request that cannot be met gives null.
struct C_ParserAllocEvl {
  static void* allocate(size_t size) { return trackingAlloc(__FILE__, __LINE__, size); }
  static void release(void* block) { trackingFree(__FILE__, __LINE__, block); }
  // Keeps the contents.
  static void* grow(void* block, size_t size) { return std::realloc(block, size); }
  // Does not keep the contents.
  static void* replace(void* block, size_t size) {
    release(block);
    return allocate(size);
  }
};
