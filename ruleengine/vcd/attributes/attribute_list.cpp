/*
 * Converts attribute lists to and from their coded form: time stamp, object id, a byte of field
 * widths, an entry count, then the entries. The encoder first goes through the list for the
 * smallest widths that fit its largest values; the decoder reads them back and hands them to an
 * EntryReader. A class attribute is spread over one entry per category, and decoding gathers the
 * entries with the same id into one group. The size calculation repeats the writer's layout, so
 * the two have to change together.
 */
#include "ruleengine/vcd/attributes/attribute_list.h"

#include <algorithm>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"
#include "ruleengine/base/log.h"
#include "ruleengine/base/saturate.h"

namespace {

// Time stamp, object id and the byte of widths.
constexpr uint32_t kHeaderSize = 9;
// One bit of the header holds this width less one, so it can express only 1 and 2.
constexpr uint32_t kMaxSizeWidth = 2;
constexpr uint8_t kDefaultFlag = 100;

// In bytes. The entry count has the width of the attribute ids.
struct Widths {
  uint32_t id = 1;
  uint32_t category = 1;
  uint32_t size = 1;
};

Widths widthsOf(const C_VCDAttributeList& list) {
  return {attributeIdByteWidth(list), categoryIdByteWidth(list), attributeSizeByteWidth(list)};
}

// Unlike getSize() this does not wrap. The flag of a text counts.
uint32_t codedSize(const C_VCDAttribute& attribute) {
  // A text of 65,535 characters takes 65,536 bytes with its flag: getSize() would give 0, while
  // this leads to a width of 3, which the encoder refuses.
  const bool isText = attribute.isOfType(AttributeType::String);
  return saturate<uint32_t>(isText ? 1 + attribute.getString().size() : attribute.getBytes().size());
}

uint32_t entryCount(const C_VCDAttribute& attribute) {
  if (!attribute.isOfType(AttributeType::Class)) return 1;
  const auto group = attribute.getGroup();
  return group ? static_cast<uint32_t>(group->m_categories.size()) : 0;
}

uint32_t takeNumber(C_VCDBitReader& reader, uint32_t bytes) { return reader.takeBits(8 * bytes); }

class EntryReader {
 public:
  EntryReader(C_VCDBitReader& reader, Widths widths, AttributesById& attributes)
      : m_reader(reader), m_widths(widths), m_attributes(attributes) {}

  bool read() {
    const uint8_t type = m_reader.takeU8();
    const uint32_t id = takeNumber(m_reader, m_widths.id);
    if (type == AttributeType::Class) return readCategory(id);
    // Every type but Class has a coded size, so an unknown type can be carried as bytes and the
    // next entry still found.
    const auto bytes = m_reader.takeBytes(takeNumber(m_reader, m_widths.size));
    if (m_reader.hasError()) return false;
    return type == AttributeType::String ? storeText(id, bytes) : storeOpaque(id, type, bytes);
  }

 private:
  // Adds one category to the attribute with this id. Entries for id 5 with categories 1 and 2
  // become one attribute whose group holds both; a repeated category replaces the earlier one.
  bool readCategory(uint32_t id) {
    const auto categoryId = static_cast<uint16_t>(takeNumber(m_reader, m_widths.category));
    const uint8_t value = m_reader.takeU8();
    // Tested before the map is touched: m_attributes[id] inserts a null pointer for a new id, and
    // a cut entry would leave it there.
    if (m_reader.hasError()) return false;
    std::shared_ptr<C_VCDAttribute>& attribute = m_attributes[id];
    if (!attribute) {
      attribute = std::make_shared<C_VCDClassAttribute>();
      attribute->setGroup(std::make_shared<C_CategoryGroup>(m_nextGroupId++));
    }
    const auto group = attribute->getGroup();
    // The id already belongs to an attribute without a group, such as a text, so the entries
    // contradict each other.
    if (!group) return false;
    group->m_categories[categoryId] = std::make_shared<C_VCDCategory>(value);
    return true;
  }

  // The size covers the flag, so 1 means an empty text and 0 is malformed. Unlike readCategory(),
  // this replaces whatever the id held.
  bool storeText(uint32_t id, std::span<const uint8_t> flagAndText) {
    if (flagAndText.empty()) return false;
    auto attribute = std::make_shared<C_VCDStringAttribute>();
    attribute->setFlag(flagAndText.front());
    attribute->setString({reinterpret_cast<const char*>(flagAndText.data()) + 1, flagAndText.size() - 1});
    m_attributes[id] = std::move(attribute);
    return true;
  }

  bool storeOpaque(uint32_t id, uint8_t type, std::span<const uint8_t> bytes) {
    vcaLog("%s wrong type %u\n", "decodeVCDAttributeList", unsigned{type});
    auto attribute = std::make_shared<C_VCDOtherAttribute>(type);
    attribute->setBytes({bytes.begin(), bytes.end()});
    m_attributes[id] = std::move(attribute);
    return true;
  }

