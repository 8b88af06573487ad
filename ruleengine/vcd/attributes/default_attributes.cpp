/*
 * Builds an attribute map from fixed tables chosen by the set number. Each branch calls addGroup()
 * once per category group, and the attributes named in one call share that group. The map starts
 * empty, so group ids count up from 0 in the order of the calls.
 */
#include "ruleengine/vcd/attributes/default_attributes.h"

#include <initializer_list>
#include <string_view>

namespace {

struct Named {
  uint16_t id;
  std::string_view name;
};

void addGroup(C_VCAAttributeMap& map, std::initializer_list<Named> attributes,
              std::initializer_list<Named> categories) {
  // Taken before the append, so it is both the new group's position and its id. The group has to
  // be in the map before addClassAttribute() looks it up by this index.
  const auto index = static_cast<uint16_t>(map.m_groups.size());
  C_CategoryGroup& group = *map.m_groups.emplace_back(std::make_shared<C_CategoryGroup>(index));
  for (const Named& category : categories) group.addCategory(category.id, category.name);
  for (const Named& attribute : attributes) map.addClassAttribute(attribute.id, attribute.name, index);
}

void addPersonAppearance(C_VCAAttributeMap& map) {
  // clang-format off
  addGroup(map, {{10, "gender"}}, {{1, "male"}, {2, "female"}});
  addGroup(map, {{14, "hair_length"}}, {{2, "short"}, {4, "long"}});
  // Two attributes on one group: a category changed through one of them changes for the other as
  // well.
  addGroup(map, {{20, "top_length"}, {28, "bottom_length"}}, {{1, "short"}, {2, "long"}});
  addGroup(map, {{15, "hair_color"}}, {{1, "black"}, {2, "brown"}, {3, "gray"}, {4, "blond"}, {5, "red"}, {6, "other"}});
  addGroup(map, {{19, "glasses"}}, {{1, "glasses"}, {2, "sunglasses"}, {3, "none"}});
  addGroup(map, {{22, "top_color"}, {30, "bottom_color"}},
           {{1, "black"}, {2, "beige"}, {3, "brown"}, {4, "white"}, {5, "gray"}, {6, "green"}, {7, "red"}, {8, "blue"},
            {9, "yellow"}, {10, "orange"}, {11, "purple"}, {12, "pink"}});
  addGroup(map, {{36, "hat"}}, {{6, "no_hat"}, {7, "hat"}});
  addGroup(map, {{42, "backpack"}, {44, "bag"}}, {{1, "yes"}, {2, "no"}});
  // clang-format on
}

}  // namespace

C_VCAAttributeMap buildDefaultClassAttributes(uint8_t set) {
  C_VCAAttributeMap map;
  if (set == AttributeSet::VerifiedGun) {
    addGroup(map, {{9, "verified_gun"}}, {{1, "yes"}, {2, "no"}});
  } else if (set == AttributeSet::ProtectiveGear) {
    addGroup(map, {{36, "hard_hat"}}, {{2, "yes"}, {7, "no"}, {6, "none"}});
    addGroup(map, {{49, "safety_vest"}}, {{1, "yes"}, {2, "no"}});
  } else if (set == AttributeSet::PersonAppearance) {
    addPersonAppearance(map);
  }
  return map;
}
