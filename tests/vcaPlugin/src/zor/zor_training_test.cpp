/*
 * Covers the detector from the host's side: teaching it boxes of a generated scene, showing it
 * another one and comparing the hits with the objects placed there. Further tests pin how it picks
 * its resolution, region and grouping, and how it stores samples. Stored patches and descriptors
 * are checked against the plain reference arithmetic. A refused training comes in two kinds: one
 * for its boxes, which changes nothing, and one for lack of usable samples of both labels, which
 * keeps what it was given for the next call.
 */
#include <cmath>
#include <cstring>

#include "tests/support/test_files.h"
#include "tests/vcaPlugin/src/zor/plain_detector.h"

namespace {

using namespace test;
using namespace testing;

class Detecting : public Test {
 protected:
  LogCapture log{2};
  const ClutteredScene lesson = lessonScene();
  const ClutteredScene trial = trialScene();
  Detector detector = detectorOn(lesson);
};

TEST_F(Detecting, FindsItsObjectsInAnotherPictureAtEitherResolution) {
  const struct {
    int32_t width, height;
    bool half;
  } cases[] = {{64, 64, false}, {48, 32, false}, {128, 96, true}, {72, 64, true}};
  // Up to 4096 pixels a patch is learnt as it is; 72 x 64 = 4608 and 128 x 96 = 12288 are halved
  // first. Without the reset the samples held would tie the detector to the previous size.
  for (const auto& c : cases) {
    detector->reset();
    ASSERT_TRUE(teach(*detector, lessonScene(c.width, c.height)));
    EXPECT_EQ(recordOf(*detector).halfResolution, c.half);
    const ClutteredScene scene = trialScene(c.width, c.height);
    EXPECT_THAT(hitsIn(*detector, scene), UnorderedElementsAreArray(scene.objects()));
  }
}

TEST_F(Detecting, WorksOnLargeAndOddPictures) {
  for (const Gdiplus::Size size : {Gdiplus::Size{1280, 720}, {641, 363}}) {
    // Puts the object one cell before the end of the last whole cell: in 641 x 363 the cells end
    // at 640 x 360 and the box at 632 x 352. Samples add up across pictures: 2 * (6 + 60 + 1 + 60)
    // = 254.
    const ClutteredScene scene(size, {{size.width / 8 * 8 - 72, size.height / 8 * 8 - 72, 64, 64}}, 3);
    ASSERT_TRUE(teach(*detector, lesson, 60));
    ASSERT_TRUE(teach(*detector, scene, 60));
    EXPECT_EQ(hitsIn(*detector, scene), scene.objects());
  }
  EXPECT_THAT(recordOf(*detector).samples, SizeIs(254));
}

TEST_F(Detecting, LooksOnlyInsideTheRegion) {
  teach(*detector, lesson);
  const Boxes& objects = trial.objects();
  // Regions are in units of 1 / 32768 of the picture, so 16384 is x = 320, exactly where the
  // second object ends. In the third case left plus width exceeds 32 bits; the region must be
  // clipped to the picture and not wrap to a small right edge. The last one is 2 pixels wide and
  // has no room for a window.
  const std::pair<ZORRect, Boxes> cases[] = {
      {{0, 0, 16384, 32768}, {objects[0], objects[1]}},
      {trial.toRelative(objects[2]), {objects[2]}},
      {{16384, 0, UINT32_MAX - 400, 60000}, {objects[2]}},
      {{60000, 60000, 60000, 60000}, {}},
      {{0, 0, 100, 100}, {}},
  };
  for (const auto& [region, expected] : cases) {
    detector->setRegion(region);
    EXPECT_THAT(hitsIn(*detector, trial), UnorderedElementsAreArray(expected)) << region.x;
  }

  // Pixels 15, 11, 391 and 330 snap down to 8, 8, 384 and 328.
  detector->setRegion({770, 1000, 20000, 30000});
  show(*detector, trial);
  // The region reads back as the snapped one: 8 pixels of 640 are 8 * 32768 / 640 = 409.6, rounded
  // to 410, and 384 give 19661.
  EXPECT_EQ(detector->getRegion(), (ZORRect{410, 728, 19661, 29855}));
}

TEST_F(Detecting, LetsWeakWindowsJoinAGroupButNotFormOne) {
  teach(*detector, lesson);
  ZORDetectorSettings record = recordOf(*detector);
  // Every import adds its samples, and only the weights and the group size matter here.
  record.samples.clear();

  HoGDetectorData data{1, 64, 64, record.bias, record.weights};
  const auto features = plain::fixedFeatures(plain::grey(trial.picture()));
  size_t strongWindows = 0;
  // Windows start on cell borders and lie wholly inside: 73 positions across and 38 down.
  for (uint32_t y = 0; y <= 360 - 64; y += 8) {
    for (uint32_t x = 0; x <= 640 - 64; x += 8) strongWindows += plain::score(features, 640, data, x, y) >= 0;
  }
  const auto hitsWithGroupsOf = [&](uint16_t size) {
    record.minimumGroupSize = size;
    detector->importSettings(record);
    return hitsIn(*detector, trial).size();
  };
  // Size 0 turns grouping off, so that each window with a score of 0 or more is a hit of its own.
  // With 10 of them the size below would be 10 / 3 + 1 = 4, and three groups would need 12.
  EXPECT_EQ(hitsWithGroupsOf(0), strongWindows);
  // Three such groups hold more windows than are strong.
  EXPECT_EQ(hitsWithGroupsOf(strongWindows / 3 + 1), 3u);
}

TEST_F(Detecting, WritesOnlyWhatFitsAndNothingWithoutAPicture) {
  std::array<ZORRect, 2> room;
  EXPECT_EQ(detector->detect(room), 0u);
  teach(*detector, lesson);
  EXPECT_EQ(detector->detect({}), 0u);

  // Empty, negative, infinite and undefined sizes, then an area far larger than the picture, one
  // that ends 8 pixels beyond its right edge, and one too small for a window.
  const Gdiplus::RectF areas[] = {{0, 0, 0.5f, 360},  {0, 0, 640, 0.5f}, {0, 0, 640, -5},
                                  {0, 0, NAN, 360},   {0, 0, 640, NAN},  {0, 0, INFINITY, 9},
                                  {0, 0, 7e4f, 7e4f}, {8, 0, 640, 360},  {0, 0, 1, 1}};
  for (const Gdiplus::RectF& area : areas) {
    // A valid picture comes first each time: if the refused one left its features in place, the
    // detector would go on finding objects in them.
    show(*detector, lesson);
    EXPECT_EQ(detector->detect(room), 2u);
    detector->setImage(&lesson.picture(), area);
    EXPECT_EQ(detector->detect(room), 0u) << area.width << " x " << area.height;
  }

  detector->setImage(nullptr, lesson.area());
  EXPECT_EQ(detector->detect(room), 0u);
  // Boxes that cannot be cut are refused, not skipped.
  const ZORDetectorSettings before = recordOf(*detector);
  // 128 x 128 is a size that can be learnt, 64 x 64 at half resolution, so only the missing
  // picture can be the reason for the refusal.
  EXPECT_FALSE(train(*detector, lesson, {{0, 0, 128, 128}}, {}));
  EXPECT_TRUE(recordOf(*detector) == before);
}

TEST_F(Detecting, ChoosesTheResolutionFromThePatchSize) {
  const struct {
    // Each row gives the size set, the size worked at, the size reported back and that size in 1 /
    // 32768 of the picture. Halving drops an odd pixel: 65 becomes 32 and is reported as 64. 64 of
    // 640 pixels are 3276.8, rounded to 3277.
    ZORSize given, working, reported, relative;
  } cases[] = {{{64, 64}, {64, 64}, {64, 64}, {3277, 5825}},
               {{65, 64}, {32, 32}, {64, 64}, {3277, 5825}},
               {{64, 65}, {32, 32}, {64, 64}, {3277, 5825}},
               {{33, 128}, {16, 64}, {32, 128}, {1638, 11651}},
               {{72, 64}, {36, 32}, {72, 64}, {3686, 5825}}};
  for (const auto& c : cases) {
    detector->setPatchSize(c.given.width, c.given.height);
    const ZORDetectorSettings record = recordOf(*detector);
    EXPECT_EQ((ZORSize{record.patchWidth, record.patchHeight}), c.working);
    EXPECT_EQ(record.fullResolution, c.working == c.given);
    EXPECT_EQ(detector->getPatchSize(), c.reported);
    EXPECT_EQ(detector->getRelativePatchSize(), c.relative);
  }

  detector->setScaledPatchSize(1, 1);
  EXPECT_EQ(detector->getPatchSize(), (ZORSize{102, 182}));
}

// Every size that a host may mark, in pixels of the full picture. Whatever resolution setPatchSize() chooses, train()
// works at the same one, and a size that the detector keeps comes back from getPatchSize() as it went in.
TEST_F(Detecting, LearnsEveryPatchSizeThatItCanHold) {
  const ClutteredScene scene({640, 360}, {}, 1);
  size_t kept = 0;
  for (int32_t width = 1; width <= 256; ++width) {
    for (int32_t height = 1; height <= 128 && width * height < 16448; ++height) {
      SCOPED_TRACE(Message() << width << " x " << height);
      const int32_t area = width * height;
      const bool half = area >= 4160;
      // Each side is halved by itself and rounded down: 65 x 64 works at 32 x 32. The sizes
      // between, such as 33 x 125 = 4125, are not halved yet but already exceed 4096 and cannot be
      // held.
      const int32_t workingArea = half ? width / 2 * (height / 2) : area;
      const bool held = std::min(width, height) >= 8 && workingArea <= 4096;
      const bool even = width % 2 == 0 && height % 2 == 0;

      detector->reset();
      detector->setPatchSize(width, height);
      const Boxes positives = {{width / 3, 1, width, height}};
      const Boxes negatives = {{640 - width, 360 - height, width, height}};
      ASSERT_EQ(train(*detector, scene, positives, negatives), held);
      ASSERT_EQ(recordOf(*detector).halfResolution, half);
      // Stricter than being learnt: at half resolution an odd side can be trained but would not
      // come back unchanged.
      ASSERT_EQ(keepsPatchSize(width, height), held && (!half || even));
      if (keepsPatchSize(width, height)) {
        ASSERT_EQ(detector->getPatchSize(), (ZORSize{static_cast<uint32_t>(width), static_cast<uint32_t>(height)}));
      }
      kept += keepsPatchSize(width, height);
      log.take();
    }
  }
  EXPECT_EQ(kept, 13607U);
}

TEST_F(Detecting, RefusedBoxesChangeNothing) {
  const Gdiplus::Rect good{0, 0, 64, 64};
  // Two rows expect the box sizes to differ from each other or from the size set. In the fourth
  // and fifth the size set fits the boxes, or there are none, but the 64 x 64 samples held no
  // longer fit it. 130 x 128 is too large even when halved; a box narrower than one cell gets the
  // same message as one too big.
  const struct {
    Gdiplus::Size patchSize;
    bool taught;
    Boxes positives, negatives;
    const char* reason;
  } cases[] = {
      {{}, false, {good}, {good, {0, 0, 64, 56}}, "Wrong patch size!"},
      {{32, 32}, false, {good}, {good}, "Wrong patch size!"},
      {{}, true, {{0, 0, 96, 96}}, {}, "Wrong patch size!"},
      {{32, 32}, true, {{0, 0, 32, 32}}, {}, "Wrong patch size!"},
      {{32, 32}, true, {}, {}, "Wrong patch size!"},
      {{}, false, {{0, 0, 130, 128}}, {}, "Patch size is too big!!!"},
      {{}, false, {}, {{0, 0, 7, 64}}, "Patch size is too big!!!"},
      {{}, false, {{}}, {{}}, "Patch size is too big!!!"},
  };
  for (const auto& c : cases) {
    detector = detectorOn(lesson);
    if (c.taught) teach(*detector, lesson, 4);
    if (c.patchSize.width) detector->setPatchSize(c.patchSize.width, c.patchSize.height);
    // Taken after setPatchSize(), so that only the effect of the refused training is compared.
    const ZORDetectorSettings expected = recordOf(*detector);

    EXPECT_FALSE(train(*detector, lesson, c.positives, c.negatives));
    EXPECT_EQ(log.take(), std::string("Error: HoGSVMTrainingBase::workOnTraining - ") + c.reason + "\n");
    EXPECT_TRUE(recordOf(*detector) == expected) << &c - cases;

    // The refusal leaves the set size of 32 x 32 in force, and 64 x 64 boxes need it put back.
    if (c.patchSize.width) detector->setPatchSize(64, 64);
    EXPECT_TRUE(teach(*detector, lesson, 4)) << &c - cases;
  }
}

TEST_F(Detecting, KeepsTheSamplesOfARefusedTrainingForTheNext) {
  EXPECT_FALSE(train(*detector, lesson, lesson.objects(), {}));
  EXPECT_THAT(log.take(), EndsWith("No positive or negative samples! Abort training!\n"));
  EXPECT_FALSE(train(*detector, lesson, {}, lesson.clutterBoxes({64, 64}, 144)));
  EXPECT_THAT(log.take(), EndsWith("No more free space for training samples!\n"));
  EXPECT_THAT(hitsIn(*detector, trial), IsEmpty());

  // No new boxes: this learns from the positives and negatives that the two refused calls left
  // behind.
  EXPECT_TRUE(detector->train({}, {}));
  EXPECT_THAT(hitsIn(*detector, trial), UnorderedElementsAreArray(trial.objects()));
}

// Marks taken around the first of two refused trainings: only its samples leave, grey patches and colour crops alike.
TEST_F(Detecting, WithdrawsTheSamplesBetweenTwoMarks) {
  const Boxes clutter = lesson.clutterBoxes({64, 64}, 2);
  const uint64_t start = detector->sampleMark();
  ASSERT_FALSE(train(*detector, lesson, lesson.objects(), {}));
  const uint64_t middle = detector->sampleMark();
  ASSERT_FALSE(train(*detector, lesson, clutter, {}));
  const ZORDetectorSettings before = recordOf(*detector);
  ASSERT_THAT(before.samples, SizeIs(8));

  detector->withdrawSamples(start, middle);
  const ZORDetectorSettings after = recordOf(*detector);
  ASSERT_THAT(after.samples, SizeIs(2));
  // The six objects came first, so the two clutter samples move from 6 and 7 to 0 and 1.
  EXPECT_EQ(after.samples[0].stored, before.samples[6].stored);
  EXPECT_EQ(after.samples[1].stored, before.samples[7].stored);
  const TempFolder folder;
  ASSERT_TRUE(detector->saveSamples((folder.path() / "").u16string()));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "1"), {}), 2);

  // The marks are not positions: the samples that now stand first are not taken when the same
  // range is withdrawn again.
  detector->withdrawSamples(start, middle);
  EXPECT_THAT(recordOf(*detector).samples, SizeIs(2));
}

