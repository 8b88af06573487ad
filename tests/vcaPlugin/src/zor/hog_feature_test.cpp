/*
 * Checks the gradient histograms of 4 x 4 cells and the normalised features built from them.
 * Hand-made ramps and a single edge pin down bins, magnitudes and clipping with numbers that can
 * be worked out on paper. Noise of many sizes is then compared with the plain version, in fixed
 * point and in float.
 */
#include "vcaPlugin/src/zor/hog/hog_feature.h"

#include "tests/vcaPlugin/src/zor/plain_detector.h"

namespace {

using namespace QZOD;
using namespace test;
using namespace testing;

// Flattens the grid row by row, cell by cell, which is the order of the plain version. Going
// through row() leaves out any padding between rows.
template <class T>
std::vector<T> valuesOf(QZIM::PlaneView<const FeatureCell<T>> grid) {
  std::vector<T> values;
  for (uint32_t y = 0; y < grid.height; ++y) {
    for (const auto& cell : std::span(grid.row(y), grid.width)) values.insert(values.end(), cell.begin(), cell.end());
  }
  return values;
}

TEST(GradientHistograms, SortRampsIntoTheirBins) {
  // A ramp's gradient is twice its slope, on the 3 x 3 pixels of a corner cell that have all their neighbours.
  const struct {
    // Several slopes lie exactly on the edge between two bins and belong to the one further from
    // horizontal. Slope (5, 1) gives the gradient (10, 2), and 5 * 2 is not below 10, so it is bin
    // 1 with magnitude 10 + 2 / 4 = 10.
    int slopeX, slopeY;
    size_t bin;
    uint16_t magnitude;
  } cases[] = {{6, 0, 0, 12},  {5, 1, 1, 10}, {3, 2, 2, 7},  {-4, -4, 2, 10}, {2, 3, 3, 7},
               {0, -6, 4, 12}, {1, 5, 4, 10}, {-2, 3, 5, 7}, {4, -4, 6, 10},  {-5, 1, 7, 10}};
  for (const auto& c : cases) {
    GreyPicture ramp{{8, 8}};
    // Starting at 128 keeps each ramp within 0 to 255, so no pixel wraps and breaks the slope.
    for (int i = 0; i < 64; ++i) ramp.pixels[i] = 128 + c.slopeX * (i % 8) + c.slopeY * (i / 8);
    std::array<GradientHistogram, 4> cells;
    CHoG4x4Feature().compute(ramp.view(), {cells.data(), 2, 2, 2});

    GradientHistogram expected{};
    expected[c.bin] = 9 * c.magnitude;
    EXPECT_THAT(cells, Each(expected)) << c.slopeX << ", " << c.slopeY;
  }
}

TEST(HogFeature, IsZeroWhereFlatAndClippedAtALoneEdge) {
  GreyPicture picture{{32, 8}};
  // The edge lies between columns 3 and 4, so its gradient is purely horizontal and falls into bin
  // 0. It reaches the first two cells; the fourth lies too far away to take a share.
  for (uint32_t y = 0; y < 8; ++y) std::fill_n(picture.view().row(y), 4, 200);
  CHoGFeature hog;
  hog.init(32, 8, true);
  ASSERT_TRUE(hog.compute(picture.view()));

  FeatureCell<uint16_t> edge{};
  // Values are clipped at 0.2, and 0.2 * 32768 = 6553.6 is cut to 6553.
  for (size_t block = 0; block < kBlocks; ++block) edge[block * kBins] = 6553;
  EXPECT_EQ(hog.features().at(0, 0), edge);
  EXPECT_THAT(hog.features().at(3, 0), Each(0));
}

TEST(HogFeature, EqualsThePlainVersionBitForBitAtAnySize) {
  std::vector<GreyPicture> pictures = {plain::grey(trialScene().picture()), noise({1280, 720}, 1),
                                       noise({641, 363}, 2)};
  for (const uint32_t width : {0, 3, 4, 7, 8, 9, 12, 13, 16, 17, 18, 23, 36}) {
    for (const uint32_t height : {1, 4, 8, 9, 12, 15, 32}) {
      for (const uint32_t levels : {2, 12, 256}) pictures.push_back(noise({width, height}, width * height, levels));
    }
  }

  // Both start too small for the first pictures.
  CHoGFeature fixed;
  CHoGFeature floating;
  fixed.init(64, 64, true);
  floating.init(64, 64, false);
  // The same two objects serve all pictures, so values left over from a larger picture would show
  // up in a smaller one. Comparing inside EXPECT_TRUE keeps a failure from printing whole feature
  // vectors.
  for (const GreyPicture& picture : pictures) {
    SCOPED_TRACE(Message() << picture.size.width << " x " << picture.size.height);
    ASSERT_TRUE(fixed.compute(picture.view()) && floating.compute(picture.view()));
    EXPECT_TRUE(valuesOf(fixed.features()) == plain::fixedFeatures(picture));
    EXPECT_TRUE(valuesOf(floating.floatFeatures()) == plain::features(picture));
  }
}

TEST(HogFeature, WarnsOfASecondInitAndComputesNothingAfterRelease) {
  LogCapture log;
  CHoGFeature hog;
  hog.init(16, 16, true);
  // A repeated init counts as success and leaves just the warning.
  EXPECT_EQ(hog.init(16, 16, true), QZBA::Status::Ok);
  EXPECT_EQ(log.take(), "Warn: CHoGFeatureBase::init: Already initialized !\n");
  hog.release();
  EXPECT_FALSE(hog.compute(noise({16, 16}, 1).view()));
}

}  // namespace
