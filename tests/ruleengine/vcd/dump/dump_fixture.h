#pragma once

#include <gmock/gmock.h>

#include <optional>
#include <utility>

#include "ruleengine/vcd/dump/dump.h"
#include "tests/support/dump_samples.h"
#include "tests/support/test_files.h"

// A dump into a file of its own.
class DumpFile {
 public:
  explicit DumpFile(uint32_t flags, uint32_t bufferSize = 6000) : m_dump(std::in_place, bufferSize) {
    m_dump->setFlags(flags);
    m_dump->setOutputFile(path().string());
  }

  C_VCDDump* operator->() { return &m_dump.value(); }
  std::filesystem::path path() const { return m_folder / "vcd.log"; }

  // These give what the file has gained since the last of them.
  std::string feed(const test::Bytes& packet) {
    m_dump->processPacket(packet);
    return newText();
  }
  // Sends tags, headers included, in the next packet.
  std::string send(const test::Bytes& tags, uint32_t time = 0) {
    return feed(test::rtpPacket(++m_sequence, tags, time));
  }
  std::string close() {
    m_dump.reset();
    return newText();
  }
  std::string newText() {
    const std::string text = test::readText(path());
    return text.substr(std::exchange(m_seen, text.size()));
  }

 private:
  test::TempFolder m_folder;
  std::optional<C_VCDDump> m_dump;
  uint16_t m_sequence = 0;
  size_t m_seen = 0;
};

inline test::Bytes tagBytes(uint16_t id, const test::Bytes& payload, uint8_t layer = 0) {
  const auto length = static_cast<uint16_t>(payload.size());
  return test::join(test::writtenBy([&](auto& out) { putVCDTagHeader(out, id, layer, length, false, false); }),
                    payload);
}

inline test::Bytes syncTag(uint32_t rtpTime, uint64_t time) {
  return tagBytes(VCD_SyncInfoTag, test::writtenBy([&](auto& out) { encodeVCDSyncPoint(out, {rtpTime, time}); }));
}
