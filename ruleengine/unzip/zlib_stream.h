#pragma once

#define ZLIB_CONST
#include <zlib.h>

#include "ruleengine/base/allocation.h"

// A stream, ready for zlib's init calls, that takes its memory from trackingAlloc().
inline z_stream makeZlibStream() {
  z_stream stream = {};
  stream.zalloc = [](void*, uInt items, uInt size) { return trackingAlloc(__FILE__, __LINE__, size_t{items} * size); };
  stream.zfree = [](void*, void* block) { trackingFree(__FILE__, __LINE__, block); };
  return stream;
}