  C_VCDBitReader& m_reader;
  Widths m_widths;
  AttributesById& m_attributes;
  uint8_t m_nextGroupId = 0;
};

bool writeCategoryEntries(C_VCDBitWriter& writer, Widths widths, uint32_t id, const C_CategoryGroup& group) {
  return std::all_of(group.m_categories.begin(), group.m_categories.end(), [&](const auto& category) {
    return writer.putU8(AttributeType::Class) && writer.putBytesBE(id, widths.id) &&
           writer.putBytesBE(category.first, widths.category) && writer.putU8(category.second->getValue());
  });
}

// Has to write as many entries as entryCount() says, because the count is already in the header; a
// class without a group writes none. A text "abc" is coded with size 4, then its flag and three
// characters.
bool writeEntries(C_VCDBitWriter& writer, Widths widths, uint32_t id, const C_VCDAttribute& attribute) {
  if (attribute.isOfType(AttributeType::Class)) {
    const auto group = attribute.getGroup();
    return !group || writeCategoryEntries(writer, widths, id, *group);
  }
  if (!writer.putU8(attribute.getType()) || !writer.putBytesBE(id, widths.id) ||
      !writer.putBytesBE(codedSize(attribute), widths.size)) {
    return false;
  }
  if (!attribute.isOfType(AttributeType::String)) return writer.putData(attribute.getBytes());
  const std::string_view text = attribute.getString();
  return writer.putU8(attribute.getFlag().value_or(kDefaultFlag)) &&
         (text.empty() || writer.putData(text.data(), text.size()));
}

}  // namespace

bool decodeVCDAttributeList(C_VCDBitReader& reader, C_VCDAttributeList& list) {
  reader.readU32(list.m_timestamp);
  reader.readU32(list.m_objectId);
  Widths widths;
  widths.id += reader.takeBits(2);
  widths.category += reader.takeBits(1);
  widths.size += reader.takeBits(1);
  reader.alignByte();
  const uint32_t count = takeNumber(reader, widths.id);
  if (reader.hasError()) return false;

  // One reader serves the whole list, so that the group numbers run on from entry to entry.
  EntryReader entries(reader, widths, list.m_attributes);
  for (uint32_t i = 0; i < count; ++i) {
    if (!entries.read()) return false;
  }
  return true;
}

bool encodeVCDAttributeList(C_VCDBitWriter& writer, const C_VCDAttributeList& list) {
  const Widths widths = widthsOf(list);
  if (widths.size > kMaxSizeWidth) return false;
  if (!writer.putU32(list.m_timestamp) || !writer.putU32(list.m_objectId)) return false;
  writer.putBits(widths.id - 1, 2);
  writer.putBits(widths.category - 1, 1);
  writer.putBits(widths.size - 1, 1);
  writer.alignByte();
  const uint32_t count = countAttributeEntries(list);
  // The count is coded with the width of the ids: a single class attribute with id 5 and 300
  // categories needs 2 bytes where its id needs 1, and is refused.
  if (bytesNeeded(count) > widths.id) {
    vcaLog("%s too many entries %u\n", __func__, count);
    return false;
  }
  if (!writer.putBytesBE(count, widths.id)) return false;

  for (const auto& [id, attribute] : list.m_attributes) {
    if (!writeEntries(writer, widths, id, *attribute)) return false;
  }
  return true;
}

bool decodeVCDProcessedAttributes(C_VCDBitReader& reader, C_VCDProcessedAttributes& record) {
  return reader.readU32(record.m_value) && decodeVCDAttributeList(reader, record.m_list);
}

bool encodeVCDProcessedAttributes(C_VCDBitWriter& writer, const C_VCDProcessedAttributes& record) {
  // A list of class attributes without categories also counts 0, and m_value is then left out as
  // well.
  if (countAttributeEntries(record.m_list) == 0) return true;
  return writer.putU32(record.m_value) && encodeVCDAttributeList(writer, record.m_list);
}

C_VCDBitWriter& operator<<(C_VCDBitWriter& writer, const C_VCDAttributeList& list) {
  return insertWith(encodeVCDAttributeList, writer, list);
}

C_VCDBitWriter& operator<<(C_VCDBitWriter& writer, const C_VCDProcessedAttributes& record) {
  return insertWith(encodeVCDProcessedAttributes, writer, record);
}

C_VCDBitReader& operator>>(C_VCDBitReader& reader, C_VCDProcessedAttributes& record) {
  // Contradictory entries can fail without an error in the reader, so the failure is recorded
  // here.
  if (!decodeVCDProcessedAttributes(reader, record)) reader.setError(BitFlag::Overrun);
  return reader;
}

uint32_t attributeIdByteWidth(const C_VCDAttributeList& list) { return idByteWidth(list.m_attributes); }

uint32_t categoryIdByteWidth(const C_VCDAttributeList& list) {
  uint32_t width = 1;
  for (const auto& [id, attribute] : list.m_attributes) {
    if (const auto group = attribute->getGroup()) width = std::max(width, idByteWidth(group->m_categories));
  }
  return width;
}

uint32_t attributeSizeByteWidth(const C_VCDAttributeList& list) {
  uint32_t width = 1;
  for (const auto& [id, attribute] : list.m_attributes) width = std::max(width, bytesNeeded(codedSize(*attribute)));
  return width;
}

uint32_t countAttributeEntries(const C_VCDAttributeList& list) {
  uint32_t count = 0;
  for (const auto& [id, attribute] : list.m_attributes) count += entryCount(*attribute);
  return count;
}

uint32_t encodedAttributeListSize(const C_VCDAttributeList& list) {
  const Widths widths = widthsOf(list);
  uint32_t size = kHeaderSize + widths.id;
  for (const auto& [id, attribute] : list.m_attributes) {
    const bool isClass = attribute->isOfType(AttributeType::Class);
    const uint32_t bodySize = isClass ? widths.category + 1 : widths.size + codedSize(*attribute);
    // A class attribute with id 5 and two categories below 256 gives 9 + 1 + 2 * (1 + 1 + 2) = 18
    // bytes.
    size += entryCount(*attribute) * (1 + widths.id + bodySize);
  }
  return size;
}
