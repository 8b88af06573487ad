/*
 * Tests the detectors that judge a frame as a whole: motion, flow, crowd density and sound. The
 * pattern is the same throughout: begin a frame, write the input, end the frame, then read the
 * state. Tables of settings put inputs just on either side of a limit, with a new scene for each
 * row so that no timer or learned state carries over. Other tests feed one scene a series of
 * frames, and there the order and the times of the frames are part of the test.
 */
#include "tests/ruleengine/rule_engine/detectors/scene.h"

namespace test {
namespace {

// 1024 cells, each 25 / 256 percent of the picture.
constexpr VCDMapGrid kGrid{32, 32, 16, 16, 0, 0};
constexpr uint16_t kCell = 25;
constexpr uint16_t kAnySize = 25600;

// Blocks of cells, edges included.
using Blocks = std::vector<VCDRectangle>;

// Nothing clears the map here, so a frame has to begin with a blank one: an empty list must stand
// for stillness.
bool seesMotion(Scene& scene, uint32_t time, const Blocks& blocks, const VCDMapGrid& grid = kGrid) {
  scene.beginFrame(time);
  VCDMotionMap& map = scene.world.getMotionMapForWrite();
  map.grid = grid;
  grid.forEachCell([&](int32_t x, int32_t y) {
    for (const VCDRectangle& block : blocks) map.cell(x, y) |= block.contains({x, y}) ? 200 : 0;
  });
  scene.endFrame();
  return scene.world.getMotionDetectorState(1) != 0;
}

void add(Scene& scene, const VCAConfigMotionDetectorSettings& settings) {
  scene.add(VCAConfig_MotionDetectorSettingsTag, writeVCAConfigMotionDetectorSettings, settings);
}

TEST(Motion, NeedsAShareOfTheFieldAndAClusterWithinTheLimits) {
  const Blocks quarter{{0, 0, 15, 15}};
  const Blocks fourAndNine{{0, 0, 1, 1}, {2, 2, 4, 4}};
  // The blocks of 4 and 9 cells touch only at a corner and count as two clusters, so neither fits
  // 5 to 8 cells or 10 and more. An upper limit just over 3 cells still admits 4. Equal
  // percentages set only a minimum: a quarter passes 10 to 10 but not 10 to 24.
  const std::tuple<VCAConfigMotionDetectorSettings, Blocks, bool> cases[] = {
      {{1, 0, 0, 100, 0, kAnySize}, {}, false},
      {{1, 0, 25, 26, 0, kAnySize}, quarter, true},
      {{1, 0, 26, 100, 0, kAnySize}, quarter, false},
      {{1, 0, 10, 24, 0, kAnySize}, quarter, false},
      {{1, 0, 10, 10, 0, kAnySize}, quarter, true},
      {{1, 0, 0, 100, 9 * kCell, 16384}, fourAndNine, true},  // 2^32 when multiplied by the pixels
      {{1, 0, 0, 100, 10 * kCell, kAnySize}, fourAndNine, false},
      {{1, 0, 0, 100, 5 * kCell, 8 * kCell}, fourAndNine, false},
      {{1, 0, 0, 100, 0, 3 * kCell + 1}, fourAndNine, true},
      {{1, 1, 100, 100, 16 * kCell, 16 * kCell}, quarter, true},  // the field cuts the cluster
      {{1, 1, 0, 100, 0, kAnySize}, fourAndNine, false},
      {{1, 9, 0, 100, 0, kAnySize}, fourAndNine, true},
  };
  for (const auto& c : cases) {
    Scene scene;
    scene.add(squareField(128, 192));
    add(scene, std::get<0>(c));
    EXPECT_EQ(seesMotion(scene, 0, std::get<1>(c)), std::get<2>(c)) << "case " << &c - cases;
  }
}

TEST(Motion, TakesTheCellsThatTheFieldsOptionsName) {
  // The field runs from three quarters into row 2 to three quarters into row 6.
  const std::tuple<uint8_t, int32_t, int32_t> cases[] = {{0, 3, 6}, {1, 3, 6}, {2, 2, 6},
                                                         {3, 3, 5}, {4, 2, 5}, {5, 0, -1}};
  // Row r reaches from pixel 16r to 16r + 16. Centres at 56 to 104 give rows 3 to 6, mere contact
  // 2 to 6, full containment 3 to 5, and lower edges at 48 to 96 give 2 to 5. The range 0 to -1 is
  // empty, so no row may count.
  for (const auto& [options, first, last] : cases) {
    Scene scene;
    scene.add(squareField(44, 108, options));
    add(scene, {1, 1, 0, 100, 0, kAnySize});
    for (int32_t row = 0; row < 9; ++row) {
      EXPECT_EQ(seesMotion(scene, row, {{4, row, 4, row}}), row >= first && row <= last) << int{options} << " " << row;
    }
  }
}

TEST(Motion, WaitsForTheFieldsDebounceTimeAndFollowsFieldAndGrid) {
  Scene scene;
  add(scene, {1, 1, 0, 100, kCell, kAnySize});
  scene.add(squareField(128, 192, 0, kSecond));
  const Blocks inField{{8, 8, 11, 11}};
  EXPECT_FALSE(seesMotion(scene, 0, inField));
  // One still frame ends the wait, which then starts anew at 200.
  EXPECT_FALSE(seesMotion(scene, 100, {}));
  EXPECT_FALSE(seesMotion(scene, 200, inField));
  EXPECT_FALSE(seesMotion(scene, 199 + kSecond, inField));
  EXPECT_TRUE(seesMotion(scene, 200 + kSecond, inField));
  // These times pass the middle of the 32 bit range; motion that goes on must stay reported
  // however long ago it began.
  for (uint32_t quarter = 1; quarter < 4; ++quarter) EXPECT_TRUE(seesMotion(scene, quarter << 30, inField));

  // The field stretches with the picture to x = 256 to 384. Columns 8 to 11 miss it with cells 16
  // wide and fill it with cells 32 wide. Cells of width 0 must give no motion.
  scene.world.setFrameSize(2 * kFrameSize, kFrameSize);
  EXPECT_FALSE(seesMotion(scene, 0, inField));
  const VCDMapGrid wide{32, 32, 32, 16, 0, 0};
  seesMotion(scene, kSecond, inField, wide);
  EXPECT_TRUE(seesMotion(scene, 2 * kSecond, inField, wide));
  EXPECT_FALSE(seesMotion(scene, 3 * kSecond, inField, {32, 32, 0, 16, 300, 0}));
}

constexpr uint32_t kLeft = 0;
constexpr uint32_t kUp = 8;
constexpr uint32_t kRight = 16;

// The top `rows` rows move in one way and the others in another.
bool seesFlow(Scene& scene, uint32_t time, uint32_t rows, VCDPolarCell top, VCDPolarCell rest = {}) {
  scene.beginFrame(time);
  VCDBlockTrackingMapPolar& map = scene.world.getFlowMapForWrite();
  map.grid = kGrid;
  kGrid.forEachCell([&](uint32_t x, uint32_t y) { map.cell(x, y) = y < rows ? top : rest; });
  scene.endFrame();
  return scene.world.getFlowDetectorState(1) != 0;
}

void add(Scene& scene, const VCAConfigFlowDetectorSettings& settings) {
  scene.add(VCAConfig_FlowDetectorSettingsTag, writeVCAConfigFlowDetectorSettings, settings);
}

TEST(Flow, CountsTheDirectionsWithinItsTolerances) {
  // Eight units of the settings make one step of the map: 128 is step 0 and 64 is step 8. A
  // tolerance of 12 takes in two steps to each side, across the wrap from 31 to 0. A second
  // tolerance of 1 admits step 8 alone, and 0 switches that direction off.
  for (const uint8_t tolerance2 : {0, 1}) {
    Scene scene;
    add(scene, {.id = 1,
                .direction1 = 128,
                .tolerance1 = 12,
                .direction2 = 64,
                .tolerance2 = tolerance2,
                .maxSpeed = 99,
                .minPercent = 70});
    for (uint32_t direction = 0; direction < 32; ++direction) {
      const bool isWanted = direction <= 2 || direction >= 30 || (direction == kUp && tolerance2 != 0);
      EXPECT_EQ(seesFlow(scene, direction, 23, {direction, 1}), isWanted) << direction;
      EXPECT_EQ(scene.world.getFlowMap().hasAlarm(31, 22), isWanted);
      EXPECT_FALSE(scene.world.getFlowMap().hasAlarm(31, 23));
    }
    // 22 of 32 rows are 68.75 percent, short of the 70 that 23 rows exceed with 71.9.
    EXPECT_FALSE(seesFlow(scene, 100, 22, {kLeft, 1}));
  }
}

TEST(Flow, TurnsSpeedsIntoLevels) {
  const std::tuple<uint16_t, uint16_t, uint32_t, uint32_t> cases[] = {
      {18, 32, 1, 3}, {0, 19, 1, 1}, {18, 31, 1, 2}, {19, 31, 2, 2}, {30, 32, 2, 3}, {31, 32, 3, 3}, {25, 10, 1, 3}};
  // Level 0 does not count even with a minimum of 0. A minimum of 19 excludes level 1 and one of
  // 31 excludes level 2, while a maximum needs 32 to include level 3. A minimum above the maximum
  // admits levels 1 to 3.
  for (const auto& [minSpeed, maxSpeed, lowest, highest] : cases) {
    Scene scene;
    add(scene, {.id = 1, .minSpeed = minSpeed, .maxSpeed = maxSpeed});
    for (uint32_t level = 0; level < 4; ++level) {
      EXPECT_EQ(seesFlow(scene, level, 1, {kRight, level}), level >= lowest && level <= highest)
          << minSpeed << " " << maxSpeed << " " << level;
    }
  }
}

TEST(Flow, ReportsWhatMovesAgainstTheDirectionThatItHasLearned) {
  Scene scene;
  add(scene, {.id = 1, .tolerance1 = 8, .maxSpeed = 99, .minPercent = 10, .autoDirection = 2});
  const VCDPolarCell up(kUp, 2);
  const VCDPolarCell down(kUp + 16, 2);
  uint32_t time = 0;
  const auto frame = [&](VCDPolarCell few, VCDPolarCell most) {
    return seesFlow(scene, time += kSecond / 10, 4, few, most);
  };

  EXPECT_FALSE(frame(down, up)) << "nothing is learned yet";
  EXPECT_TRUE(frame(down, up));
  EXPECT_FALSE(frame(up, up));
  std::array<uint32_t, 8> directions{};
  ASSERT_TRUE(scene.world.getFlowHistogram(1, directions));
  // Each entry gathers 4 of the 32 directions: up is 8 / 4 = 2 and down 24 / 4 = 6. Three frames
  // add up to 896 + 896 + 1024 = 88 * 32 cells for up and 128 + 128 for down.
  EXPECT_THAT(directions, testing::ElementsAre(0, 0, 88 * 32, 0, 0, 0, 8 * 32, 0));

  // Only the last two seconds count, so the flow turns after one second however long it has lasted.
  for (int i = 0; i < 50; ++i) frame(up, up);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(frame(down, down));
  // The majority among the remembered frames changes around here, so these four go unchecked.
  for (int i = 0; i < 4; ++i) frame(down, down);
  EXPECT_FALSE(frame(down, down));
  EXPECT_TRUE(frame(up, down));

  // A step back in time forgets it, and 128 cells are too few to learn from.
  time -= kSecond;
  frame(down, {});
  EXPECT_FALSE(frame(up, {}));
}

struct CrowdStep {
  uint32_t time;
  std::optional<uint8_t> value;
  uint8_t level;
  bool isOn;
};

void expectCrowd(uint8_t areaIndex, uint8_t analysisType, const std::vector<CrowdStep>& steps) {
  Scene scene;
  scene.add(VCAConfig_CrowdDensityEstimatorRuleEngineSettingsTag, writeVCAConfigCrowdDensityEstimatorRuleEngineSettings,
            {1, areaIndex, 40, 60, analysisType, 3 * kSecond});
  for (const CrowdStep& step : steps) {
    scene.beginFrame(step.time);
    const VCDCrowdDensity::Area other{true, 50};
    // Area numbers start at 1, so 2 is the middle slot. Its neighbours hold 50, which gives away a
    // reading from the wrong slot.
    scene.world.getCrowdMapForWrite() = {2, {other, {step.value.has_value(), step.value.value_or(50)}, other}};
    scene.endFrame();
    EXPECT_EQ(scene.world.getCrowdLevel(1), step.level) << step.time;
    EXPECT_EQ(scene.world.getCrowdEstimatorState(1) != 0, step.isOn) << step.time;
  }
}

TEST(Crowd, DebouncesTheCurrentDensity) {
  // Both limits, 40 and 60, belong to the range. Leaving it drops the state at once, and the wait
  // of 3 seconds begins anew at 5. A missing value at 8 wins over the wait that ends there.
  expectCrowd(2, 0,
              {{0, 40, 40, false},
               {3 * kSecond - 1, 60, 60, false},
               {3 * kSecond, 50, 50, true},
               {4 * kSecond, 61, 61, false},
               {5 * kSecond, 50, 50, false},
               {8 * kSecond, {}, 0, false}});
}

TEST(Crowd, AveragesASampleForEachChangeOrSecond) {
  // The 3 seconds act as a count of 3 samples here, not as a wait. 10 and 71 average 40.5, shown
  // as 41; at kSecond no new sample is due yet; the next makes 152 / 3, or 51. The 70 then pushes
  // out the 10: 212 / 3 gives 71. A missing value clears the samples.
  expectCrowd(2, 1,
              {{0, 10, 10, false},
               {1, 71, 41, true},
               {kSecond, 71, 41, true},
               {kSecond + 1, 71, 51, true},
               {kSecond + 2, 70, 71, false},
               {kSecond + 3, {}, 0, false},
               {kSecond + 4, 45, 45, true}});
}

TEST(Crowd, StaysOffForAnUnknownAreaOrAnalysis) {
  for (const auto& [area, analysis] : {std::pair{0, 1}, {3, 1}, {2, 2}})
    expectCrowd(area, analysis, {{0, 50, 0, false}});
}

TEST(Sound, WithdrawsAlarmsOfItsTypeThatAreTooQuietOrOutOfTune) {
  const struct {
    uint16_t frequency;
    uint16_t tolerance;
    VCDAudioAiAlarmEvent record;
    bool stands;
    bool isOn;
  } cases[] = {
      {0, 0, {0, 1, 51, 900, true}, true, true},        {0, 0, {0, 1, 50, 900, true}, false, false},
      {0, 0, {0, 1, 51, 900, false}, false, false},     {1000, 101, {0, 1, 51, 900, true}, true, true},
      {1000, 100, {0, 1, 51, 900, true}, false, false}, {0, 0, {0, 2, 10, 900, true}, true, false},
  };
  // A level has to exceed 50, and the distance from the wanted frequency has to stay below the
  // tolerance: 1000 - 900 = 100 passes 101 but not 100. Frequency 0 skips that test. The last row
  // has another type, so its quiet alarm stands and leaves the detector off.
  for (const auto& c : cases) {
    Scene scene;
    scene.add(VCAConfig_AudioAiDetectorSettingsTag, writeVCAConfigAudioAiDetectorSettings,
              {1, 2, c.frequency, c.tolerance, 50});
    scene.beginFrame(0);
    *scene.world.getAudioRecordForWrite(c.record.type) = c.record;
    scene.endFrame();
    EXPECT_EQ(scene.world.getAudioAlarmState(c.record.type), c.stands) << "case " << &c - cases;
    EXPECT_EQ(scene.world.getSoundDetectorState(1) != 0, c.isOn) << "case " << &c - cases;
  }
}

}  // namespace
}  // namespace test
