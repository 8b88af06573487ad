#include "ruleengine/vcd/dump/text/packet_text.h"

#include "ruleengine/vcd/dump/dump_printer.h"
#include "ruleengine/vcd/dump/text/formats.h"
#include "ruleengine/vcd/dump/text/tag_text.h"
#include "ruleengine/vcd/packet/rtp_packet.h"
#include "ruleengine/vcd/stream/layer_decoder.h"
#include "ruleengine/vcd/vocabulary/name_tables.h"

namespace {

void printHeaderLine(C_VCDDumpPrinter& out, const C_RTPPacket& packet) {
  out.print("{:-<60}\nssrc {}, seq {} {} size (header/payload): ({}/{:4}) ts:{}", "", hexText(packet.ssrc()),
            packet.sequenceNumber(), packet.marker() ? 'M' : ' ', packet.headerLength(), packet.payloadLength(),
            packet.timestamp());
  if (uint64_t ticks = 0; packet.extensionTime(ticks)) {
    out.print(" {} UTC", timeText(ticks));
  } else if (!packet.hasExtension() && out.test(DumpOption::HeaderTimes) && !out.syncQueue().empty()) {
    out.print(" {}", out.utcText(packet.timestamp()));
  }
  out.print("\n");
}

void printStreamErrors(C_VCDDumpPrinter& out, C_VCDLayerDecoder& decoder) {
  const uint32_t errors = decoder.getErrors();
  if (errors == 0 || !out.test(DumpOption::Errors)) return;
  out.print(
      "VCD Stream Error: {}:{}{}{}\n", hexText(errors), errors & BUFFER_LIMIT_REACHED ? " BUFFER_LIMIT_REACHED" : "",
      errors & CONTINUATION_ERROR ? " CONTINUATION_ERROR" : "", errors & INCOMPLETE_INPUT ? " INCOMPLETE_INPUT" : "");
  decoder.clearErrors();
}

bool isSelected(const C_VCDDumpPrinter& out, const C_VCDLayerDecoder& decoder) {
  return out.layerSelected(decoder.getLayer()) && out.tagSelected(decoder.getTag());
}

void printTag(C_VCDDumpPrinter& out, C_VCDLayerDecoder& decoder) {
  const uint16_t tag = decoder.getTag();
  if (out.test(DumpOption::TagLines)) {
    out.print(" Layer{} Tag {} ", decoder.getLayer(), hexText(tag));
    if (const auto name = layerTagNameTable.find(tag)) out.print("{:25}", *name);
    out.print(" size: {:4} Bytes", decoder.getLength());
    if (out.test(DumpOption::Statistics)) {
      out.addBytes(VCDTagHeader::kSize + decoder.getLength());
      out.print(" total: {:4} Bytes", out.totalBytes());
    }
    out.print("\n");
  }
  // Before the content, since an object's properties are joined in place.
  if (out.test(DumpOption::TagBytes) && !(out.test(DumpOption::NoConfigTagBytes) && isConfigurationTag(tag))) {
    out.print(" {}\n", hexBytes(decoder.getPayload()));
  }
  dumpTagContent(out, decoder);
}

void printUnfinishedTag(C_VCDDumpPrinter& out, const C_VCDLayerDecoder& decoder) {
  if (out.test(DumpOption::TagLines)) {
    out.print(" Layer{} Tag {}", decoder.getLayer(), hexText(decoder.getTag()));
    if (const auto name = layerTagNameTable.find(decoder.getTag())) out.print(" {:25}", *name);
    out.print(" size:{:4} Bytes", decoder.getLength());
    if (out.test(DumpOption::Statistics)) {
      out.print(" total:{:4} bytes", out.totalBytes() + VCDTagHeader::kSize + decoder.getLength());
    }
    out.print(" to be continued\n");
  }
  if (out.test(DumpOption::TagBytes)) out.print(" {}\n", hexBytes(decoder.getPayload()));
}

}  // namespace

void dumpRtpHeader(C_VCDDumpPrinter& out, std::span<const uint8_t> packet) {
  const C_RTPPacket received(packet);
  out.beginPacket(received.timestamp());
  if (out.test(DumpOption::RtpHeader)) printHeaderLine(out, received);
  if (packet.size() <= C_RTPPacket::kFixedHeaderSize) out.print("small packet\n");
}

void dumpPacket(C_VCDDumpPrinter& out, C_VCDLayerDecoder& decoder, std::span<const uint8_t> packet) {
  for (decoder.decode(packet); decoder.hasTag(); decoder.nextTag()) {
    printStreamErrors(out, decoder);
    if (isSelected(out, decoder)) printTag(out, decoder);
  }
  if (decoder.getLength() != 0 && isSelected(out, decoder)) printUnfinishedTag(out, decoder);
}
