/*
 * Feeds encoded stream frames and pictures to the plug-in and measures where its drawing lands.
 * Tests that cover both drawing roads give createPlugin either a RecordingFactory, whose builder
 * records the scene, or nullptr, in which case the ink is read from host.target. Objects go
 * through a StreamBuilder, which turns them into packets, then through feed() into the plug-in,
 * and come back as the bounds of lines or ink. One StreamBuilder serves a whole case, and
 * successive frames are stamped 3600 apart.
 */
#include <gmock/gmock.h>

#include <optional>

#include "tests/support/bitmaps.h"
#include "tests/support/plugin_driver.h"
#include "tests/support/recording_builder.h"
#include "tests/support/stream_builder.h"

namespace {

using namespace test;
using Gdiplus::RectF;
using Gdiplus::Size;

// The command that tick() sends. The tests do not sleep: they let a stream fall silent by sending
// this a number of times without a frame in between.
constexpr uint32_t kTick = 0x8011;

// Hands over the packets one by one in stream order, since a frame may be spread over several of
// them.
void feed(PluginDriver& host, const Packets& packets) {
  for (const Bytes& packet : packets) host.feed(packet);
}

void tick(PluginDriver& host, int count) {
  for (int i = 0; i < count; ++i) host.send(platform::Msg::Command, kTick);
}

// A host's usual pairing is a full-size picture with a smaller analysis stream; some have it the other way round. The
// box stands at (100, 100) to (200, 200) of a 640 x 360 stream, scaled to the stream's size.
TEST(Overlay, StreamPixelsAreMappedIntoThePictureInEitherOrder) {
  struct Case {
    Size picture;
    Size stream;
    bool pictureFirst;
  };
  const Case cases[] = {
      {{1280, 720}, {640, 360}, false}, {{1280, 720}, {640, 360}, true}, {{640, 360}, {1280, 720}, false},
      {{640, 360}, {1280, 720}, true},  {{640, 360}, {320, 180}, false}, {{1920, 1080}, {320, 180}, false},
  };
  for (const bool withBuilder : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << (withBuilder ? "builder " : "GDI+ ") << c.picture.width << " picture, "
                                      << c.stream.width << " stream, " << (c.pictureFirst ? "picture first" : ""));
      RecordingFactory factory;
      PluginDriver host(createPlugin("en", withBuilder ? &factory : nullptr));
      host->setMode(0, DisplayFlag::Boxes);
      StreamBuilder stream;
      stream.setFrameSize(static_cast<uint16_t>(c.stream.width), static_cast<uint16_t>(c.stream.height));
      // Multiplies before it divides, as these are integers: for a 320 wide stream 100 * 320 / 640
      // gives 50, while 100 / 640 first would give 0.
      const auto scaled = [&](int32_t value, int32_t side, int32_t of) { return value * side / of; };
      const ObjectBuilder box =
          ObjectBuilder(7).box(scaled(100, c.stream.width, 640), scaled(100, c.stream.height, 360),
                               scaled(200, c.stream.width, 640), scaled(200, c.stream.height, 360));
      uint32_t time = 0;

      const auto expectBoxInPlace = [&](const char* when) {
        SCOPED_TRACE(when);
        // The ink on the target is expected at 100 to 200 in each case, whatever the sizes of
        // picture and stream. The tolerance of 2 leaves room for the width of the pen.
        if (!withBuilder) {
          const Gdiplus::Rect ink = inkBounds(host.target);
          EXPECT_NEAR(ink.x, 100, 2);
          EXPECT_NEAR(ink.y, 100, 2);
          EXPECT_NEAR(ink.right(), 200, 2);
          EXPECT_NEAR(ink.bottom(), 200, 2);
          return;
        }
        const RecordingBuilder& builder = factory.builder;
        EXPECT_EQ(builder.sceneSize(),
                  (Gdiplus::SizeF{static_cast<float>(c.picture.width), static_cast<float>(c.picture.height)}));
        const RectF drawn = lineBounds(builder.scene());
        // The builder's scene is measured in picture pixels, so the expected place grows with the
        // picture and not with the stream. With a 1920 x 1080 picture and a 320 x 180 stream the
        // box is sent as 50 to 100 and has to be drawn at 300 to 600.
        const float factorX = static_cast<float>(c.picture.width) / 640;
        const float factorY = static_cast<float>(c.picture.height) / 360;
        EXPECT_NEAR(drawn.x, 100 * factorX, 0.01);
        EXPECT_NEAR(drawn.y, 100 * factorY, 0.01);
        EXPECT_NEAR(drawn.right(), 200 * factorX, 0.01);
        EXPECT_NEAR(drawn.bottom(), 200 * factorY, 0.01);
        EXPECT_EQ(builder.problem(), "");
      };

      if (c.pictureFirst) host.show(Gdiplus::Bitmap(c.picture.width, c.picture.height));
      feed(host, stream.frame(time += 3600, {box}));
      // Here the box was decoded before the picture's size was known. It is checked before another
      // frame comes, so the picture alone has to bring it into place.
      if (!c.pictureFirst) {
        host.show(Gdiplus::Bitmap(c.picture.width, c.picture.height));
        expectBoxInPlace("the frame before the picture");
      }
      feed(host, stream.frame(time += 3600, {box}));
      expectBoxInPlace("a frame after the picture");
    }
  }
}

