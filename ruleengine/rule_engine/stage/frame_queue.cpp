#include "ruleengine/rule_engine/stage/frame_queue.h"

#include <algorithm>

#include "ruleengine/base/byte_order.h"
#include "ruleengine/base/log.h"
#include "ruleengine/vcd/stream/framing/rtp_header.h"
#include "ruleengine/vcd/stream/framing/tag_header.h"

namespace {

// A tag is not split for the sake of a smaller first chunk, header included.
constexpr size_t kSmallestChunk = 32;

}  // namespace

void C_ManagedRTPPacket::release() { m_owner->m_free.push_back(this); }

C_RTPPacketPool::C_RTPPacketPool() {
  m_packets.reserve(kSize);
  m_free.reserve(kSize);
}

C_RTPPacket* C_RTPPacketPool::take(uint32_t timestamp) {
  if (freeCount() == 0) return nullptr;
  if (m_free.empty()) m_packets.emplace_back(*this).decRef();
  C_RTPPacket* packet = m_free.back();
  m_free.pop_back();
  packet->addRef();
  packet->reset();
  putVCDRtpHeader(std::span<uint8_t, VCDRtpHeader::kFixedSize>(packet->data(), packet->length()),
                  {.timestamp = timestamp});
  return packet;
}

void C_VCDFrameQueue::append(C_RTPPacket& packet) {
  if (m_count == kCapacity) {
    vcaLog("QUEUE OVERFLOW!!!! MUST NEVER HAPPEN!!!\n");
    m_stage.flush();
  }
  m_packets[m_count++] = &packet;
}

bool C_VCDFrameQueue::merge(const C_VCDTagPacket& tag) {
  if (tag.m_size < VCDTagHeader::kSize) {
    vcaLog("ERROR in coding of tagPacket!\n");
    return false;
  }
  VCDTagHeader header = VCDTagHeader::load(tag.tagData());
  header.layer = 0;
  const bool endsOpen = header.moreFollows;
  for (std::span<const uint8_t> rest = tag.payload(); !rest.empty(); header.continuation = true) {
    C_RTPPacket* packet = packetWithRoom(rest.size());
    if (packet == nullptr) return false;
    const auto chunk = rest.first(std::min<size_t>(rest.size(), packet->freeSpace() - VCDTagHeader::kSize));
    rest = rest.subspan(chunk.size());
    header.length = static_cast<uint16_t>(chunk.size());
    header.moreFollows = endsOpen || !rest.empty();

    std::array<uint8_t, VCDTagHeader::kSize> headerBytes{};
    storeBigEndian<uint32_t>(headerBytes.data(), header.toWord());
    packet->append(headerBytes);
    packet->append(chunk);
  }
  return true;
}

C_RTPPacket* C_VCDFrameQueue::packetWithRoom(size_t payloadBytes) {
  const size_t needed = std::min(payloadBytes + VCDTagHeader::kSize, kSmallestChunk);
  if (m_count != 0 && m_packets[m_count - 1]->freeSpace() >= needed) return m_packets[m_count - 1];
  C_RTPPacket* packet = m_pool.take(m_stage.getCurrentTime());
  if (packet == nullptr) {
    vcaLog("C_SimpleVCDTagpacketMerger ERROR: not enough packets available! %d\n", m_pool.freeCount());
    return nullptr;
  }
  append(*packet);
  return packet;
}

void C_VCDFrameQueue::clear() {
  for (C_RTPPacket* packet : takeAll()) packet->decRef();
}
