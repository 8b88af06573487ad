/*
 * Collects labelled patches, trains a linear classifier on them and writes it out as a fixed-point
 * detector, which can also be run on a picture. Samples and scores are parallel lists, so whatever
 * adds, removes or restores a sample does the same to its score. One feature buffer serves both
 * the current picture and single patches, and a flag tells whether it still holds the picture's
 * features. The patch size is fixed by the first admitted patch and holds until the training is
 * cleared.
 */
#include "vcaPlugin/src/zor/training/training_base.h"

#include <algorithm>

#include "vcaPlugin/src/zor/base/detector_log.h"
#include "vcaPlugin/src/zor/detection/fixed_point.h"
#include "vcaPlugin/src/zor/relative_units.h"

namespace QZOD {
namespace {

using QZBA::Status;

constexpr std::string_view kWorkOnTraining = "HoGSVMTrainingBase::workOnTraining - ";
constexpr std::string_view kWrongPatchSize = "Wrong patch size!";
constexpr double kLooseDuplicateSimilarity = 0.95;

bool isSample(const HoGBox& box) { return box.value == HoGBox::kPositive || box.value == HoGBox::kNegative; }

}  // namespace

Status CHoGSVMTrainingBase::init(int32_t width, int32_t height) {
  // A repeated call succeeds without looking at the size; a new size takes effect only after
  // resetFeatures(). The first call also drops the samples held so far.
  if (m_initialized) return Status::Ok;
  forgetSamples();
  if (m_svm.init(width, height, true) != Status::Ok) {
    detectorLog().error("QZOD::CHoGSVMTrainingBase::init - Could not initialize m_hogFeature!");
    return Status::Failed;
  }
  m_initialized = true;
  return Status::Ok;
}

// The samples stay for now, but the next init() forgets them.
void CHoGSVMTrainingBase::resetFeatures() {
  m_svm.releaseFeatures();
  m_initialized = false;
  m_featuresReady = false;
}

void CHoGSVMTrainingBase::clearTraining() {
  forgetSamples();
  m_patchSize = {};
  m_featuresReady = false;
}

// Leaves the patch size alone, so a caller that wants another size must use clearTraining().
void CHoGSVMTrainingBase::forgetSamples() {
  m_samples.clear();
  m_scores.clear();
  m_solver.clear();
}

bool CHoGSVMTrainingBase::refuse(std::string_view reason) {
  detectorLog().error(kWorkOnTraining, reason);
  return false;
}

bool CHoGSVMTrainingBase::admitPatch(ZORSize size) {
  // The remembered size counts even when no samples are left, so removing them all does not open
  // the way to another size.
  if (!m_samples.accepts(size) || (!m_patchSize.empty() && size != m_patchSize)) return refuse(kWrongPatchSize);
  if (!isUsablePatch(size)) return refuse("Patch size is too big!!!");
  m_patchSize = size;
  return true;
}

bool CHoGSVMTrainingBase::admitBoxes(std::span<const HoGBox> boxes) {
  const auto first = std::ranges::find_if(boxes, isSample);
  // Without labelled boxes the samples already held decide. An empty set passes here and is turned
  // away later for lack of positives and negatives.
  if (first == boxes.end()) return m_samples.empty() || admitPatch(m_samples.patchSize());

  const auto differs = [first](const HoGBox& box) { return isSample(box) && box.size() != first->size(); };
  return std::ranges::any_of(boxes, differs) ? refuse(kWrongPatchSize) : admitPatch(first->size());
}

bool CHoGSVMTrainingBase::workOnTraining(std::span<const HoGBox> boxes, HoGDetectorData& detector) {
  if (!admitBoxes(boxes)) return false;

  const size_t positives = countPositives();
  const size_t negatives = countNegatives();
  // Both classes are required before the solver starts, and until then the detector is untouched,
  // so a refusal keeps its former contents.
  if (positives == 0 || negatives == 0) return refuse("No positive or negative samples! Abort training!");
  detectorLog().info(kWorkOnTraining, "Positive samples: ", positives, ", negative samples: ", negatives);

  runTraining();
  detector.width = m_patchSize.width;
  detector.height = m_patchSize.height;
  convertDetectorToNeonFixedPoint(m_solver.weights(), m_solver.bias(), detector.weights, detector.bias);
  return true;
}

void CHoGSVMTrainingBase::runTraining() {
  constexpr std::string_view kFinished = "QZOD::HoGSVMTrainingBase::runTraining - Status: Optimization finished";
  // The solver overwrites the scores in sample order, so the list must already be as long as the
  // set.
  m_solver.solve(m_samples, m_scores);
  if (status() == TrainingStatus::Finished) {
    detectorLog().info(kFinished);
  } else {
    detectorLog().warning(kFinished, " without convergence");
  }
}

void CHoGSVMTrainingBase::setPicture(const QZIM::GreyImage& picture) {
  // Features of the former picture must not be used for the new one; they are computed again on
  // demand.
  m_featuresReady = false;
  m_picture.share(picture);
}

void CHoGSVMTrainingBase::prepareFeatures() {
  // A failed computation leaves the flag false, so the next call tries again.
  if (!m_featuresReady) m_featuresReady = m_svm.computeFeatures(m_picture.plane());
}

FeatureGrid CHoGSVMTrainingBase::computeFeaturesOf(QZIM::GreyView patch) {
  // The patch overwrites the picture's features in the shared buffer, so the next detection has to
  // compute those anew. The returned grid comes from that same buffer.
  m_featuresReady = false;
  m_svm.computeFeatures(patch);
  return m_svm.features();
}

int32_t CHoGSVMTrainingBase::detectRegion(const HoGDetectorData& detector, const ZORDetectorConfig& config,
                                          DetectionResults& results, bool twoPass) {
  prepareFeatures();
  CHoGDetectorDescriptor descriptor;
  descriptor.setDetector(detector);
  descriptor.setConfig(config);

  // The region is converted from relative units to pixels of the current picture, then rounded
  // down to whole cells.
  const HoGBox region = snapToCells(toPixels(descriptor.getConfig().region, m_picture.size()));
  const int32_t offset = m_svm.svmDetectRegionFixedPointWithHistogram(descriptor, region, 0);
  if (twoPass) {
    // The first pass then serves only to find the offset; its results are dropped so that they do
    // not mix with those of the second.
    descriptor.getResults().clear();
    m_svm.repeatWithOffset(descriptor, offset);
  }
  results.clear();
  results.appendAll(descriptor.getResults());
  return twoPass ? offset : 0;
}

bool CHoGSVMTrainingBase::addSampleFeatures(FeatureGrid cells, int8_t label) {
  // The patch size must have been set beforehand, by admitPatch() or a restored buffer; an empty
  // size is not usable.
  if (m_samples.full() || !isUsablePatch(m_patchSize) || !m_samples.accepts(m_patchSize)) return false;
  // The grid must hold exactly as many values as the patch size calls for, or the derived
  // dimension of the whole set would be wrong.
  if (cells.size().area() * kCellValues != descriptorLength(m_patchSize)) return false;
  m_samples.append(m_patchSize, cells, label);
  // The score stays 0 until the next training, and trainingAccuracy() counts 0 as wrong.
  m_scores.append(0);
  return true;
}

void CHoGSVMTrainingBase::removeSample(int32_t index) {
  if (!hasSample(index)) return;
  m_samples.erase(index);
  m_scores.erase(index);
}

void CHoGSVMTrainingBase::replaceSampleWithLast(size_t index) {
  m_samples.replaceWithLast(index);
  m_scores.replaceWithLast(index);
}

// Of two similar samples the one added later goes, whatever the labels. Running from the end means
// that an erase shifts only samples already examined: when 2 of 0 to 4 goes, 3 and 4 move up and
// the loop continues at 1.
void CHoGSVMTrainingBase::removeDuplicates() {
  for (auto later = static_cast<int32_t>(m_samples.size()) - 1; later > 0; --later) {
    for (int32_t earlier = later - 1; earlier >= 0; --earlier) {
      const float similarity = cosineSimilarity(later, earlier);
      // A descriptor of all zeros gives a similarity that is not a number, which fails this test,
      // so the sample is kept.
      if (similarity > kLooseDuplicateSimilarity) {
        detectorLog().info("Removing sample ", later, " because of ", similarity, " cosine similarity with ", earlier);
        removeSample(later);
        // The index no longer names the sample just removed, so the search for it must stop.
        break;
      }
    }
  }
}

std::vector<uint16_t> CHoGSVMTrainingBase::sampleFeatures(int32_t index) const {
  if (!hasSample(index)) return {};
  const Descriptor descriptor = m_samples.descriptor(index);
  return {descriptor.begin(), descriptor.end()};
}

// 0 marks an unknown index, as it is neither the positive nor the negative label.
int8_t CHoGSVMTrainingBase::labelOf(int32_t index) const { return hasSample(index) ? m_samples.labels()[index] : 0; }

float CHoGSVMTrainingBase::scoreOf(int32_t index) const { return hasSample(index) ? m_scores[index] : 0; }

float CHoGSVMTrainingBase::cosineSimilarity(int32_t first, int32_t second) const {
  if (!hasSample(first) || !hasSample(second)) return 0;
  const Descriptor other = m_samples.descriptor(second);
  // Both descriptors are expanded to floats again for each pair, which makes comparing many
  // samples costly.
  return ExpandedDescriptor(m_samples.descriptor(first)).cosineSimilarity(other, squaredNorm(other));
}

size_t CHoGSVMTrainingBase::countPositives() const {
  return std::ranges::count_if(m_samples.labels(), [](int8_t label) { return label > 0; });
}

size_t CHoGSVMTrainingBase::countNegatives() const {
  return std::ranges::count_if(m_samples.labels(), [](int8_t label) { return label < 0; });
}

float CHoGSVMTrainingBase::trainingAccuracy() const {
  if (m_samples.empty()) return 0;
  size_t correct = 0;
  // A sample is correct when score and label have the same sign. Scores 0.5 and -0.2 with labels 1
  // and 1 give 50 percent.
  for (size_t index = 0; index < m_samples.size(); ++index) correct += m_scores[index] * m_samples.labels()[index] > 0;
  return 100.0f * static_cast<float>(correct) / static_cast<float>(m_samples.size());
}

Status CHoGSVMTrainingBase::restoreTrainingFromBuffer(std::span<const uint8_t> buffer) {
  // Everything is cleared first, so a refused buffer leaves neither the old samples nor their
  // patch size.
  clearTraining();
  if (!m_samples.restore(buffer)) return Status::Failed;
  // Takes over the restored size so that further samples must match it. The weights are not in the
  // buffer, so training has to run again.
  m_patchSize = m_samples.patchSize();
  m_scores.resize(m_samples.size());
  return Status::Ok;
}

}  // namespace QZOD
