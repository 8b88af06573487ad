#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "ruleengine/rule_engine/stage/rule_engine_operator.h"
#include "ruleengine/vcd/packet/rtp_packet.h"
#include "ruleengine/vcd/packet/tag_packet.h"

class C_RTPPacketPool;

// Returns to its pool with its last reference.
class C_ManagedRTPPacket final : public C_RTPPacket {
 public:
  explicit C_ManagedRTPPacket(C_RTPPacketPool& owner) : m_owner(&owner) {}
  void release() override;

 private:
  C_RTPPacketPool* m_owner;
};

// The packets that a stage adds to the stream. They must all be back, or forgotten, before the pool goes.
class C_RTPPacketPool {
 public:
  static constexpr uint32_t kSize = 1024;

  C_RTPPacketPool();
  C_RTPPacketPool(const C_RTPPacketPool&) = delete;
  C_RTPPacketPool& operator=(const C_RTPPacketPool&) = delete;

  // A bare header with one reference; null when all packets are out. Never allocates.
  C_RTPPacket* take(uint32_t timestamp);
  uint32_t freeCount() const { return static_cast<uint32_t>(kSize - m_packets.size() + m_free.size()); }

 private:
  friend class C_ManagedRTPPacket;

  // Room for all is reserved, but a packet is made at its first use: of 15 MB, only the pages in use are ever touched.
  std::vector<C_ManagedRTPPacket> m_packets;
  std::vector<C_ManagedRTPPacket*> m_free;
};

// The outgoing packets of the current frame, into which the stage merges its own tags. Holds a reference to each.
class C_VCDFrameQueue {
 public:
  static constexpr uint32_t kCapacity = 1024;

  // The stage gives new packets their time, and is asked to flush when the queue is full.
  explicit C_VCDFrameQueue(C_VCDRuleEngineOperator& stage) : m_stage(stage) {}
  ~C_VCDFrameQueue() { clear(); }

  // Takes over the caller's reference.
  void append(C_RTPPacket& packet);
  // Adds the tag to the last packet and to new ones, in chunks where it has to. False when the pool runs out.
  bool merge(const C_VCDTagPacket& tag);

  // Empties the queue and hands the references over. The span is good until the next append() or merge().
  std::span<C_RTPPacket* const> takeAll() { return {m_packets.data(), std::exchange(m_count, 0)}; }
  void clear();

  uint32_t count() const { return m_count; }
  uint32_t freePackets() const { return m_pool.freeCount(); }

 private:
  C_RTPPacket* packetWithRoom(size_t payloadBytes);

  C_VCDRuleEngineOperator& m_stage;
  C_RTPPacketPool m_pool;
  std::array<C_RTPPacket*, kCapacity> m_packets{};
  uint32_t m_count = 0;
};
