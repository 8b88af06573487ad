#pragma once

#include <array>
#include <cstdint>

#include "ruleengine/base/time64.h"
#include "ruleengine/vcd/stream/layer_decoder.h"

// What Decoder::parseRtpHeader() makes of a packet. The host sees these numbers.
namespace RtpCheck {
constexpr int32_t Refused = -1;  // no metadata, a repetition, or the packet before the last
constexpr int32_t AfterGap = 0;
constexpr int32_t InOrder = 1;
}  // namespace RtpCheck

// The plug-in's decoder: it has its own buffer, and a header check that keeps what the media clock needs.
//
//   const int32_t check = decoder.parseRtpHeader(time, packet, payloadLength);
//   if (check == RtpCheck::Refused) return;
//   decoder.decodeLayer(C_VCDBitReader(packet + decoder.headerLength(), payloadLength), check == RtpCheck::AfterGap);
class Decoder : public C_VCDLayerDecoder_RTP {
 public:
  static constexpr size_t kBufferSize = 16384;

  Decoder();

  // The packet is a whole RTP header followed by payloadLength bytes. A null one, or one with a foreign payload type,
  // changes nothing but packet(). Sequence number 0 is always in order, and leaves getTimestamp() as it was.
  int32_t parseRtpHeader(Time64 mediaTime, const uint8_t* packet, uint32_t payloadLength);

  // Makes every step of the sequence number below 3, backwards too, count as in order: for a host that seeks.
  void setSmallStepTolerance(bool tolerant) { m_tolerant = tolerant; }

  // Of the packet checked last.
  int32_t lastCheck() const { return m_check; }
  const uint8_t* packet() const { return m_packet; }
  uint8_t payloadType() const { return m_payloadType; }
  uint32_t headerLength() const { return m_headerLength; }
  uint32_t totalLength() const { return m_totalLength; }
  bool hasExtension() const { return m_hasExtension; }
  Time64 hostTime() const { return m_hostTime; }

  // Of the last packet whose media time was an absolute one, with ticks beyond 32 bits; all 0 before it.
  uint32_t referenceRtpTime() const { return m_reference.rtpTime; }
  uint32_t referenceHigh() const { return static_cast<uint32_t>(m_reference.time >> 32); }
  uint32_t referenceLow() const { return static_cast<uint32_t>(m_reference.time); }

 private:
  int32_t checkStep(int32_t step) const;

  int32_t m_check = 0;
  const uint8_t* m_packet = nullptr;
  uint8_t m_payloadType = 0;
  uint32_t m_headerLength = 0;
  uint32_t m_totalLength = 0;
  bool m_hasExtension = false;
  bool m_tolerant = false;
  Time64 m_hostTime;
  VCDSyncPoint m_reference;
  std::array<uint8_t, kBufferSize> m_storage{};
};
