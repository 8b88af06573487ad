/*
 * Checks the parser's helpers: the error text, the string store, the symbol table and the memory
 * pool. They share the habit of working within a fixed limit, so each is filled up to it. What was
 * stored earlier must then still be intact, and further input is refused or cut.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ruleengine/evtmgr/memory_pool.h"
#include "ruleengine/evtmgr/parser_error_msg.h"
#include "ruleengine/evtmgr/parser_string_mgr.h"
#include "ruleengine/evtmgr/sym_tab.h"

namespace {

// The messages show the line and column pairs, (3,7) and (5,2). The 20 and 60 don't appear in
// them.
constexpr SourcePosition kLines3To5{20, 3, 7, 60, 5, 2};

TEST(ParserErrorMsg, AppendsLinesAndCutsTheLastOneToTheBuffer) {
  // The first two messages take 46 and 41 characters. That leaves 13, enough for "syntax error"
  // and the terminator.
  std::vector<char> buffer(100);
  C_ParserErrorMsg messages(buffer);
  messages.SetErrorMsg(ParserError::Syntax, &kLines3To5, "");
  // A code without a message of its own adds nothing, not even an empty line.
  messages.SetErrorMsg(static_cast<ParserError>(22), &kLines3To5, "unknown type");
  // Without a position the line is given as 0, and a null text shows as empty quotes.
  messages.SetErrorMsg(ParserError::InvalidValue, nullptr, nullptr);
  messages.SetErrorMsg(ParserError::Redefined, &kLines3To5, "%s{}");
  messages.SetErrorMsg(ParserError::Redefined, &kLines3To5, "no room");
  EXPECT_STREQ(messages.errorText(),
               "syntax error within positions (3,7) and (5,2)\n"
               "syntax error: invalid value '' in line 0\n"
               "syntax error");
}

TEST(ParserErrorMsg, LeavesAMissingOrUnterminatedBufferAlone) {
  C_ParserErrorMsg none({});
  none.SetErrorMsg(ParserError::Syntax, &kLines3To5, "");
  EXPECT_STREQ(none.errorText(), "");

  // Without a terminator there is no end to append at, so every byte must stay as it was.
  std::vector<char> full(8, 'x');
  C_ParserErrorMsg(full).SetErrorMsg(ParserError::Syntax, &kLines3To5, "");
  EXPECT_EQ(full, std::vector<char>(8, 'x'));
}

TEST(ParserStringMgr, StoresEachTextOnceUntilItsBuffersAreUsedUp) {
  C_ParserStringMgr strings;
  const char* oid = strings.store("oid");
  const std::string longText(3000, 'a');
  // A text this long is still stored whole. It and "oid" account for the two buffers subtracted
  // below.
  EXPECT_EQ(strings.store(longText), longText);
  EXPECT_EQ(strings.find("oi"), nullptr);

  // Two of these do not fit into one buffer.
  size_t stored = 0;
  while (strings.store(std::to_string(stored) + std::string(600, 'b')) != nullptr) ++stored;
  EXPECT_EQ(stored, C_ParserStringMgr::kMaxBuffers - 2);
  // A text already stored is found even when the store is full, at its old address.
  EXPECT_EQ(strings.store("oid"), oid);
  strings.clear();
  EXPECT_EQ(strings.find("oid"), nullptr);
}

TEST(SymTab, KeepsKindsApartAndRefusesThe129thEntry) {
  C_SymTab symbols;
  const C_SemanticCheckRE check(symbols);
  // This is entry 0, and the loop adds 127 more, so number 128 would be the 129th entry.
  ASSERT_TRUE(symbols.addIdentifier("gate", 0, IdentifierKind::Line));
  for (uint32_t number = 1; number < 128; ++number)
    ASSERT_TRUE(symbols.addIdentifier(nullptr, number, IdentifierKind::Line));
  EXPECT_FALSE(symbols.addIdentifier(nullptr, 128, IdentifierKind::Line));

  EXPECT_TRUE(check.isDefined(127, IdentifierKind::Line));
  EXPECT_FALSE(check.isDefined(128, IdentifierKind::Line));
  EXPECT_FALSE(check.isDefined(127, IdentifierKind::Field));
  EXPECT_EQ(symbols.findText("gate"), symbols.entry(0));
  EXPECT_FALSE(symbols.containsText("door"));
  EXPECT_EQ(symbols.entry(128), nullptr);
}

TEST(MemoryPool, HoldsExactlyItsSizeInAlignedSteps) {
  using Nine = std::array<char, 9>;
  EXPECT_FALSE(C_MMgrBase(0).init());

  C_MMgrBase pool(24);
  // Before init there is no memory, so even one byte is refused.
  EXPECT_EQ(pool.create<char>(), nullptr);
  ASSERT_TRUE(pool.init());
  // The 9 bytes take 16 of the 24. A second such object needs 16 again and fails, yet the 8 bytes
  // left still serve the double.
  ASSERT_NE(pool.create<Nine>(), nullptr);
  EXPECT_EQ(pool.create<Nine>(), nullptr);
  EXPECT_EQ(*pool.create<double>(2.5), 2.5);
  EXPECT_EQ(pool.bytesLeft(), 0u);
}

}  // namespace
