/*
 * Turns sample pictures into grey patches, has the base class compute and hold their descriptors,
 * and keeps the patches in a parallel list. Patch i belongs to sample firstSampleWithPatch() + i,
 * a position worked out from the two list sizes, so adding or removing a patch has to change both
 * lists at matching places. Both ways of adding meet in store(), after admitSample() has checked
 * room, buffers and size. findDuplicates() and featureDistance() compare descriptors and leave the
 * lists alone.
 */
#include "vcaPlugin/src/zor/training/training_bitmap.h"

#include <fmt/core.h>

#include <atomic>
#include <cstdlib>

#include "platform/pictures/pictures.h"
#include "vcaPlugin/src/zor/image/bitmap_conversion.h"
#include "vcaPlugin/src/zor/image/picture_files.h"
#include "vcaPlugin/src/zor/image/reduce_half.h"

namespace QZOD {
namespace {

using QZBA::Status;

// The feature buffers start out at this size and grow with the pictures.
constexpr int32_t kInitialPictureSide = 640;
constexpr double kDuplicateSimilarity = 0.993;

// What an exported record needs beside the pixels and the weights.
constexpr uint32_t kSampleOverhead = 3;
constexpr uint32_t kRecordOverhead = 50;

// Not valid when memory runs out.
QZIM::GreyImage greyPatchOf(const ZORSample& sample) {
  QZIM::GreyImage full;
  if (full.create(sample.picture.width(), sample.picture.height()) != Status::Ok) return {};
  QZIM::convertToGrey(sample.picture, full.plane());
  if (!sample.halfResolution) return full;

  // Grey conversion comes before the reduction, as in ZORTraining::setImage(), so that a patch
  // goes through the same steps as the picture that is searched.
  QZIM::GreyImage half;
  const ZORSize size = sample.workingSize();
  if (half.create(size.width, size.height) == Status::Ok) QZIM::reduceHalf(full.plane(), half);
  return half;
}

}  // namespace

// A failed init() goes unreported here; admitSample() calls it again before a sample is stored.
CHoGSVMTrainingBitmap::CHoGSVMTrainingBitmap() { init(kInitialPictureSide, kInitialPictureSide); }

void CHoGSVMTrainingBitmap::resetFeatures() {
  m_store.clear();
  CHoGSVMTrainingBase::resetFeatures();
}

void CHoGSVMTrainingBitmap::clearTraining() {
  m_store.clear();
  CHoGSVMTrainingBase::clearTraining();
}

bool CHoGSVMTrainingBitmap::workOnTraining(std::span<const HoGBox> boxes, HoGDetectorData& detector) {
  if (boxes.size() >= kBoxLimit) return refuseForLackOfRoom();
  return CHoGSVMTrainingBase::workOnTraining(boxes, detector);
}

void CHoGSVMTrainingBitmap::removeSample(int32_t index) {
  if (!hasSample(index)) return;
  // The patch goes first, because the base class call shrinks the sample list and would shift
  // firstSampleWithPatch(). With 10 samples and 4 patches the first patch is sample 6, so index 7
  // erases patch 1 and index 2 erases none.
  if (static_cast<size_t>(index) >= firstSampleWithPatch()) m_store.erase(index - firstSampleWithPatch());
  CHoGSVMTrainingBase::removeSample(index);
}

void CHoGSVMTrainingBitmap::replacePatchWithLast(size_t index) {
  // The position is computed while both lists still match. The last patch belongs to the last
  // sample, so the two calls move the same sample.
  replaceSampleWithLast(firstSampleWithPatch() + index);
  m_store.replaceWithLast(index);
}

uint32_t CHoGSVMTrainingBitmap::trainingDataSize() const {
  // For a patch size of 32 x 32 and 10 patches this gives 1027 * 10 + 50 + 1024 = 11344.
  const uint64_t pixels = patchSize().area();
  return static_cast<uint32_t>((pixels + kSampleOverhead) * m_store.size() + kRecordOverhead + pixels);
}

bool CHoGSVMTrainingBitmap::admitSample(ZORSize size) {
  if (samples().full()) return refuseForLackOfRoom();
  return init(kInitialPictureSide, kInitialPictureSide) == Status::Ok && admitPatch(size);
}

bool CHoGSVMTrainingBitmap::store(QZIM::GreyImage patch, bool positive, uint64_t serial) {
  if (!patch.valid()) return false;
  // The descriptor can still be refused, so the patch is appended only once it is in. The other
  // way round, a refusal would leave a patch without a sample.
  if (!addSampleFeatures(computePatchFeatures(patch.plane()), positive ? kPositiveLabel : kNegativeLabel)) return false;
  m_store.append({std::move(patch), positive, serial});
  return true;
}

bool CHoGSVMTrainingBitmap::storeCopy(QZIM::GreyView patch, bool positive) {
  QZIM::GreyImage copy;
  if (!admitSample(patch.size()) || copy.create(patch.width, patch.height) != Status::Ok) return false;
  QZIM::copyPlane(patch, copy.plane());
  return store(std::move(copy), positive, 0);
}

bool CHoGSVMTrainingBitmap::addSample(const ZORSample& sample) {
  if (sample.picture.isEmpty() || !admitSample(sample.workingSize())) return false;
  return store(greyPatchOf(sample), sample.positive, sample.serial);
}

bool CHoGSVMTrainingBitmap::reloadSamples(std::span<const ZORSample> samples) {
  if (!samples.empty() && samples.front().picture.isEmpty()) return false;
  resetFeatures();
  bool complete = init(kInitialPictureSide, kInitialPictureSide) == Status::Ok;
  // The &= does not short-circuit: a refused sample makes the result false but does not keep the
  // later ones out.
  for (const ZORSample& sample : samples) complete &= addSample(sample);
  return complete;
}

bool CHoGSVMTrainingBitmap::addGreySample(QZIM::GreyView patch, bool positive) {
  static std::atomic<uint32_t> fileNumber = 1;
  // Has to precede storeCopy(), which checks the view against the patch size.
  if (samples().accepts(patch.size()) && isUsablePatch(patch.size())) setPatchSize(patch.size());
  if (!storeCopy(patch, positive)) return false;

  const std::string name = fmt::format("tsample-{}-{}-{}.png", positive ? "pos" : "neg", m_store.size(), fileNumber++);
  QZIM::saveNewPicture(QZIM::toBitmap(patch), m_debugFolder / name, platform::kPngMimeType);
  return true;
}

bool CHoGSVMTrainingBitmap::findDuplicates(PatchFlags& flags) const {
  const auto descriptorOf = [this](size_t patch) { return samples().descriptor(firstSampleWithPatch() + patch); };
  FixedArray<float, kMaxSamples> squaredNorms;
  for (size_t patch = 0; patch < m_store.size(); ++patch) squaredNorms.append(squaredNorm(descriptorOf(patch)));

  bool found = false;
  for (size_t earlier = 0; earlier < m_store.size(); ++earlier) {
    // A flagged patch is no reference for others. If B resembles A, and C resembles B but not A,
    // only B is flagged and C stays.
    if (flags[earlier]) continue;
    const ExpandedDescriptor kept(descriptorOf(earlier));
    for (size_t later = earlier + 1; later < m_store.size(); ++later) {
      if (flags[later] || m_store[later].positive != m_store[earlier].positive) continue;
      if (kept.cosineSimilarity(descriptorOf(later), squaredNorms[later]) > kDuplicateSimilarity) {
        flags.set(later);
        found = true;
      }
    }
  }
  return found;
}

std::vector<uint16_t> CHoGSVMTrainingBitmap::patchFeatureList(QZIM::GreyView patch) {
  const FeatureGrid cells = computePatchFeatures(patch);
  std::vector<uint16_t> list;
  for (uint32_t y = 0; y < cells.height; ++y) {
    for (const auto& cell : std::span(cells.row(y), cells.width)) list.insert(list.end(), cell.begin(), cell.end());
  }
  return list;
}

uint32_t CHoGSVMTrainingBitmap::featureDistance(QZIM::GreyView patch, Descriptor features) {
  const std::vector<uint16_t> own = patchFeatureList(patch);
  std::array<uint32_t, kBins> lanes{};
  for (size_t i = 0; i < std::min(own.size(), features.size()); ++i) lanes[i % kBins] += std::abs(own[i] - features[i]);

  uint32_t distance = 0;
  // Each bin's sum is divided on its own and loses its remainder: sums of 15 and 9 add 1 + 1 = 2,
  // not 24 / 8 = 3.
  for (const uint32_t lane : lanes) distance += lane / 8;
  return distance;
}

}  // namespace QZOD
