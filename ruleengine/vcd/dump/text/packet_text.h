#pragma once

#include <cstdint>
#include <span>

class C_VCDDumpPrinter;
class C_VCDLayerDecoder;

// The header line of an RTP packet, whose time stamp becomes the printer's.
void dumpRtpHeader(C_VCDDumpPrinter& out, std::span<const uint8_t> packet);

// Feeds the decoder and writes the tags that the packet completes, then the one that it leaves unfinished.
void dumpPacket(C_VCDDumpPrinter& out, C_VCDLayerDecoder& decoder, std::span<const uint8_t> packet);
