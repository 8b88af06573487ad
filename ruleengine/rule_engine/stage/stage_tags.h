#pragma once

#include <cstdint>

#include "ruleengine/base/md5.h"
#include "ruleengine/vcd/packet/rtp_packet.h"
#include "ruleengine/vcd/packet/tag_packet.h"
#include "ruleengine/vcd/vocabulary/vcd_tag.h"

class C_EventSystem;
class C_EventVCA;
class C_VCDCounterBlock;

// The tags that the stage writes into the stream.

// Takes out what an earlier stage has written. Such tags at the packet's end are cut off, together with bytes that
// form no tag; the others become Ignore tags.
void removeStageTags(C_RTPPacket& packet);

// An EventState or AlarmFlags tag with no bit set, for C_VCDTagRewriter to fill.
C_VCDTagPacket128 makeBlankBitsTag(VCDTag id);
C_VCDTagPacket128 makeEventTag(const C_EventVCA& event);
C_VCDTagPacket128 makeEventTag(const C_EventSystem& event);
C_VCDTagPacket128 makeObjectStateTag(uint32_t objectId, uint32_t states);
C_VCDTagPacket256 makeCounterTag(const C_VCDCounterBlock& counters);
C_VCDTagPacket128 makeConfigHashTag(const MD5Digest& digest);
