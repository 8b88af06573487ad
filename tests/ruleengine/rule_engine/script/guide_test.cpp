#include <gtest/gtest.h>

#include <string>

#include "tests/support/script_rig.h"
#include "tests/support/test_files.h"

namespace {

TEST(TaskScriptGuide, EveryExampleCompiles) {
  const std::string guide = test::readText(test::sourceFolder() / "docs/task-script.md");
  constexpr std::string_view kOpening = "```tasks\n";
  size_t position = guide.find(kOpening);
  ASSERT_NE(position, std::string::npos);
  for (; position != std::string::npos; position = guide.find(kOpening, position)) {
    position += kOpening.size();
    const std::string example = guide.substr(position, guide.find("```", position) - position);
    test::ScriptRig rig;
    EXPECT_TRUE(rig.compile(example)) << rig.errorText() << " in\n" << example;
  }
}

}  // namespace