// The samples and hits belong to the picture, whatever the stream's size.
TEST(Overlay, SamplesStayOnThePictureWhenAStreamOfAnotherSizeComes) {
  for (const Size streamSize : {Size{1280, 720}, Size{320, 180}}) {
    SCOPED_TRACE(streamSize.width);
    PluginDriver host;
    host->setMode(0, kEditingSamples | DisplayFlag::Boxes);
    host.set("boundingboxes", boxList({{1, {400, 200, 64, 64}}}));
    StreamBuilder stream;
    stream.setFrameSize(static_cast<uint16_t>(streamSize.width), static_cast<uint16_t>(streamSize.height));
    // The frame holds no objects, so the ink measured below is that of the samples alone.
    feed(host, stream.frame(3600));
    // Sets the list again after the stream's size is known, with a second box. The ink then spans
    // both: from 100, 100 of the new one to 400 + 64 = 464 and 200 + 64 = 264 of the old one.
    host.set("boundingboxes", boxList({{1, {400, 200, 64, 64}}, {1, {100, 100, 64, 64}}}));
    const Gdiplus::Rect ink = inkBounds(host.target);
    EXPECT_NEAR(ink.x, 100, 3);
    EXPECT_NEAR(ink.y, 100, 3);
    EXPECT_NEAR(ink.right(), 464, 3);
    EXPECT_NEAR(ink.bottom(), 264, 3);
  }
}

// An object that stands still in the picture while the stream halves its frame leaves no trail, and the marker of one
// removed before stays on its box.
TEST(Overlay, WhatEarlierFramesLeftStaysInPlaceWhenTheStreamChangesSize) {
  const struct {
    const char* name;
    uint32_t mode;
    ObjectBuilder before;
    // What the frames of the halved stream hold; without a value they hold no object, so that only
    // the marker can leave ink.
    std::optional<ObjectBuilder> after;
  } cases[] = {
      {"trail", 0x13, ObjectBuilder(7).box(100, 100, 200, 200), ObjectBuilder(7).box(50, 50, 100, 100)},
      {"marker", 0x3, ObjectBuilder(7, VCDObjectFlag::Removed).box(100, 100, 200, 200), std::nullopt},
  };
  for (const bool withBuilder : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << (withBuilder ? "builder, " : "GDI+, ") << c.name);
      RecordingFactory factory;
      PluginDriver host(createPlugin("en", withBuilder ? &factory : nullptr));
      host->setMode(0, c.mode);
      StreamBuilder stream;
      uint32_t time = 0;
      for (int frame = 0; frame < 2; ++frame) feed(host, stream.frame(time += 3600, {c.before}));
      // From here on 50 to 100 in the stream is the same place as 100 to 200 before. An earlier
      // position kept as a bare stream pixel, say 200, would now be drawn at 400 and stretch the
      // bounds far beyond the tolerance.
      stream.setFrameSize(320, 180);
      for (int frame = 0; frame < 2; ++frame) {
        feed(host, stream.frame(time += 3600, c.after ? std::vector{*c.after} : std::vector<ObjectBuilder>{}));
      }
      // The marker's corners stand a pixel outside the box.
      const RectF drawn = withBuilder ? lineBounds(factory.builder.scene()) : toRectF(inkBounds(host.target));
      // The ranges are 98 to 101 and 200 to 203, which admit both the plain box and the marker
      // around it.
      EXPECT_NEAR(drawn.x, 99.5, 1.5);
      EXPECT_NEAR(drawn.y, 99.5, 1.5);
      EXPECT_NEAR(drawn.right(), 201.5, 1.5);
      EXPECT_NEAR(drawn.bottom(), 201.5, 1.5);
    }
  }
}

