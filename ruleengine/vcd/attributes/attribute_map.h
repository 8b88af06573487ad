#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "ruleengine/vcd/attributes/attribute.h"

// The attributes that an analysis can report, with their names and the category groups that they share.
class C_VCAAttributeMap {
 public:
  C_VCAAttributeMap() = default;
  // Shares the attributes, and renumbers their groups as rebuildGroups() does.
  explicit C_VCAAttributeMap(AttributesById attributes);

  // Collects the distinct groups of the class attributes in m_groups and gives every group its position there as id.
  // Groups that hold the very same category objects under the same ids count as one.
  void rebuildGroups();

  // Both replace whatever the id held.
  void setAttribute(uint32_t id, std::shared_ptr<C_VCDAttribute> attribute);
  // The attribute shares m_groups[groupIndex]; without such a group it keeps an empty one of its own.
  void addClassAttribute(uint32_t id, std::string_view name, uint16_t groupIndex);

  uint32_t attributeIdByteWidth() const { return idByteWidth(m_attributes); }
  uint32_t groupCategoryIdByteWidth() const;
  // Room for the map's configuration section: its exact size plus one byte per class attribute.
  uint32_t encodedAttributeMapSize() const;

  AttributesById m_attributes;
  // By group id. A null entry counts as a group without categories.
  std::vector<std::shared_ptr<C_CategoryGroup>> m_groups;
  uint32_t m_duration = 0;  // hold time, 90 kHz ticks
};
