#pragma once

#include <cstdint>

#include "ruleengine/vcd/packet/rtp_packet.h"
#include "ruleengine/vcd/packet/tag_cursor.h"

class C_VCDWorldState;

// The payload length of the EventState and AlarmFlags tags that can be rewritten.
inline constexpr uint32_t kBitsTagLength = 2;

// Writes the rules' verdict over the alarm marks that the camera has put into its own tags. Every packet of the stream
// must pass in order, because the head of an object's record may be spread over several.
class C_VCDTagRewriter {
 public:
  explicit C_VCDTagRewriter(C_VCDWorldState& world) : m_world(world) {}

  // Both words have their first alarm in bit 0. An object that is marked forgets the events that it has just raised.
  void rewrite(C_RTPPacket& packet, uint32_t ruleStates, uint16_t alarmWord);
  // Takes the camera's marks out and puts none in.
  void clearAlarmBits(C_RTPPacket& packet);

 private:
  uint8_t* findObjectFlags(const C_VCDTagCursor& tag);
  void markObject(uint8_t& flags);
  void markAudioAlarm(const C_VCDTagCursor& tag);
  void markFlowMap(const C_VCDTagCursor& tag);

  C_VCDWorldState& m_world;
  uint32_t m_objectId = 0;
  uint32_t m_objectBytesSeen = 0;  // of the current record; counted no further than its flags
  uint8_t m_profileId = 0;
};
