#include "ruleengine/vcd/packet/rtp_packet.h"

#include <algorithm>
#include <cstring>

#include "ruleengine/base/byte_order.h"

namespace {

using namespace RtpLayout;

constexpr uint16_t kTimeExtensionProfile = 0xABAC;
constexpr uint64_t kNtpTimeOfYear2000 = 0xBC17C20000000000;

}  // namespace

C_RTPPacket::C_RTPPacket() : m_data(m_storage.data() + -reinterpret_cast<uintptr_t>(m_storage.data()) % kAlignment) {}

C_RTPPacket::C_RTPPacket(std::span<const uint8_t> received) : C_RTPPacket() { setData(received); }

C_RTPPacket::C_RTPPacket(const C_RTPPacket& other) : C_RTPPacket(other.bytes()) {}

C_RTPPacket& C_RTPPacket::operator=(const C_RTPPacket& other) {
  if (this != &other) setData(other.bytes());
  return *this;
}

bool C_RTPPacket::setData(std::span<const uint8_t> received) {
  if (received.size() > kMaxReceivedSize) return false;
  if (!received.empty()) std::memmove(m_data, received.data(), received.size());
  m_length = static_cast<uint32_t>(received.size());
  return true;
}

bool C_RTPPacket::append(std::span<const uint8_t> more) {
  if (more.size() > freeSpace()) return false;
  std::copy(more.begin(), more.end(), m_data + m_length);
  m_length += static_cast<uint32_t>(more.size());
  return true;
}

uint32_t C_RTPPacket::ssrc() const { return loadBigEndian<uint32_t>(m_data + kSsrcOffset); }

void C_RTPPacket::setPayloadType(uint8_t type) { m_data[1] = (m_data[1] & kMarkerBit) | (type & kPayloadTypeMask); }
void C_RTPPacket::setMarker(bool marker) { m_data[1] = (marker ? kMarkerBit : 0) | payloadType(); }
void C_RTPPacket::setSequence(uint16_t sequence) { storeBigEndian<uint16_t>(m_data + kSequenceOffset, sequence); }
void C_RTPPacket::setTimestamp(uint32_t timestamp) { storeBigEndian<uint32_t>(m_data + kTimestampOffset, timestamp); }
void C_RTPPacket::setSsrc(uint32_t ssrc) { storeBigEndian<uint32_t>(m_data + kSsrcOffset, ssrc); }

std::span<uint8_t> C_RTPPacket::payload() { return {m_data + std::min(headerLength(), m_length), m_data + m_length}; }

std::span<const uint8_t> C_RTPPacket::payload() const { return bytes().subspan(std::min(headerLength(), m_length)); }

bool C_RTPPacket::extensionNtpTime(uint64_t& ntpTime) const {
  const uint32_t offset = extensionOffset(m_data);
  if (!hasExtension() || m_length < offset + kWordSize + sizeof(ntpTime)) return false;
  if (loadBigEndian<uint16_t>(m_data + offset) != kTimeExtensionProfile) return false;
  ntpTime = loadBigEndian<uint64_t>(m_data + offset + kWordSize);
  return true;
}

bool C_RTPPacket::extensionTime(uint64_t& ticks) const {
  uint64_t ntpTime = 0;
  if (!extensionNtpTime(ntpTime) || ntpTime < kNtpTimeOfYear2000) return false;
  // 90000 / 2^32 is 5625 / 2^28; the shift is split so that the product fits 64 bits.
  ticks = ((ntpTime - kNtpTimeOfYear2000) >> 13) * 5625 >> 15;
  return true;
}
