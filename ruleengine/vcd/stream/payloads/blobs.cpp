#include "ruleengine/vcd/stream/payloads/blobs.h"

#include "ruleengine/base/log.h"
#include "ruleengine/unzip/unzip.h"
#include "ruleengine/vcd/stream/payloads/fields.h"

namespace {

// No deflate stream grows by more than this factor, so a higher claim is refused before any memory is asked for.
constexpr uint64_t kMaxInflation = 1032;

// The gzip header names an operating system. Always giving the same one keeps the stream the same on every host.
constexpr size_t kGzipSystemOffset = 9;
constexpr uint8_t kGzipSystemUnix = 3;

bool inflate(std::span<const uint8_t> packed, uint32_t announcedSize, std::vector<uint8_t>& content) {
  if (announcedSize == 0 || announcedSize > packed.size() * kMaxInflation) return false;
  content.resize(announcedSize);
  size_t size = 0;
  const bool inflated = unzipBuffer(packed, content, size);
  content.resize(inflated ? size : 0);
  return inflated;
}

// Empty unless the result is smaller than the content.
std::vector<uint8_t> shrink(std::span<const uint8_t> content) {
  std::vector<uint8_t> packed(content.size());
  size_t size = 0;
  if (content.empty() || gzipBuffer(packed, size, content) != GzipResult::Done || size >= content.size()) return {};
  packed.resize(size);
  packed[kGzipSystemOffset] = kGzipSystemUnix;
  return packed;
}

}  // namespace

bool decodeVCDTransparentData(C_VCDBitReader& reader, VCDTransparentData& record) {
  return storeIfRead(reader, record, {reader.takeU32(), reader.takeU16(), reader.takeBytes(reader.bytesLeft())});
}

bool encodeVCDTransparentData(C_VCDBitWriter& writer, const VCDTransparentData& record) {
  return writer.putU32(record.headerWord) && writer.putU16(record.headerHalfWord) && writer.putData(record.data);
}

bool decodeVCDSnapshot(C_VCDBitReader& reader, VCDSnapshot& snapshot) {
  for (uint32_t& word : snapshot.headerWords) reader.readU32(word);
  for (uint8_t& byte : snapshot.headerBytes) reader.readU8(byte);
  const std::span<const uint8_t> data = reader.takeBytes(reader.takeU32());
  snapshot.data.assign(data.begin(), data.end());
  return reader.isOk();
}

bool encodeVCDSnapshot(C_VCDBitWriter& writer, const VCDSnapshot& snapshot) {
  for (const uint32_t word : snapshot.headerWords) writer.putU32(word);
  writer.putData(snapshot.headerBytes);
  writer.putU32(static_cast<uint32_t>(snapshot.data.size()));
  writer.putData(snapshot.data);
  return writer.isOk();
}

bool decodeVCDMetadataContainer(C_VCDBitReader& reader, VCDMetadataContainer& container) {
  container.content.clear();
  const auto compression = static_cast<VCDCompression>(reader.takeU8());
  const uint32_t announcedSize = reader.takeU32();
  const std::span<const uint8_t> data = reader.takeBytes(reader.bytesLeft());
  if (reader.hasError()) return false;
  switch (compression) {
    case VCDCompression::Lzma: vcaLogString("Could not decompress because build without LibLZMA support"); return false;
    case VCDCompression::Gzip: return inflate(data, announcedSize, container.content);
    default: container.content.assign(data.begin(), data.end()); return true;
  }
}

bool encodeVCDMetadataContainer(C_VCDBitWriter& writer, std::span<const uint8_t> content, VCDCompression compression) {
  const std::vector<uint8_t> packed = compression == VCDCompression::Gzip ? shrink(content) : std::vector<uint8_t>();
  writer.putU8(static_cast<uint8_t>(packed.empty() ? VCDCompression::None : VCDCompression::Gzip));
  writer.putU32(static_cast<uint32_t>(content.size()));
  writer.putData(packed.empty() ? content : packed);
  return writer.isOk();
}
