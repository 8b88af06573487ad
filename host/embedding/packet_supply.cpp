/*
 * Hands out packets from a deque, whose growth at the end leaves pointers to earlier packets
 * valid.
 */
#include "host/embedding/packet_supply.h"

namespace host {

C_RTPPacket* PacketSupply::make(std::span<const uint8_t> bytes) {
  const auto isIdle = [this](size_t index) { return m_packets[index].refCount() == 1; };
  // Starts over once the first packet is down to the supply's own reference.
  if (m_next != 0 && isIdle(0)) m_next = 0;
  while (m_next < m_packets.size() && !isIdle(m_next)) ++m_next;
  C_RTPPacket& packet = m_next < m_packets.size() ? m_packets[m_next] : m_packets.emplace_back();
  return packet.setData(bytes) ? &packet : nullptr;
}

}  // namespace host
