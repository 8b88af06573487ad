#include "platform/text/c_locale.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "tests/support/test_files.h"

namespace {

// Builds a locale whose decimal point is a comma, because the machine may have none installed.
bool useCommaLocale(const test::TempFolder& folder) {
  test::writeText(folder / "charmap", "<code_set_name> ANSI_X3.4-1968\nCHARMAP\n<U002C> \\x2c\nEND CHARMAP\n");
  test::writeText(folder / "source",
                  "LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"\"\ngrouping -1\nEND LC_NUMERIC\n");
  // It complains about the missing categories, and writes the locale all the same.
  const std::string command =
      "cd '" + folder.path().string() + "' && localedef -c -f ./charmap -i ./source ./comma 2>log";
  if (std::system(command.c_str()) == -1) return false;
  setenv("LOCPATH", folder.path().c_str(), 1);
  return setlocale(LC_NUMERIC, "comma") != nullptr;
}

TEST(CLocale, NumbersIgnoreTheHostsLocaleAndLeaveItInForce) {
  const test::TempFolder folder;
  ASSERT_TRUE(useCommaLocale(folder));
  std::array<char, 8> text;
  platform::printTo(text, "%.1f", 1.5);
  EXPECT_STREQ(text.data(), "1.5");
  EXPECT_EQ(platform::parseDouble("1.5"), 1.5);
  EXPECT_EQ(platform::parseDouble("1,5", LC_GLOBAL_LOCALE), 1.5);
  EXPECT_EQ(std::strtod("1,5", nullptr), 1.5);
  setlocale(LC_NUMERIC, "C");
}

}  // namespace
