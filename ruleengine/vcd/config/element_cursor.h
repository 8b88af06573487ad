#pragma once

#include <cstdint>
#include <optional>
#include <span>

// A configuration blob is a big-endian algorithm id word followed by elements: a u16 tag, a length and that many bytes
// of payload. The length is a u16, or a u32 marked by its top bit. Tag 0 with length 0 is the end element.
inline constexpr uint32_t kConfigIdSize = 4;
inline constexpr uint32_t kShortElementHeader = 4;
inline constexpr uint32_t kLongElementHeader = 6;

// The most that a camera stores in one blob.
inline constexpr uint32_t kConfigBlobCapacity = 8112;

// Whether a blob has one element with this tag per item, whose id is the first word of the payload.
constexpr bool carriesSubId(uint16_t tag) { return (tag & 0xF000) == 0x8000; }

// A read position in a stored blob, which must outlive it. Never reads outside the blob.
class ConfigElementCursor {
 public:
  // Without a header the bytes start with their first element.
  ConfigElementCursor(std::span<const uint8_t> blob, bool withHeader);

  // To the first element. A blob whose id word is missing or 0 has none, and the position becomes its size.
  void begin();
  // Past the current element, if there is one.
  void next();

  uint32_t leadingWord() const;
  size_t position() const { return m_position; }
  uint16_t tag() const;
  uint32_t headerSize() const;
  // 0 when the header is cut.
  uint32_t length() const;

  // Whether a whole element other than the end element stands here.
  bool hasElement() const;
  // Whether the blob ends properly here: with the end element or with its last byte.
  bool atEnd() const;

 private:
  size_t bytesLeft() const { return m_blob.size() - m_position; }
  bool headerFits() const { return headerSize() <= bytesLeft(); }
  bool atEndElement() const { return headerFits() && tag() == 0 && length() == 0; }

  std::span<const uint8_t> m_blob;
  size_t m_position = 0;
  uint32_t m_headerLength;
};

// How far a blob reaches: the bytes of its elements, not counting the id word, and the length of the end element behind
// them. That is the end element's own length, in whichever form it came, or that of the short form for a blob that ends
// with its last element.
struct ConfigBlobExtent {
  uint32_t elements = 0;
  uint32_t endElement = kShortElementHeader;

  uint32_t total() const { return elements + endElement; }
};
// Empty, and the analysis log tells why, when the id word or an element is cut.
std::optional<ConfigBlobExtent> measureConfigBlob(std::span<const uint8_t> blob, bool withHeader);

// The extent's total, or -1.
int32_t validateConfigBlob(std::span<const uint8_t> blob, bool withHeader);
