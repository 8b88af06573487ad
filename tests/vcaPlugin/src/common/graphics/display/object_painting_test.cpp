/*
 * Paints tracked objects with their labels, trails, markers and paths, and checks both what
 * appears and what is erased. A test shows frames built with ObjectBuilder, may let time pass with
 * wait or tick, and then probes the target by colour slot, measures its ink or asks isUpToDate.
 * Several tests repeat on more than one road, since GDI+ painting and the recorded builder scene
 * must agree on the picture. What the display remembers between frames, and when it lets go of it,
 * is the thread through most of the later tests.
 */
#include <gtest/gtest.h>

#include <random>

#include "tests/support/allocation_counter.h"
#include "tests/support/bitmaps.h"
#include "tests/support/display_rig.h"
#include "vcaPlugin/src/common/style/style_sheet.h"

namespace {

using namespace DisplayFlag;
using test::DisplayRig;
using test::ObjectBuilder;
using Road = DisplayRig::Road;

// Has the id 7 on each call, so walkers in successive frames are one moving object and leave a
// trail through their centres at y = 140.
ObjectBuilder walker(int32_t x, uint8_t flags = 0) { return ObjectBuilder(7, flags).box(x, 100, x + 40, 180); }

TEST(ObjectPainting, MovingObjectsShowInAScaledTargetAndLeaveNothingBehind) {
  for (const Road road : {Road::Gdiplus, Road::GdiplusWithoutWindow}) {
    DisplayRig rig(Boxes | Shapes | Trajectories | BaseTrajectories | ObjectId, road, 2);
    for (int32_t x = 100; x <= 300; x += 20) {
      rig.presented.rectangles.clear();
      // The triangle tells the figures apart: its slanted side passes (330, 120) when x is 300,
      // the box has its right edge at 340, the trail follows the centroid at y = 380 / 3 = 126 and
      // the base trail the lower edge at 180.
      rig.showFrame({ObjectBuilder(7, VCDObjectFlag::Alarm).polygon({{x, 100}, {x + 40, 100}, {x, 180}})});
      EXPECT_EQ(rig.presented.rectangles.size(), 1U);
    }
    EXPECT_TRUE(rig.shows(ColorSlot::Alarm, 340, 160)) << "box";
    EXPECT_TRUE(rig.shows(ColorSlot::Alarm, 330, 120)) << "polygon";
    EXPECT_TRUE(rig.shows(ColorSlot::Trajectory, 200, 126));
    EXPECT_TRUE(rig.shows(ColorSlot::BaseTrajectory, 200, 180));
    EXPECT_FALSE(rig.shows(ColorSlot::Alarm, 280, 160)) << "the box before";
    // The whole target is 720 high at this scale, the object 160.
    EXPECT_LT(rig.presented.rectangles.back().height, 250) << "only the dirty area is painted";

    rig.wait(2 * 90000);
    rig.showFrame({test::chainCodeObject(8, {{400, 50}, {440, 50}, {460, 70}, {400, 70}})});
    EXPECT_TRUE(rig.shows(ColorSlot::Object, 450, 60)) << "chain code";
    EXPECT_EQ(test::inkBounds(rig.target).x, 800) << "the first object, its label and its trails are gone";
  }
}

TEST(ObjectPainting, LabelIsWholeUnderItsBoxAndSurvivesPartialPaints) {
  DisplayRig rig(Boxes | ClassName | ObjectId | Speed, Road::Gdiplus, 2);
  // The box is just 4 wide, so the label sticks out on both sides and has to be centred on x =
  // 102, which is 204 in the target.
  rig.showFrame({ObjectBuilder(7).box(100, 100, 104, 180).objectClass(ObjectClassId::SemiTrailer).metricSpeed(640)});
  const Gdiplus::Rect ink = test::inkBounds(rig.target);
  EXPECT_GT(ink.width, 120);
  EXPECT_NEAR(ink.x + ink.width / 2.0, 204, 2);
  EXPECT_NEAR(ink.bottom(), 2 * (182 + 23), 3) << "two lines";
  EXPECT_GT(test::countPixels(rig.target, styleColor(ColorSlot::IconText)), 50);
  EXPECT_GT(test::countPixels(rig.target, 0x80000000), 2000);
  EXPECT_TRUE(rig.isUpToDate());

  // The label's background is half transparent. Painting a piece of it again without clearing the
  // piece first would darken it, so both ways of repainting are tried.
  rig.canvas.invalidate(70, 190, 10, 10);
  rig.tick();
  EXPECT_TRUE(rig.isUpToDate());
  rig.canvas.invalidate(70, 190, 10, 10);
  rig.paintWhatIsDirty();
  EXPECT_TRUE(rig.isUpToDate());
}

// Each case probes one pixel that must have the colour and one that must stay empty. A normal
// figure runs through the corner (100, 100). A lost one is drawn a quarter further in, at 100 + 40
// / 4 = 110 and 100 + 80 / 4 = 120, so its two probes are swapped. Flags 0xC0 hold post alarm 0x80
// together with 0x40, and the alarm colour wins.
TEST(ObjectPainting, FlagsChooseFigureAndColour) {
  const struct {
    const char* name;
    uint32_t flags;
    ObjectBuilder object;
    ColorSlot colour;
    VCDPoint drawn;
    VCDPoint clear;
  } cases[] = {
      {"post alarm", Boxes, walker(100, 0x80), ColorSlot::PostAlarm, {100, 100}, {110, 120}},
      {"alarm wins", Boxes, walker(100, 0xC0), ColorSlot::Alarm, {100, 100}, {110, 120}},
      {"dome tracking", Shapes, walker(100, 0x02), ColorSlot::ObjectSelected, {100, 100}, {110, 120}},
      {"lost box", Boxes, walker(100, 0x01), ColorSlot::ObjectSelected, {110, 120}, {100, 100}},
      {"lost shape", Shapes, walker(100, 0x01), ColorSlot::Object, {110, 120}, {100, 100}},
      {"face", Markers, walker(100).objectClass(8), ColorSlot::MarkerRectangle, {140, 150}, {120, 186}},
      {"arrow to an object outside",
       Shapes,
       ObjectBuilder(1).box(700, 170, 720, 190).videoSource({.line = 2}),
       ColorSlot::Object,
       {610, 180},
       {600, 180}},
  };
  for (const auto& c : cases) {
    DisplayRig rig(c.flags);
    rig.showFrame({c.object});
    EXPECT_TRUE(rig.shows(c.colour, c.drawn.x, c.drawn.y)) << c.name;
    EXPECT_EQ(rig.target.pixel(c.clear.x, c.clear.y), Gdiplus::kTransparent) << c.name;
  }
}

// The upper half of the filter has to equal that of the detector id, and a lower half of 0 accepts
// any lower half: 0x20000 lets 0x20002 through but not 0x30001, while 0x20001 takes its exact
// match alone. Objects of class 1 pass just with 0xFFFFFFFF here. Highlighting object 7 must not
// bring it back once it is filtered out.
TEST(ObjectPainting, FilterHidesObjectsWithTheirLabels) {
  const struct {
    uint32_t filter;
    uint32_t objectClass;
    uint32_t detector;
    bool shown;
  } cases[] = {{0xFFFFFFFF, 1, 0, true},    {0x20000, 9, 0x20002, true},  {0x20000, 9, 0x30001, false},
               {0x20001, 9, 0x20001, true}, {0x20001, 9, 0x20002, false}, {0x20000, 1, 0x20001, false},
               {0, 9, 0xFFFF, true},        {0, 9, 0x10000, false}};
  for (const auto& c : cases) {
    DisplayRig rig(Boxes | ObjectId);
    rig.display.setObjectFilter(c.filter);
    rig.display.highlightObject(7);
    rig.showFrame({walker(100).objectClass(c.objectClass).detector({.detectorId = c.detector})});
    rig.tick();
    rig.isUpToDate();
    EXPECT_EQ(!rig.isBlank(), c.shown) << std::hex << c.filter << " " << c.detector;
  }
}

// The colour changes every 8 ticks, so tick 63 falls into the eighth phase and shows the blink
// colour again. The marker goes at tick 64, after which the ink starts at x = 200 with the path,
// and the path itself goes at tick 120.
TEST(ObjectPainting, MarkersBlinkAndAgeOutBeforePaths) {
  DisplayRig rig(Boxes | Trajectories);
  rig.showFrame({walker(100, VCDObjectFlag::Removed).path(0, {{200, 50}, {300, 50}})});
  rig.showFrame();
  EXPECT_TRUE(rig.shows(ColorSlot::GraphicText, 104, 99));
  EXPECT_FALSE(rig.shows(ColorSlot::GraphicText, 120, 99)) << "only the corners";
  rig.tick(8);
  EXPECT_TRUE(rig.shows(ColorSlot::MarkerBlink, 104, 99));
  rig.tick(55);
  EXPECT_TRUE(rig.shows(ColorSlot::MarkerBlink, 104, 99));
  rig.tick();
  EXPECT_EQ(test::inkBounds(rig.target).x, 200);
  rig.tick(55);
  EXPECT_TRUE(rig.shows(ColorSlot::Trajectory, 250, 50));
  rig.tick();
  EXPECT_TRUE(rig.isBlank());
}

// What the display keeps from earlier frames stays where it was in the picture when the stream's frame changes size.
// Each run is held against one whose frames all keep the first size.
TEST(ObjectPainting, TrailsMarkersPathsAndFlamesStayInThePictureWhenTheFrameChangesSize) {
  // In pixels of a 640 x 360 frame, sent in those of the frame.
  struct Figure {
    uint32_t id;  // 0 for a box of flames
    uint8_t flags;
    VCDRectangle box;
    std::vector<VCDPoint> path = {};
  };
  using Frames = std::vector<std::vector<Figure>>;
  const auto walking = [](int32_t step) { return Figure{8, 0, {300 + 40 * step, 200, 340 + 40 * step, 280}}; };
  // A resting object leaves no stroke of its own. If its earlier centre were kept unscaled, a
  // change from 640 to 320 would look like a step from 150 to 75.
  const Figure resting = {7, 0, {100, 100, 200, 200}};
  const Figure flames = {0, 0, {100, 50, 300, 150}};
  const struct {
    const char* name;
    uint32_t flags;
    Frames frames;  // the size changes with the third
  } cases[] = {
      {"trails",
       Trajectories | BaseTrajectories,
       {{resting, walking(0)}, {resting, walking(1)}, {resting, walking(2)}, {resting, walking(3)}}},
      {"marker", Boxes, {{{7, VCDObjectFlag::Removed, {100, 100, 200, 200}}}, {}, {}, {}}},
      {"path", Trajectories, {{{7, 0, {100, 100, 140, 180}, {{200, 50}, {300, 50}, {300, 150}}}}, {}, {}, {}}},
      {"flames", Boxes, {{flames}, {flames}, {}, {}}},
  };
  const Gdiplus::Size sizes[][2] = {{{640, 360}, {320, 180}}, {{320, 180}, {640, 360}}, {{640, 360}, {704, 576}}};

  // The figures use multiples of 10, which stay whole at each size: 10 becomes 11 across and 16
  // down for 704 x 576. No rounding blurs the comparison.
  const auto place = [](VCDPoint point, Gdiplus::Size frame) {
    return VCDPoint{point.x * frame.width / 640, point.y * frame.height / 360};
  };
  const auto show = [&](DisplayRig& rig, const std::vector<Figure>& figures, Gdiplus::Size frame) {
    rig.stream.setFrameSize(static_cast<uint16_t>(frame.width), static_cast<uint16_t>(frame.height));
    std::vector<ObjectBuilder> objects;
    C_VCDFireDetectionInfo fire;
    for (const Figure& figure : figures) {
      const VCDPoint topLeft = place({figure.box.x1, figure.box.y1}, frame);
      const VCDPoint bottomRight = place({figure.box.x2, figure.box.y2}, frame);
      if (figure.id == 0) {
        fire.alarmBoxes.resize(1);
        const auto u16 = [](int32_t value) { return static_cast<uint16_t>(value); };
        fire.alarmBoxes[0] = {u16(topLeft.x), u16(topLeft.y), u16(bottomRight.x), u16(bottomRight.y)};
        continue;
      }
      ObjectBuilder& object = objects.emplace_back(figure.id, figure.flags);
      object.box(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
      std::vector<VCDPoint> path;
      for (const VCDPoint point : figure.path) path.push_back(place(point, frame));
      if (!path.empty()) object.path(0, path);
    }
    rig.showFrame(objects, [&] {
      if (!fire.alarmBoxes.empty()) rig.display.setFlameBoxes(fire);
    });
  };
  for (const Road road : {Road::Gdiplus, Road::Builder}) {
    for (const auto& c : cases) {
      for (const auto& change : sizes) {
        const Gdiplus::Size first = change[0];
        const Gdiplus::Size then = change[1];
        SCOPED_TRACE(testing::Message() << (road == Road::Builder ? "builder, " : "GDI+, ") << c.name << ", "
                                        << first.width << " then " << then.width);
        const auto drawn = [&](Gdiplus::Size later) {
          DisplayRig rig(c.flags, road);
          for (size_t frame = 0; frame < c.frames.size(); ++frame)
            show(rig, c.frames[frame], frame < 2 ? first : later);
          EXPECT_EQ(rig.factory.builder.problem(), "");
          return road == Road::Builder ? test::lineBounds(rig.frameGroup())
                                       : Gdiplus::toRectF(test::inkBounds(rig.target));
        };
        const Gdiplus::RectF expected = drawn(first);
        const Gdiplus::RectF actual = drawn(then);
        // Two empty pictures would agree as well, so the run to compare with must have drawn
        // something.
        ASSERT_GT(expected.width, 0);
        // The scene holds exact coordinates, whereas painted ink is rounded to pixels and smeared
        // by the stroke.
        const float tolerance = road == Road::Builder ? 0.01F : 3;
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.right(), expected.right(), tolerance);
        EXPECT_NEAR(actual.bottom(), expected.bottom(), tolerance);
      }
    }
  }
}

// After reset the trail from x = 120 to 320 is gone, but the last box and the path of object 9
// remain. No frame follows, so reset itself has to mark the trail's area dirty.
TEST(ObjectPainting, GapErasesTrailsAndKeepsObjectsAndPaths) {
  DisplayRig rig(Boxes | Trajectories);
  for (const int32_t x : {100, 200, 300}) rig.showFrame({walker(x), ObjectBuilder(9).path(0, {{200, 50}, {300, 50}})});
  ASSERT_TRUE(rig.shows(ColorSlot::Trajectory, 150, 140));
  rig.display.reset();
  rig.paintWhatIsDirty();
  EXPECT_FALSE(rig.shows(ColorSlot::Trajectory, 150, 140));
  EXPECT_TRUE(rig.shows(ColorSlot::Trajectory, 250, 50));
  EXPECT_TRUE(rig.shows(ColorSlot::Object, 300, 120));
}

// A tick is a tenth of a second. The 21st without a frame clears objects, labels and trails, and
// the trails must leave the history as well as the target. A paused stream is expected to stand
// still, so even 2001 further ticks remove nothing.
TEST(ObjectPainting, StalledStreamLeavesWithItsLabelsAndTrailsUnlessPaused) {
  for (const bool paused : {false, true}) {
    DisplayRig rig(Boxes | Trajectories | ObjectId);
    for (int32_t x = 100; x <= 200; x += 20) rig.showFrame({walker(x)});
    ASSERT_TRUE(rig.shows(ColorSlot::Trajectory, 150, 140));
    rig.display.setStreamPaused(paused);
    rig.tick(20);
    EXPECT_TRUE(rig.shows(ColorSlot::Object, 200, 120)) << "two seconds are not yet stale";
    rig.tick();
    EXPECT_EQ(rig.isBlank(), !paused);
    EXPECT_EQ(rig.display.history().trails().empty(), !paused);
    rig.tick(2001);
    EXPECT_EQ(rig.isBlank(), !paused);
    EXPECT_TRUE(rig.isUpToDate());
  }
}

// Boxes are switched off, so the ink is the label alone. Its place follows the frame, but its
// height must stay the same in target pixels, also at 176 x 144, where the two axes have different
// scales.
TEST(ObjectPainting, LabelsReadTheSameWhateverTheFrameSize) {
  std::vector<int32_t> heights;
  for (const Gdiplus::Size frame : {Gdiplus::Size{640, 360}, {1280, 720}, {1920, 1080}, {320, 180}, {176, 144}}) {
    const int32_t width = frame.width;
    const int32_t height = frame.height;
    // The picture, and so the target, stays 640 x 360.
    DisplayRig rig(ClassName | Speed);
    rig.stream.setFrameSize(static_cast<uint16_t>(width), static_cast<uint16_t>(height));
    const auto x = [&](int32_t value) { return value * width / 640; };
    const auto y = [&](int32_t value) { return value * height / 360; };
    rig.showFrame({ObjectBuilder(7).box(x(100), y(100), x(140), y(180)).objectClass(1).metricSpeed(640)});
    const Gdiplus::Rect ink = test::inkBounds(rig.target);
    // Centred under the box, in the target's pixels.
    EXPECT_NEAR(ink.x + ink.width / 2.0, (x(100) + x(140)) / 2 * 640.0 / width, 2) << width;
    EXPECT_NEAR(ink.y, (y(180) + 2) * 360.0 / height, 2) << width;
    heights.push_back(ink.height);
  }
  for (const int32_t height : heights) {
    EXPECT_GE(height, 20) << "two lines";
    EXPECT_NEAR(height, heights.front(), 2);
  }
}

TEST(ObjectPainting, HeadGetsThePersonIconAndLeavesNothingBehind) {
  DisplayRig rig(Markers);
  // The head comes as an extension with the walker's id 7. With Markers as the one flag no box is
  // drawn, so what the probes find is the icon.
  rig.showFrame({walker(100), ObjectBuilder::extension(7, 0).objectClass(ObjectClassId::Head).box(110, 100, 130, 120)});
  EXPECT_EQ(rig.target.pixel(120, 128), 0x80000000U);
  EXPECT_TRUE(rig.shows(ColorSlot::IconText, 125, 104));
  rig.showFrame();
  EXPECT_TRUE(rig.isBlank());
}

TEST(ObjectPainting, PaintsOfTheDirtyAreaAlwaysAddUpToTheWholePicture) {
  // The fixed seed gives the same run each time, so a failing frame number can be reproduced.
  std::mt19937 random(5);
  const auto upTo = [&](uint32_t limit) { return static_cast<int32_t>(random() % limit); };
  DisplayRig rig(Boxes | Shapes | Trajectories | BaseTrajectories);
  for (int frame = 0; frame < 300; ++frame) {
    // Streams of other sizes than the picture's are scaled, by whole and by broken factors.
    if (frame == 100) rig.stream.setFrameSize(704, 576);
    if (frame == 200) rig.stream.setFrameSize(320, 180);
    // Boxes start from x = -30 to 669 and y = -20 to 379, so many are cut by an edge or lie
    // outside. Four ids for 300 frames make objects come back and grow trails.
    const int32_t x = upTo(700) - 30;
    const int32_t y = upTo(400) - 20;
    ObjectBuilder object(upTo(4), static_cast<uint8_t>(upTo(8) == 0 ? random() : 0));
    object.box(x, y, x + 2 + upTo(40), y + 2 + upTo(40)).videoSource({.line = static_cast<uint8_t>(upTo(2))});
    if (upTo(60) == 0) object.path(0, {{x, y}, {upTo(640), upTo(360)}});
    rig.wait(upTo(60000));
    rig.showFrame({object});
    rig.tick(upTo(3));
    ASSERT_TRUE(rig.isUpToDate()) << frame;
  }
}

// Each frame brings a new id with a path of its own, while the object 1 << 20 stays and keeps
// adding to one trail. The first 250 frames fill the buffers; the next 750 may add less than 8000
// bytes.
TEST(ObjectPainting, MemoryStaysBoundedOnBothRoads) {
  for (const Road road : {Road::Gdiplus, Road::Builder}) {
    DisplayRig rig(Trajectories | ObjectId, road);
    const auto run = [&](int32_t first, int32_t count) {
      for (int32_t frame = first; frame < first + count; ++frame) {
        const int32_t x = 10 + frame % 50 * 4;
        // At frame 300 the clock jumps back by 20,000,000 / 90,000 = 222 seconds. What was stored
        // before then lies in the future, and it must still be released.
        rig.wait(frame == 300 ? -20'000'000 : 90000);
        rig.showFrame({ObjectBuilder(frame, VCDObjectFlag::Idle).box(x, 10, x + 9, 19).path(0, {{x, 5}, {x + 9, 9}}),
                       ObjectBuilder(1U << 20).box(x, 30, x + 9, 39)});
        rig.tick(2);
        // The rig's own list of presented rectangles would otherwise grow and be counted as a
        // leak.
        rig.presented.rectangles.clear();
      }
      return test::heapBytesInUse();
    };
    const size_t settled = run(0, 250);
    EXPECT_LT(run(250, 750), settled + 8000);
  }
}

}  // namespace
