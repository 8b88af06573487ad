#pragma once

#include <cstdint>

#include "ruleengine/vcd/attributes/attribute.h"

class C_VCDBitReader;
class C_VCDBitWriter;

// What the analysis found out about one object.
struct C_VCDAttributeList {
  AttributesById m_attributes;
  uint32_t m_timestamp = 0;  // 90 kHz
  uint32_t m_objectId = 0;
};

struct C_VCDProcessedAttributes {
  uint32_t m_value = 0;  // carried unchanged
  C_VCDAttributeList m_list;
};

// Merges the coded entries into what the list holds; groups are numbered as they appear. False for a cut or
// contradictory list, whose entries up to the fault are kept.
bool decodeVCDAttributeList(C_VCDBitReader& reader, C_VCDAttributeList& list);
bool decodeVCDProcessedAttributes(C_VCDBitReader& reader, C_VCDProcessedAttributes& record);

// Names, group ids and class attributes without categories are not coded. False, with part of the list in the writer,
// without room, for a size above 65,535, and for more entries than the width of the attribute ids can count.
bool encodeVCDAttributeList(C_VCDBitWriter& writer, const C_VCDAttributeList& list);
// Writes nothing, and succeeds, for a list without entries.
bool encodeVCDProcessedAttributes(C_VCDBitWriter& writer, const C_VCDProcessedAttributes& record);

// Report through the error flags. A writer that has an error is left alone; one that stays empty gets an error.
C_VCDBitWriter& operator<<(C_VCDBitWriter& writer, const C_VCDAttributeList& list);
C_VCDBitWriter& operator<<(C_VCDBitWriter& writer, const C_VCDProcessedAttributes& record);
C_VCDBitReader& operator>>(C_VCDBitReader& reader, C_VCDProcessedAttributes& record);

// The field widths that the writer chooses, in bytes.
uint32_t attributeIdByteWidth(const C_VCDAttributeList& list);
uint32_t categoryIdByteWidth(const C_VCDAttributeList& list);
uint32_t attributeSizeByteWidth(const C_VCDAttributeList& list);
// One entry per category of a class attribute, and one for every other attribute.
uint32_t countAttributeEntries(const C_VCDAttributeList& list);
// The exact length of the coded form.
uint32_t encodedAttributeListSize(const C_VCDAttributeList& list);
