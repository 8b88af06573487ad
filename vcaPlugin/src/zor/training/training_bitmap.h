#pragma once

#include <bitset>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "ruleengine/vcd/config/zor_detector_settings.h"
#include "vcaPlugin/src/zor/training/training_base.h"

// A patch as the operator marked it: in colour and at full resolution.
struct ZORSample {
  Gdiplus::Bitmap picture;
  bool positive = false;
  bool halfResolution = false;
  uint64_t serial = 0;  // the owner's name for it, which the stored patch keeps
  bool marked = false;  // cut from the picture where the operator marked it, not read from a file

  ZORSize size() const { return {static_cast<uint32_t>(picture.width()), static_cast<uint32_t>(picture.height())}; }
  ZORSize workingSize() const { return halfResolution ? ZORSize{size().width / 2, size().height / 2} : size(); }
};

struct HoGStoredPatch {
  QZIM::GreyImage patch;
  bool positive = false;
  uint64_t serial = 0;  // of the ZORSample it was made from; 0 without one
};

namespace QZOD {

// False when the record has samples and states another size for them than its patch size. It need not state one.
bool samplesMatchPatch(const ZORDetectorSettings& record);

// Keeps each sample's grey patch beside its descriptor, so that samples can be exported and condensed. Only samples
// restored from a training buffer have no patch; they come first.
class CHoGSVMTrainingBitmap final : public CHoGSVMTrainingBase {
 public:
  // One call trains on fewer boxes than this.
  static constexpr size_t kBoxLimit = 144;

  // One flag per stored patch.
  using PatchFlags = std::bitset<kMaxSamples>;

  CHoGSVMTrainingBitmap();

  void resetFeatures() override;
  void clearTraining() override;
  bool workOnTraining(std::span<const HoGBox> boxes, HoGDetectorData& detector) override;
  void removeSample(int32_t index) override;
  // The room for the exported record, not the size of the training buffer.
  uint32_t trainingDataSize() const override;

  std::span<const HoGStoredPatch> patches() const { return m_store; }

  // False, storing nothing, without room or for a size that admitBoxes() would refuse.
  bool addSample(const ZORSample& sample);
  // Replaces all samples; true when each was added. Nothing changes when the first has no picture.
  bool reloadSamples(std::span<const ZORSample> samples);

  // Makes the view's size the patch size unless samples of another size are held, and writes a PNG copy for debugging.
  bool addGreySample(QZIM::GreyView patch, bool positive);
  // Where those copies go; the working directory by default.
  void setDebugFolder(std::filesystem::path folder) { m_debugFolder = std::move(folder); }

  // Flags each patch that has the label of an earlier, unflagged one and a cosine similarity above 0.993 with it. True
  // when it flagged any.
  bool findDuplicates(PatchFlags& flags) const;
  // Removes the sample of a stored patch; the later ones move up.
  void removePatch(size_t index) { removeSample(static_cast<int32_t>(firstSampleWithPatch() + index)); }
  // Removes the sample of a stored patch; the last sample takes its place.
  void replacePatchWithLast(size_t index);

  // Valid until features are computed again; empty when memory runs out.
  FeatureGrid computePatchFeatures(QZIM::GreyView patch) { return computeFeaturesOf(patch); }
  std::vector<uint16_t> patchFeatureList(QZIM::GreyView patch);
  // The absolute differences to the patch's descriptor, as far as both reach: an eighth of each bin's sum, added up.
  uint32_t featureDistance(QZIM::GreyView patch, Descriptor features);

  // False without a patch size, or when the patches have another size; those are exported empty.
  bool exportSamples(ZORDetectorSettings& record) const;
  // Takes the record's patch size and appends its samples, except those that cannot be unpacked. False, changing
  // nothing, when the record is inconsistent or does not fit.
  bool importSamples(const ZORDetectorSettings& record);

 private:
  bool admitSample(ZORSize size);
  bool store(QZIM::GreyImage patch, bool positive, uint64_t serial);
  bool storeCopy(QZIM::GreyView patch, bool positive);
  bool canImport(const ZORDetectorSettings& record) const;
  size_t firstSampleWithPatch() const { return samples().size() - m_store.size(); }

  std::filesystem::path m_debugFolder;
  FixedArray<HoGStoredPatch, kMaxSamples> m_store;
};

}  // namespace QZOD