// Stored samples of both labels are learnt by the next training only; a box of another size stores none.
TEST_F(Detecting, StoresSamplesWithoutTraining) {
  const Boxes clutter = lesson.clutterBoxes({64, 64}, 120);
  ASSERT_TRUE(detector->storeSamples(lesson.toRelative(lesson.objects()), lesson.toRelative(clutter)));
  const ZORDetectorSettings stored = recordOf(*detector);
  EXPECT_FALSE(stored.trained);
  EXPECT_THAT(stored.samples, SizeIs(lesson.objects().size() + clutter.size()));
  EXPECT_THAT(hitsIn(*detector, trial), IsEmpty());

  const Boxes otherSize = {{8, 8, 48, 48}, {72, 8, 64, 64}};
  // The second box has the right size, but one wrong box refuses the call as a whole.
  EXPECT_FALSE(detector->storeSamples({}, lesson.toRelative(otherSize)));
  EXPECT_THAT(recordOf(*detector).samples, SizeIs(stored.samples.size()));

  EXPECT_TRUE(detector->train({}, {}));
  EXPECT_THAT(hitsIn(*detector, trial), UnorderedElementsAreArray(trial.objects()));
}

// All boxes of a call or none: a sample left out would be lost without a trace.
TEST_F(Detecting, RefusesBoxesBeyondItsRoomAndStoresNoneOfThem) {
  const ClutteredScene scene({64, 64}, {{8, 8, 8, 8}}, 1);
  // Each call brings the object and 142 negatives.
  for (int call = 0; call < 14; ++call) ASSERT_TRUE(teach(*detector, scene, 142));
  EXPECT_FALSE(teach(*detector, scene, 142));
  EXPECT_THAT(recordOf(*detector).samples, SizeIs(14 * 143));
  EXPECT_THAT(log.take(), EndsWith("No room for 143 more samples beside 2002\n"));
  // 2048 - 2002 leaves 46 places, so 47 boxes are one too many. One object and 45 negatives then
  // fill the room exactly.
  EXPECT_FALSE(detector->storeSamples(scene.toRelative(std::vector<Gdiplus::Rect>(47, {0, 0, 8, 8})), {}));
  EXPECT_TRUE(teach(*detector, scene, 45));
  EXPECT_THAT(recordOf(*detector).samples, SizeIs(2048));
}

