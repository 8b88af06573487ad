/*
 * Checks the tagged binary format of configuration blobs: a four-byte algorithm id, then elements
 * of tag, length and payload, closed by an optional end element. The decoder walks a blob one
 * element at a time, while the encoder builds one in a fixed buffer, either element by element or
 * by handing out a section to be filled in place. The remaining tests cover the fixed store for
 * unknown elements and the containers that hold whole blobs. Sizes are chosen right at the limits
 * of headers, buffers and parts.
 */
#include <gmock/gmock.h>

#include <numeric>

#include "ruleengine/vcd/config/algorithm_id.h"
#include "ruleengine/vcd/config/image/containers.h"
#include "ruleengine/vcd/config/tlv_buffer.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/config_samples.h"

namespace {

using test::Bytes;
using test::configBlob;
using test::configElement;
using test::hex;
using test::join;
using test::toHex;

// The values run 1, 2, up to 255, then wrap to 0, so a payload moved by a few bytes no longer
// compares equal.
Bytes counting(size_t size) {
  Bytes bytes(size);
  std::iota(bytes.begin(), bytes.end(), 1);
  return bytes;
}

Bytes copyOf(std::span<const uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

// "tag/sub-id:payload;" for each element.
std::string walk(const C_VCDBitReader& blob) {
  std::string seen;
  C_VCAConfigDecoder decoder;
  for (decoder.open(blob); decoder.isValid(); decoder.nextTag()) {
    seen += std::to_string(decoder.getTag()) + "/" + std::to_string(decoder.getSubId()) + ":" +
            toHex(decoder.getPayloadReader().remaining()) + ";";
  }
  // Behind the last element the decoder stays put: another step fails and the length reads as 0.
  EXPECT_FALSE(decoder.nextTag());
  EXPECT_EQ(decoder.getLength(), 0);
  return seen;
}

TEST(Blob, WalkingAndValidating) {
  // A set top bit in the length announces the four-byte form, so 80000001 means one byte. Tag 0
  // ends the blob only with length 0; with a payload it is an ordinary element. Where there is an
  // end element, the validated size lies four bytes before its end: 13 - 4 = 9 for the short form,
  // 15 - 4 = 11 for the long one. Tag 8101 takes its sub-id from the first four payload bytes, but
  // only if more follow; tag 9101 has none.
  const struct {
    const char* blob;
    const char* elements;
    int32_t validated;
  } cases[] = {
      {"020000", "", -1},
      {"02000001", "", 4},
      {"02000001 0005 0001 61 00000000 0005 0001 62", "5/0:61;", 9},
      {"02000001 0005 80000001 61", "5/0:61;", 11},
      {"02000001 0005 0001 61 0000 80000000 0006 0001 62", "5/0:61;", 11},
      {"02000001 0000 80000000", "", 6},
      {"02000001 0005 0001 61 0000 8000", "5/0:61;", -1},
      {"02000001 0000 0001 61 0006 0000 0000 80000000", "0/0:61;6/0:;", 15},
      {"02000001 8101 0005 0000000761 8101 0004 00000007", "33025/7:00 00 00 07 61;33025/0:00 00 00 07;", 21},
      {"02000001 9101 0005 0000000761", "37121/0:00 00 00 07 61;", 13},
      {"02000001 0005 0001 61 0006 0002 62", "5/0:61;", -1},
      {"02000001 0005 ffffffff 61", "", -1},
      {"02000001 0005 8000", "", -1},
      {"02000001 00", "", -1},
      {"00000000 0005 0001 61", "5/0:61;", 4},
  };
  for (const auto& c : cases) {
    const Bytes blob = hex(c.blob);
    EXPECT_EQ(walk(C_VCDBitReader(blob)), c.elements) << c.blob;
    EXPECT_EQ(validateConfigBlob(blob, true), c.validated) << c.blob;
  }
}

// What the plug-in does with a host's configuration.
bool recodeDetectors(std::span<const uint8_t> blob, C_VCAConfigEncoder& encoder, uint32_t& consumed) {
  ZORDetectorSettings detector;
  ZORDetectorNameRecord name;
  TLVBuffer unknown;
  C_VCAConfigDecoder decoder;
  for (decoder.open(C_VCDBitReader(blob)); decoder.isValid(); decoder.nextTag()) {
    // The typed decoders return false for a tag that is not theirs, so an element falls through to
    // the store. It goes there with its header, which preserves a long length on a short payload.
    if (!decoder.decodeZORDetector(detector) && !decoder.decodeZORDetectorName(name) &&
        !unknown.appendElement(decoder.getElement()))
      return false;
  }
  consumed = decoder.bytesConsumed();
  // Detector, name and unknown elements are written in this fixed order, so only a blob that is
  // already in it comes back byte for byte.
  return encoder.open(decoder.getAlgorithmId()) && encodeVCAConfigZORDetector(encoder, detector) &&
         encodeVCAConfigZORDetectorName(encoder, name) && encoder.writeRaw(unknown.data()) && encoder.writeEnd();
}

TEST(Blob, ATrainedDetectorAndUnknownSectionsSurviveWithoutAllocating) {
  const Bytes detector = join(hex("00010001 c8 0000 0000 8000 8000 0040 0040 fffffff0"), counting(4096));
  const Bytes blob = configBlob(kDetectorPluginAlgorithmId,
                                join(configElement(0x8101, detector), hex("0101 0009 03436172 01 00010001"),
                                     hex("7777 80000003 616263"), configElement(0x7778, counting(3072))));
  Bytes buffer(blob.size());
  C_VCAConfigEncoder encoder(buffer);
  uint32_t consumed = 0;
  // Counting starts after the vectors have been set up, and the result is taken before the first
  // check, so that only the recoding is measured.
  const test::AllocationCounter allocations;
  const bool good = recodeDetectors(blob, encoder, consumed);
  EXPECT_EQ(allocations.count(), 0);
  EXPECT_TRUE(good);
  EXPECT_EQ(buffer, blob);
  EXPECT_EQ(consumed, blob.size());

  // With one byte less than the blob needs, some write has to fail and make the whole result
  // false.
  C_VCAConfigEncoder tooSmall(C_VCDBitWriter(buffer.data(), blob.size() - 1));
  EXPECT_FALSE(recodeDetectors(blob, tooSmall, consumed));
}

TEST(Blob, APayloadBuiltInPlaceSurvivesEitherHeaderBehindEitherRoom) {
  // 32767 is the largest length of the short form; 32768 needs the long one, whose header is two
  // bytes larger. Where the reserved room differs from the header, the payload has to move by
  // those two bytes without damage.
  const std::pair<size_t, const char*> cases[] = {
      {32767, "0005 7fff"}, {32768, "0005 80008000"}, {40000, "0005 80009c40"}};
  for (const auto& [size, header] : cases) {
    for (const uint32_t room : {kShortElementHeader, kLongElementHeader}) {
      const Bytes expected = configBlob(1, join(hex(header), counting(size)));
      Bytes buffer(expected.size());
      C_VCAConfigEncoder encoder(buffer);
      encoder.open(1);
      C_VCDBitWriter section = encoder.beginSection(room);
      section.putData(counting(size));
      EXPECT_TRUE(encoder.writeSection(5, section) && encoder.writeEnd());
      EXPECT_TRUE(buffer == expected) << size << " behind " << room;
    }
  }
}

TEST(Blob, ALongHeaderThatDoesNotFitAddsNothing) {
  // The section has its 32768 bytes behind the room for a short header, but a long one brings the
  // element to 32774, one more than the buffer holds.
  Bytes buffer(32768 + kLongElementHeader - 1);
  C_VCAConfigEncoder encoder(buffer);
  C_VCDBitWriter section = encoder.beginSection();
  ASSERT_TRUE(section.putData(counting(32768)));
  EXPECT_FALSE(encoder.writeSection(5, section));
  EXPECT_TRUE(encoder.buffer().empty());
}

TEST(Blob, ANestedBlobIsWrittenInPlaceAndEndsWithItsContainer) {
  Bytes buffer(64);
  const auto outer = make_VCAConfigEncoder(buffer);
  outer->open(1);
  C_VCAConfigEncoder inner(outer->beginSection());
  // The inner blob gets no end element; the length of its container bounds it. That length is 10:
  // one byte for the number, four for the id and five for the element.
  ASSERT_TRUE(inner.open(0x0A0B0C0D) && inner.writeTLV(5, hex("61")));
  ASSERT_TRUE(outer->writeContainerSection(inner.getWriter(), 7) && outer->writeTLV(6, hex("62")));
  EXPECT_EQ(copyOf(outer->buffer()), hex("00000001 0010 000a 07 0a0b0c0d 0005 0001 61 0006 0001 62"));

  const auto decoder = make_VCAConfigDecoder();
  decoder->open(C_VCDBitReader(outer->buffer()));
  uint8_t number = 0;
  C_VCDBitReader nested;
  ASSERT_TRUE(decoder->decodeVcaContainer(number, nested));
  EXPECT_EQ(number, 7);
  EXPECT_EQ(walk(nested), "5/0:61;");
  ASSERT_TRUE(decoder->nextTag());
  EXPECT_FALSE(decoder->openVcaContainer(nested));
}

TEST(Blob, ALongScriptCanOnlyBeReadInPlace) {
  // Decoding into the script structure copies the text and takes at most 2000 bytes. Reading only
  // the header hands out a view into the blob, which has no such limit.
  for (const size_t size : {2000, 2001}) {
    const Bytes blob = configBlob(1, configElement(17, join(hex("02 0304 01"), counting(size))));
    C_VCAConfigDecoder decoder;
    decoder.open(C_VCDBitReader(blob));
    VCAConfigScript script;
    EXPECT_EQ(decoder.decodeScript(script), size == 2000);

    decoder.open(C_VCDBitReader(blob));
    // Clears what the first decoding left, so the comparison below sees the header fields alone,
    // with an empty text.
    script = {};
    C_VCDBitReader text;
    ASSERT_TRUE(decoder.decodeScriptHeader(script.language, script.reserved, script.encoding, text));
    EXPECT_EQ(script, (VCAConfigScript{2, 0x304, ScriptEncoding::Compressed, {}}));
    EXPECT_EQ(copyOf({text.data(), text.size()}), counting(size));
  }
}

TEST(Blob, SeekEndAppendsInThePlaceOfTheEndElement) {
  Bytes buffer = join(configBlob(1, hex("0005 80000001 61")), Bytes(8));
  C_VCAConfigEncoder encoder(buffer);
  // The position is found by walking the elements, and the next write replaces the old end
  // element; the eight spare bytes take the growth.
  encoder.seekEnd();
  ASSERT_TRUE(encoder.writeTLV(6, {}) && encoder.writeEnd());
  EXPECT_EQ(copyOf(encoder.buffer()), configBlob(1, hex("0005 80000001 61 0006 0000")));

  // This makes the algorithm id 0, which does not count as a blob to append to.
  buffer[3] = 0;
  encoder.seekEnd();
  EXPECT_FALSE(encoder.writeEnd());
}

TEST(TLVBuffer, UsesItsWholeStoreAndRefusesWithoutAChange) {
  TLVBuffer kept;
  EXPECT_FALSE(kept.appendElement(hex("0005 0002 61")));
  // A header of four bytes makes this 8113, one more than the store holds. The next call leaves
  // 8106 in use, so the seven-byte element is refused too and the six-byte one fills the store
  // exactly. The ffff behind it is not part of the element and is dropped.
  EXPECT_FALSE(kept.append(5, counting(8109)));
  EXPECT_TRUE(kept.append(5, counting(8102)));
  EXPECT_FALSE(kept.appendElement(hex("0006 80000001 61")));
  EXPECT_TRUE(kept.appendElement(hex("0006 0002 6162 ffff")));
  EXPECT_EQ(copyOf(kept.data()), join(configElement(5, counting(8102)), hex("0006 0002 6162")));
}

TEST(Containers, TheStoredLengthStaysInsideThePart) {
  // The part is 8112 bytes long and zero behind the copied blob. Unlike the validated size, the
  // stored length includes the end element: 4 + 5 + 4 = 13. Zeros read as an id and an end
  // element, hence 8 for an empty part. An element that runs past the part leaves only the id, 4.
  const std::pair<Bytes, uint32_t> cases[] = {
      {{}, 8},
      {configBlob(1, hex("0005 0001 61")), 13},
      {hex("00000001 0005 7fff"), 4},
      {hex("00000001 0005 0001 61 0000 80000000 ffff"), 15},
      {join(hex("00000001"), configElement(5, counting(8098)), hex("0000 80000000")), 8112},
      {join(hex("00000001"), configElement(5, counting(8104))), 8112},
      // Zero fill too short for an element header ends the blob as the end of the part does; other bytes are a cut.
      {join(hex("00000001"), configElement(5, counting(8101))), 8109},
      {join(hex("00000001"), configElement(5, counting(8103))), 8111},
      {join(hex("00000001"), configElement(5, counting(8101)), hex("0000 01")), 4},
  };
  for (const auto& [blob, length] : cases) {
    C_VCAContainer container;
    std::ranges::copy(blob, container.bytes().begin());
    EXPECT_EQ(container.storedLength(), length);
  }
}

TEST(Containers, AVariableOneSurvivesSelfAssignmentAndShortContents) {
  C_VCAVContainer container;
  container.assign(hex("ff 02000001"));
  // The source is a view into the container's own bytes, so the contents must not be given up
  // before they have been copied.
  container.assign(container.bytes().subspan(1));
  const C_VCAVContainer& same = container;
  container = same;
  EXPECT_EQ(container.algorithmId(), 0x02000001);
  EXPECT_TRUE(container.isEmpty());
  container.assign(hex("020000"));
  EXPECT_EQ(container.algorithmId(), 0);
}

TEST(Containers, ASplitOneFallsBackOnItsSecondPartAndClonesDeeply) {
  C_VCASplitConfig split;
  // Only the second part gets an id. The first byte is the highest of the four, hence 0x02000000
  // in the clone.
  split.part(1).bytes()[0] = 2;
  split.variablePart().assign(counting(9));
  const std::unique_ptr<C_VCAConfiguration> clone = split.clone();
  split.clear();
  EXPECT_EQ(split.algorithmId(), 0);
  // Clearing zeroes the variable part but keeps its nine bytes.
  EXPECT_EQ(copyOf(split.variablePart().bytes()), Bytes(9));
  EXPECT_EQ(clone->algorithmId(), 0x02000000);
  EXPECT_EQ(copyOf(static_cast<C_VCASplitConfig&>(*clone).variablePart().bytes()), counting(9));
}

}  // namespace
