/*
 * Checks the coded form of an attribute list against its decoder, printer and encoder, mostly by
 * decoding hex strings and encoding the result back to the same bytes. One helper decodes a span
 * into a list, the other takes the buffer size from the list before it writes. Later tests cover
 * entries that merge, lists that break off, the limits of the coded counts, and errors that reach
 * the caller through the flags of the stream operators.
 */
#include "ruleengine/vcd/attributes/attribute_list.h"

#include <gmock/gmock.h>

#include <sstream>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"
#include "ruleengine/vcd/attributes/attribute_text.h"
#include "tests/support/bytes.h"

namespace {

using test::Bytes;
using test::hex;

bool decode(std::span<const uint8_t> coded, C_VCDAttributeList& list) {
  C_VCDBitReader reader(coded);
  return decodeVCDAttributeList(reader, list);
}

std::optional<Bytes> encode(const C_VCDAttributeList& list) {
  // The 0xFF fill makes a byte that the encoder skips show up in a comparison, and the check for
  // no bits left proves the size function exact.
  Bytes buffer(encodedAttributeListSize(list), 0xFF);
  C_VCDBitWriter writer(buffer);
  if (!encodeVCDAttributeList(writer, list)) return std::nullopt;
  EXPECT_EQ(writer.bitsLeft(), 0u);
  return buffer;
}

TEST(AttributeList, IsReadPrintedAndWrittenAgain) {
  // The first byte behind the eight-byte head picks the field widths: under 00 the count, ids and
  // lengths take one byte, under 60 the count and both ids take two, under c0 the count and the
  // attribute id take four. A text's length includes the byte before its characters, so abc has
  // length 4. The value 1f is 31 of 255, or 12.2 percent, and prints as 13.
  const std::pair<const char*, const char*> cases[] = {
      {"00 00", ""},
      {"00 05  01 00 04 07 616263  00 0a 01 ff  00 0a 02 00  00 0a 63 1f  05 0c 03 010203",
       "attrid:0  size: 4String score: 7, (gender:male,100%), (gender:female,  0%), (gender:99, 13%), "
       "attrid:12  size: 3type: 5, "},
      {"60 0002  00 000a 0001 7f  00 012c 0100 05", "(gender:male, 50%), attrid:300  Class, catid: 256 score: 5, "},
      {"c0 00000001  01 01000000 01 00", "attrid:16777216  size: 1String score: 0, "}};
  for (const auto& [entries, text] : cases) {
    const Bytes coded = test::join(hex("00015f90 00000007"), hex(entries));
    C_VCDAttributeList list;
    ASSERT_TRUE(decode(coded, list)) << entries;
    std::ostringstream out;
    printAttributeList(out, list);
    EXPECT_EQ(out.str(), std::string(" ts:90000 oid:7 attributes: ") + text);
    EXPECT_EQ(encode(list), coded);
    // A cut between two entries has to fail as well, because the count still promises more.
    for (size_t size = 0; size < coded.size(); ++size) EXPECT_FALSE(decode({coded.data(), size}, list)) << size;
  }
}

TEST(AttributeList, EntriesMergeAndGroupsAreNumberedAsTheyAppear) {
  C_VCDAttributeList list;
  // Attribute 20 appears first, so attribute 10 gets group 1 although the map sorts it in front.
  // The second entry for category 1 of attribute 20 replaces 0x10 with 0x30.
  ASSERT_TRUE(decode(hex("00000000 00000000 00 03  00 14 01 10  00 0a 01 20  00 14 01 30"), list));
  // Decoding into a filled list adds to it: attribute 10 keeps category 1 and gains category 2.
  ASSERT_TRUE(decode(hex("00000000 00000000 00 01  00 0a 02 40"), list));
  EXPECT_EQ(list.m_attributes.at(20)->getGroup()->mostProbableCategory().second->getValue(), 0x30);
  EXPECT_EQ(list.m_attributes.at(10)->getGroup()->getId(), 1u);
  EXPECT_EQ(list.m_attributes.at(10)->getGroup()->m_categories.size(), 2u);
}

TEST(AttributeList, ABadEntryEndsTheListAndKeepsThoseBefore) {
  for (const char* entries : {"00 02  01 01 02 00 41  01 02 00 00 41",  // a text without room for its flag
                              "00 02  01 01 02 00 41  00 01 01 ff",     // a category of a text
                              "c0 ffffffff  01 00000001 02 00 41"}) {
    C_VCDAttributeList list;
    EXPECT_FALSE(decode(test::join(Bytes(8), hex(entries)), list)) << entries;
    ASSERT_EQ(list.m_attributes.size(), 1u);
    EXPECT_EQ(list.m_attributes.at(1)->getString(), "A");
  }
}

TEST(AttributeList, TheWriterRefusesWhatItsFieldsCannotCount) {
  C_VCDAttributeList list;
  const auto text = list.m_attributes[1] = std::make_shared<C_VCDStringAttribute>();
  // With the byte in front of it this text makes 65535, the most that a 16-bit length holds.
  text->setString(std::string(65534, 'x'));
  C_VCDAttributeList decoded;
  ASSERT_TRUE(decode(encode(list).value(), decoded));
  EXPECT_EQ(decoded.m_attributes.at(1)->getString().size(), 65534u);
  text->setString(std::string(65535, 'x'));
  EXPECT_EQ(encode(list), std::nullopt);

  const auto choice = list.m_attributes[1] = std::make_shared<C_VCDClassAttribute>();
  EXPECT_EQ(encode(list), Bytes(10)) << "no group, no entry";
  choice->setGroup(std::make_shared<C_CategoryGroup>());
  // A category is an entry of its own, and 256 entries exceed the one-byte count that goes with
  // such small ids.
  for (uint16_t id = 0; id < 256; ++id) choice->getGroup()->addCategory(id, "");
  EXPECT_EQ(encode(list), std::nullopt);
}

TEST(ProcessedAttributes, ReportThroughTheFlags) {
  const Bytes coded = hex("01020304  00000001 00000002 00 01  00 0a 01 ff");
  Bytes buffer(coded.size());
  C_VCDProcessedAttributes record;
  C_VCDBitWriter writer(buffer);
  EXPECT_EQ((writer << record).flags(), BitFlag::Overrun) << "nothing to write";

  C_VCDBitReader reader(coded);
  EXPECT_TRUE((reader >> record).isOk());
  EXPECT_EQ((writer << record).bytesUsed(), 0u) << "the error is still set";
  // The reset clears the error and starts at the front again. The record then fills the buffer to
  // its last byte, which leaves no space for the list.
  writer.reset(buffer);
  EXPECT_TRUE((writer << record).isOk());
  EXPECT_EQ(buffer, coded);
  EXPECT_EQ((writer << record.m_list).flags(), BitFlag::NoSpace);

  // A text of length 0 lacks even the byte before its characters; the operator has to turn that
  // refusal into an error of the reader.
  const Bytes contradictory = hex("01020304  00000001 00000002 00 01  01 0a 00");
  reader.reset(contradictory);
  EXPECT_TRUE((reader >> record).hasError());
}

}  // namespace
