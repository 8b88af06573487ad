/*
 * Drives the sample store and the solver of CHoGSVMTrainingBitmap directly. Samples enter as
 * hand-written descriptors, bitmaps, grey patches or a byte buffer, and are then trained, dropped,
 * saved or reloaded. Descriptors and grey patches are two lists that must stay aligned, and
 * expectPatchesInStep() compares them after operations that move entries. Expected values are
 * worked out by hand or taken from the plain reference arithmetic.
 */
#include <cmath>

#include "tests/support/test_files.h"
#include "tests/vcaPlugin/src/zor/plain_detector.h"
#include "vcaPlugin/src/zor/image/bitmap_conversion.h"
#include "vcaPlugin/src/zor/image/picture_files.h"
#include "vcaPlugin/src/zor/training/training_bitmap.h"

namespace {

using namespace QZOD;
using namespace test;
using namespace testing;
using QZBA::Status;

class Training : public Test {
 protected:
  static ZORSample sampleOf(uint32_t seed, bool positive, ZORSize size = {16, 16}) {
    return {QZIM::toBitmap(noise(size, seed).view()), positive};
  }

  // A one-cell sample whose descriptor starts with `values`.
  void addDescriptor(FeatureCell<uint16_t> values, int8_t label) {
    training->setPatchSize({8, 8});
    ASSERT_TRUE(training->addSampleFeatures({&values, 1, 1, 1}, label));
  }

  // Samples restored from a buffer have a descriptor but no patch, and they come first. With 5
  // samples and 4 patches the walk starts at sample 1. More patches than samples would wrap the
  // unsigned start index.
  void expectPatchesInStep() {
    size_t index = training->samples().size() - training->patches().size();
    for (const HoGStoredPatch& entry : training->patches()) {
      EXPECT_EQ(training->sampleFeatures(index), training->patchFeatureList(entry.patch.plane()));
      EXPECT_EQ(training->labelOf(index++), entry.positive ? 1 : -1);
    }
  }

