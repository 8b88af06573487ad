/*
 * Turns an object's stored attributes into label text. Names come from the model chosen with
 * setModel() where it has them, then from the vocabulary tables, and failing both the bare number
 * is printed. The model is consulted anew for each text, so changing it also affects objects
 * stored earlier.
 */
#include "vcaPlugin/src/common/graphics/display/layers/attribute_lines.h"

#include <fmt/format.h>

#include "platform/text/unicode.h"
#include "ruleengine/vcd/attributes/default_attributes.h"
#include "ruleengine/vcd/vocabulary/name_tables.h"

namespace {

template <class Key>
std::string nameOrNumber(const NameTable<Key>& table, const Key& key, uint32_t number) {
  const std::optional<std::string_view> name = table.find(key);
  return name ? std::string(*name) : std::to_string(number);
}

}  // namespace

void AttributeLines::setModel(uint8_t kind) { m_model = buildDefaultClassAttributes(kind); }

std::string AttributeLines::line(uint32_t attributeId, const C_VCDAttribute& attribute) const {
  const auto found = m_model.m_attributes.find(attributeId);
  const C_VCDAttribute* model = found == m_model.m_attributes.end() ? nullptr : found->second.get();
  const std::string name =
      model ? std::string(model->getName()) : nameOrNumber(attributeNameTable, attributeId, attributeId);

  const std::shared_ptr<C_CategoryGroup> group = attribute.getGroup();
  // Without categories there is no most probable value to name, so the attribute's own string is
  // printed, without a percentage.
  if (!group || group->m_categories.empty()) return fmt::format("{}: {}", name, attribute.getString());

  const auto [valueId, category] = group->mostProbableCategory();
  const std::shared_ptr<C_CategoryGroup> known = model ? model->getGroup() : nullptr;
  const std::string value = known && known->hasCategory(valueId)
                                ? std::string(known->m_categories.at(valueId)->getName())
                                : nameOrNumber(attributeValueNameTable, {attributeId, valueId}, valueId);
  // Maps 0 to 255 to a percentage: 191 gives 192 / 2.56 = 75, 255 gives 100, and 0 gives 0.39,
  // printed as 0%.
  return fmt::format("{}: {} {:.0f}%", name, value, (category->getValue() + 1) / 2.56);
}

std::u16string AttributeLines::text(uint32_t objectId) const {
  const auto found = m_byObject.find(objectId);
  if (found == m_byObject.end()) return {};
  std::string lines;
  for (const auto& [id, attribute] : found->second) {
    if (!lines.empty()) lines += '\n';
    lines += line(id, *attribute);
  }
  return platform::toUtf16(lines);
}
