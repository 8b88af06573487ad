/*
 * Checks conversion between UTF-8 and UTF-16 into buffers of limited size, including malformed
 * input.
 */
#include "ruleengine/base/utf_conversion.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(UtfConversion, DecodesWhatFits) {
  // The capacity includes the terminator. Stray and incomplete bytes are skipped, and U+1F600
  // keeps just its low 16 bits.
  const std::tuple<const char*, size_t, std::u16string_view> cases[] = {
      {"A\xC3\xA9\xE2\x82\xAC", 4, u"A\u00E9\u20AC"},
      {"A\xC3\xA9\xE2\x82\xAC", 3, u"A\u00E9"},
      {"A", 1, u""},
      {"x\x80\xFE\xFFy", 8, u"xy"},
      {"x\xE2\x82", 8, u"x"},
      {"\xF0\x9F\x98\x80", 8, u"\uF600"},
  };
  for (const auto& [text, capacity, units] : cases) {
    std::vector<char16_t> out(capacity, u'?');
    utf8ToUtf16(text, out);
    EXPECT_EQ(out.data(), units);
  }
  utf8ToUtf16("no room", {});
}

TEST(UtfConversion, EncodesWhileFourBytesAreFree) {
  std::array<char, 8> out;
  // After "a" three bytes are left, so "b" is not written although it would fit.
  EXPECT_EQ(utf16ToUtf8(std::span(out).first(4), u"abc"), 1U);
  EXPECT_STREQ(out.data(), "a");
  // The flag swaps the bytes of each unit: 0x4100 is read as 0x0041.
  EXPECT_EQ(utf16ToUtf8(out, u"\u4100\uAC20", true), 4U);
  EXPECT_STREQ(out.data(), "A\xE2\x82\xAC");
  EXPECT_EQ(utf16ToUtf8(out, nullptr), 0U);
}

}  // namespace
