/*
 * Joins a tag's chunks in a buffer that grows in steps, with m_complete telling whether a
 * continuation may follow.
 */
#include "ruleengine/vcd/stream/framing/tag_collector.h"

#include <algorithm>
#include <utility>

namespace {

constexpr size_t kGrowthStep = 1600;

}  // namespace

bool C_VCD_TagPacket::append(bool continuation, bool moreFollows, C_VCDBitReader& source) {
  if (!continuation) m_size = 0;
  // Space is reserved before the source is read, so a refused chunk stays unread.
  if ((continuation && m_complete) || !reserve(m_size + source.bytesLeft())) {
    reset();
    return false;
  }
  const std::span<const uint8_t> chunk = source.takeBytes(source.bytesLeft());
  std::copy(chunk.begin(), chunk.end(), m_buffer.get() + m_size);
  m_size += chunk.size();
  m_complete = !moreFollows;
  return true;
}

std::optional<std::span<const uint8_t>> C_VCD_TagPacket::take() {
  if (!m_complete) return std::nullopt;
  // Only the size is cleared: a second call gives an empty span, not nullopt.
  return std::span<const uint8_t>(m_buffer.get(), std::exchange(m_size, 0));
}

void C_VCD_TagPacket::reset() {
  m_size = 0;
  m_complete = true;
}

bool C_VCD_TagPacket::reserve(size_t size) {
  if (size <= m_capacity) return true;
  // Rounds up to whole steps: 1601 bytes reserve 3200.
  const size_t capacity = (size + kGrowthStep - 1) / kGrowthStep * kGrowthStep;
  TrackedArray<uint8_t> larger = allocateArray<uint8_t>(capacity);
  if (!larger) return false;
  std::copy_n(m_buffer.get(), m_size, larger.get());
  m_buffer = std::move(larger);
  m_capacity = capacity;
  return true;
}
