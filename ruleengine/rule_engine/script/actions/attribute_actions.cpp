/*
 * Resolves the names of categories and attributes to numbers and gathers the settings of attribute
 * detectors. In the checking pass a category group is opened, filled and filed under a number, and
 * a reference to it then enters it in the table of m_attributes. The building pass collects
 * nothing there and looks items up in the map that the checking pass left, so the same instance
 * has to serve both. Items and options of a detector pile up in m_detector until
 * CreateAttributeDetector() uses them.
 */
#include "ruleengine/rule_engine/script/actions/attribute_actions.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "ruleengine/base/log.h"
#include "ruleengine/base/saturate.h"
#include "ruleengine/rule_engine/scene/detector_queries.h"
#include "ruleengine/rule_engine/script/actions/definition_converters.h"

namespace {

constexpr uint32_t kMaxGroupNumber = 1024;

// The id of the first entry with that name.
template <class Id, class Named>
std::optional<Id> findByName(const std::map<Id, std::shared_ptr<Named>>& byId, std::string_view name) {
  for (const auto& [id, entry] : byId) {
    if (entry->getName() == name) return id;
  }
  return std::nullopt;
}

}  // namespace

// The attribute map and the highest group number survive into the building pass, which reads but
// does not fill them. m_groups can be emptied regardless, since the map shares ownership of the
// groups that were referenced.
void AttributeActions::resetPass() {
  if (!m_context.isBuilding()) {
    m_attributes = {};
    m_highestGroup = 0;
  }
  m_groups.clear();
  m_currentGroup = nullptr;
  m_detector = {};
}

void AttributeActions::BeginCategoryGroup() {
  if (!m_context.isBuilding()) m_currentGroup = std::make_shared<C_CategoryGroup>();
}

void AttributeActions::AddCategoryEntry(const char* name, uint32_t value) {
  if (!m_context.isBuilding()) m_currentGroup->addCategory(static_cast<uint16_t>(value), name);
}

// Needs an open group. The move leaves m_currentGroup null, so the id has to be set before it and
// every group needs its own BeginCategoryGroup(). A number that is used again replaces the group
// filed under it.
void AttributeActions::fileGroup(uint32_t number) {
  m_context.defineIdentifier(number, IdentifierKind::CategoryGroup);
  m_highestGroup = std::max(m_highestGroup, number);
  m_currentGroup->setId(number);
  m_groups[number] = std::move(m_currentGroup);
}

void AttributeActions::CreateCategoryGroup(uint32_t number) {
  if (m_context.isBuilding()) return;
  m_context.checkRange(IdentifierKind::CategoryGroup, number, 0, kMaxGroupNumber);
  fileGroup(number);
}

uint32_t AttributeActions::CreateInlineCategoryGroup() {
  // The number has no effect on definitions here, since AddAttributeDefinition() does nothing in
  // this pass.
  if (m_context.isBuilding()) return m_highestGroup;
  for (uint32_t number = 0; number < kMaxGroupNumber; ++number) {
    // With 0, 1 and 3 taken, the new group gets 2.
    if (m_context.isDefined(number, IdentifierKind::CategoryGroup)) continue;
    fileGroup(number);
    // The definition is also the reference, so the group enters the attribute table at once.
    return CategoryGroupReference(number);
  }
  vcaLog("Error C_ParserActionRE: Maximum number of categories reached!\n");
  m_context.reportError("category groups", ParserError::TooMany);
  // The attribute table ends at the highest group or before it, so AddAttributeDefinition() finds
  // no slot for this number and skips the attribute.
  return m_highestGroup + 1;
}

uint32_t AttributeActions::CategoryGroupReference(uint32_t number) {
  if (m_context.isBuilding()) return number;
  if (!m_context.requireIdentifier(number, IdentifierKind::CategoryGroup)) {
    m_context.definitionFailed("category", number);
  } else if (number <= kMaxGroupNumber) {
    // The table is indexed by group number: a reference to group 5 grows an empty table to 6
    // slots, of which 0 to 4 stay null. The limit above keeps one large number from enlarging it
    // without bound.
    auto& table = m_attributes.m_groups;
    if (table.size() <= number) table.resize(number + 1);
    table[number] = m_groups[number];
  }
  return number;
}

