#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/script_rig.h"
#include "tests/support/test_files.h"

namespace {

// The scripts in the guide's blocks of one kind.
std::vector<std::string> examples(std::string_view kind) {
  const std::string guide = test::readText(test::sourceFolder() / "docs/task-script.md");
  const std::string opening = "```" + std::string(kind) + "\n";
  std::vector<std::string> found;
  for (size_t position = guide.find(opening); position != std::string::npos; position = guide.find(opening, position)) {
    position += opening.size();
    found.push_back(guide.substr(position, guide.find("```", position) - position));
  }
  return found;
}

TEST(TaskScriptGuide, EveryExampleCompiles) {
  const std::vector<std::string> scripts = examples("tasks");
  ASSERT_FALSE(scripts.empty());
  for (const std::string& example : scripts) {
    test::ScriptRig rig;
    EXPECT_TRUE(rig.compile(example)) << rig.errorText() << " in\n" << example;
  }
}

// Without one, the points are pixels of whatever frame comes, and a reader who copies an example draws figures that
// move in the scene when the stream's frame size changes.
TEST(TaskScriptGuide, EveryExampleWithFiguresGivesTheSizeThatTheyAreDrawnOn) {
  for (const std::string& example : examples("tasks")) {
    if (example.find("Point(") == std::string::npos) continue;
    EXPECT_TRUE(example.starts_with("Resolution := { Min(")) << example;
  }
}

TEST(TaskScriptGuide, WhatItSaysIsRefusedIsRefusedWithItsLine) {
  const std::vector<std::string> scripts = examples("refused");
  ASSERT_FALSE(scripts.empty());
  for (const std::string& example : scripts) {
    test::ScriptRig rig;
    EXPECT_FALSE(rig.compile(example)) << example;
    EXPECT_NE(rig.errorText().find(" in line 1\n"), std::string::npos) << rig.errorText() << " in\n" << example;
  }
}

}  // namespace
