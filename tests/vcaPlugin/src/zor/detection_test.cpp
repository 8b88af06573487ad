/*
 * Checks the detection stage from fixed-point conversion through window scoring to grouping, along
 * with the score histogram and the descriptor that carries a detector. Most tests are tables of
 * inputs and expected results. The Engine fixture computes the features of a picture once, then
 * runs descriptors over them, so load has to come before any scoring. Random detectors are
 * compared with the plain version, while detectors without weights make scores depend on the bias
 * alone.
 */
#include <cmath>

#include "tests/vcaPlugin/src/zor/plain_detector.h"
#include "vcaPlugin/src/zor/detection/fixed_point.h"
#include "vcaPlugin/src/zor/detection/grouping.h"
#include "vcaPlugin/src/zor/detection/hog_svm.h"
#include "vcaPlugin/src/zor/detection/score_histogram.h"

namespace {

using namespace QZOD;
using namespace test;
using namespace testing;
using Hits = std::vector<HoGBox>;

// The width of one histogram bin: the int32 range spans 64 of them on either side of zero.
constexpr int32_t kBin = 1 << 25;

// One scale serves weights and bias, and the bias is multiplied by a further 32768, the scale of
// the features. For weights 1 and -0.5 the scale is 32767, so -0.5 becomes -16383.5, cut to
// -16383, and a bias of 0.5 becomes 32767 * 16384. In the bias case -4 is held to 0.95 of the
// int32 range, which gives a scale of about 15564.8 and turns 0.5 into 7782.
TEST(FixedPoint, ScalesUpToTheNearestLimit) {
  // Puts 20 equal weights into the first of eight lanes. With features of at most 0.2 * 32768 the
  // lane can reach 20 * 6553.6 = 131072 times the weight, so INT32_MAX allows 16383 and INT32_MIN
  // allows -16384.
  const auto inOneLane = [](float weight) {
    std::vector<float> weights(8 * 20);
    for (size_t i = 0; i < weights.size(); i += 8) weights[i] = weight;
    return weights;
  };
  const struct {
    const char* limit;
    std::vector<float> weights;
    float bias;
    std::array<int16_t, 2> firstWeights;
    int32_t fixedBias;
  } cases[] = {
      {"largest weight", {1, -0.5f}, 0.5f, {32767, -16383}, 32767 * 16384},
      {"smallest weight", {0.25f, -2}, -1, {4096, -32768}, -16384 * 32768},
      {"positive lane", inOneLane(1), 0, {16383, 0}, 0},
      {"negative lane", inOneLane(-1), 1, {-16384, 0}, 16384 * 32768},
      {"bias", {0.5f, -1}, -4, {7782, -15564}, -2040109465},
      {"no negative weight", {0.5f, 0.25f}, 0, {32767, 16383}, 0},
      {"no positive weight", {-0.5f, -0.25f}, 0, {-32768, -16384}, 0},
      {"no weight", {0, 0}, 2, {0, 0}, 65536},
  };
  for (const auto& c : cases) {
    // One element more than there are weights, filled with 99, shows that the rest of the output
    // is set to zero.
    std::vector<int16_t> weights(c.weights.size() + 1, 99);
    int32_t bias = 99;
    convertDetectorToNeonFixedPoint(c.weights, c.bias, weights, bias);
    EXPECT_THAT(c.firstWeights, ElementsAre(weights[0], weights[1])) << c.limit;
    EXPECT_EQ(weights.back(), 0) << c.limit;
    EXPECT_EQ(bias, c.fixedBias) << c.limit;
  }
}

// Boxes 8 apart share 24 of 32 columns, 0.75, and merge; boxes 16 apart share exactly 0.5 and do
// not. In the cut case the score of 4 goes first, which leaves the box at 0 alone and below the
// group size of 2. In the last two cases the box at 8 falls to the one at 0 and still removes the
// one at 16, but that third box does not count towards the group at 0, which stays at 2.
TEST(Grouping, SortsCutsAndMerges) {
  const auto at = [](int32_t x, int32_t score) { return HoGBox{x, 0, 32, 32, score}; };
  const struct {
    const char* name;
    Hits hits;
    int32_t minimumScore;
    uint32_t minimumGroupSize;
    Hits expected;
  } cases[] = {
      {"only sorted, by swaps", {at(0, 1), at(8, 1), at(16, 7)}, 0, 0, {at(16, 7), at(8, 1), at(0, 1)}},
      {"cut before merging", {at(0, 5), at(8, 4), at(96, 5), at(104, 6)}, 5, 2, {at(104, 6)}},
      {"the later of equals wins", {at(0, 3), at(8, 3)}, 0, 2, {at(8, 3)}},
      {"half is not enough", {at(0, 2), at(16, 1)}, 0, 1, {at(0, 2), at(16, 1)}},
      {"apart on both axes", {at(0, 2), {64, 64, 32, 32, 1}}, 0, 1, {at(0, 2), {64, 64, 32, 32, 1}}},
      {"measured by the smaller", {at(0, 2), {8, 8, 8, 8, 1}}, 0, 1, {at(0, 2)}},
      {"the suppressed suppress", {at(0, 3), at(8, 2), at(16, 1)}, 0, 1, {at(0, 3)}},
      {"but do not pass it on", {at(0, 3), at(8, 2), at(16, 1)}, 0, 3, {}},
  };
  for (const auto& c : cases) {
    RawHits hits;
    hits.appendAll(c.hits);
    groupDetections(hits, c.minimumScore, c.minimumGroupSize, 0.5f);
    EXPECT_EQ(Hits(hits.begin(), hits.end()), c.expected) << c.name;
  }
}

// Scores are cut towards zero into bins, so 1 - kBin and kBin - 1 share bin 0 and outvote the
// single -9. The division by three is cut as well: -3 * kBin + 1 falls into bin -2 and gives 0,
// and INT32_MAX falls into bin 63 and gives -21. The last case is a tie, which the lower score
// wins.
TEST(ScoreHistogram, MovesTheMostFrequentScoreAThirdOfTheWayToZero) {
  const std::pair<std::vector<int32_t>, int32_t> cases[] = {{{1 - kBin, kBin - 1, -9 * kBin}, 0},
                                                            {{-24 * kBin}, 8 * kBin},
                                                            {{-3 * kBin + 1}, 0},
                                                            {{INT32_MAX}, -21 * kBin},
                                                            {{0, INT32_MIN}, 21 * kBin}};
  for (const auto& [scores, offset] : cases) {
    ScoreHistogram histogram;
    for (const int32_t score : scores) histogram.add(score);
    EXPECT_EQ(histogram.secondPassOffset(), offset) << scores.front();
  }
}

TEST(ScoreHistogram, DrawsAChart) {
  const auto rows = [](int count, const std::string& row) {
    std::string text;
    while (count-- > 0) text += row + '\n';
    return text;
  };
  // The bars are half the count, rounded down: 20 gives 10 rows, 7 gives 3 and 1 gives none. The
  // signs mark the negative and the positive half. Counts are read downwards and end on the same
  // row, so 20 has its 2 one row above the 0.
  EXPECT_EQ(histogramChart(std::array<uint32_t, 4>{0, 20, 7, 1}),
            "====\n" + rows(7, " #  ") + rows(3, " ## ") + "--++\n" + rows(13, "    ") + " 2  \n0071\n====\n");
}

TEST(DetectorDescriptor, TakesOneDetectorAndItsOwnConfiguration) {
  LogCapture log;
  CHoGDetectorDescriptor descriptor;
  // 0x10001 is the 65537 that the messages print.
  EXPECT_EQ(descriptor.setDetector({.detectorId = 0x10001}), QZBA::Status::Ok);
  EXPECT_EQ(descriptor.setDetector({.detectorId = 2}), QZBA::Status::Failed);
  EXPECT_EQ(descriptor.setConfig({.enabled = true, .detectorId = 2}), QZBA::Status::Failed);
  EXPECT_FALSE(descriptor.isReady());
  EXPECT_EQ(descriptor.getFloatWeights(), nullptr);
  EXPECT_EQ(log.take(),
            "Error: Detector already in use with ID: 65537\n"
            "Error: Config ID 2 doesn't match detector ID: 65537\n"
            "Error: Float values not supported... use fixed point format  \n");

  descriptor.setConfig({.enabled = true, .detectorId = 0x10001});
  EXPECT_TRUE(descriptor.isReady());
  // Clearing drops the configuration together with the detector, so a new detector alone is not
  // ready.
  descriptor.clear();
  EXPECT_EQ(descriptor.setDetector({.detectorId = 2}), QZBA::Status::Ok);
  EXPECT_FALSE(descriptor.isReady());
}

class Engine : public Test {
 protected:
  void load(const GreyPicture& picture, bool fixedPoint = true) {
    // The initial size is smaller than the pictures loaded here, so computing the features has to
    // make room for them.
    svm.init(8, 8, fixedPoint);
    svm.computeFeatures(picture.view());
  }

