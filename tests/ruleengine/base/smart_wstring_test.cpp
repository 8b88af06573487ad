/*
 * Checks the wide string against expected texts: number conversion, appending, formatting, the
 * serialized form and matching. A round trip runs through a bit writer and a bit reader over the
 * same bytes, so both directions are held to one layout. The tables pair an input with its result,
 * and refused input is checked for what it leaves in the string.
 */
#include "ruleengine/base/smart_wstring.h"

#include <gtest/gtest.h>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"
#include "ruleengine/base/wide_format.h"
#include "tests/support/bytes.h"

namespace {

using W = C_SmartWString;

TEST(SmartWString, ConvertsNumbers) {
  EXPECT_EQ(W::fromInt(INT32_MIN).view(), u"-2147483648");
  EXPECT_EQ(W::fromFloat(2.5, 2, ',').view(), u"2,50");
  // The borrow covers 5 units, so the text read is " -1.5" and the last digit stays out.
  EXPECT_EQ(W::borrow(u" -1.55", 5).toFloat(), -1.5F);
}

TEST(SmartWString, AppendsOnlyIntoTheFreeSpace) {
  // A wide value has room for 6 units inside itself. With 2 used, 5 more do not fit. The digits of
  // 1234 would fill it exactly, but formatting also needs a unit for the terminator, so 3 digits
  // are its limit here.
  W text(u"ab");
  EXPECT_FALSE(text.appendNarrow("12345"));
  EXPECT_FALSE(text.appendFormat(u"%d", 1234)) << "the terminator counts";
  // Formatting that yields no text reports false as well, so false does not always mean a lack of
  // room.
  EXPECT_FALSE(text.appendFormat(u"%s", u""));
  EXPECT_TRUE(text.appendFormat(u"%d", 123));
  // The sixth unit still fits. The expected U+FFE9 shows that the byte E9 is widened with its
  // sign.
  EXPECT_TRUE(text.appendNarrow("\xE9"));
  EXPECT_EQ(text.view(), u"ab123\uFFE9");
}

TEST(WideFormat, FormatsLikePrintf) {
  // 2.25 is exact in binary, so one decimal is a tie, which goes to the even digit: 2.2.
  EXPECT_EQ(formatWide(u"%03d|%-4x|%.1f\u00B0|%lld|%zu|%%", -7, 255, 2.25, -(1LL << 40), size_t{3}),
            u"-07|ff  |2.2\u00B0|-1099511627776|3|%");
  EXPECT_EQ(formatWide(u"%s|%S|%hs|%*.*s|%-2c|", u"\u20AC", "\xC3\xA9", "n", 4, 2, u"abc", u'\u20AC'),
            u"\u20AC|\u00E9|n|  ab|\u20AC |");
  for (const char16_t* bad : {u"%", u"%n", u"%99999999999d"}) EXPECT_FALSE(formatWide(bad, 0));
}

TEST(SmartWString, TravelsAsACountAndUnits) {
  // A 32-bit count of 2 comes first, then two 16-bit units, high byte first.
  const test::Bytes wire = test::hex("00000002 0061 20ac");
  test::Bytes written(wire.size());
  C_VCDBitWriter writer(written);
  EXPECT_TRUE(W(u"a\u20AC").writeTo(writer));
  EXPECT_EQ(written, wire);
  // The first text filled the 8 bytes exactly, so nothing more can be written.
  EXPECT_FALSE(W(u"a").writeTo(writer));

  // A count of 3 with one unit present fails but keeps the unit that was read. A count of 0x10000
  // or more is refused before the old text is touched.
  const std::tuple<test::Bytes, bool, std::u16string_view> cases[] = {{wire, true, u"a\u20AC"},
                                                                      {test::hex("00000003 0061"), false, u"a"},
                                                                      {test::hex("00010000 0061"), false, u"old"},
                                                                      {test::hex("ffffffff 0061"), false, u"old"}};
  for (const auto& [bytes, ok, result] : cases) {
    W text(u"old");
    C_VCDBitReader reader(bytes);
    EXPECT_EQ(text.readFrom(reader), ok);
    EXPECT_EQ(text.view(), result);
  }
}

TEST(SmartWString, AnswersQueries) {
  using enum W::MatchMode;
  // In a query, plain words must all occur and a word after '-' must not. Terms with '=' are
  // alternatives for the whole text, so "=car" fails although "car" occurs. Quotes keep spaces
  // inside a term, and terms need no space between them. An unclosed quote or a lone '-' matches
  // nothing, while a blank query matches everything. Mode value 1 matches nothing.
  const std::tuple<const char*, W::MatchMode, bool> cases[] = {
      {"red car", Equals, true},
      {"red", Equals, false},
      {"d c", Contains, true},
      {"Red", Contains, false},
      {"red car", static_cast<W::MatchMode>(1), false},
      {"car +red", Query, true},
      {"blue car", Query, false},
      {"-blue car", Query, true},
      {"red -car", Query, false},
      {"=car", Query, false},
      {R"("car red")", Query, false},
      {R"(red"d c"car)", Query, true},
      {R"("red" blue)", Query, false},
      {R"(red-"d c")", Query, false},
      {R"(red-"c d")", Query, true},
      {R"(=bus ="red car")", Query, true},
      {R"("red)", Query, false},
      {" ", Query, true},
      {" - ", Query, false},
  };
  for (const auto& [query, mode, result] : cases) {
    EXPECT_EQ(W(u"red car").matches(W::fromUtf8(query), mode), result) << query;
  }
}

}  // namespace
