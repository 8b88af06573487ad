#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/files.h"
#include "ruleengine/vcd/dump/dump_options.h"

class C_VCDDumpPrinter;
class C_VCDLayerDecoder;

// Writes a readable account of a metadata stream into a text file. Any bytes may be given to it: what cannot be decoded
// becomes an error line, and text that cannot be written is lost. Not thread-safe.
//
//   C_VCDDump dump(16384);  // room for a whole RTP packet, as the plug-in gives it
//   dump.setFlags(0xFFFF1FFF);
//   dump.setOutputFile("stream.log");
//   dump.processPacket(packet);
class C_VCDDump {
 public:
  // A tag is dumped only if it fits into bufferSize bytes, together with the rest of the packet that ends it.
  explicit C_VCDDump(uint32_t bufferSize);
  // Writes the packets still held, then the statistics.
  ~C_VCDDump();
  C_VCDDump(const C_VCDDump&) = delete;
  C_VCDDump& operator=(const C_VCDDump&) = delete;

  // Call these two first, or before a restart().
  // The option word: see dump_options.h.
  void setFlags(uint32_t flags) { m_flags = flags; }
  // Whether packets are layer payloads without an RTP header.
  void setBareMode(bool bare) { m_bareMode = bare; }

  // Closes the present file and appends to this one. Without a file, as after an empty path, all input is ignored.
  void setOutputFile(std::string_view path);
  // The same for a file just created, which is written through the file given and never opened again by its name.
  void setOutputFile(platform::NewFile file);
  // In significant digits.
  void setVelocityPrecision(uint32_t digits);
  // Dumps only these layer tags, or all but these.
  void setTagFilter(const std::set<uint16_t>& tags, bool include);

  // Writes the packets still held, and takes what follows for a new stream from this algorithm. Partial tags, times,
  // totals, statistics and the tag filter are forgotten; the file and the numbering of raw packet files go on.
  void restart(uint32_t algorithmId);

  // Keeps no reference to the bytes. The text reaches the file before the call returns, unless the packet is held.
  void processPacket(std::span<const uint8_t> packet);
  void processConfiguration(std::span<const uint8_t> blob);

 private:
  C_VCDDumpPrinter& printer();
  std::unique_ptr<C_VCDLayerDecoder> makeDecoder(std::span<uint8_t> buffer) const;
  bool createDecoders();
  void lookAheadForSyncInfo(std::span<const uint8_t> packet);
  void setOutput(std::string path, platform::File file);
  std::string nextRawFileBase();
  void storeRawPacket(std::span<const uint8_t> packet);

  std::vector<uint8_t> m_buffer;
  std::vector<uint8_t> m_syncBuffer;
  std::unique_ptr<C_VCDLayerDecoder> m_decoder;
  std::unique_ptr<C_VCDLayerDecoder> m_syncDecoder;  // runs ahead of m_decoder by the packets held
  uint32_t m_flags = 0;
  uint32_t m_rawFileCounter = 0;
  uint32_t m_velocityPrecision = kDefaultVelocityPrecision;
  uint32_t m_algorithmId = 0;
  bool m_bareMode = false;
  std::string m_path;
  std::unique_ptr<std::ostream> m_stream;
  std::unique_ptr<C_VCDDumpPrinter> m_printer;
};

// Where writeRawPacketFile() put a packet, or would have.
struct RawPacketFile {
  std::string name;
  bool created = false;  // a new file of that name, which no one else writes
  bool written = false;  // and the packet is in it
};

// Stores an RTP packet as "BASENAME-SEQUENCE.bin". A file that is there already, of another dump or another process, is
// never written: the packet then goes to "BASENAME-SEQUENCE-1.bin" and so on (see platform::createNewFile()), or, when
// no new file can be created, nowhere; `name` is then the one it wanted. An empty base name writes nothing and gives an
// empty name.
RawPacketFile writeRawPacketFile(std::span<const uint8_t> packet, std::string_view baseName);
