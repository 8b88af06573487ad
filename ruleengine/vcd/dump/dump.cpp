#include "ruleengine/vcd/dump/dump.h"

#include <algorithm>
#include <optional>

#include "platform/files/file_stream.h"
#include "ruleengine/vcd/dump/dump_printer.h"
#include "ruleengine/vcd/dump/text/config_text.h"
#include "ruleengine/vcd/packet/rtp_packet.h"
#include "ruleengine/vcd/stream/layer_decoder.h"

C_VCDDump::C_VCDDump(uint32_t bufferSize) : m_buffer(bufferSize), m_syncBuffer(bufferSize) {}

C_VCDDump::~C_VCDDump() {
  if (!m_printer) return;
  m_printer->flushPending();
  m_printer->printStatistics();
}

void C_VCDDump::setOutputFile(std::string_view path) {
  setOutput(std::string(path), path.empty() ? nullptr : platform::openFile(path, "ab"));
}

void C_VCDDump::setOutputFile(platform::NewFile file) { setOutput(std::move(file.name), std::move(file.file)); }

void C_VCDDump::setOutput(std::string path, platform::File file) {
  m_path = std::move(path);
  m_stream = m_path.empty() ? nullptr : std::make_unique<platform::FileStream>(std::move(file));
  if (m_printer) m_printer->setStream(m_stream.get());
}

void C_VCDDump::setVelocityPrecision(uint32_t digits) {
  m_velocityPrecision = digits;
  if (m_printer) m_printer->setVelocityPrecision(digits);
}

void C_VCDDump::setTagFilter(const std::set<uint16_t>& tags, bool include) { printer().setTagFilter(tags, include); }

void C_VCDDump::restart(uint32_t algorithmId) {
  if (m_printer) m_printer->flushPending();
  if (m_stream) m_stream->flush();
  m_printer.reset();
  m_decoder.reset();
  m_syncDecoder.reset();
  m_algorithmId = algorithmId;
}

void C_VCDDump::processPacket(std::span<const uint8_t> packet) {
  if (!m_stream || !createDecoders()) return;
  C_VCDDumpPrinter& out = printer();
  out.setDecoder(m_decoder.get());
  if (packet.data()) {
    if (out.test(DumpOption::Synchronised)) lookAheadForSyncInfo(packet);
    if (!m_bareMode && out.test(DumpOption::RawPacketFiles)) storeRawPacket(packet);
    out.processPacket(packet);
  } else {
    out.print("Error packet is nullptr!\n");
  }
  // Once per packet: the caller holds a lock, yet the last packets before a crash are the ones that matter.
  m_stream->flush();
}

void C_VCDDump::processConfiguration(std::span<const uint8_t> blob) {
  if (!m_stream) return;
  dumpConfiguration(printer(), C_VCDBitReader(blob));
  m_stream->flush();
}

C_VCDDumpPrinter& C_VCDDump::printer() {
  if (!m_printer) {
    m_printer = std::make_unique<C_VCDDumpPrinter>(m_stream.get(), m_flags);
    m_printer->setRtpMode(!m_bareMode);
    m_printer->setVelocityPrecision(m_velocityPrecision);
  }
  return *m_printer;
}

std::unique_ptr<C_VCDLayerDecoder> C_VCDDump::makeDecoder(std::span<uint8_t> buffer) const {
  std::unique_ptr<C_VCDLayerDecoder> decoder;
  if (m_bareMode) {
    decoder = std::make_unique<C_VCDLayerDecoder_VCD>(C_VCDBitWriter(buffer));
  } else {
    decoder = createLayerDecoderRtpSized(buffer);
  }
  if (decoder) decoder->setAlgorithmId(m_algorithmId);
  return decoder;
}

bool C_VCDDump::createDecoders() {
  if (!m_decoder) m_decoder = makeDecoder(m_buffer);
  if (!m_syncDecoder) m_syncDecoder = makeDecoder(m_syncBuffer);
  return m_decoder && m_syncDecoder;
}

void C_VCDDump::lookAheadForSyncInfo(std::span<const uint8_t> packet) {
  m_printer->clearSyncSeen();
  for (m_syncDecoder->decode(packet); m_syncDecoder->hasTag(); m_syncDecoder->nextTag()) {
    VCDSyncPoint point;
    if (m_syncDecoder->getTag() == VCD_SyncInfoTag && m_syncDecoder->getSyncInfo(point)) m_printer->addSyncInfo(point);
  }
}

std::string C_VCDDump::nextRawFileBase() {
  constexpr std::string_view kExtension = ".log";
  const size_t stemLength = m_path.size() - std::min(m_path.size(), kExtension.size());
  return fmt::format("{}-{:06}", m_path.substr(0, stemLength), m_rawFileCounter++);
}

// Whatever the option word: these are failures of the dump, not of the stream.
void C_VCDDump::storeRawPacket(std::span<const uint8_t> packet) {
  const RawPacketFile file = writeRawPacketFile(packet, nextRawFileBase());
  if (!file.created) {
    printer().print("Error: no new file can be created for the packet: {}\n", file.name);
  } else if (!file.written) {
    printer().print("Error: the packet could not be written to {}\n", file.name);
  }
}

RawPacketFile writeRawPacketFile(std::span<const uint8_t> packet, std::string_view baseName) {
  if (baseName.empty()) return {};
  const std::string wanted = fmt::format("{}-{:03}.bin", baseName, C_RTPPacket(packet).sequenceNumber());
  std::optional<platform::NewFile> created = platform::createNewFile(wanted);
  if (!created) return {.name = wanted};
  return {.name = created->name, .created = true, .written = platform::writeAndClose(std::move(created->file), packet)};
}
