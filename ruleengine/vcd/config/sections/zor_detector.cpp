#include "ruleengine/vcd/config/sections/zor_detector.h"

#include <algorithm>
#include <cstring>

#include "ruleengine/base/geometry_math.h"
#include "ruleengine/vcd/config/sections/wire.h"

namespace {

constexpr uint16_t kPictureEdge = geometry::kNormalizedSize;

bool settingsLayout(auto& io, auto& d) {
  return wire::fields(io, d.detectorId) &&
         wire::flags(io, d.enabled, d.fullResolution, d.halfResolution, d.groupingEnabled, d.trained,
                     d.weightsOmitted) &&
         wire::align(io) && wire::fieldsIf(d.groupingEnabled, io, d.minimumScore, d.overlapRatio, d.minimumGroupSize) &&
         wire::fields(io, d.regionLeft, d.regionTop, d.regionRight, d.regionBottom, d.patchWidth, d.patchHeight);
}

bool modelLayout(auto& io, auto& d) {
  if (!d.trained) return true;
  return wire::fields(io, d.bias) && (d.weightsOmitted || wire::items(io, d.weights, d.weightCount()));
}

bool samplesHeaderLayout(auto& io, auto& d, uint16_t& count) {
  return wire::fields(io, d.detectorIdCopy, d.sampleWidth, d.sampleHeight, count, d.sampleEncoding);
}

bool sampleHeaderLayout(auto& io, auto& sample, uint16_t& size) {
  return wire::flags(io, sample.positive) && wire::align(io) && wire::fields(io, size);
}

}  // namespace

bool decodeVCAConfigZORDetector(C_VCDBitReader& reader, ZORDetectorSettings& detector) {
  if (!settingsLayout(reader, detector)) return false;
  detector.regionRight = std::min(detector.regionRight, kPictureEdge);
  detector.regionBottom = std::min(detector.regionBottom, kPictureEdge);
  return modelLayout(reader, detector);
}

bool writeVCAConfigZORDetector(C_VCDBitWriter& writer, const ZORDetectorSettings& detector) {
  return settingsLayout(writer, detector) && modelLayout(writer, detector);
}

bool decodeVCAConfigZORDetectorName(C_VCDBitReader& reader, ZORDetectorNameRecord& record) {
  uint8_t length = 0;
  if (!reader.readU8(length) || length > reader.bytesLeft()) return false;
  const std::span<const uint8_t> name = reader.takeBytes(length);
  record.name = {};
  std::copy_n(name.begin(), std::min(name.size(), record.name.size() - 1), record.name.begin());
  return wire::list(reader, record.count, record.ids);
}

bool writeVCAConfigZORDetectorName(C_VCDBitWriter& writer, const ZORDetectorNameRecord& record) {
  const auto length = static_cast<uint8_t>(strnlen(record.name.data(), record.name.size() - 1));
  return writer.putU8(length) && writer.putData(record.name.data(), length) &&
         wire::list(writer, record.count, record.ids);
}

bool decodeVCAConfigZORSamples(C_VCDBitReader& reader, ZORDetectorSettings& detector) {
  uint16_t count = 0;
  if (!samplesHeaderLayout(reader, detector, count)) return false;
  detector.setSampleCount(count);
  for (ZORStoredSample& sample : detector.samples) {
    uint16_t size = 0;
    if (!sampleHeaderLayout(reader, sample, size) || size > reader.bytesLeft()) return false;
    sample.setStored(reader.takeBytes(size));
  }
  return true;
}

bool writeVCAConfigZORSamples(C_VCDBitWriter& writer, const ZORDetectorSettings& detector) {
  uint16_t count = detector.sampleCount();
  if (count != detector.samples.size() || !samplesHeaderLayout(writer, detector, count)) return false;
  return std::ranges::all_of(detector.samples, [&](const ZORStoredSample& sample) {
    uint16_t size = sample.storedSize();
    return size == sample.stored.size() && sampleHeaderLayout(writer, sample, size) && writer.putData(sample.stored);
  });
}