TEST_F(Detecting, StoresTheGreyPatchAndItsFeatures) {
  const auto greyOf = [this](const Gdiplus::Rect& box) {
    return plain::grey(lesson.picture().clone(toRectF(box), Gdiplus::PixelFormat::Rgb32));
  };
  // The first box starts off the cell grid and is learnt at full resolution, the second is turned
  // to grey and then halved. The third lies to the right of the 640 pixels wide picture and still
  // yields a sample.
  const std::pair<Gdiplus::Rect, GreyPicture> cases[] = {
      {{21, 13, 36, 32}, greyOf({21, 13, 36, 32})},
      {{22, 14, 72, 64}, plain::reduceHalf(greyOf({22, 14, 72, 64}))},
      {{700, 0, 8, 8}, {{8, 8}}},
  };
  for (const auto& [box, patch] : cases) {
    detector->reset();
    train(*detector, lesson, {box}, {});
    EXPECT_EQ(recordOf(*detector).samples.at(0).stored, patch.pixels);
    const auto features = plain::fixedFeatures(patch);
    const Bytes buffer = trainingBufferOf(*detector);
    // 16 header bytes and one label come before the descriptor: for 36 x 32 that is 17 + 2 * 512 =
    // 1041 bytes.
    ASSERT_EQ(buffer.size(), 17 + 2 * features.size());
    EXPECT_EQ(std::memcmp(&buffer[17], features.data(), 2 * features.size()), 0);
  }
}

TEST_F(Detecting, ResetKeepsIdNameAndWeights) {
  const std::string longest(63, 'n');
  detector->setDetectorName(longest);
  // Hands the detector its own name, which must survive being both source and target. The 64
  // characters of the next call are one too many and leave the name as it is.
  detector->setDetectorName(detector->getDetectorName());
  detector->setDetectorName(std::string(64, 'x'));
  detector->setDetectorId(7);
  teach(*detector, lesson);
  // No window fits this region, so the hits found at the end also prove that reset() lifted it.
  detector->setRegion({0, 0, 1, 1});
  detector->reset();

  const ZORDetectorSettings record = recordOf(*detector);
  EXPECT_TRUE(record.samples.empty() && record.enabled && !record.trained);
  EXPECT_EQ(detector->getPatchSize(), ZORSize{});
  EXPECT_EQ(detector->getDetectorId(), 7u);
  EXPECT_EQ(detector->getDetectorName(), longest);
  EXPECT_THAT(hitsIn(*detector, trial), UnorderedElementsAreArray(trial.objects()));
}

}  // namespace
