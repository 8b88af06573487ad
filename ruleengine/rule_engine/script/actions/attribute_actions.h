#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "ruleengine/rule_engine/script/actions/definition_record.h"
#include "ruleengine/rule_engine/script/parse_context.h"
#include "ruleengine/vcd/attributes/attribute_map.h"
#include "ruleengine/vcd/config/sections/detectors.h"

// Category groups and the "Attributes" block only give names to numbers. The checking pass collects them in an
// attribute map, against which both passes resolve the items of attribute detectors.
class AttributeActions {
 public:
  explicit AttributeActions(ParseContext& context) : m_context(context) {}

  void resetPass();

  void BeginCategoryGroup();
  void AddCategoryEntry(const char* name, uint32_t value);
  void CreateCategoryGroup(uint32_t number);
  // These give the group's number; an inline group takes the lowest free one.
  uint32_t CreateInlineCategoryGroup();
  uint32_t CategoryGroupReference(uint32_t number);
  void AddAttributeDefinition(const char* name, uint32_t number, uint32_t group);

  // An item of a detector: an attribute and the values or the text wanted of it.
  void BeginItemByNumber(uint32_t number) { m_itemAttribute = number; }
  void BeginItemByName(const char* name);
  void BeginValueList();
  void StringValueList(const char* text);
  void AddValue(uint32_t value);
  // The value of a category of the item's attribute.
  uint32_t ValueOfIdentifier(const char* name);
  void EndAttributeItem();

  void SetSamples(uint32_t count);
  // How a wanted text is compared. The record's byte says it: 0 looks for the text inside the object's, 100 wants
  // them equal, and any other n accepts an edit distance below n. A script writes the byte in hundredths.
  void SetSimilarity(uint16_t hundredths);
  // `options` holds the options that attribute detectors share with others.
  void CreateAttributeDetector(uint32_t number, bool positive, const DefinitionRecord& options);

 private:
  void fileGroup(uint32_t number);
  std::shared_ptr<C_CategoryGroup> groupOfItem() const;

  ParseContext& m_context;
  C_VCAAttributeMap m_attributes;
  std::map<uint32_t, std::shared_ptr<C_CategoryGroup>> m_groups;
  std::shared_ptr<C_CategoryGroup> m_currentGroup;
  uint32_t m_highestGroup = 0;
  std::optional<uint32_t> m_itemAttribute;  // absent after an unknown name
  std::shared_ptr<C_VCDAttribute> m_item;
  VCAConfigAttributeDetectorSettings m_detector;
};
