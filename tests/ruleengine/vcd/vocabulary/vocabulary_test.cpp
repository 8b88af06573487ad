/*
 * Checks the lookups between numbers and names for tags, attributes and object classes. A number
 * without an entry gives an empty result in the name tables, whereas an object class falls back to
 * the name of its base class or to "Undefined".
 */
#include <gtest/gtest.h>

#include "ruleengine/vcd/vocabulary/name_tables.h"
#include "ruleengine/vcd/vocabulary/object_class.h"

namespace {

TEST(NameTables, NameTheNumbersOnTheWireAndNotTheGapsBetweenThem) {
  EXPECT_EQ(layerTagNameTable.find(83), "Attributes");
  EXPECT_EQ(layerTagNameTable.find(4100), "ConcurrentAssignmentTable");
  // A lookup must match exactly: 4099 and 4101 are the neighbors of a named number.
  for (const uint32_t id : {19, 71, 4099, 4101}) EXPECT_FALSE(layerTagNameTable.find(id)) << id;
  EXPECT_EQ(objectTagNameTable.find(22), "ObjectMetricMotion");
  EXPECT_FALSE(objectTagNameTable.find(17));
  EXPECT_EQ(configTagNameTable.find(0), "SettingsObjectBasedVCA");
  EXPECT_EQ(configTagNameTable.find(257), "ZOR_DetectorName");
  EXPECT_FALSE(configTagNameTable.find(45));
  EXPECT_EQ(attributeNameTable.find(14), "hair_length");
  EXPECT_FALSE(attributeNameTable.find(12));
}

TEST(NameTables, SharedValueListsAreSpreadOverTheirAttributes) {
  EXPECT_EQ(attributeValueNameTable.size(), 267U);
  EXPECT_EQ(attributeValueNameTable.find({8, 0}), "invisible");
  EXPECT_EQ(attributeValueNameTable.find({47, 12}), "pink");
  EXPECT_EQ(attributeValueNameTable.find({32, 6}), "none");
  // A key pairs an attribute with a value. Value 5 of attribute 32 has no name although value 6
  // has one, so gaps inside a list stay gaps.
  const AttributeValueKey kUnnamed[] = {{22, 0}, {32, 5}, {4, 4}, {0, 0}, {49, 3}};
  for (const AttributeValueKey& key : kUnnamed) EXPECT_FALSE(attributeValueNameTable.find(key)) << key.first;
}

TEST(ObjectClass, UnknownSubClassIsNamedAfterItsBaseClass) {
  EXPECT_EQ(getObjectClassName(C_VCAObjectClass(0x206)), "Pickup truck");
  EXPECT_EQ(getObjectClassKeyName(C_VCAObjectClass(0x206)), "Pickup");
  // 0x706 has no entry of its own, as the index lookup below shows, so the name comes from its
  // base class.
  EXPECT_EQ(getObjectClassName(C_VCAObjectClass(0x706)), "Truck");
  EXPECT_EQ(getObjectClassKeyNameById(0xFF), "Undefined");
  EXPECT_EQ(getObjectClassKeyNameById(0xFFFF), "Undefined");
  EXPECT_EQ(findObjectClassIndex(0x706), kObjectClassNotFound);
  EXPECT_EQ(findObjectClassIndex(0xFFFF), kObjectClassNotFound);
}

TEST(ObjectClass, IsFoundByName) {
  // The value for "not found" is also the number of entries. The round trip would fail if two
  // entries shared a key name or an id.
  for (uint32_t index = 0; index < kObjectClassNotFound; ++index) {
    EXPECT_EQ(findObjectClassByName(ObjectClassTable[index].keyName), index);
    EXPECT_EQ(findObjectClassIndex(ObjectClassTable[index].classId), index);
  }
  // Several names may lead to one entry, as with index 31. Unknown names give 32: case matters,
  // and the beginning of a name is not enough.
  const std::pair<std::string_view, uint32_t> kCases[] = {
      {"Van", 18},    {"Vantrel", 31},        {"Box truck", 19}, {"ZOR", 31}, {"VL", 31},   {"TD", 7},
      {"NoClass", 0}, {"Not classified", 32}, {"Undefined", 32}, {"car", 32}, {"Vant", 32}, {"", 32}};
  for (const auto& [name, index] : kCases) EXPECT_EQ(findObjectClassByName(name), index) << name;
  EXPECT_EQ(C_VCAObjectClass("Bus").classId(), 0x506U);
  EXPECT_EQ(C_VCAObjectClass("Tram").classId(), 0xFFFFU);
}

}  // namespace
