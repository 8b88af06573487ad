/*
 * Checks the RTP header of each packet before its tags are decoded, keeping its fields, judging
 * its sequence number against the previous one and setting the layer from the first tag.
 */
#include "ruleengine/vcd/stream/decoder.h"

#include "ruleengine/vcd/stream/framing/rtp_header.h"

namespace {

constexpr int32_t kFirstStepBeyondTolerance = 3;

}  // namespace

// The base class is constructed before m_storage, so it starts with an empty writer and gets the
// real buffer afterwards.
Decoder::Decoder() : C_VCDLayerDecoder_RTP(C_VCDBitWriter()) { init(C_VCDBitWriter(m_storage)); }

int32_t Decoder::parseRtpHeader(Time64 mediaTime, const uint8_t* packet, uint32_t payloadLength) {
  m_packet = packet;
  if (!packet || !carriesVCDMetadata(packet)) return RtpCheck::Refused;
  const VCDRtpHeader header = readTrustedVCDRtpHeader(packet);

  m_hostTime = mediaTime;
  if (mediaTime.ticks() >> 32 != 0) m_reference = {header.timestamp, mediaTime.ticks()};
  m_payloadType = header.payloadType;
  m_headerLength = header.length;
  m_totalLength = header.length + payloadLength;
  m_hasExtension = header.hasExtension;
  m_marker = header.marker;

  // Steps do not wrap around; the rule for 0 covers the one from 65535.
  m_check = header.sequence == 0 ? RtpCheck::InOrder : checkStep(header.sequence - m_sequence);
  if (header.sequence != 0) m_timestamp = header.timestamp;
  m_sequence = header.sequence;

  if (payloadLength > VCDTagHeader::kSize) setLayer(VCDTagHeader::load(packet + header.length).layer);
  return m_check;
}

int32_t Decoder::checkStep(int32_t step) const {
  // Tolerance is tested first, so it also accepts the steps 0 and -1. Without it, a step of 2 is
  // already a gap.
  if (step == 1 || (m_tolerant && step < kFirstStepBeyondTolerance)) return RtpCheck::InOrder;
  return step == 0 || step == -1 ? RtpCheck::Refused : RtpCheck::AfterGap;
}
