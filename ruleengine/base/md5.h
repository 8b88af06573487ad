#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// MD5 (RFC 1321) and HMAC-MD5 (RFC 2104). Good for telling contents apart, not against an attacker.

using MD5Digest = std::array<uint8_t, 16>;

struct MD5Context {
  static constexpr size_t kBlockSize = 64;

  std::array<uint32_t, 4> state;
  uint64_t bitCount;
  std::array<uint8_t, kBlockSize> buffer;
};

void MD5Init(MD5Context& context);
void MD5Update(MD5Context& context, std::span<const uint8_t> bytes);

// Wipes the context.
MD5Digest MD5Final(MD5Context& context);

MD5Digest md5Digest(std::span<const uint8_t> bytes);

// 32 lower-case hexadecimal digits.
std::string md5Hex(std::string_view text);

// The digest of the three in a row.
MD5Digest md5IdTextData(uint8_t identifier, std::string_view text, std::span<const uint8_t> bytes);

MD5Digest hmacMd5(std::span<const uint8_t> text, std::span<const uint8_t> key);