// The 2000 bytes of the ignored tag stand between the two objects to make the frame longer than
// one packet. While a new frame has come only in part, object 2 must still be drawn from the frame
// before.
TEST(Overlay, ObjectsOfAFramesLaterPacketsStayWhileItIsDecoded) {
  PluginDriver host;
  host->setMode(0, DisplayFlag::Boxes);
  StreamBuilder stream;
  const auto frame = [&](uint32_t time) {
    stream.beginFrame(time)
        .object(ObjectBuilder(1).box(100, 100, 200, 200))
        .tag(VCD_IgnoreTag, Bytes(2000))
        .object(ObjectBuilder(2).box(400, 100, 500, 200));
    return stream.endFrame();
  };
  const auto inkIn = [&](float left) {
    // Looks at one half of the target, 320 x 360 pixels. If fewer than all 115200 of them have the
    // value 0, something is drawn there.
    return countPixels(host.target.clone({left, 0, 320, 360}, Gdiplus::PixelFormat::Argb32), 0) < 320 * 360;
  };
  // One whole frame goes first, so that both objects are on show before the checks after single
  // packets begin.
  feed(host, frame(3600));
  for (uint32_t time = 7200; time <= 18000; time += 3600) {
    const Packets packets = frame(time);
    // With a single packet there would be no half-decoded frame to look at, and the test would
    // prove nothing.
    ASSERT_GE(packets.size(), 2U);
    for (size_t index = 0; index < packets.size(); ++index) {
      // A message loop that hands the posted repaint back between any two packets.
      host.feed(packets[index]);
      EXPECT_TRUE(inkIn(0)) << "object 1, after packet " << index;
      EXPECT_TRUE(inkIn(320)) << "object 2, after packet " << index;
    }
  }
}

TEST(Overlay, WithoutAWindowEachFrameIsShownOnBothRoads) {
  for (const bool withBuilder : {false, true}) {
    SCOPED_TRACE(withBuilder ? "builder" : "GDI+");
    RecordingFactory factory;
    PluginDriver host(createPlugin("en", withBuilder ? &factory : nullptr));
    // Neither road gets a window; the builder road gets no target either, so its scenes can be
    // seen only through the factory.
    host->setTarget(platform::WindowHandle::None, withBuilder ? nullptr : &host.target, nullptr);
    host->setMode(0, DisplayFlag::Boxes);
    StreamBuilder stream;
    uint32_t time = 0;
    for (const int32_t x : {100, 300, 500}) {
      // Taken before the frame, so that the count must rise for each of the three positions and a
      // scene left from the last one does not pass.
      const int scenes = factory.builder.scenesShown();
      feed(host, stream.frame(time += 3600, {ObjectBuilder(7).box(x, 100, x + 50, 150)}));
      tick(host, 2);
      if (withBuilder) {
        EXPECT_GT(factory.builder.scenesShown(), scenes);
        EXPECT_NEAR(lineBounds(factory.builder.scene()).x, x, 0.01);
        EXPECT_EQ(factory.builder.problem(), "");
      } else {
        EXPECT_NEAR(inkBounds(host.target).x, x, 2);
      }
    }
    // There is no window to receive a repaint message, so none may have been posted.
    EXPECT_TRUE(host.window.takePosted().empty());
  }
}

TEST(Overlay, AStoppedStreamLeavesThePictureUnlessItIsPaused) {
  for (const bool paused : {false, true}) {
    SCOPED_TRACE(paused ? "paused" : "running");
    PluginDriver host;
    host->setMode(0, DisplayFlag::Boxes | DisplayFlag::Trajectories | DisplayFlag::ClassName);
    host.set("showObjectId", "1");
    StreamBuilder stream;
    uint32_t time = 0;
    for (int32_t x = 100; x <= 300; x += 20) {
      feed(host, stream.frame(time += 3600, {ObjectBuilder(7).box(x, 100, x + 40, 180).objectClass(1)}));
    }
    // Makes sure that there is something to lose: the box alone is 40 wide, so ink wider than 200
    // must include the trail of the eleven frames.
    ASSERT_GT(inkBounds(host.target).width, 200) << "box, label and trail";
    if (paused) host.set("pause", "1");
    tick(host, 30);
    EXPECT_EQ(inkBounds(host.target).isEmpty(), !paused);
    // Many more ticks change nothing: a paused picture does not run out later, and a cleared one
    // stays clear.
    tick(host, 2000);
    EXPECT_EQ(inkBounds(host.target).isEmpty(), !paused);
    if (!paused) continue;

    host.set("pause", "0");
    tick(host, 30);
    EXPECT_TRUE(inkBounds(host.target).isEmpty()) << "once the pause ends";
    // The stream goes on with the next time stamp on the same object, so the clearing must not
    // have shut the overlay off.
    feed(host, stream.frame(time += 3600, {ObjectBuilder(7).box(300, 100, 340, 180)}));
    EXPECT_FALSE(inkBounds(host.target).isEmpty()) << "a stream that comes back";
  }
}

}  // namespace
