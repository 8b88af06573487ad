/*
 * Checks how detector ids and names change when tabs are renamed, listed, selected or deleted. The
 * upper 16 bits of an id are the class and the lower ones a number within it, so 65537 is number 1
 * of class 1. addDetector() and widthOf() both move the selection, which matters because changeTab
 * works on the selected detector.
 */
#include <gmock/gmock.h>

#include "tests/support/plugin_driver.h"

namespace {

using namespace test;
using namespace testing;

// Makes a detector that can be told from the others by the width of its patch.
void addDetector(PluginDriver& host, const char* id, int32_t width) {
  host.set("tabpage", id);
  host.set("boundingboxes", boxList({{1, {0, 0, width, 32}}}));
}

// 0 for a detector that was not there.
int32_t widthOf(PluginDriver& host, const char* id) {
  host.set("tabpage", id);
  // A box without a size is accepted only when the selected id has a detector, whose patch size it
  // then takes.
  return host.set("boundingboxes", "1;0;0") == 0 ? host.boxes().at(0).rect.width : 0;
}

TEST(DetectorNames, RenamingLeavesNoOldName) {
  PluginDriver host;
  addDetector(host, "131073", 40);
  addDetector(host, "65537", 32);
  EXPECT_EQ(host.set("changeTab", "65537=Cars"), 0);
  // The selected detector moves to the new id, and its name runs from the first equals sign to the
  // end. An id held by another detector is refused.
  EXPECT_EQ(host.set("changeTab", "196609=Vans=big"), 0);
  EXPECT_EQ(host.set("changeTab", "131073=Taken"), -1);
  EXPECT_EQ(host.set("changeTab", "no name"), 0);
  EXPECT_EQ(host.get("tabnames"), "196609=Vans=big");
  EXPECT_EQ(widthOf(host, "196609"), 32);
}

TEST(DetectorNames, ALongNameIsCutAndSaved) {
  PluginDriver first;
  first.set("changeTab", "65537=" + std::string(70, 'n'));
  PluginDriver second;
  ASSERT_EQ(second.configure(first.save()), 0);
  EXPECT_EQ(second.get("name"), "65537=" + std::string(63, 'n'));
}

TEST(DetectorNames, AListGivesEachNameAClassOfItsOwn) {
  // In the case with 131074=C, class 2 already belongs to A, so C moves past class 3 to 4 * 65536
  // + 1 = 262145.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"196609=A|65537=Longer|", "65537=Longer|196609=A"},          {"65537=A|65539=A", "65537=A|65539=A"},
      {"65537=A|131073=A|65538=A", "65537=A|65538=A|65539=A"},      {"65537=A|65537=B", "65537=A|131073=B"},
      {"131073=A|196609=B|131074=C", "131073=A|196609=B|262145=C"}, {nullptr, ""},
  };
  PluginDriver host;
  for (const auto& [list, result] : cases) {
    EXPECT_EQ(host.set("nameList", list), 0);
    EXPECT_EQ(host.get("name"), result);
  }
}

TEST(DetectorNames, DetectorsFollowTheirNamesAndUnlistedOnesGo) {
  PluginDriver host;
  addDetector(host, "65537", 32);
  addDetector(host, "131073", 48);
  addDetector(host, "262145", 56);
  addDetector(host, "65538", 40);
  // B cannot share class 1 with A and goes to 131073, which pushes C on to 196609. The selection
  // follows B from 65538; otherwise the changeTab below would meet a taken id.
  host.set("nameList", "65537=A|65538=B|131073=C");
  host.set("changeTab", "131073=Current");
  EXPECT_EQ(host.get("name"), "65537=A|131073=Current|196609=C");
  EXPECT_EQ(widthOf(host, "65537"), 32);
  EXPECT_EQ(widthOf(host, "131073"), 40);
  EXPECT_EQ(widthOf(host, "196609"), 48);
  EXPECT_EQ(widthOf(host, "262145"), 0);

  host.set("nameList", "");
  EXPECT_EQ(host.save().size(), 8U);
}

TEST(DetectorNames, TheIdZeroTakesTheFirstFreeOne) {
  PluginDriver host;
  host.set("tabpage", "65537");
  host.set("tabpage", "196609");
  host.set("tabpage", "0");
  // Selecting alone keeps classes 1 and 3 occupied, so 0 became 131073, which can be deleted once.
  EXPECT_EQ(host.set("deleteTab", "131073"), 0);
  EXPECT_EQ(host.set("deleteTab", "131073"), -1);
}

TEST(DetectorNames, ANameWithoutDetectorCanBeDeleted) {
  PluginDriver host;
  host.set("nameList", "65537=A|65538=A");
  EXPECT_EQ(host.set("deleteTab", "65537"), 0);
  EXPECT_EQ(host.get("name"), "65538=A");
}

}  // namespace