  LogCapture log;
  std::unique_ptr<CHoGSVMTrainingBitmap> training = std::make_unique<CHoGSVMTrainingBitmap>();
  HoGDetectorData detector;
};

TEST_F(Training, FindsTheWidestMargin) {
  // With x = 1 and x = 0 the optimum is w = 2, b = -1, which scores +1 and -1; the third sample lies beyond the margin.
  addDescriptor({32768}, 1);
  addDescriptor({0}, -1);
  addDescriptor({65535}, 1);
  EXPECT_EQ(training->trainingAccuracy(), 0);
  ASSERT_TRUE(training->workOnTraining({}, detector));

  EXPECT_EQ(log.take(),
            "Info: HoGSVMTrainingBase::workOnTraining - Positive samples: 2, negative samples: 1\n"
            "Info: QZOD::HoGSVMTrainingBase::runTraining - Status: Optimization finished\n");
  EXPECT_NEAR(training->scoreOf(0), 1, 0.15);
  EXPECT_NEAR(training->scoreOf(1), -1, 0.15);
  EXPECT_NEAR(training->scoreOf(2), 3, 0.4);
  EXPECT_EQ(training->trainingAccuracy(), 100);
  EXPECT_EQ(detector.patchSize(), (ZORSize{8, 8}));
  // Descriptor values are fixed-point with 32768 for 1, so the bias carries one more factor of
  // 32768 than a weight. Without it the ratio is b / w = -1 / 2.
  EXPECT_NEAR(detector.bias / 32768.0 / detector.weights[0], -0.5, 0.05);
}

TEST_F(Training, GivesUpOnContradictionsButStillDelivers) {
  // The header says 32 x 16 pixels, 3 samples and 256 values, that is 4 x 2 cells of 32. The
  // descriptors are identical while the labels are +1, -1 and +1, so no plane separates them;
  // training must end all the same.
  training->restoreTrainingFromBuffer(join(hex("20000000 10000000 03000000 00010000 01 ff 01"), Bytes(3 * 512, 0xFF)));
  EXPECT_TRUE(training->workOnTraining({}, detector));
  EXPECT_EQ(training->status(), TrainingStatus::FinishedWithoutConvergence);
  EXPECT_THAT(log.take(), EndsWith("Warn: QZOD::HoGSVMTrainingBase::runTraining - Status: Optimization finished "
                                   "without convergence\n"));
}

TEST_F(Training, ComparesByCosineAndRemovesLaterLookalikes) {
  for (const FeatureCell<uint16_t>& values : {FeatureCell<uint16_t>{3, 4}, {}, {4, 3}, {}, {4, 0}}) {
    addDescriptor(values, 1);
  }
  EXPECT_EQ(training->cosineSimilarity(0, 0), 1);
  EXPECT_FLOAT_EQ(training->cosineSimilarity(0, 4), 0.6f);
  EXPECT_TRUE(std::isnan(training->cosineSimilarity(1, 3)));

  // Samples 0 and 2 give (12 + 12) / 25 = 0.96. The cosine of two zero descriptors is NaN, which
  // no threshold catches, so both stay. The rest move up in order, which puts {4, 0} at index 3.
  training->removeDuplicates();
  EXPECT_EQ(log.take(), "Info: Removing sample 2 because of 0.96 cosine similarity with 0\n");
  EXPECT_EQ(training->countPositives(), 4u);
  EXPECT_EQ(training->sampleFeatures(3).front(), 4);
  EXPECT_THAT(training->sampleFeatures(4), IsEmpty());
}

TEST_F(Training, BufferHasItsLayoutAndRestores) {
  Bytes buffer(146);
  EXPECT_EQ(training->saveTrainingToBuffer(buffer), 16u);

  addDescriptor({0x1234}, 1);
  addDescriptor({0, 0xABCD}, -1);
  // Little-endian width, height, sample count and values per sample, then both labels, then both
  // descriptors: 16 + 2 * (1 + 64) = 146 bytes. The 64 zero bytes are the last 31 values of the
  // first descriptor and the leading zero of the second.
  const Bytes expected = join(hex("08000000 08000000 02000000 20000000 01 ff 3412"), Bytes(64), hex("cdab"), Bytes(60));
  EXPECT_EQ(training->saveTrainingToBuffer(std::span(buffer).first(145)), 0u);
  EXPECT_EQ(training->saveTrainingToBuffer(buffer), 146u);
  EXPECT_EQ(buffer, expected);

  training->clearTraining();
  ASSERT_EQ(training->restoreTrainingFromBuffer(expected), Status::Ok);
  EXPECT_EQ(training->sampleFeatures(1)[1], 0xABCD);
  EXPECT_TRUE(training->workOnTraining({}, detector));
}

TEST_F(Training, RefusesABadBufferAndIsEmptyAfterwards) {
  // The third header has a width of 2^31 and a height of 128: 2^28 * 16 * 32 values wrap to 0 in
  // 32 bits and would match its dimension. The fourth buffer is one byte longer than the 81 it
  // needs. The last two are consistent in themselves but hold 2049 samples, or 9 x 8 cells with
  // 2304 values.
  const std::pair<Bytes, const char*> cases[] = {
      {Bytes(15), "Size is smaller that 16!"},
      {hex("08000000 08000000 01000000 40000000"), "patchSize does not match with dimension!"},
      {hex("00000080 80000000 00000000 00000000"), "patchSize does not match with dimension!"},
      {join(hex("08000000 08000000 01000000 20000000"), Bytes(66)), "f_size does not match to neededBufferSize!"},
      {join(hex("08000000 08000000 01080000 20000000"), Bytes(2049 * 65)), "Too many samples or dimensions!"},
      {join(hex("48000000 40000000 01000000 00090000"), Bytes(4609)), "Too many samples or dimensions!"},
  };
  for (const auto& [buffer, reason] : cases) {
    training->addSample(sampleOf(1, true));
    EXPECT_EQ(training->restoreTrainingFromBuffer(buffer), Status::Failed);
    EXPECT_EQ(log.take(), std::string("Error: QZOD::CHoGSVMTrainingBase::restoreTrainingFromBuffer: ") + reason + "\n");
    EXPECT_TRUE(training->samples().empty() && training->patches().empty());
  }
}

TEST_F(Training, KeepsPatchesInStepWithDescriptors) {
  // The first sample comes from a buffer and has no patch.
  training->restoreTrainingFromBuffer(join(hex("10000000 10000000 01000000 80000000 01"), Bytes(256)));
  // With the restored one this makes 6 samples but 5 patches. The flags count patches: the second
  // use of seed 2 is patch 3, hence bit 3.
  for (const uint32_t seed : {1, 2, 3, 2, 4}) ASSERT_TRUE(training->addSample(sampleOf(seed, seed % 2)));
  CHoGSVMTrainingBitmap::PatchFlags flags;
  EXPECT_TRUE(training->findDuplicates(flags));
  EXPECT_EQ(flags, 0b01000);

  training->replacePatchWithLast(0);
  expectPatchesInStep();
  // Of five samples, index 2 goes; -1 is ignored, and so is 4, by then past the end; 0 takes the
  // restored sample, which has no patch to remove. Three of each remain.
  for (const int32_t index : {2, -1, 4, 0}) training->removeSample(index);
  EXPECT_EQ(training->samples().size(), 3u);
  EXPECT_EQ(training->trainingDataSize(), (256 + 3) * 3 + 50 + 256u);
  expectPatchesInStep();

  EXPECT_FALSE(training->reloadSamples(std::array{ZORSample{}}));
  EXPECT_EQ(training->patches().size(), 3u);
  // 8 x 32 has as many cells as 16 x 16, so the descriptor length cannot tell them apart. The two
  // usable samples replace the held ones although the result is false.
  EXPECT_FALSE(training->reloadSamples(std::array{sampleOf(1, true), sampleOf(2, true, {8, 32}), sampleOf(3, false)}));
  EXPECT_EQ(training->samples().size(), 2u);
  expectPatchesInStep();
  EXPECT_TRUE(training->reloadSamples({}));
  EXPECT_TRUE(training->samples().empty() && training->patches().empty());
}

TEST_F(Training, RecomputesThePictureAfterASampleTookItsBuffers) {
  QZIM::GreyImage picture;
  picture.create(24, 8);
  QZIM::copyPlane(noise({24, 8}, 1).view(), picture.plane());
  training->setPicture(picture);
  training->prepareFeatures();
  training->addSample(sampleOf(1, true));

  DetectionResults hits;
  training->detectRegion({0, 8, 8, 8}, {}, hits, false);
  EXPECT_EQ(hits.size(), 3u);
}

TEST_F(Training, TakesGreySamplesAndMeasuresDistances) {
  const TempFolder folder;
  const GreyPicture patch = noise({16, 8}, 1);
  training->setDebugFolder(folder.path());
  ASSERT_TRUE(training->addGreySample(patch.view(), false));
  EXPECT_FALSE(training->addGreySample(noise({8, 16}, 1).view(), true));
  EXPECT_EQ(training->patchSize(), patch.size);
  expectPatchesInStep();

  const std::filesystem::path file = *std::filesystem::directory_iterator(folder.path());
  EXPECT_THAT(file.filename().string(), MatchesRegex("tsample-neg-1-[1-9][0-9]*\\.png"));
  EXPECT_EQ(plain::grey(QZIM::loadPicture(file)).pixels, patch.pixels);

  std::vector<uint16_t> features = plain::fixedFeatures(patch);
  features[1] += 7;
  features[2] += 12;
  features[42] -= 12;
  EXPECT_EQ(training->featureDistance(patch.view(), features), 3u);
}

}  // namespace
