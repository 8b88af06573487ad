/*
 * Computes MD5 digests, whole or piece by piece, and HMAC-MD5 on top of them. MD5Init must come
 * first; MD5Update gathers bytes in the context's buffer and hashes each block as it fills;
 * MD5Final adds padding and length and gives the digest. The one-call functions run that sequence
 * through digestOf, on a context of its own. How full the buffer is follows from bitCount alone.
 */
#include "ruleengine/base/md5.h"

#include <algorithm>
#include <bit>
#include <initializer_list>

#include "ruleengine/base/byte_order.h"

namespace {

constexpr size_t kBlockSize = MD5Context::kBlockSize;
using Block = std::array<uint8_t, kBlockSize>;

// floor(2^32 * |sin(step + 1)|)
constexpr std::array<uint32_t, 64> kSines = {
    0xD76AA478, 0xE8C7B756, 0x242070DB, 0xC1BDCEEE, 0xF57C0FAF, 0x4787C62A, 0xA8304613, 0xFD469501,
    0x698098D8, 0x8B44F7AF, 0xFFFF5BB1, 0x895CD7BE, 0x6B901122, 0xFD987193, 0xA679438E, 0x49B40821,
    0xF61E2562, 0xC040B340, 0x265E5A51, 0xE9B6C7AA, 0xD62F105D, 0x02441453, 0xD8A1E681, 0xE7D3FBC8,
    0x21E1CDE6, 0xC33707D6, 0xF4D50D87, 0x455A14ED, 0xA9E3E905, 0xFCEFA3F8, 0x676F02D9, 0x8D2A4C8A,
    0xFFFA3942, 0x8771F681, 0x6D9D6122, 0xFDE5380C, 0xA4BEEA44, 0x4BDECFA9, 0xF6BB4B60, 0xBEBFBC70,
    0x289B7EC6, 0xEAA127FA, 0xD4EF3085, 0x04881D05, 0xD9D4D039, 0xE6DB99E5, 0x1FA27CF8, 0xC4AC5665,
    0xF4292244, 0x432AFF97, 0xAB9423A7, 0xFC93A039, 0x655B59C3, 0x8F0CCC92, 0xFFEFF47D, 0x85845DD1,
    0x6FA87E4F, 0xFE2CE6E0, 0xA3014314, 0x4E0811A1, 0xF7537E82, 0xBD3AF235, 0x2AD7D2BB, 0xEB86D391};

constexpr int kRotations[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// Wraps the index, so callers pass the raw formula: step 20 asks for 5 * 20 + 1 = 101, which is
// word 5, at byte 20.
uint32_t wordOf(const Block& block, size_t index) { return loadLittleEndian<uint32_t>(&block[index % 16 * 4]); }

void hashBlock(std::array<uint32_t, 4>& state, const Block& block) {
  auto [a, b, c, d] = state;
  for (size_t step = 0; step < kSines.size(); ++step) {
    const size_t round = step / 16;
    uint32_t sum = a + kSines[step];
    switch (round) {
      case 0: sum += ((b & c) | (~b & d)) + wordOf(block, step); break;
      case 1: sum += ((b & d) | (c & ~d)) + wordOf(block, 5 * step + 1); break;
      case 2: sum += (b ^ c ^ d) + wordOf(block, 3 * step + 5); break;
      default: sum += (c ^ (b | ~d)) + wordOf(block, 7 * step); break;
    }
    a = d;
    d = c;
    c = b;
    b += std::rotl(sum, kRotations[round][step % 4]);
  }
  state = {state[0] + a, state[1] + b, state[2] + c, state[3] + d};
}

size_t bytesInBuffer(const MD5Context& context) { return context.bitCount / 8 % kBlockSize; }

std::span<const uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Nothing marks where one piece ends: "ab" and "c" give the same digest as "a" and "bc".
MD5Digest digestOf(std::initializer_list<std::span<const uint8_t>> pieces) {
  MD5Context context;
  MD5Init(context);
  for (const std::span<const uint8_t> piece : pieces) MD5Update(context, piece);
  return MD5Final(context);
}

// Bytes past the key's end keep the bare mask, as if the key were filled up with zeros. The key
// must not exceed a block.
Block maskedKey(std::span<const uint8_t> key, uint8_t mask) {
  Block block;
  block.fill(mask);
  for (size_t i = 0; i < key.size(); ++i) block[i] ^= key[i];
  return block;
}

}  // namespace

void MD5Init(MD5Context& context) { context = {{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476}, 0, {}}; }

void MD5Update(MD5Context& context, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    const size_t filled = bytesInBuffer(context);
    const size_t count = std::min(bytes.size(), kBlockSize - filled);
    std::copy_n(bytes.begin(), count, context.buffer.begin() + filled);
    context.bitCount += 8 * count;
    bytes = bytes.subspan(count);
    // A full block is hashed at once, since by the new bitCount the buffer is empty again and the
    // next bytes overwrite it.
    if (filled + count == kBlockSize) hashBlock(context.state, context.buffer);
  }
}

MD5Digest MD5Final(MD5Context& context) {
  constexpr Block kPadding = {0x80};
  std::array<uint8_t, 8> length;
  // Taken before the padding goes in, because MD5Update counts that too.
  storeLittleEndian<uint64_t>(length.data(), context.bitCount);
  // Leaves exactly 8 bytes of a block for the length: a text of 3 bytes gets 64 - 11 = 53 of
  // padding, while one of 56 gets a whole 64 and spills into a second block.
  MD5Update(context, std::span(kPadding).first(kBlockSize - (bytesInBuffer(context) + length.size()) % kBlockSize));
  MD5Update(context, length);

  MD5Digest digest;
  for (size_t i = 0; i < context.state.size(); ++i) storeLittleEndian<uint32_t>(&digest[4 * i], context.state[i]);
  // The starting state is gone too, so the context needs MD5Init before it is used again.
  context = {};
  return digest;
}

MD5Digest md5Digest(std::span<const uint8_t> bytes) { return digestOf({bytes}); }

std::string md5Hex(std::string_view text) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string hex;
  for (const uint8_t byte : md5Digest(bytesOf(text))) hex += {kDigits[byte >> 4], kDigits[byte & 0xF]};
  return hex;
}

MD5Digest md5IdTextData(uint8_t identifier, std::string_view text, std::span<const uint8_t> bytes) {
  return digestOf({{&identifier, 1}, bytesOf(text), bytes});
}

MD5Digest hmacMd5(std::span<const uint8_t> text, std::span<const uint8_t> key) {
  constexpr uint8_t kInnerMask = 0x36;
  constexpr uint8_t kOuterMask = 0x5C;
  MD5Digest shortKey;
  // From here on a long key refers to shortKey, which must therefore live until the return. A key
  // of exactly 64 bytes is used as it is.
  if (key.size() > kBlockSize) key = shortKey = md5Digest(key);
  return digestOf({maskedKey(key, kOuterMask), digestOf({maskedKey(key, kInnerMask), text})});
}
