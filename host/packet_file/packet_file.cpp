#include "host/packet_file/packet_file.h"

#include <string>

#include "platform/files/files.h"
#include "platform/files/process.h"
#include "ruleengine/base/byte_order.h"

namespace host {
namespace {

constexpr size_t kLengthSize = sizeof(uint16_t);

}  // namespace

PacketFile splitPackets(std::span<const uint8_t> content) {
  PacketFile file;
  while (content.size() >= kLengthSize) {
    const size_t length = loadBigEndian<uint16_t>(content.data());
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
  content.resize(content.size() + kLengthSize);
  storeBigEndian<uint16_t>(&content[content.size() - kLengthSize], packet.size());
  content.insert(content.end(), packet.begin(), packet.end());
  return true;
}

bool replaceFile(const std::filesystem::path& path, std::span<const uint8_t> content) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  const bool exists = fs::exists(status);
  // A pipe or a device has no content to keep, and must not be replaced by a file.
  if (exists && !fs::is_regular_file(status)) return platform::writeFile(path, content);

  const fs::path file = exists ? fs::canonical(path, error) : path;
  if (file.empty()) return false;
  fs::path draft = file;
  draft += ".new";
  draft += std::to_string(platform::processId());
  if (platform::writeFile(draft, content)) {
    if (exists) fs::permissions(draft, status.permissions(), error);
    fs::rename(draft, file, error);
    if (!error) return true;
  }
  fs::remove(draft, error);
  return false;
}

}  // namespace host
