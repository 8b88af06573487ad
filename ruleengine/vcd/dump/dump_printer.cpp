#include "ruleengine/vcd/dump/dump_printer.h"

#include <fmt/format.h>

#include <cmath>
#include <ostream>

#include "ruleengine/base/time64.h"
#include "ruleengine/vcd/attributes/attribute_text.h"
#include "ruleengine/vcd/dump/text/formats.h"
#include "ruleengine/vcd/dump/text/packet_text.h"

namespace {

constexpr uint32_t kLayerMaskShift = 16;
constexpr uint32_t kLayerCount = 16;
constexpr double kMotionUnitsPerPixel = 16;
// No double has more significant digits.
constexpr uint32_t kMaxPrecision = 767;

}  // namespace

void C_VCDDumpPrinter::setTagFilter(const std::set<uint16_t>& tags, bool include) {
  m_tagFilter = tags;
  m_filterInclude = include;
}

void C_VCDDumpPrinter::processPacket(std::span<const uint8_t> packet) {
  if (!test(DumpOption::Synchronised)) return dumpNow(packet);
  m_pending.emplace_back(packet.begin(), packet.end());
  if (m_syncSeen || m_pending.size() >= kMaxHeldPackets) flushPending();
}

void C_VCDDumpPrinter::flushPending() {
  for (const std::vector<uint8_t>& packet : m_pending) dumpNow(packet);
  m_pending.clear();
}

void C_VCDDumpPrinter::dumpNow(std::span<const uint8_t> packet) {
  if (packet.empty() || !m_decoder || !m_stream || m_stream->fail()) return;
  if (m_rtpMode) dumpRtpHeader(*this, packet);
  dumpPacket(*this, *m_decoder, packet);
}

void C_VCDDumpPrinter::printStatistics() {
  if (!test(DumpOption::Statistics)) return;
  print("{:=<60}\naverage/max SyncInfoHistory length: {:g}/{} (std: {:g})\n", "", m_historyStatistics.mean(),
        m_historyStatistics.max(), std::sqrt(m_historyStatistics.variance()));
}

void C_VCDDumpPrinter::addSyncInfo(const VCDSyncPoint& point) {
  m_syncQueue.addSyncPoint(point);
  m_syncSeen = true;
}

void C_VCDDumpPrinter::recordSyncPoint(const VCDSyncPoint& point) {
  m_syncQueue.addSyncPoint(point);
  if (test(DumpOption::Statistics)) m_historyStatistics.add(m_syncQueue.size());
}

void C_VCDDumpPrinter::beginPacket(uint32_t timestamp) {
  m_priorTimestamp = m_timestamp;
  m_timestamp = timestamp;
}

bool C_VCDDumpPrinter::layerSelected(uint8_t layer) const {
  const uint32_t mask = m_flags >> kLayerMaskShift;
  if (layer >= kLayerCount) return true;
  return mask == 0 ? layer == 0 : (mask >> layer & 1) != 0;
}

void C_VCDDumpPrinter::write(fmt::string_view format, fmt::format_args arguments) {
  if (!m_stream) return;
  fmt::memory_buffer text;
  fmt::vformat_to(fmt::appender(text), format, arguments);
  m_stream->write(text.data(), static_cast<std::streamsize>(text.size()));
}

bool C_VCDDumpPrinter::checkDecoded(bool decoded, std::string_view tagName) {
  if (!decoded && test(DumpOption::Errors)) print("Incorrect Tag {}\n", tagName);
  return decoded;
}

void C_VCDDumpPrinter::printAttributes(const C_VCDAttributeList& list) {
  if (m_stream) printAttributeList(*m_stream, list);
  print("\n");
}

std::string C_VCDDumpPrinter::utcText(uint32_t rtpTime) const {
  return timeText(m_syncQueue.toAbsoluteTime(rtpTime)) + " UTC";
}

std::string C_VCDDumpPrinter::stampText(uint32_t rtpTime) const {
  if (!test(DumpOption::ContentTimes)) return fmt::format("ts:{}", rtpTime);
  return fmt::format("ts:{} ({})", rtpTime, utcText(rtpTime));
}

std::string C_VCDDumpPrinter::velocityText(int32_t dx, int32_t dy, uint32_t ticks) const {
  const auto perSecond = [ticks](double motion) {
    return motion * Time64::kTicksPerSecond / (ticks * kMotionUnitsPerPixel);
  };
  return fmt::format("-> ({0:.{2}g},{1:.{2}g}) px/s", perSecond(dx), perSecond(dy),
                     std::clamp(m_velocityPrecision, 1U, kMaxPrecision));
}
