#pragma once

#include <cstdint>
#include <deque>
#include <span>

#include "ruleengine/vcd/packet/rtp_packet.h"

namespace host {

// The input packets of a stage, which holds on to them until the end of their frame. Must outlive the stage. Allocates
// only for a frame with more packets than any before.
class PacketSupply {
 public:
  // A packet with these bytes, whose one reference stays with the supply; null when they are too many.
  C_RTPPacket* make(std::span<const uint8_t> bytes);

 private:
  std::deque<C_RTPPacket> m_packets;
  size_t m_next = 0;
};

}  // namespace host
