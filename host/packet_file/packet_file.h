#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

// A packet file holds RTP packets, each behind a 16-bit big-endian length (RFC 4571).
namespace host {

struct PacketFile {
  std::vector<std::vector<uint8_t>> packets;  // the whole ones, unchecked; frames of length 0 are left out
  bool isCut = false;                         // the file ends inside a further packet
};

PacketFile splitPackets(std::span<const uint8_t> content);

// Nothing when the file cannot be read.
std::optional<PacketFile> readPacketFile(const std::filesystem::path& path);

// Adds a packet to the content of a file. False, with the content unchanged, for more than 65,535 bytes.
bool appendPacket(std::vector<uint8_t>& content, std::span<const uint8_t> packet);

}  // namespace host
