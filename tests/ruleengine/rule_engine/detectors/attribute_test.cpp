/*
 * Drives the attribute detector through scenes in which one object gets lists of categories and
 * texts, and compares the edit distance behind its text matching with a plain version. Each list
 * is judged as a match, a mismatch or neither, and that verdict moves the hit count. A list may
 * belong to an earlier frame, so time, box and position are taken from that moment.
 */
#include <numeric>
#include <random>

#include "ruleengine/rule_engine/detectors/objects/edit_distance.h"
#include "tests/ruleengine/rule_engine/detectors/scene.h"

namespace test {
namespace {

using Attribute = std::shared_ptr<C_VCDAttribute>;
using Settings = VCAConfigAttributeDetectorSettings;

Attribute categories(const std::map<uint16_t, uint8_t>& probabilities) {
  auto attribute = std::make_shared<C_VCDClassAttribute>();
  attribute->setGroup(std::make_shared<C_CategoryGroup>());
  for (const auto& [id, probability] : probabilities) {
    attribute->getGroup()->m_categories[id] = std::make_shared<C_VCDCategory>(probability);
  }
  return attribute;
}

// The default probability of 200 lies above the minimum of 100 used in these tests, so a text
// counts unless a case lowers it.
Attribute text(std::string_view characters, uint8_t probability = 200) {
  auto attribute = std::make_shared<C_VCDStringAttribute>();
  attribute->setString(characters);
  attribute->setFlag(probability);
  return attribute;
}

// Wants category 5 or 6 of attribute 1, and a text in attribute 2.
Settings wanted() {
  Settings settings;
  settings.id = 1;
  settings.minProbability = 100;
  settings.stringMatch = 100;
  settings.attributes.m_attributes = {{1, categories({{5, 1}, {6, 1}})}, {2, text("AB123")}};
  return settings;
}

// Category 7 at 99 falls below the minimum of 100 and is ignored. At 101, in the other list, it
// outweighs the wanted category 6.
AttributesById matching() { return {{1, categories({{6, 100}, {7, 99}})}, {2, text("AB123", 100)}}; }
AttributesById differing() { return {{1, categories({{6, 100}, {7, 101}})}, {2, text("AB123")}}; }

class AttributeScene : public Scene {
 public:
  explicit AttributeScene(const Settings& settings) {
    add(squareField(100, 200));
    add(VCAConfig_AttributeDetectorSettingsTag, writeVCAConfigAttributeDetectorSettings, settings);
  }

