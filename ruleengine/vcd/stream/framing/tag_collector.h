#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "ruleengine/base/allocation.h"
#include "ruleengine/base/bit_reader.h"

// Collects the chunks of one tag in a buffer that grows, for a caller that has no bound on a tag's size.
class C_VCD_TagPacket {
 public:
  // Consumes the source's unread bytes. A chunk that is no continuation starts the tag over. False, with the bytes
  // held dropped, for a continuation of a complete tag and when memory runs out.
  bool append(bool continuation, bool moreFollows, C_VCDBitReader& source);

  // The tag's payload, valid until the next append(); nothing while chunks are missing. It is given only once.
  std::optional<std::span<const uint8_t>> take();

  void reset();

 private:
  bool reserve(size_t size);

  TrackedArray<uint8_t> m_buffer;
  size_t m_capacity = 0;
  size_t m_size = 0;
  bool m_complete = true;
};
