/*
 * Compares MD5 and HMAC-MD5 with known digests, feeding the same text whole and in pieces.
 */
#include "ruleengine/base/md5.h"

#include <gtest/gtest.h>

#include "tests/support/bytes.h"

namespace {

using test::Bytes;
using test::bytesOf;

TEST(Md5, GivesTheKnownDigestsHoweverTheInputIsCut) {
  // A text of 55 bytes, one byte of padding and eight bytes of length fill a block of 64 exactly,
  // while 56 bytes need a second block.
  const std::pair<std::string, const char*> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      // Around the length at which the padding needs a block of its own; from md5sum.
      {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
      {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
      {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
  };
  for (const auto& [text, digest] : cases) {
    EXPECT_EQ(md5Hex(text), digest);
    // The text goes in as its first byte, the next cut bytes and the rest: "abc" as a, nothing,
    // bc, then a, b, c, and then a, bc, nothing. The empty text has no first byte and skips the
    // loop.
    for (size_t cut = 0; cut < text.size(); ++cut) {
      EXPECT_EQ(test::join(md5IdTextData(text[0], text.substr(1, cut), bytesOf(text.substr(1 + cut)))),
                test::hex(digest));
    }
  }
}

TEST(Md5, HmacGivesTheVectorsOfRfc2202) {
  // The key of 80 bytes is longer than a block of 64, so HMAC has to hash it before use.
  const std::tuple<Bytes, const char*, const char*> cases[] = {
      {Bytes(16, 0x0B), "Hi There", "9294727a3638bb1c13f48ef8158bfc9d"},
      {bytesOf("Jefe"), "what do ya want for nothing?", "750c783e6ab0b503eaa86e310a5db738"},
      {Bytes(80, 0xAA), "Test Using Larger Than Block-Size Key - Hash Key First", "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"},
  };
  // The text is the first argument and the key the second.
  for (const auto& [key, text, digest] : cases) EXPECT_EQ(test::join(hmacMd5(bytesOf(text), key)), test::hex(digest));
}

}  // namespace
