/*
 * Renders attributes, category groups and whole maps as text, in two families. The print functions
 * write a readable dump to a stream, the larger ones calling the smaller, so a change to a small
 * one shows up in several dumps. attributeMapToText builds a string in script syntax instead and
 * has its own helpers. Names from the vocabulary tables come in only through printAttributeList;
 * the other functions use the names stored in the objects. No state is kept between calls.
 */
#include "ruleengine/vcd/attributes/attribute_text.h"

#include <fmt/format.h>

#include <ostream>
#include <set>

#include "ruleengine/vcd/attributes/name_case.h"
#include "ruleengine/vcd/vocabulary/name_tables.h"

namespace {

void printName(std::ostream& out, std::string_view name) {
  if (!name.empty()) out << " name: " << name;
}

// The separator comes before each entry, so an empty group adds nothing to the line.
void printCategories(std::ostream& out, const C_CategoryGroup& group, std::string_view idLabel) {
  for (const auto& [id, category] : group.m_categories) {
    out << fmt::format(", {}: {}", idLabel, id);
    printCategory(out, *category);
  }
}

void printClassAttribute(std::ostream& out, const C_VCDAttribute& attribute) {
  out << " Class";
  printName(out, attribute.getName());
  // A flag of 128 prints as 49 (128 / 2.56 - 1) and a flag of 0 as -1.
  if (const auto flag = attribute.getFlag()) out << fmt::format(" score: {:g}", *flag / 2.56 - 1);
  if (const auto group = attribute.getGroup()) printCategories(out, *group, "catid");
}

// (value + 1) / 2.56, rounded.
uint32_t percentOf(uint8_t value) { return ((value + 1u) * 100 + 128) / 256; }

void printNamedCategories(std::ostream& out, uint32_t attributeId, std::string_view attributeName,
                          const C_CategoryGroup& group) {
  for (const auto& [id, category] : group.m_categories) {
    // This string needs a name of its own: valueName may be a view of it, and a temporary would be
    // gone before the line below formats it.
    const std::string number = std::to_string(id);
    const std::string_view valueName = attributeValueNameTable.find({attributeId, id}).value_or(number);
    out << fmt::format("({}:{},{:3}%), ", attributeName, valueName, percentOf(category->getValue()));
  }
}

std::string scriptName(std::string_view name, uint32_t id) {
  return fmt::format("{}({}) ", toLowerCamelCase(name), id);
}

std::string scriptDefinition(const C_CategoryGroup& group) {
  // Doubled braces are fmt's escape for one brace. Group 0 with male and female becomes
  // "CategoryGroup #0 := { male(1) female(2) };".
  std::string text = fmt::format("CategoryGroup #{} := {{ ", group.getId());
  for (const auto& [id, category] : group.m_categories) text += scriptName(category->getName(), id);
  return text + "};\n";
}

}  // namespace

void printCategory(std::ostream& out, const C_CategoryIfc& category) {
  printName(out, category.getName());
  // fmt writes the uint8_t as a number; the stream's own operator would write it as a character.
  out << fmt::format(" score: {}", category.getValue());
}

void printCategoryGroup(std::ostream& out, const C_CategoryGroup& group) {
  out << fmt::format("id:{}", group.getId());
  printCategories(out, group, "cat id");
}

void printAttribute(std::ostream& out, const C_VCDAttribute& attribute) {
  if (attribute.isOfType(AttributeType::Class)) return printClassAttribute(out, attribute);
  if (const auto size = attribute.getSize()) out << fmt::format(" size: {}", *size);
  out << (attribute.isOfType(AttributeType::String) ? "String" : fmt::format("type: {}", attribute.getType()));
  printName(out, attribute.getName());
  if (const auto flag = attribute.getFlag()) out << fmt::format(" score: {}", *flag);
}

void printAttributeMap(std::ostream& out, const C_VCAAttributeMap& map) {
  out << "attributes:\n";
  for (const auto& [id, attribute] : map.m_attributes) {
    out << fmt::format(" id:{} attr: [", id);
    printAttribute(out, *attribute);
    out << "]\n";
  }
  out << "categories:\n";
  for (size_t i = 0; i < map.m_groups.size(); ++i) {
    if (!map.m_groups[i]) continue;
    // This id is the position in m_groups, while printCategoryGroup() prints the id that the group
    // itself holds. Null entries are skipped but still count as positions.
    out << fmt::format(" id:{} cat:", i);
    printCategoryGroup(out, *map.m_groups[i]);
    out << '\n';
  }
}

void printAttributeList(std::ostream& out, const C_VCDAttributeList& list) {
  out << fmt::format(" ts:{} oid:{} attributes: ", list.m_timestamp, list.m_objectId);
  for (const auto& [id, attribute] : list.m_attributes) {
    const auto group = attribute->getGroup();
    const auto name = attributeNameTable.find(id);
    // The short form needs both a group and a known name. Anything else falls back to the number
    // and the full attribute text.
    if (group && name) {
      printNamedCategories(out, id, *name, *group);
    } else {
      out << fmt::format("attrid:{} ", id);
      printAttribute(out, *attribute);
      out << ", ";
    }
  }
}

std::string attributeMapToText(const C_VCAAttributeMap& map) {
  if (map.m_attributes.empty()) return {};
  std::string definitions;
  std::string attributes = "Attributes := { ";
  std::set<uint32_t> definedGroups;
  for (const auto& [id, attribute] : map.m_attributes) {
    attributes += scriptName(attribute->getName(), id);
    if (attribute->isOfType(AttributeType::String)) attributes += "String ";
    if (const auto group = attribute->getGroup()) {
      attributes += fmt::format("CategoryGroup #{} ", group->getId());
      // insert() reports whether the id is new, so a group shared by several attributes is defined
      // once. Groups are told apart by id alone, which therefore has to be unique within the map.
      if (definedGroups.insert(group->getId()).second) definitions += scriptDefinition(*group);
    }
  }
  // The definitions go ahead of the list that refers to them.
  return definitions + attributes + "};\n";
}
