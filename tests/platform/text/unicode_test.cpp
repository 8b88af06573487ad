/*
 * Converts between UTF-8 and UTF-16 at the limits of each sequence length and with ill-formed
 * input.
 */
#include "platform/text/unicode.h"

#include <gtest/gtest.h>

namespace {

TEST(Unicode, ConvertsTheEdgesOfEverySequenceLength) {
  const std::string utf8 = "\x7F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF";
  const std::u16string utf16 = u"\x7F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF";
  EXPECT_EQ(platform::toUtf16(utf8), utf16);
  EXPECT_EQ(platform::toUtf8(utf16), utf8);
}

TEST(Unicode, ReplacesWhatIsIllFormedAndGoesOn) {
  for (const std::string bad : {"\x80", "\xFF", "\xE2\x82", "\xC0\xAF", "\xED\xA0\xBD", "\xF4\x90\x80\x80"}) {
    // One replacement stands for a whole bad sequence, even for the four bytes F4 90 80 80.
    EXPECT_EQ(platform::toUtf16(bad + "x" + bad), u"\uFFFDx\uFFFD");
  }
  // The first two surrogates are in the wrong order, so each is replaced separately.
  EXPECT_EQ(platform::toUtf8(u"\xDE00\xD83Dx\xD83D"), "\uFFFD\uFFFDx\uFFFD");
}

}  // namespace
