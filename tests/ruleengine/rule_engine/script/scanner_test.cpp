/*
 * Checks how script text is cut into tokens and how their values are converted. The fixture scans
 * a whole text and collects codes and values until the scanner returns 0. Its parse context
 * outlives a single token, which is how one task header can hand its version to the next. The last
 * test needs no scanner and calls the number conversions directly.
 */
#include "ruleengine/rule_engine/script/scanner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "ruleengine/rule_engine/script/parse_context.h"
#include "ruleengine/rule_engine/script/script_numbers.h"
#include "tests/support/script_rig.h"

namespace {

class Scanner : public testing::Test {
 protected:
  struct Token {
    int code;
    EVLSTYPE value;
  };

  std::vector<Token> scan(std::string_view text) {
    ScriptScanner scanner(text, m_context);
    std::vector<Token> tokens;
    // One token is reused for the whole scan, so look at a value only where its code has one.
    Token token{};
    for (SourcePosition position{}; (token.code = scanner.next(token.value, position)) != 0;) tokens.push_back(token);
    return tokens;
  }

  test::ScriptRig m_rig;
  CompiledScript m_script;
  // Members are built in order of declaration, so the rig and the script must stay above the
  // context that is made from them.
  ParseContext m_context{{}, m_rig.scene(), m_script};
};

TEST_F(Scanner, CutsTextIntoTheLongestTokens) {
  using namespace std::string_view_literals;
  // Spaces matter: "#1" is one token but "# 1" two, and "1-5" is 1 and -5 without a minus. Bytes
  // above 127 must come out positive, as 0xE4. The sv suffix keeps the text behind the zero byte,
  // which shows that scanning stops there. An open quote ends with its line and yields no closing
  // mark.
  const std::pair<std::string_view, std::vector<int>> cases[] = {
      {"Event#1 # 1", {TOKEN_EVENT, TOKEN_HASH_ID, '#', TOKEN_NUMBER}},
      {"event EVENT Events abc_d Car ZOR",
       {TOKEN_IDENTIFIER, TOKEN_IDENTIFIER, TOKEN_IDENTIFIER, TOKEN_IDENTIFIER, TOKEN_CLASS_NAME, TOKEN_CLASS_NAME}},
      {"Abc_d _x 0x12 0x12345 1a", std::vector<int>(5, TOKEN_BAD_WORD)},
      {"1-5 - 5", {TOKEN_NUMBER, TOKEN_NUMBER, '-', TOKEN_NUMBER}},
      {"1.5e3 .5", {TOKEN_NUMBER, TOKEN_IDENTIFIER, '.', TOKEN_NUMBER}},
      {"!!= = : := || |", {TOKEN_NOT, TOKEN_NOT_EQUAL, '=', ':', TOKEN_ASSIGN, TOKEN_OR, '|'}},
      {"\xE4;", {0xE4, ';'}},
      {";\0;"sv, {';'}},
      {"; /* * / ** \n **/ ; /* ; ", {';', ';'}},
      {"// ; @ \r; // x @} ;\n;", {';', TOKEN_TASK_END, ';'}},
      {"//@Task T:1 \"no brace\"\n{", {'{'}},
      {"\"// a\" \"open\n;", {'"', TOKEN_QUOTED_TEXT, '"', '"', TOKEN_QUOTED_TEXT, ';'}},
  };
  for (const auto& [text, expected] : cases) {
    std::vector<int> codes;
    for (const Token& token : scan(text)) codes.push_back(token.code);
    EXPECT_EQ(codes, expected) << text;
  }
}

TEST_F(Scanner, ReadsNumbersWithTheirTypeAndSaturates) {
  // A minus makes a number signed and a point makes it a float. Only unsigned ones read a leading
  // 0 as octal: "+012" is 10, "09" stops before the 9 and gives 0, but "-010" is -10.
  const struct {
    std::string text;
    ValueType type;
    double number;
  } cases[] = {
      {"+012", ValueType::Unsigned, 10},
      {"09", ValueType::Unsigned, 0},
      {"0X12aB", ValueType::Unsigned, 0x12AB},
      {"4294967296", ValueType::Unsigned, UINT32_MAX},
      {"-010", ValueType::Signed, -10},
      {"-2147483649", ValueType::Signed, INT32_MIN},
      {"+01.25", ValueType::Float, 1.25},
      {"-" + std::string(400, '9') + ".0", ValueType::Float, -std::numeric_limits<float>::max()},
      {"0." + std::string(400, '0') + "1", ValueType::Float, 0},
  };
  for (const auto& c : cases) {
    const TypedValue number = scan(c.text).at(0).value.number;
    EXPECT_EQ(number.type, c.type) << c.text;
    EXPECT_EQ(number.number(), c.number) << c.text;
  }
  EXPECT_EQ(scan("#010").at(0).value.integer, 8u);
}

TEST_F(Scanner, ReadsTaskHeadersInAnyOrderAndKeepsTheVersion) {
  const auto tokens = scan("// note @Task I:2 V:7 T:3 \"a\" { x\n//@Task T: 4 I:5 \"" + std::string(200, 'n') + "\" {");
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_THAT(tokens[0].value.task, testing::FieldsAre(3, 7, 2, testing::_));
  // The space in "T: 4" leaves the type at 0, the missing version is taken from the header before,
  // and the name is cut to 192 characters.
  EXPECT_THAT(tokens[1].value.task, testing::FieldsAre(0, 7, 5, testing::StrEq(std::string(192, 'n'))));
}

TEST_F(Scanner, ReadsTheNumbersOfATaskHeaderAsDecimal) {
  // Unlike "#010", as the task decoder reads them.
  const auto tokens = scan("//@Task T:012 V:08 I:010 \"z\" {\n//@Task T:4294967296 I:00 {");
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_THAT(tokens[0].value.task, testing::FieldsAre(12, 8, 10, testing::StrEq("z")));
  // Version 8 is again the one from the first header, whereas a missing name becomes empty instead
  // of being kept.
  EXPECT_THAT(tokens[1].value.task, testing::FieldsAre(UINT32_MAX, 8, 0, testing::StrEq("")));
}

TEST(ScriptNumbers, WhatIsNegativeOrTooLargeBecomesTheLargestValue) {
  EXPECT_EQ(toUnsigned(TypedValue::ofFloat(2.5)), 3u);
  EXPECT_EQ(toUnsigned(TypedValue::ofSigned(-1)), UINT32_MAX);
  // Times 1000 this still fits 32 bits; one more would make 4294968000, above 4294967295.
  EXPECT_EQ(toMilli(TypedValue::ofUnsigned(4294967)), 4294967000u);
  EXPECT_EQ(toMilli(TypedValue::ofUnsigned(4294968)), UINT32_MAX);
  EXPECT_EQ(toMilli(TypedValue::openLow()), 0u);
  EXPECT_EQ(toCenti(TypedValue::ofFloat(-0.5)), 65535);
  // An unsigned value keeps just its low byte, 257 - 256 = 1, while a float stops at the largest
  // value.
  EXPECT_EQ(toByte(TypedValue::ofUnsigned(257)), 1);
  EXPECT_EQ(toByte(TypedValue::ofFloat(257)), 255);
}

}  // namespace
