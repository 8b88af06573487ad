#pragma once

#include <cstdint>

// A stretch of a script. Offsets count from 0, lines and columns from 1; "last" is the place behind the stretch.
// Without initialisers, because the parser moves its stacks as raw bytes.
struct SourcePosition {
  // Makes the stretch empty, at its end.
  constexpr void step() {
    firstOffset = lastOffset;
    firstLine = lastLine;
    firstColumn = lastColumn;
  }

  // From the start of this stretch to the end of `end`.
  constexpr SourcePosition through(const SourcePosition& end) const {
    return {firstOffset, firstLine, firstColumn, end.lastOffset, end.lastLine, end.lastColumn};
  }

  uint32_t firstOffset;
  uint32_t firstLine;
  uint32_t firstColumn;
  uint32_t lastOffset;
  uint32_t lastLine;
  uint32_t lastColumn;
};

inline constexpr SourcePosition kStartOfScript{0, 1, 1, 0, 1, 1};
