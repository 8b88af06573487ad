#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "vcaPlugin/src/zor/test_statistics.h"
#include "vcaPlugin/src/zor/training/training_bitmap.h"
#include "vcaPlugin/src/zor/zor_training_i.h"

// When memory for the training object could not be had, every operation that needs it fails.
class alignas(64) ZORTraining final : public ZORTrainingI {
 public:
  explicit ZORTraining(uint32_t detectorId);

  // The one rule for the resolution of a patch of this size in pixels of the full picture: half from 4160 pixels on.
  static bool needsHalfResolution(int64_t width, int64_t height);
  // Its size in the working picture. At half resolution an odd side loses its last pixel.
  static ZORSize workingSize(ZORSize patch, bool half);

  void reset() override;
  void setImage(const Gdiplus::Bitmap* picture, const Gdiplus::RectF& area) override;
  bool train(std::span<const ZORRect> positives, std::span<const ZORRect> negatives) override;
  bool storeSamples(std::span<const ZORRect> positives, std::span<const ZORRect> negatives) override;
  uint64_t sampleMark() const override { return m_lastSerial; }
  void withdrawSamples(uint64_t since, uint64_t until) override;
  bool holdsUnlearntSamples() const override;
  uint32_t detect(std::span<ZORRect> results) override;
  bool condenseSamples() override;

  ZORSize getPatchSize() const override;
  void setPatchSize(int32_t width, int32_t height) override;
  ZORSize getRelativePatchSize() const override;
  void setScaledPatchSize(int32_t width, int32_t height) override;

  void setDetectorId(uint32_t id) override;
  void setDetectorName(std::string_view name) override;
  uint32_t getDetectorId() const override { return m_config.detectorId; }
  const char* getDetectorName() const override { return m_name.data(); }
  ZORRect getRegion() const override { return m_config.region; }
  void setRegion(const ZORRect& region) override { m_config.region = region; }

  // In zor_training_record.cpp.
  bool isTrained() const override;
  bool holdsSamples() const override { return m_training && !m_training->samples().empty(); }
  uint32_t trainingDataSize() const override;
  bool exportSettings(ZORDetectorSettings& record) const override;
  bool importSettings(const ZORDetectorSettings& record) override;
  uint32_t saveTrainingToBuffer(std::span<uint8_t> buffer) const override;
  bool restoreTrainingFromBuffer(std::span<const uint8_t> buffer) override;

  // In zor_training_files.cpp.
  ZORSampleDraft draftSamples(std::u16string_view folder) const override;
  using ZORTrainingI::loadSamples;
  ZORSampleReading loadSamples(std::span<const std::u16string> folders) override;
  void setTestRange(ZORTestRange range) override { m_testRange = range; }
  void setTestBoxes(std::span<const ZORRect> boxes) override;
  bool writeTestResults(std::u16string_view folder) override;

 private:
  bool needsHalfResolution(const ZORRect& rect) const;
  void setDefaults(uint32_t detectorId);
  void setResolution(bool half);
  int32_t resolutionScale() const { return m_config.halfResolution ? 2 : 1; }
  const QZIM::GreyImage& greyPicture(bool half) const { return half ? m_halfPicture : m_fullPicture; }
  const QZIM::GreyImage& workingPicture() const { return greyPicture(m_config.halfResolution); }

  // Fills `boxes` with the marked patches in the working picture and stores them as samples. False, storing nothing,
  // for a box of a wrong size, boxes for which there is no room, or boxes without a picture.
  bool storeMarkedBoxes(std::vector<HoGBox>& boxes, std::span<const ZORRect> positives,
                        std::span<const ZORRect> negatives);
  void appendBoxes(std::vector<HoGBox>& boxes, std::span<const ZORRect> rects, bool half, int32_t value) const;
  void addMarkedSample(const HoGBox& box);
  bool addSample(ZORSample sample);
  static void acceptResults(QZOD::DetectionResults& hits, int32_t offset);

  // All of the size that most files share; `reading` counts what is left out and `takenFrom` what each folder gave.
  static std::vector<ZORSample> readSamples(std::span<const std::u16string> folders, ZORSampleReading& reading,
                                            std::span<uint32_t> takenFrom);
  std::vector<ZORSample> unlearntSamplesLike(const ZORSample& like) const;
  // How many samples that the operator marked and no training has learnt yet an import of `incoming` samples would
  // drop, when it keeps `kept` (those of its size) in the room that it leaves.
  size_t marksDroppedBy(size_t incoming, std::span<const ZORSample> kept) const;
  static void warnOfLeftOut(std::span<const std::u16string> folders, const ZORSampleReading& reading);
  bool saveSampleImage(const std::filesystem::path& folder, const ZORBoxList& list) const;

  QZBA::Owned<QZOD::CHoGSVMTrainingBitmap> m_training;
  bool m_trained = false;
  HoGDetectorData m_detector;
  ZORDetectorConfig m_config;
  std::array<char, ZORDetectorSettings::kNameSize> m_name{};

  Gdiplus::Bitmap m_picture;  // while it is empty the grey pictures keep a size, but no meaningful content
  QZIM::GreyImage m_fullPicture;
  QZIM::GreyImage m_halfPicture;

  ZORTestRange m_testRange;
  ZORBoxList m_testBoxes{"relevant"};

  // The last serial given to one of this detector's samples. Serials come from one count for all detectors of the
  // process, so that a mark taken on one detector names none of the samples of another that later takes its id.
  static uint64_t nextSerial();
  uint64_t m_lastSerial = 0;
  uint64_t m_learntSerial = 0;  // samples of later serials have not been trained on
  FixedArray<ZORSample, QZOD::kMaxSamples> m_samples;
};
