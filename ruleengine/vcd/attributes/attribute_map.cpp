/*
 * Holds attributes by id beside a list of their distinct category groups, and works out the length
 * of their coded form. rebuildGroups() derives the list from the attributes; adding an attribute
 * does not run it, so m_groups and the group ids stay as they were until it is called.
 */
#include "ruleengine/vcd/attributes/attribute_map.h"

#include <algorithm>
#include <utility>

C_VCAAttributeMap::C_VCAAttributeMap(AttributesById attributes) : m_attributes(std::move(attributes)) {
  rebuildGroups();
}

void C_VCAAttributeMap::rebuildGroups() {
  m_groups.clear();
  for (const auto& [id, attribute] : m_attributes) {
    const auto group = attribute->getGroup();
    if (!group) continue;
    const auto equal = std::find_if(m_groups.begin(), m_groups.end(),
                                    [&](const auto& known) { return known->m_categories == group->m_categories; });
    // Comes before push_back(), which may invalidate the iterator. A new group gets the current
    // size, its index to be: groups A, B and an equal of A get 0, 1 and 0.
    group->setId(static_cast<uint32_t>(equal - m_groups.begin()));
    if (equal == m_groups.end()) m_groups.push_back(group);
  }
}

void C_VCAAttributeMap::setAttribute(uint32_t id, std::shared_ptr<C_VCDAttribute> attribute) {
  m_attributes[id] = std::move(attribute);
}

void C_VCAAttributeMap::addClassAttribute(uint32_t id, std::string_view name, uint16_t groupIndex) {
  auto attribute = std::make_shared<C_VCAConfigClassAttribute>(name);
  // An index out of range leaves the attribute its own empty group; otherwise the group object is
  // shared, not copied.
  if (groupIndex < m_groups.size() && m_groups[groupIndex]) attribute->setGroup(m_groups[groupIndex]);
  setAttribute(id, std::move(attribute));
}

uint32_t C_VCAAttributeMap::groupCategoryIdByteWidth() const {
  uint32_t width = 1;
  for (const auto& group : m_groups) {
    if (group) width = std::max(width, idByteWidth(group->m_categories));
  }
  return width;
}

uint32_t C_VCAAttributeMap::encodedAttributeMapSize() const {
  const size_t idWidth = attributeIdByteWidth();
  const size_t categoryWidth = groupCategoryIdByteWidth();
  size_t size = idWidth + 3 + categoryWidth;
  // With both widths 1, a class attribute "type" and its group of one category "car" add up to 5 +
  // 7 + 2 + 1 + 5 = 20.
  for (const auto& [id, attribute] : m_attributes) {
    size += 2 + idWidth + attribute->getName().size();
    if (attribute->isOfType(AttributeType::Class)) size += 1 + categoryWidth;
  }
  for (const auto& group : m_groups) {
    size += categoryWidth;
    if (!group) continue;
    for (const auto& [id, category] : group->m_categories) size += 1 + categoryWidth + category->getName().size();
  }
  return static_cast<uint32_t>(size);
}
