/*
 * Translates between a C_VCAAttributeMap and its packed form: two width selectors, a duration, two
 * counts, the attributes and then the groups. The selectors come first because the size of the
 * later ids, counts and indices depends on them. Attributes name their group by index before its
 * categories arrive, so both decoding steps go through groupAt(), which lets the attribute and the
 * map share one group object.
 */
#include "ruleengine/vcd/config/sections/object_attributes.h"

#include <algorithm>

#include "ruleengine/vcd/config/sections/wire.h"

namespace {

// In bytes. Attribute ids and their count have one width, everything about groups and categories the other.
struct Widths {
  // 1 to 4; the wire holds it less one, in two bits.
  uint32_t attribute = 1;
  // 1 or 2, held less one in a single bit.
  uint32_t category = 1;
};

bool readName(C_VCDBitReader& reader, std::string_view& name) {
  uint8_t length = 0;
  // The length has to be tested here, as takeBytes() is then asked for that many bytes
  // unconditionally.
  if (!reader.readU8(length) || length > reader.bytesLeft()) return false;
  // The view only points at the bytes that takeBytes() gave; it owns no copy.
  name = {reinterpret_cast<const char*>(reader.takeBytes(length).data()), length};
  return true;
}

bool writeName(C_VCDBitWriter& writer, std::string_view name) {
  // An empty name is the length byte 0 alone.
  return name.size() <= UINT8_MAX && writer.putU8(name.size()) &&
         (name.empty() || writer.putData(name.data(), name.size()));
}

bool writeNumber(C_VCDBitWriter& writer, uint64_t number, uint32_t width) {
  // The 64-bit type keeps the shift defined at width 4, where it is 32 bits. At width 1, 255
  // passes, while 256 leaves a 1 and is refused.
  return number >> 8 * width == 0 && writer.putBytesBE(static_cast<uint32_t>(number), width);
}

// The index must be below m_groups.size(). A new group takes its index as its id, which is the
// number that writeAttribute() sends.
const std::shared_ptr<C_CategoryGroup>& groupAt(C_VCAAttributeMap& map, uint32_t index) {
  std::shared_ptr<C_CategoryGroup>& group = map.m_groups[index];
  if (!group) group = std::make_shared<C_CategoryGroup>(index);
  return group;
}

bool decodeAttribute(C_VCDBitReader& reader, Widths widths, C_VCAAttributeMap& map) {
  uint8_t type = 0;
  if (!reader.readU8(type)) return false;
  // An entry of another type is this one byte: it uses up one of the count and stores nothing.
  if (type != AttributeType::Class && type != AttributeType::String) return true;

  uint32_t id = 0;
  if (!reader.readBytesBE(id, widths.attribute)) return false;
  // The lookup makes the entry, so it waits until the id is known. Both branches fill it at once,
  // so a later failure leaves no null attribute behind.
  std::shared_ptr<C_VCDAttribute>& attribute = map.m_attributes[id];
  if (type == AttributeType::String) {
    attribute = std::make_shared<C_VCAConfigStringAttribute>("");
  } else {
    attribute = std::make_shared<C_VCAConfigClassAttribute>("");
    uint32_t index = 0;
    if (!reader.readBytesBE(index, widths.category) || index >= map.m_groups.size()) return false;
    attribute->setGroup(groupAt(map, index));
  }
  std::string_view name;
  if (!readName(reader, name)) return false;
  attribute->setName(name);
  return true;
}

bool writeAttribute(C_VCDBitWriter& writer, Widths widths, uint32_t id, const C_VCDAttribute& attribute,
                    size_t groupCount) {
  if (!writer.putU8(attribute.getType()) || !writeNumber(writer, id, widths.attribute)) return false;
  if (attribute.isOfType(AttributeType::Class)) {
    const std::shared_ptr<C_CategoryGroup> group = attribute.getGroup();
    // The decoder refuses an index that is not below the group count, so such a group must not be
    // written.
    if (!group || group->getId() >= groupCount || !writeNumber(writer, group->getId(), widths.category)) return false;
  } else if (!attribute.isOfType(AttributeType::String)) {
    return false;
  }
  return writeName(writer, attribute.getName());
}

// The index is not on the wire; a group is known by its position alone.
bool decodeGroup(C_VCDBitReader& reader, Widths widths, C_VCAAttributeMap& map, uint32_t index) {
  uint32_t count = 0;
  if (!reader.readBytesBE(count, widths.category)) return false;
  C_CategoryGroup& group = *groupAt(map, index);
  for (uint32_t i = 0; i < count; ++i) {
    uint16_t id = 0;
    std::string_view name;
    if (!reader.readBytesBE16(id, widths.category) || !readName(reader, name)) return false;
    group.m_categories[id] = std::make_shared<C_VCAConfigCategory>(name, 0);
  }
  return true;
}

bool writeGroup(C_VCDBitWriter& writer, Widths widths, const C_CategoryGroup* group) {
  // An empty slot still sends its count of 0, or the groups after it would move down by one index.
  if (!group) return writeNumber(writer, 0, widths.category);
  return writeNumber(writer, group->m_categories.size(), widths.category) &&
         std::ranges::all_of(group->m_categories, [&](const auto& entry) {
           return writeNumber(writer, entry.first, widths.category) && writeName(writer, entry.second->getName());
         });
}

}  // namespace

bool decodeVCAConfigObjectAttributes(C_VCDBitReader& reader, C_VCAAttributeMap& map) {
  // Braced initializers run left to right, so the two attribute bits are taken before the category
  // bit.
  const Widths widths{.attribute = reader.takeBits(2) + 1, .category = reader.takeBits(1) + 1};
  reader.alignByte();
  uint16_t duration = 0;
  uint32_t attributeCount = 0;
  uint32_t groupCount = 0;
  if (!reader.readU16(duration) || !reader.readBytesBE(attributeCount, widths.attribute) ||
      !reader.readBytesBE(groupCount, widths.category)) {
    map.m_duration = 0;
    map.m_groups.clear();
    return false;
  }
  // Rounded down, unlike the debounce times.
  map.m_duration = duration * wire::kTicksPer16TimeUnits / 16;
  // Must precede the attributes, whose group indices are checked against this size. New slots are
  // null until groupAt() fills them.
  map.m_groups.resize(groupCount);

  for (uint32_t i = 0; i < attributeCount; ++i) {
    if (!decodeAttribute(reader, widths, map)) return false;
  }
  for (uint32_t index = 0; index < groupCount; ++index) {
    if (!decodeGroup(reader, widths, map, index)) return false;
  }
  return true;
}

bool writeVCAConfigObjectAttributes(C_VCDBitWriter& writer, const C_VCAAttributeMap& map) {
  // The count shares the width of the ids: at width 1 the ids 0 to 255 fit, but all 256 attributes
  // together do not.
  const Widths widths{.attribute = map.attributeIdByteWidth(), .category = map.groupCategoryIdByteWidth()};
  return wire::bits(writer, widths.attribute - 1, 2) && wire::bits(writer, widths.category - 1, 1) &&
         wire::align(writer) && wire::time(writer, map.m_duration) &&
         writeNumber(writer, map.m_attributes.size(), widths.attribute) &&
         writeNumber(writer, map.m_groups.size(), widths.category) &&
         std::ranges::all_of(map.m_attributes,
                             [&](const auto& entry) {
                               return writeAttribute(writer, widths, entry.first, *entry.second, map.m_groups.size());
                             }) &&
         std::ranges::all_of(map.m_groups, [&](const auto& group) { return writeGroup(writer, widths, group.get()); });
}
