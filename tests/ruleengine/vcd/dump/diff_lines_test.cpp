#include "ruleengine/vcd/dump/diff_lines.h"

#include <gtest/gtest.h>

TEST(DiffLines, DescribesEachKindOfDifference) {
  const struct {
    const char* oldText;
    const char* newText;
    const char* description;
  } cases[] = {
      {"a\nb", "a\nb\n", ""},
      {"a\n\n", "a\n", ""},
      {"a\n", "a\n\n", ""},
      {"a\nb\nc", "a\nx\nc", "1-2|1-2: changed lines:\n<b\n---\n>x\n"},
      {"a", "a\n\nb", "1: added lines at the end:\n>\n>b\n"},
      {"a\nb", "", "0: added lines at the end:\n<a\n<b\n"},
      {"a\nb", "a\nx\ny", "1,1: different lines at the end:\n<b\n---\n>x\n>y\n"},
      {"a\nb", "x\ny\na\nb\nc", "0-2: added lines:\n>x\n>y\n4: added lines at the end:\n>c\n"},
      {"x\na\nb\nc", "a\ny\nz\nb",
       "0-1: added lines:\n<x\n1-3: added lines:\n>y\n>z\n3: added lines at the end:\n<c\n"},
      {"a\nb\nc", "x\nc", "0-2,0-1: different lines:\n<a\n<b\n---\n>x\n"},
      // Of two ways to get back in step the shorter is taken; of equal ones, that which keeps the old line.
      {"a\nb", "b\nx\na", "0-1: added lines:\n<a\n1: added lines at the end:\n>x\n>a\n"},
      {"a\nb", "b\na", "0-1: added lines:\n>b\n1: added lines at the end:\n<b\n"},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(diffLines(each.oldText, each.newText), each.description) << each.oldText << "\n--\n" << each.newText;
  }
}
