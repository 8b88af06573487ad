#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "ruleengine/vcd/attributes/attribute_list.h"
#include "ruleengine/vcd/attributes/attribute_map.h"

// What the analysis has found out about objects, for their labels.
class AttributeLines {
 public:
  // Replaces what is known about the list's object. The attributes are shared with the list.
  void set(const C_VCDAttributeList& list) { m_byObject[list.m_objectId] = list.m_attributes; }
  void erase(uint32_t objectId) { m_byObject.erase(objectId); }
  void clear() { m_byObject.clear(); }

  // The AttributeSet whose names are preferred to those of the stream's vocabulary.
  void setModel(uint8_t kind);

  // One line per attribute, such as "hat: yes 75%", with the most probable value; empty for an unknown object.
  std::u16string text(uint32_t objectId) const;

 private:
  std::string line(uint32_t attributeId, const C_VCDAttribute& attribute) const;

  std::map<uint32_t, AttributesById> m_byObject;
  C_VCAAttributeMap m_model;
};
