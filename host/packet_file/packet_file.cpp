/*
 * Converts between length-prefixed content and separate packets. The packets are copied out, so a
 * PacketFile outlives the content that it came from.
 */
#include "host/packet_file/packet_file.h"

#include <string>

#include "platform/files/files.h"
#include "ruleengine/base/byte_order.h"

namespace host {
namespace {

constexpr size_t kLengthSize = sizeof(uint16_t);

}  // namespace

PacketFile splitPackets(std::span<const uint8_t> content) {
  PacketFile file;
  while (content.size() >= kLengthSize) {
    const size_t length = loadBigEndian<uint16_t>(content.data());
    // The loop condition keeps this subtraction from wrapping. With 00 05 and three more bytes, 3
    // < 5 stops here and leaves all five bytes to set isCut.
    if (content.size() - kLengthSize < length) break;
    const auto packet = content.subspan(kLengthSize, length);
    if (length > 0) file.packets.emplace_back(packet.begin(), packet.end());
    content = content.subspan(kLengthSize + length);
  }
  file.isCut = !content.empty();
  return file;
}

std::optional<PacketFile> readPacketFile(const std::filesystem::path& path) {
  const auto content = platform::readFile(path);
  if (!content) return std::nullopt;
  return splitPackets(*content);
}

bool appendPacket(std::vector<uint8_t>& content, std::span<const uint8_t> packet) {
  if (packet.size() > UINT16_MAX) return false;
  // The packet must not be a view into content, whose storage may move here.
  content.resize(content.size() + kLengthSize);
  storeBigEndian<uint16_t>(&content[content.size() - kLengthSize], packet.size());
  content.insert(content.end(), packet.begin(), packet.end());
  return true;
}

}  // namespace host
