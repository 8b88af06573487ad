#pragma once

#include <fmt/core.h>

#include <cstdint>
#include <iosfwd>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ruleengine/vcd/dump/dump_options.h"
#include "ruleengine/vcd/dump/running_statistics.h"
#include "ruleengine/vcd/sync/time_sync_queue.h"

class C_VCDLayerDecoder;
struct C_VCDAttributeList;

// What the tags dumped so far have said about the present frame.
struct VCDDumpFrame {
  bool isOpen = false;       // between the frame information and the sync information
  bool isAnnounced = false;  // layer 0 has brought a frame information or a stream id
  uint32_t streamId = 0;
  uint32_t objectCount = 0;
  uint32_t motionPerMille = 0;  // the set cells of the last uncompressed motion map
};

// The state of one dump between packets, and the pen with which the functions in text/ write. Not thread-safe.
class C_VCDDumpPrinter {
 public:
  // A stream that never brings a sync point must not fill the memory.
  static constexpr size_t kMaxHeldPackets = 16384;

  // Stream and decoder are borrowed. While one of them is null, packets give no text.
  C_VCDDumpPrinter(std::ostream* stream, uint32_t flags) : m_stream(stream), m_flags(flags) {}
  void setStream(std::ostream* stream) { m_stream = stream; }
  void setDecoder(C_VCDLayerDecoder* decoder) { m_decoder = decoder; }

  void setRtpMode(bool hasRtpHeaders) { m_rtpMode = hasRtpHeaders; }
  void setVelocityPrecision(uint32_t digits) { m_velocityPrecision = digits; }
  void setTagFilter(const std::set<uint16_t>& tags, bool include);

  // Dumps the packet or, in synchronised mode, holds a copy until a packet comes for which syncSeen() is true.
  void processPacket(std::span<const uint8_t> packet);
  void flushPending();
  void printStatistics();

  // Tells of a sync point in the packet that processPacket() gets next.
  void addSyncInfo(const VCDSyncPoint& point);
  void clearSyncSeen() { m_syncSeen = false; }
  bool syncSeen() const { return m_syncSeen; }

  bool test(DumpBits option) const { return (m_flags & option.category) && (m_flags & option.detail); }
  bool layerSelected(uint8_t layer) const;
  bool tagSelected(uint16_t tag) const { return m_tagFilter.contains(tag) == m_filterInclude; }

  // Neither the stream's locale nor its format flags count.
  template <class... Arguments>
  void print(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    write(format, fmt::make_format_args(arguments...));
  }
  // Gives `decoded`, and for false writes the error line that names the tag. Some names end in a blank or belong
  // to another tag; they stay so that dumps can be compared across versions.
  bool checkDecoded(bool decoded, std::string_view tagName);
  // The same, but true only if the content is wanted as well.
  bool shows(DumpBits option, bool decoded, std::string_view tagName) {
    return checkDecoded(decoded, tagName) && test(option);
  }
  void printAttributes(const C_VCDAttributeList& list);

  // Of the packet being dumped, and the ticks since the one before it.
  uint32_t timestamp() const { return m_timestamp; }
  uint32_t packetInterval() const { return m_timestamp - m_priorTimestamp; }
  void beginPacket(uint32_t timestamp);

  const C_VCDTimeSyncQueue& syncQueue() const { return m_syncQueue; }
  // For a sync point whose tag is being dumped.
  void recordSyncPoint(const VCDSyncPoint& point);
  // "2024-03-05 07:08:09.123 UTC"
  std::string utcText(uint32_t rtpTime) const;
  // "ts:3600", with DumpOption::ContentTimes "ts:3600 (2024-03-05 07:08:09.123 UTC)".
  std::string stampText(uint32_t rtpTime) const;
  // "-> (25,-12.5) px/s" for a motion in 1/16 pixel over `ticks`, which must not be 0.
  std::string velocityText(int32_t dx, int32_t dy, uint32_t ticks) const;

  uint32_t totalBytes() const { return m_totalBytes; }
  void addBytes(uint32_t count) { m_totalBytes += count; }
  VCDDumpFrame& frame() { return m_frame; }

 private:
  void write(fmt::string_view format, fmt::format_args arguments);
  void dumpNow(std::span<const uint8_t> packet);

  std::ostream* m_stream;
  C_VCDLayerDecoder* m_decoder = nullptr;
  const uint32_t m_flags;
  bool m_rtpMode = true;
  uint32_t m_velocityPrecision = kDefaultVelocityPrecision;
  std::set<uint16_t> m_tagFilter;
  bool m_filterInclude = false;  // so that at first no tag is excluded

  uint32_t m_timestamp = 0;
  uint32_t m_priorTimestamp = 0;
  uint32_t m_totalBytes = 0;
  VCDDumpFrame m_frame;

  C_VCDTimeSyncQueue m_syncQueue;
  VCDRunningStatistics m_historyStatistics;
  bool m_syncSeen = false;
  std::vector<std::vector<uint8_t>> m_pending;
};
