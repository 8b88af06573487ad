/*
 * Pins a string class by tables of inputs and expected results, from number conversion to pattern
 * matching. Positions are 32 bit offsets, and a search without a hit gives the length of the
 * string instead of a special value. Parsing a number does not report failure: it uses the leading
 * part that fits and otherwise gives 0. Several results differ from those of similar standard
 * functions, so the tables are the reference when something is changed.
 */
#include "ruleengine/base/smart_string.h"

#include <gmock/gmock.h>

namespace {

using namespace std::literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using S = C_SmartString;

void expectTexts(std::initializer_list<std::pair<S, std::string_view>> cases) {
  // The row number in the message is the distance from the first element, so c must be a
  // reference: a copy would have an unrelated address.
  for (const auto& c : cases) EXPECT_EQ(c.first.view(), c.second) << "case " << &c - cases.begin();
}

TEST(SmartString, WritesNumbersAndUtf16) {
  S firstUnits;
  firstUnits.appendUtf16(u"abc", 2);
  // The second argument of fromHex counts bytes, so 3 keeps the six digits ABCDEF. fromDouble
  // drops the padding and turns the comma of its format into a point. fromFloat stops after 29
  // decimals although 40 are asked for. A character beyond U+FFFF is written as its two surrogates
  // in three bytes each, not as the four bytes of UTF-8.
  expectTexts({{S::fromUnsigned(4294967295), "4294967295"},
               {S::fromHex(0x12ABCDEF, 3), "ABCDEF"},
               {S::fromHex(5, 4), "00000005"},
               {S::fromHex(5, 0), ""},
               {S::fromDouble(1.5, "%8.2f,"), "1.50."},
               {S::fromFloat(2.5, 2, ','), "2,50"},
               {S::fromFloat(0.5, 40, '.'), "0.5" + std::string(28, '0')},
               {S("n=").appendSize(12345), "n=12345"},
               {S::fromUtf16(u"A\u00E9\u20AC"), "A\xC3\xA9\xE2\x82\xAC"},
               {S::fromUtf16(u"\U0001F600"), "\xED\xA0\xBD\xED\xB8\x80"},
               {S::fromUtf16(nullptr), ""},
               {firstUnits, "ab"}});
}

TEST(SmartString, ReadsNumbersOf32Bits) {
  // toLong reads decimal only and stops at the x of 0x1f, while toULong also knows the prefixes of
  // hex and octal, so 017 is 17 or 15. Both saturate when a number is too large, but toULong wraps
  // a negative one: -2147483649 becomes 0x7FFFFFFF.
  const std::tuple<const char*, int32_t, uint32_t> cases[] = {
      {"", 0, 0},
      {"abc", 0, 0},
      {"+-1", 0, 0},
      {" \t+12abc", 12, 12},
      {"0x1f", 0, 31},
      {"017", 17, 15},
      {"-1", -1, 0xFFFFFFFF},
      {"2147483648", INT32_MAX, 0x80000000},
      {"-2147483649", INT32_MIN, 0x7FFFFFFF},
      {"4294967296", INT32_MAX, UINT32_MAX},
      {"99999999999999999999999", INT32_MAX, UINT32_MAX},
  };
  for (const auto& [text, asLong, asULong] : cases) {
    EXPECT_EQ(S(text).toLong(), asLong) << text;
    EXPECT_EQ(S(text).toULong(), asULong) << text;
  }
  EXPECT_EQ(S("0xFf").toULongBase(16), 255U);
  // A borrowed string ends at its given length even if more digits follow in memory: 12 instead of
  // 1234, and 1.25 instead of 1250.
  EXPECT_EQ(S::borrow("1234", 2).toLong(), 12);
  EXPECT_EQ(S::borrow("1.25e3", 4).toDouble(), 1.25);
}

TEST(SmartString, TellsIntegersNumbersAndTruth) {
  // The columns are isInteger, isNumber and toBool. A sign alone counts as an integer, but a sign
  // further on or a space at the end does not. A number may hold both a point and a comma, and its
  // exponent needs at least a sign, so 2E+ passes and 2e fails.
  const std::tuple<const char*, bool, bool, bool> cases[] = {
      {"", false, false, false},    {"-", true, true, false},     {"12", true, true, true},
      {"+12", true, true, false},   {"2-2", false, false, false}, {"22 ", false, false, false},
      {".5,5", false, true, false}, {"2e5", false, true, false},  {"2e", false, false, false},
      {"2E+", false, true, false},  {"e5", false, false, false},  {"True", false, false, true},
      {"t", false, false, true},    {"yes", false, false, false}};
  for (const auto& [text, integer, number, truth] : cases) {
    const S value(text);
    EXPECT_EQ(std::tuple(value.isInteger(), value.isNumber(), value.toBool()), std::tuple(integer, number, truth))
        << text;
  }
}

TEST(SmartString, EscapesXmlAndChangesCase) {
  // Escaping drops the control characters but keeps the newline. Unescaping makes a single pass,
  // so &amp;lt; becomes &lt; and not <, and numeric references stay. Case changes only for ASCII
  // letters, and the a behind the zero byte stays small.
  expectTexts({{S("&<>\xA7\"'\x0C\x0E\x1B\n").escapeXml(), "&amp;&lt;&gt;&sect;&quot;&apos;\n"},
               {S("&amp;&lt;&gt;&sect;&quot;&apos;").unescapeXml(), "&<>\xA7\"'"},
               {S("&amp;lt;&#65;").unescapeXml(), "&lt;&#65;"},
               {S("`az{\xE9\0a"sv).toUpper(), "`AZ{\xE9\0a"sv},
               {S("@AZ[").toLower(), "@az["}});
}

TEST(SmartString, ASearchThatFailsGivesTheLength) {
  const S text("f(a(b)a)ab");
  // The offsets are f 0, ( 1, a 2, ( 3, b 4, ) 5, a 6, ) 7, a 8, b 9, and the length is 10.
  // findClosing skips nested pairs, so the bracket at 1 closes at 7 and not at 5. The last
  // argument of countChar is an exclusive end: from 3 to 8 only the a at 6 counts. Counting also
  // stops at a zero byte.
  const std::pair<uint32_t, uint32_t> cases[] = {{text.findChar('a', 3), 6},
                                                 {text.findChar('a', 99), 10},
                                                 {text.findLastChar('a', 7), 6},
                                                 {text.findLastChar('z'), 10},
                                                 {text.find("ab"), 8},
                                                 {text.find("ab", 9), 10},
                                                 {text.find("", 4), 4},
                                                 {text.findLast("a"), 8},
                                                 {text.findLast("(a", 0), 10},
                                                 {text.findClosing(')', 1), 7},
                                                 {text.findClosing('a', 2), 6},
                                                 {text.findClosing(']', 1), 10},
                                                 {text.findClosing(')', S::kEnd), 10},
                                                 {text.findFirstOf(")b"), 4},
                                                 {text.findFirstOf(""), 10},
                                                 {text.findFirstNotOf("f(a"), 4},
                                                 {text.countChar('a'), 3},
                                                 {text.countChar('a', 3, 8), 1},
                                                 {text.countChar('a', 99), 0},
                                                 {S("a\0a"sv).countChar('a'), 1}};
  for (const auto& c : cases) EXPECT_EQ(c.first, c.second) << "case " << &c - cases;
}

TEST(SmartString, Cuts) {
  uint32_t end = 0;
  // The second argument of substring is an end and not a length, so 4 to 2 is empty and 100 is cut
  // to the length. Without its separator before returns the whole text, but afterLast returns
  // nothing. baseName removes one extension only and ignores a dot in a folder.
  expectTexts({{S("hello").substring(2, 100), "llo"},
               {S("hello").substring(4, 2), ""},
               {S("\0ello"sv).tail(1), ""},
               {S("key=a=b").before("="), "key"},
               {S("key").before("="), "key"},
               {S("a::b::c").afterLast("::"), "c"},
               {S("abc").afterLast("/"), ""},
               {S("a,bc,d").token(',', end, 2), "bc"},
               {S(R"(C:\dir\file.tar.gz)").baseName(), "file.tar"},
               {S(R"(C:\dir.d\file)").baseName(), "file"},
               {S("file.txt").baseName(), "file"}});
  // token has stored the position of the comma behind bc.
  EXPECT_EQ(end, 4U);
}

TEST(SmartString, ReplacesFromTheEndAndNeverInsideAReplacement) {
  // Working from the end, the last two letters of aaa are replaced first, which gives ab and not
  // ba. In aab the new bc follows an a, and the ab formed this way is left alone.
  expectTexts({{S("aaa").replaceAll("aa", "b"), "ab"},
               {S("aba").replaceAll("a", "aa"), "aabaa"},
               {S("aab").replaceAll("ab", "bc"), "abc"},
               {S("aa").replaceAll("a", ""), ""},
               {S("ab").replaceAll("", "x"), "ab"}});

  S text("abc");
  // A range that ends before its start or beyond the length is refused and leaves the text as it
  // was.
  EXPECT_FALSE(text.replaceRange(2, 1, "x"));
  EXPECT_FALSE(text.replaceRange(2, 4, "x"));
  EXPECT_FALSE(text.replaceChar('x', 'y'));
  // The text replaces its own middle letter: a, abc and c make aabcc, so the source must survive
  // the change of its target.
  EXPECT_TRUE(text.replaceRange(1, 2, text));
  EXPECT_TRUE(text.replaceChar('c', '/'));
  EXPECT_EQ(text.view(), "aab//");
}

TEST(SmartString, SplitsIntoNumbers) {
  // An empty item counts as 0, but a separator at the end adds no item. Signed items are read as
  // decimal, so 010 is 10 here and 8 in the unsigned split below.
  EXPECT_THAT(S("010,,-3,").splitToInts(','), ElementsAre(10, 0, -3));
  EXPECT_TRUE(S().splitToInts(',').isEmpty());
  EXPECT_THAT(S("0x10,010").splitToUnsigned(','), ElementsAre(16, 8));
  // Only the low 16 bits are kept, so 65537 becomes 1.
  EXPECT_THAT(S("65537,x").splitToU16(','), ElementsAre(1, 0));
  // The first number of each group is the key and the rest form its list, which may be empty.
  EXPECT_THAT(S("5,1,2;6").splitToPairs(';', ','), ElementsAre(Pair(5, ElementsAre(1, 2)), Pair(6, IsEmpty())));
}

TEST(SmartString, MatchesPatterns) {
  using Range = std::pair<uint32_t, uint32_t>;
  // Repetition is greedy and gives nothing back, so a*a cannot match aaa. Inside brackets a minus
  // is an ordinary character: [0-9] finds the minus in 5-b and not the 5. A dollar is an anchor
  // only at the end of the pattern, an unclosed bracket matches nothing, and a lone backslash at
  // the end is ignored. An empty pattern fails, while ^ alone matches an empty range.
  const struct {
    const char* pattern;
    const char* text;
    std::optional<Range> found;
    // Start and end of the search, where an end of 0 stands for the length of the text. The
    // anchors refer to this range: ^a matches ba from 1 on, and b$ matches abc when the end is 2.
    Range searched = {0, 0};
  } cases[] = {
      {"a.c", "xxabcx", {{2, 5}}},
      {"^a", "ba", {}},
      {"^a", "ba", {{1, 2}}, {1, 0}},
      {"^", "ab", {{0, 0}}},
      {"", "ab", {}},
      {"a", "a", {}, {2, 0}},
      {"[0-9]", "5-b", {{1, 2}}},
      {"[^a]", "a^b", {{2, 3}}},
      {"[ab]+", "xxabbac", {{2, 6}}},
      {"[ab].", "xac", {{1, 3}}},
      {"[ab", "[ab", {}},
      {"x$", "xbx", {{2, 3}}},
      {"$x", "a$x", {{1, 3}}},
      {"\\.\\", "a.b", {{1, 2}}},
      {"ab?c", "xac", {{1, 3}}},
      {"ab+c", "acabbc", {{2, 6}}},
      {"a*b", "aab", {{0, 3}}},
      {"a*a", "aaa", {}},
      {"b.", "abc", {}, {0, 2}},
      {"c.", "abc", {}, {0, 99}},
      {"b$", "abc", {{1, 2}}, {0, 2}},
  };
  for (const auto& c : cases) {
    // match takes the range to search and overwrites it with the range found, so each case works
    // on a copy.
    Range range = c.searched;
    EXPECT_EQ(S(c.text).match(c.pattern, range.first, range.second), c.found.has_value()) << c.pattern;
    // After a failure the range must still be the one passed in.
    EXPECT_EQ(range, c.found.value_or(c.searched)) << c.pattern;
  }
}

}  // namespace
