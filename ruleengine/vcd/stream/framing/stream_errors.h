#pragma once

#include <cstdint>

// The bits of a layer decoder's and an object decoder's error word.
enum VCDStreamError : uint32_t {
  BUFFER_LIMIT_REACHED = 1,  // the reassembly buffer had no room
  CONTINUATION_ERROR = 2,    // a chunk without its start, or a start without its last chunk
  INCOMPLETE_INPUT = 4,      // an object record ended where a property should have been
};