  // Gives whether the object is reported after a frame with that list, which belongs to a frame `age` ticks old. The
  // list's own time stamp counts for nothing.
  bool show(uint32_t time, const AttributesById& attributes, VCDPoint at = {150, 150}, uint32_t age = 0) {
    beginFrame(time);
    const C_VCDObjectState& object = place(1, at);
    // The age moves the time of the list back, while the object is placed at the present time.
    world.setObjectAttributes(kEpoch + time - age, {attributes, 0, 1});
    endFrame();
    return world.getAttributeDetectorResult(1, object) != 0;
  }
};

TEST(AttributeDetector, AListCountsResetsOrLeavesThingsAsTheyAre) {
  enum Verdict { Match, Mismatch, Unknown };
  const Attribute category = categories({{5, 200}});
  // A string match of 100 wants the exact text, and 0 wants it contained. With 2, one changed
  // character passes, but one changed and one missing does not. A differing text decides even when
  // the category is absent. An absent value, one below the minimum or one of the wrong kind leaves
  // the matter open.
  const std::tuple<uint8_t, AttributesById, Verdict> cases[] = {
      {100, matching(), Match},
      {100, differing(), Mismatch},
      {100, {{1, category}}, Unknown},
      {100, {{2, text("other")}}, Mismatch},
      {100, {{1, categories({{7, 99}})}, {2, text("AB123")}}, Unknown},
      {100, {{1, text("AB123")}, {2, text("other")}}, Unknown},
      {100, {{1, category}, {2, text("AB1234")}}, Mismatch},
      {100, {{1, category}, {2, text("other", 99)}}, Unknown},
      {0, {{1, category}, {2, text("XAB1234")}}, Match},
      {0, {{1, category}, {2, text("AB12")}}, Mismatch},
      {2, {{1, category}, {2, text("A8123")}}, Match},
      {2, {{1, category}, {2, text("A812")}}, Mismatch},
  };
  for (const auto& c : cases) {
    for (const bool negate : {false, true}) {
      SCOPED_TRACE(testing::Message() << "case " << &c - cases << ", negate " << negate);
      const auto& [stringMatch, attributes, verdict] = c;
      Settings settings = wanted();
      settings.negate = negate;
      settings.stringMatch = stringMatch;
      // Needing two hits tells the verdicts apart. After one hit, a match gives the second and is
      // reported at once. An unknown list keeps the count at 1, so the last hit completes it. A
      // mismatch resets it, and the last hit is just the first again.
      settings.minHits = 2;
      AttributeScene scene(settings);
      // Negation swaps the roles: a differing list is then the hit, a matching one the reset, and
      // an unknown one still changes nothing.
      const AttributesById hit = negate ? differing() : matching();
      EXPECT_FALSE(scene.show(0, hit));
      EXPECT_EQ(scene.show(1000, attributes), verdict == (negate ? Mismatch : Match));
      EXPECT_EQ(scene.show(2000, hit), verdict != (negate ? Match : Mismatch));
    }
  }
}

TEST(AttributeDetector, ReportsTheFirstHitAfterTheDebounceTime) {
  Settings settings = wanted();
  settings.debounceTicks = kSecond;
  // The box comes from the frame that the list belongs to.
  const std::pair<uint32_t, VCDRectangle> cases[] = {
      {300, Scene::boxAt({60, 60})}, {3300, Scene::boxAt({50, 50})}, {3299, {0, 0, kFrameSize, kFrameSize}}};
  for (const auto& [age, box] : cases) {
    AttributeScene scene(settings);
    scene.step(0, {50, 50});
    EXPECT_FALSE(scene.show(3600, matching(), {60, 60}, age));
    // One tick short of the debounce time after the first hit.
    EXPECT_FALSE(scene.show(3599 + kSecond, matching(), {70, 70}, age));
    EXPECT_TRUE(scene.show(3600 + kSecond, matching(), {80, 80}, age));
    // The event carries the time and box of the first hit, not those of the hit that completed the
    // wait.
    EXPECT_THAT(scene.takeEvents(), testing::ElementsAre(isEvent(VCAEventType::DetectedAttribute, 1, 3600 - age, box)));
  }
}

TEST(AttributeDetector, AsksWhereTheObjectWasAtTheTimeOfTheList) {
  Settings settings = wanted();
  settings.areaId = 1;
  AttributeScene scene(settings);
  EXPECT_TRUE(scene.show(0, matching(), {150, 150}));
  // The object is outside the field by now, but the list belongs to time 0, when it was inside.
  // The next call is the reverse case.
  EXPECT_TRUE(scene.show(3600, matching(), {250, 150}, 3600));
  EXPECT_FALSE(scene.show(7200, matching(), {150, 150}, 3600));
  EXPECT_TRUE(scene.show(10800, matching(), {150, 150}));
  // Nowhere near the field at that time, since nowhere at all.
  EXPECT_FALSE(scene.show(14400, matching(), {150, 150}, 1800));

  // The scene has no field with this id, so nothing can be inside it.
  settings.areaId = 2;
  EXPECT_FALSE(AttributeScene(settings).show(0, matching()));
}

// Keeps one row of the usual table: row[j] is the distance from the part of a read so far to the
// first j characters of b. It starts as 0, 1, 2 and so on, the cost of inserting j characters.
size_t plainEditDistance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), 0);
  for (const char c : a) {
    // The row is overwritten from the left, so the values of the line above have to be copied
    // first.
    const std::vector<size_t> above = row;
    ++row[0];
    for (size_t j = 1; j < row.size(); ++j)
      row[j] = std::min({above[j] + 1, row[j - 1] + 1, above[j - 1] + (c != b[j - 1])});
  }
  return row.back();
}

TEST(EditDistance, AgreesWithTheFullTable) {
  // The fixed seed gives the same words in each run, so a failure can be repeated.
  std::mt19937 random(1);
  const auto word = [&random] {
    // Short words of up to 9 letters from an alphabet of three include empty ones and many near
    // matches. No distance exceeds 9, so the limit 255 must accept every pair.
    std::string letters(random() % 10, ' ');
    for (char& letter : letters) letter = "abc"[random() % 3];
    return letters;
  };
  for (int i = 0; i < 2000; ++i) {
    const std::string a = word();
    const std::string b = word();
    const size_t distance = plainEditDistance(a, b);
    for (const uint8_t limit : {0, 1, 2, 3, 5, 8, 255}) {
      ASSERT_EQ(isWithinEditDistance(a, b, limit), distance <= limit) << a << " " << b << " " << int{limit};
    }
  }
}

}  // namespace
}  // namespace test
