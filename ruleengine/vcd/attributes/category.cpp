/*
 * Finds a group's strongest category and adds named ones.
 */
#include "ruleengine/vcd/attributes/category.h"

#include <algorithm>

std::pair<uint16_t, std::shared_ptr<C_CategoryIfc>> C_CategoryGroup::mostProbableCategory() const {
  if (m_categories.empty()) return {};
  // max_element keeps the first of equal maxima, and the map runs by ascending id.
  return *std::max_element(m_categories.begin(), m_categories.end(),
                           [](const auto& a, const auto& b) { return a.second->getValue() < b.second->getValue(); });
}

void C_CategoryGroup::addCategory(uint16_t id, std::string_view name) {
  m_categories[id] = std::make_shared<C_VCAConfigCategory>(name);
}
