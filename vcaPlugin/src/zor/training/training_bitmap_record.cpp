/*
 * Converts the stored patches to and from the samples of a settings record. Export writes raw
 * pixels, while import also takes compressed samples and ones that are unpacked already. Import
 * checks the whole record before it changes anything, then passes each sample to storeCopy(),
 * which computes its descriptor anew and gives it serial 0.
 */
#include <algorithm>
#include <array>

#include "ruleengine/unzip/unzip.h"
#include "vcaPlugin/src/zor/training/training_bitmap.h"

namespace QZOD {
namespace {

// A compressed sample starts with its unpacked size.
constexpr size_t kSizePrefix = 2;

ZORSize patchSizeOf(const ZORDetectorSettings& record) { return {record.patchWidth, record.patchHeight}; }

bool needsUnpacking(const ZORDetectorSettings& record, const ZORStoredSample& sample) {
  return record.sampleEncoding == ZORSampleEncoding::Gzip && sample.unpacked.empty();
}

std::span<const uint8_t> plainBytes(const ZORStoredSample& sample) {
  return sample.unpacked.empty() ? sample.stored : sample.unpacked;
}

bool isLongEnough(const ZORDetectorSettings& record, const ZORStoredSample& sample) {
  // The length of a compressed sample shows only when it is unpacked, so just the prefix is
  // required here. Plain bytes must cover the patch; surplus ones are ignored.
  if (needsUnpacking(record, sample)) return sample.stored.size() >= kSizePrefix;
  return plainBytes(sample).size() >= patchSizeOf(record).area();
}

// True only when the sample fills `pixels` exactly.
bool unpack(std::span<const uint8_t> stored, std::span<uint8_t> pixels) {
  // Reads two bytes unchecked and relies on isLongEnough() having passed the sample. A prefix of
  // zero means there is nothing to unpack.
  if (stored[0] == 0 && stored[1] == 0) return false;
  size_t written = 0;
  return unzipBuffer(stored.subspan(kSizePrefix), pixels, written) && written == pixels.size();
}

}  // namespace

bool samplesMatchPatch(const ZORDetectorSettings& record) {
  const ZORSize stated{record.sampleWidth, record.sampleHeight};
  return record.samples.empty() || stated.empty() || stated == patchSizeOf(record);
}

bool CHoGSVMTrainingBitmap::exportSamples(ZORDetectorSettings& record) const {
  const ZORSize size = patchSize();
  record.sampleEncoding = ZORSampleEncoding::Raw;
  record.sampleWidth = static_cast<uint16_t>(size.width);
  record.sampleHeight = static_cast<uint16_t>(size.height);
  record.samples.clear();

  bool complete = !size.empty();
  for (const HoGStoredPatch& entry : m_store) {
    // The entry is added before the size is compared, so the record has one per stored patch, in
    // the same order, even where the pixels are left out.
    ZORStoredSample& sample = record.samples.emplace_back();
    sample.positive = entry.positive;
    if (entry.patch.size() == size) {
      sample.stored.resize(size.area());
      QZIM::copyPlane(entry.patch.plane(), {sample.stored.data(), size.width, size.height, size.width});
    } else {
      complete = false;
    }
  }
  return complete;
}

bool CHoGSVMTrainingBitmap::canImport(const ZORDetectorSettings& record) const {
  const ZORSize size = patchSizeOf(record);
  // Without samples the record only brings a patch size, which need not be usable yet and may be 0
  // x 0.
  if (record.samples.empty()) return size.area() <= kMaxPatchPixels;
  return isUsablePatch(size) && samplesMatchPatch(record) && samples().accepts(size) &&
         record.samples.size() <= samples().room() &&
         std::ranges::all_of(record.samples, [&](const auto& sample) { return isLongEnough(record, sample); });
}

bool CHoGSVMTrainingBitmap::importSamples(const ZORDetectorSettings& record) {
  if (!canImport(record)) return false;
  const ZORSize size = patchSizeOf(record);
  // Set before the loop, since storeCopy() checks each patch against it.
  setPatchSize(size);

  // One buffer serves all samples, because storeCopy() copies the pixels before the next one is
  // unpacked.
  std::array<uint8_t, kMaxPatchPixels> unpacked;
  for (const ZORStoredSample& sample : record.samples) {
    const bool packed = needsUnpacking(record, sample);
    if (packed && !unpack(sample.stored, std::span(unpacked).first(size.area()))) continue;
    const uint8_t* const pixels = packed ? unpacked.data() : plainBytes(sample).data();
    storeCopy({pixels, size.width, size.height, size.width}, sample.positive);
  }
  return true;
}

}  // namespace QZOD
