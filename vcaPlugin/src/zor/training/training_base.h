#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "vcaPlugin/src/zor/base/status.h"
#include "vcaPlugin/src/zor/detection/hog_svm.h"
#include "vcaPlugin/src/zor/image/image.h"
#include "vcaPlugin/src/zor/training/sample_set.h"
#include "vcaPlugin/src/zor/training/svm_solver.h"

namespace QZOD {

// Holds the descriptors that a detector is taught with, trains it on them and runs it over a picture. Every refusal is
// a line in the detector log and leaves the object usable. About 8 MB, touched only as samples arrive: not for the
// stack.
class CHoGSVMTrainingBase {
 public:
  virtual ~CHoGSVMTrainingBase() = default;

  // Starts an empty sample set and reserves for pictures of this size, unless it is initialised already.
  QZBA::Status init(int32_t width, int32_t height);
  // Gives the feature buffers back; init() is due after it.
  virtual void resetFeatures();
  // Forgets the samples, the weights and the patch size.
  virtual void clearTraining();

  // In pixels of the working picture.
  ZORSize patchSize() const { return m_patchSize; }
  void setPatchSize(ZORSize size) { m_patchSize = size; }

  // Whether all positive and negative boxes have one usable size that agrees with the patch size and the samples. If
  // so, that is the patch size from now on.
  bool admitBoxes(std::span<const HoGBox> boxes);

  // Trains on all samples, among them those of `boxes`, which are only checked. A refusal leaves `detector` alone.
  virtual bool workOnTraining(std::span<const HoGBox> boxes, HoGDetectorData& detector);
  TrainingStatus status() const { return m_solver.status(); }

  // The picture's planes are shared, not copied: they must live until the last detectRegion() on them.
  void setPicture(const QZIM::GreyImage& picture);
  virtual void prepareFeatures();

  // Replaces `results` with the hits in the configured region of the picture. Returns the offset that their scores
  // include, which is 0 without the second pass.
  virtual int32_t detectRegion(const HoGDetectorData& detector, const ZORDetectorConfig& config,
                               DetectionResults& results, bool twoPass);

  const SampleSet& samples() const { return m_samples; }
  // False, without a log line, when the set is full or `cells` are not those of an acceptable patch of the patch size.
  bool addSampleFeatures(FeatureGrid cells, int8_t label);
  // An index out of range is ignored.
  virtual void removeSample(int32_t index);
  // Removes every sample whose cosine similarity with an earlier one, of either label, is above 0.95.
  void removeDuplicates();

  // Empty or 0 for an index out of range. A score is the decision value from the last training, 0 before.
  std::vector<uint16_t> sampleFeatures(int32_t index) const;
  int8_t labelOf(int32_t index) const;
  float scoreOf(int32_t index) const;
  float cosineSimilarity(int32_t first, int32_t second) const;

  size_t countPositives() const;
  size_t countNegatives() const;
  // The percentage of samples whose score has the sign of their label.
  float trainingAccuracy() const;

  // SampleSet describes the buffer. A refused one leaves the training cleared.
  virtual uint32_t trainingDataSize() const { return m_samples.bufferSize(); }
  virtual uint32_t saveTrainingToBuffer(std::span<uint8_t> buffer) const { return m_samples.save(buffer, m_patchSize); }
  virtual QZBA::Status restoreTrainingFromBuffer(std::span<const uint8_t> buffer);

 protected:
  bool admitPatch(ZORSize size);
  bool hasSample(int32_t index) const { return index >= 0 && static_cast<size_t>(index) < m_samples.size(); }
  void replaceSampleWithLast(size_t index);
  // The picture's features share the buffers and are stale afterwards.
  FeatureGrid computeFeaturesOf(QZIM::GreyView patch);

  // These log and return false.
  static bool refuse(std::string_view reason);
  static bool refuseForLackOfRoom() { return refuse("No more free space for training samples!"); }

 private:
  void forgetSamples();
  void runTraining();

  bool m_initialized = false;
  bool m_featuresReady = false;
  ZORSize m_patchSize;
  QZIM::GreyImage m_picture;
  CHoGSVM m_svm;
  SvmSolver m_solver;
  FixedArray<float, kMaxSamples> m_scores;  // one per sample
  SampleSet m_samples;
};

}  // namespace QZOD
