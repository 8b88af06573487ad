#pragma once

#include <iosfwd>
#include <string>

#include "ruleengine/vcd/attributes/attribute_list.h"
#include "ruleengine/vcd/attributes/attribute_map.h"

// Text forms for dumps and logs. They ignore the stream's locale and number format. Only the map's ends its lines.
void printCategory(std::ostream& out, const C_CategoryIfc& category);
void printCategoryGroup(std::ostream& out, const C_CategoryGroup& group);
void printAttribute(std::ostream& out, const C_VCDAttribute& attribute);
void printAttributeMap(std::ostream& out, const C_VCAAttributeMap& map);
// Names attributes and categories by the stream's vocabulary.
void printAttributeList(std::ostream& out, const C_VCDAttributeList& list);

// The map as definitions of the task-script language; empty for a map without attributes.
std::string attributeMapToText(const C_VCAAttributeMap& map);