  // Every window scores 1.
  Hits windowsOf(ZORSize patch, const HoGBox& region) {
    CHoGDetectorDescriptor descriptor;
    // The weights stay zero, and scoring divides the bias of 8 by 8.
    descriptor.setDetector({7, patch.width, patch.height, 8});
    svm.svmDetectRegion(descriptor, region);
    return {descriptor.getResults().begin(), descriptor.getResults().end()};
  }

  LogCapture log;
  CHoGSVM svm;
};

TEST_F(Engine, ScoresEqualThePlainVersionEvenWhenLanesOverflow) {
  const GreyPicture picture = noise({139, 88}, 1);
  const auto features = plain::fixedFeatures(picture);
  load(picture);
  std::mt19937 random(1);
  for (const ZORSize patch : {ZORSize{64, 64}, {36, 32}, {8, 8}, {128, 8}}) {
    // The second mask clears the sign bit, so products add up without cancelling and overflow the
    // lanes of the larger patches.
    for (const int32_t weightMask : {-1, 0x7FFF}) {
      HoGDetectorData detector{1, patch.width, patch.height, static_cast<int32_t>(random())};
      for (int16_t& weight : detector.weights) weight = static_cast<int16_t>(random() & weightMask);
      CHoGDetectorDescriptor descriptor;
      descriptor.setDetector(detector);
      // The picture is 139 wide but has 17 whole cells, so windows end at 136.
      for (int32_t y = 0; y + patch.height <= 88; y += 8) {
        for (int32_t x = 0; x + patch.width <= 136; x += 8) {
          ASSERT_EQ(svm.scoreWindowFixedPoint(descriptor, x, y), plain::score(features, 139, detector, x, y));
        }
      }
    }
  }
}

// The picture has 10 x 5 whole cells, 80 x 40 pixels. A patch 36 wide is scored on 4 cells but
// keeps its full width in the result and in the fit: in a region of 48 it starts at 0 and 8, since
// 16 + 36 is too much. A region width of INT32_MAX must not overflow when x is added.
TEST_F(Engine, WalksOnlyWindowsInsideTheRegionAndThePicture) {
  load(noise({83, 41}, 1));
  const struct {
    const char* name;
    ZORSize patch;
    HoGBox region;
    Hits windows;
  } cases[] = {
      {"exact fit", {32, 16}, {8, 16, 32, 16}, {{8, 16, 32, 16, 1}}},
      {"odd patch", {36, 32}, {0, 0, 48, 32}, {{0, 0, 36, 32, 1}, {8, 0, 36, 32, 1}}},
      {"too small", {32, 16}, {8, 16, 24, 16}, {}},
      {"past the end", {32, 32}, {48, 0, INT32_MAX, 999}, {{48, 0, 32, 32, 1}, {48, 8, 32, 32, 1}}},
      {"before the start", {32, 32}, {-64, -8, 96, 40}, {{0, 0, 32, 32, 1}}},
      {"outside", {8, 8}, {800, 0, 64, 64}, {}},
      {"inverted", {8, 8}, {64, 32, -64, -32}, {}},
      {"no cell", {7, 32}, {0, 0, 80, 40}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(windowsOf(c.patch, c.region), c.windows) << c.name;
}

TEST_F(Engine, RefusesTooManyWeightsAndWarnsOfEveryLostHit) {
  load(noise({616, 104}, 1));
  EXPECT_THAT(windowsOf({72, 64}, {0, 0, 616, 104}), IsEmpty());
  // The area of this patch is 2^32, which would wrap to 0 in 32 bits and look small enough.
  EXPECT_THAT(windowsOf({65536, 65536}, {0, 0, 616, 104}), IsEmpty());

  EXPECT_THAT(windowsOf({8, 8}, {0, 0, 616, 104}), SizeIs(100));
  const std::string lines = log.take();
  EXPECT_THAT(lines, StartsWith("Warn: QZOD::CHoGSVMBase::svmDetectRegion: Too many raw detector results: detection "
                                "lost ID: 7\nWarn: QZOD::CHoGSVMBase::svmDetectRegion: Too many detector results"));
  // 77 x 13 cells give 1001 windows, of which 100 are kept, so 901 lines are due.
  EXPECT_EQ(std::ranges::count(lines, '\n'), 77 * 13 - 100);
}

TEST_F(Engine, AddsTheOffsetBeforeJudgingAWindow) {
  load(noise({16, 8}, 1));
  CHoGDetectorDescriptor descriptor;
  descriptor.setDetector({7, 8, 8, -7 * 8 * kBin});
  // The bias gives the window a score of -7 * kBin; a third of 7 bins, rounded down, is 2.
  EXPECT_EQ(svm.svmDetectRegionFixedPointWithHistogram(descriptor, {8, 0, 8, 8}, 0), 2 * kBin);
  // This offset lifts the score to exactly 0, which is not yet a hit; 5 more make it one with a
  // confidence of 5.
  svm.repeatWithOffset(descriptor, 7 * kBin);
  EXPECT_EQ(log.take(), "");
  svm.repeatWithOffset(descriptor, 7 * kBin + 5);
  EXPECT_EQ(log.take(),
            "Info: Found with confidence: 5 at position 8,0 (8x8)\n"
            "Info: Add with confidence: 5 at position 8,0 (8x8)\n");
}

TEST_F(Engine, RoundsTheScoresOfAFloatDetector) {
  struct FloatDetector : CHoGDetectorDescriptor {
    float getFloatBias() const override { return 0.5f; }
    const float* getFloatWeights() const override { return weights.data(); }
    std::array<float, 64> weights{};
  } detector;
  detector.setDetector({7, 8, 16});
  // Weight 35 is value 3 of the patch's second cell. With the window at x = 8 that is the lower
  // right of the picture's 2 x 2 cells, hence index 3 * 32 + 3 below.
  detector.weights[35] = 1000;
  const GreyPicture picture = noise({16, 16}, 1);
  load(picture, false);

  DetectionResults hits;
  svm.svmDetectRegion(detector, {8, 0, 8, 16}, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].value, std::lround(1000 * plain::features(picture)[3 * 32 + 3] + 0.5f));
}

}  // namespace
