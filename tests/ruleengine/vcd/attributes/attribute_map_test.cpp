/*
 * Checks how category groups are compared, numbered and shared in an attribute map, how a map
 * turns into its two text forms, and how its coded size adds up. Maps come from hand-built
 * attributes or from the default sets. The last test runs one name through the converters between
 * camel, snake, spaced and display case.
 */
#include "ruleengine/vcd/attributes/attribute_map.h"

#include <gmock/gmock.h>

#include <sstream>

#include "ruleengine/vcd/attributes/attribute_text.h"
#include "ruleengine/vcd/attributes/default_attributes.h"
#include "ruleengine/vcd/attributes/name_case.h"

namespace {

TEST(CategoryGroup, TheLowestIdWinsAmongTheMostProbable) {
  C_CategoryGroup group;
  // An empty group answers with a null category, so a caller has to check the pointer before using
  // it.
  EXPECT_EQ(group.mostProbableCategory().second, nullptr);
  for (const auto& [id, value] : {std::pair(1, 40), {2, 90}, {3, 90}}) {
    group.m_categories[id] = std::make_shared<C_VCDCategory>(value);
  }
  EXPECT_EQ(group.mostProbableCategoryId(), 2);
}

TEST(AttributeMap, GroupsAreOneOnlyWhenTheyHoldTheSameObjects) {
  AttributesById attributes;
  for (const uint32_t id : {1, 2, 3}) {
    attributes[id] = std::make_shared<C_VCAConfigClassAttribute>("a");
    attributes[id]->getGroup()->addCategory(1, "yes");
  }
  // Attribute 3 keeps its own group object but now points at the very categories of attribute 2.
  // Attribute 1 merely has a category with the same id and name, which does not make the groups
  // one.
  attributes[3]->getGroup()->m_categories = attributes[2]->getGroup()->m_categories;
  // An attribute without a group may be in the map and adds nothing to its groups.
  attributes[4] = std::make_shared<C_VCDClassAttribute>();

  const C_VCAAttributeMap map(attributes);
  EXPECT_THAT(map.m_groups, testing::ElementsAre(attributes[1]->getGroup(), attributes[2]->getGroup()));
  EXPECT_EQ(attributes[3]->getGroup()->getId(), 1u);
}

TEST(AttributeMap, TextFormsAndSize) {
  C_VCAAttributeMap map = buildDefaultClassAttributes(AttributeSet::VerifiedGun);
  map.setAttribute(300, std::make_shared<C_VCAConfigStringAttribute>("plate_text"));
  // A null group is left out of both texts but still costs one byte in the coded size.
  map.m_groups.emplace_back();
  EXPECT_EQ(attributeMapToText(map),
            "CategoryGroup #0 := { yes(1) no(2) };\n"
            "Attributes := { verifiedGun(9) CategoryGroup #0 plateText(300) String };\n");

  std::ostringstream out;
  // The stream is set to hex to show that the ids print in decimal all the same, 300 and not 12c.
  printAttributeMap(out << std::hex, map);
  EXPECT_EQ(out.str(),
            "attributes:\n"
            " id:9 attr: [ Class name: verified_gun, catid: 1 name: yes score: 100, catid: 2 name: no score: 100]\n"
            " id:300 attr: [ size: 1String name: plate_text score: 0]\n"
            "categories:\n"
            " id:0 cat:id:0, cat id: 1 name: yes score: 100, cat id: 2 name: no score: 100\n");

  // Counts and duration, the two attributes, the two groups.
  EXPECT_EQ(map.encodedAttributeMapSize(), 6u + (4 + 12 + 2) + (4 + 10) + (1 + 5 + 4) + 1);
}

TEST(DefaultAttributes, AttributesShareTheirGroupsWhichAreDefinedOnce) {
  const C_VCAAttributeMap person = buildDefaultClassAttributes(AttributeSet::PersonAppearance);
  EXPECT_EQ(person.m_attributes.size(), 11u);
  EXPECT_EQ(person.m_groups.size(), 8u);
  EXPECT_EQ(person.m_attributes.at(30)->getGroup(), person.m_groups[5]);
  const std::string text = attributeMapToText(person);
  // Eight lines define the groups and one lists the attributes.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 9);

  EXPECT_THAT(attributeMapToText(buildDefaultClassAttributes(AttributeSet::ProtectiveGear)),
              testing::StartsWith("CategoryGroup #0 := { yes(2) none(6) no(7) };\n"));
  EXPECT_EQ(attributeMapToText(buildDefaultClassAttributes(7)), "");
}

TEST(NameCase, Converts) {
  std::string snake, spaced, display, camel;
  for (const char c : std::string_view("topHatColor")) {
    appendSnakeCase(snake, c);
    appendSpacedLowerCase(spaced, c);
  }
  // The converters keep their state between characters in these flags, so each needs its own:
  // display case raises the first letter only, camel case also the one behind an underscore.
  bool raiseDisplay = true;
  bool raiseCamel = true;
  for (const char c : snake) {
    appendDisplayCase(display, c, raiseDisplay);
    appendCamelCase(camel, c, raiseCamel);
  }
  EXPECT_EQ(snake, "top_hat_color");
  EXPECT_EQ(spaced, "top hat color");
  EXPECT_EQ(display, "Top hat color");
  EXPECT_EQ(camel, "TopHatColor");
  // A space separates words here as an underscore does above, and the leading capital is lowered.
  EXPECT_EQ(toLowerCamelCase(display), "topHatColor");
  EXPECT_EQ(toLowerCamelCase(""), "");
}

}  // namespace