void AttributeActions::AddAttributeDefinition(const char* name, uint32_t number, uint32_t group) {
  const auto& table = m_attributes.m_groups;
  // A missing or null slot means that no reference has entered the group; the attribute is then
  // left out without a further error.
  if (m_context.isBuilding() || group >= table.size() || !table[group]) return;
  m_attributes.addClassAttribute(number, name, static_cast<uint16_t>(group));
}

void AttributeActions::BeginItemByName(const char* name) {
  m_itemAttribute = findByName(m_attributes.m_attributes, name);
  if (!m_itemAttribute) m_context.reportError(name, ParserError::NotDefined);
}

void AttributeActions::BeginValueList() {
  m_item = std::make_shared<C_VCDClassAttribute>();
  // The wanted values become the keys of this group, which is separate from the group in the
  // attribute's definition.
  m_item->setGroup(std::make_shared<C_CategoryGroup>());
}

void AttributeActions::StringValueList(const char* text) {
  m_item = std::make_shared<C_VCDStringAttribute>();
  m_item->setString(text);
}

// Values behind a text are ignored.
void AttributeActions::AddValue(uint32_t value) {
  if (const auto wanted = m_item->getGroup()) {
    wanted->m_categories[static_cast<uint16_t>(value)] = std::make_shared<C_CategoryIfc>();
  }
}

// Searches the definitions and not m_item, whose group holds just the wanted values. Null when the
// item's attribute is unknown or has no definition.
std::shared_ptr<C_CategoryGroup> AttributeActions::groupOfItem() const {
  if (!m_itemAttribute) return nullptr;
  const auto attribute = m_attributes.m_attributes.find(*m_itemAttribute);
  return attribute != m_attributes.m_attributes.end() ? attribute->second->getGroup() : nullptr;
}

uint32_t AttributeActions::ValueOfIdentifier(const char* name) {
  if (const auto group = groupOfItem()) {
    if (const auto value = findByName(group->m_categories, name)) return *value;
  }
  m_context.reportError(name, ParserError::NotDefined);
  return 0;
}

void AttributeActions::EndAttributeItem() {
  // A second item for the same attribute replaces the first.
  if (m_itemAttribute) m_detector.attributes.m_attributes[*m_itemAttribute] = m_item;
}

void AttributeActions::SetSimilarity(uint16_t hundredths) {
  // The text gives the range as the script writes it.
  if (hundredths > UINT8_MAX) m_context.reportError("Similarity (0-2.55)", ParserError::ValueOutOfRange);
  m_detector.stringMatch = static_cast<uint8_t>(hundredths);
}

void AttributeActions::SetSamples(uint32_t count) { m_detector.minHits = saturate<uint16_t>(count); }

void AttributeActions::CreateAttributeDetector(uint32_t number, bool positive, const DefinitionRecord& options) {
  m_context.checkRange(IdentifierKind::AttributeDetector, number, 1, DetectorLimit::kMaxId);
  m_context.need({VcaType::AttributeListData});
  m_context.defineIdentifier(number, IdentifierKind::AttributeDetector);

  m_detector.id = static_cast<uint16_t>(number);
  m_detector.negate = !positive;
  // A confidence of 100 becomes 255, and one of 50 becomes 127.
  m_detector.minProbability = roundTo<uint8_t>(options.minConfidence * 2.56 - 1);
  m_context.checkDuration("DebounceTime", options.debounceTicks);
  m_detector.debounceTicks = options.debounceTicks;
  m_detector.areaId = options.fieldReference;
  // The checks above run in both passes, but the scene gets the record only in the building pass.
  if (m_context.isBuilding() && !convertAttributeDetector(m_detector, m_context.scene())) {
    m_context.definitionFailed("attribute", number, IdentifierKind::AttributeDetector);
  }
  // Without this the next detector would inherit the items, samples and similarity of this one.
  m_detector = {};
}
