/*
 * Tests how the canvas gathers changed areas, has its two planes paint them, and passes messages,
 * flags and coordinates on. Both probe planes write to one journal, which therefore shows the
 * order between them. The fake window merely collects repaint requests, so a test must dispatch
 * the command itself before anything is painted; without a window, painting happens within the
 * call that reports the change. The target is twice as large as the frame, so presented rectangles
 * are doubled unless a builder is set.
 */
#include "vcaPlugin/src/common/canvas.h"

#include <gmock/gmock.h>

#include <climits>

#include "tests/support/bitmaps.h"
#include "tests/support/fake_window.h"
#include "tests/support/recording_builder.h"
#include "tests/vcaPlugin/src/common/probe_plane.h"
#include "vcaPlugin/src/common/scene_graph/builder_proxy.h"

namespace {

using Gdiplus::Rect;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Call = test::ProbePlane::Call;
namespace Msg = platform::Msg;

constexpr platform::Message kRepaint = {Msg::Command, 0xF001, 0};
constexpr uint32_t kPaint = test::ProbePlane::kPaint;
constexpr Rect kFrame = {0, 0, 176, 144};
constexpr auto kNoWindow = platform::WindowHandle::None;

struct CanvasTest : testing::Test {
  CanvasTest() {
    canvas.setFrameSize(176, 144);
    canvas.attachPlane(Canvas::Plane::Display, &display);
    canvas.attachPlane(Canvas::Plane::Editor, &editor);
  }

  void repaint() { canvas.dispatchMessage(Msg::Command, 0xF001, 0); }

  // Leaves nothing dirty, posted or noted.
  void show(platform::WindowHandle handle, const Rect* view = nullptr) {
    // A new target makes the whole frame dirty, so the paint comes first and the traces of it are
    // removed afterwards.
    canvas.setTarget(handle, &target, view);
    repaint();
    window.takePosted();
    journal.clear();
    presented.rectangles.clear();
  }

  test::FakeWindow window;
  test::PresentLog presented;
  Gdiplus::Bitmap target{352, 288};
  // The planes write to this journal, so it has to be declared before them.
  std::vector<Call> journal;
  test::ProbePlane display{'d', journal};
  test::ProbePlane editor{'e', journal};
  // Declared last and so destroyed first, while the planes, the target and the log that it points
  // to still exist.
  Canvas canvas{test::PresentLog::record, &presented};
};

TEST_F(CanvasTest, ManyChangesCostOneRequestAndOnePaint) {
  show(window.handle());
  canvas.invalidate(10, 10, 20, 20);
  canvas.invalidate(100, 5, 10, 10);
  EXPECT_THAT(window.takePosted(), ElementsAre(kRepaint));
  EXPECT_THAT(journal, IsEmpty());

  repaint();
  // Nothing is dirty any more, so this second command must leave no trace in the journal.
  repaint();
  EXPECT_THAT(journal, ElementsAre(Call{'d', kPaint}, Call{'e', kPaint}));
  // The smallest rectangle around both changes: x from 10 to 110 and y from 5 to 30. On the target
  // it is doubled.
  EXPECT_EQ(editor.lastPainted, (Rect{10, 5, 100, 25}));
  EXPECT_THAT(presented.rectangles, ElementsAre(Rect{20, 10, 200, 50}));

  // The paint has used up the earlier request, so the next change posts a new one, and the change
  // after it none.
  canvas.invalidate(1, 1, 1, 1);
  canvas.invalidateAll();
  EXPECT_THAT(window.takePosted(), ElementsAre(kRepaint));
}

TEST_F(CanvasTest, TheDirtyAreaStaysInsideTheFrame) {
  // Pairs of a reported area and what is left of it. In the second, 100 + INT_MAX would overflow
  // an int, yet the result ends at the frame's edge, 176 - 100 = 76 wide. Negative sizes give an
  // empty area, and a start beyond the frame moves to its edge.
  const std::pair<Rect, Rect> cases[] = {
      {{-5, -5, 400, 400}, kFrame},
      {{100, 100, INT_MAX, INT_MAX}, {100, 100, 76, 44}},
      {{INT_MIN, INT_MIN, INT_MIN, INT_MIN}, {0, 0, 0, 0}},
      {{INT_MAX, 20, 5, -10}, {176, 20, 0, 0}},
  };
  for (const auto& [area, dirty] : cases) {
    // Dirty areas add up, so each case has to start from a painted canvas.
    show(window.handle());
    canvas.invalidate(area);
    EXPECT_EQ(canvas.dirtyRect(), dirty);
  }
}

TEST_F(CanvasTest, APaintClearsAndClipsToTheDirtyAreaOfAScaledView) {
  const Rect view = {10, 4, 352, 288};
  show(window.handle(), &view);
  // The offset of the view is added before scaling: x is (10 + 10) * 2 = 40 and y is (10 + 4) * 2
  // = 28.
  constexpr Rect kOnTarget = {40, 28, 40, 20};
  // The plane fills the whole frame, so ink outside the dirty area would show that clipping
  // failed.
  display.whenPainting = [&] { display.graphics()->fillRectangle(Gdiplus::Brush{0xFF00FF00}, {0, 0, 176, 144}); };
  canvas.invalidate(10, 10, 20, 10);
  repaint();
  EXPECT_EQ(test::inkBounds(target), kOnTarget);
  EXPECT_THAT(presented.rectangles, ElementsAre(kOnTarget));
  EXPECT_EQ(canvas.frameRectToTarget(kOnTarget, Canvas::Direction::TargetToFrame), (Rect{10, 10, 20, 10}));

  display.whenPainting = nullptr;
  // Now nothing is drawn, so the left half of the green area is just cleared, and 20 of its 40
  // columns remain.
  canvas.invalidate(10, 10, 10, 10);
  repaint();
  EXPECT_EQ(test::inkBounds(target), (Rect{60, 28, 20, 20}));
}

TEST_F(CanvasTest, WithoutAWindowEveryChangeIsPaintedAtOnceAndOnce) {
  show(kNoWindow);
  // Changes reported during a paint must be ignored, or painting at once would call itself without
  // end.
  display.whenPainting = [&] {
    canvas.invalidateAll();
    canvas.invalidate(0, 0, 5, 5);
  };
  canvas.invalidateAll();
  canvas.invalidate(1, 2, 3, 4);
  EXPECT_THAT(presented.rectangles, ElementsAre(target.bounds(), Rect{2, 4, 6, 8}));
}

TEST_F(CanvasTest, APlaneThatThrowsDoesNotBlockLaterPaints) {
  show(kNoWindow);
  display.whenPainting = [] { throw std::bad_alloc(); };
  EXPECT_THROW(canvas.invalidateAll(), std::bad_alloc);
  display.whenPainting = nullptr;
  canvas.invalidate(1, 2, 3, 4);
  // The small rectangle shows two things: the canvas no longer believes that it is painting, and
  // the area of the failed paint was not kept.
  EXPECT_THAT(presented.rectangles, ElementsAre(Rect{2, 4, 6, 8}));
}

TEST_F(CanvasTest, ANullTargetLeavesThePlanesNoGraphics) {
  show(window.handle());
  ASSERT_NE(editor.graphics(), nullptr);
  canvas.setTarget(window.handle(), nullptr, nullptr);
  EXPECT_EQ(editor.graphics(), nullptr);
  EXPECT_EQ(display.graphics(), nullptr);
  repaint();
  EXPECT_THAT(presented.rectangles, IsEmpty());
  // Without a target nothing can be painted, so the frame stays dirty for the next one.
  EXPECT_EQ(canvas.dirtyRect(), kFrame);
  // With no target there is no scale, and rectangles come back unchanged.
  EXPECT_EQ(canvas.frameRectToTarget({1, 2, 3, 4}), (Rect{1, 2, 3, 4}));
}

TEST_F(CanvasTest, MouseMessagesReachTheEditorFirstInFramePixels) {
  const Rect view = {10, 0, 352, 288};
  show(window.handle(), &view);
  // On the frame, x is 100 / 2 - 10 = 40, and y = -7 is raised to 0.
  const uint32_t press = platform::packPoint({100, -7});
  canvas.dispatchMessage(Msg::RightButtonDown, 0, press);
  // A release keeps the position of the press, whatever its own point is; the planes still get the
  // raw value 5.
  canvas.dispatchMessage(Msg::LeftButtonUp, 0, 5);
  constexpr Gdiplus::PointF kWhere = {40, 0};
  EXPECT_THAT(journal, ElementsAre(Call{'e', Msg::RightButtonDown, press, kWhere},
                                   Call{'d', Msg::RightButtonDown, press, kWhere},
                                   Call{'e', Msg::LeftButtonUp, 5, kWhere}, Call{'d', Msg::LeftButtonUp, 5, kWhere}));
  EXPECT_EQ(canvas.menuPosition(), kWhere);

  // A view without height has no scale to convert by, so the mouse message is dropped.
  const Rect flat = {0, 0, 352, 0};
  show(window.handle(), &flat);
  canvas.dispatchMessage(Msg::MouseMove, 0, press);
  EXPECT_THAT(journal, IsEmpty());
}

TEST_F(CanvasTest, PlanesHearOfAttachmentAndFlags) {
  EXPECT_THAT(journal, ElementsAre(Call{'d', PlaneNotification::Attached}, Call{'e', PlaneNotification::Attached}));
  journal.clear();
  canvas.attachPlane(Canvas::Plane::Display, nullptr);
  // setFlags reports its value even if nothing changes, while setFlag stays silent then. Clearing
  // 0x21 from 0x13 changes just bit 0x1, which is what the plane hears.
  canvas.setFlags(3);
  canvas.setFlags(3);
  canvas.setFlag(0x10, true);
  canvas.setFlag(0x10, true);
  canvas.setFlag(0x21, false);
  canvas.setFlag(0x1, false);
  constexpr uint32_t kChanged = PlaneNotification::FlagsChanged;
  EXPECT_THAT(journal, ElementsAre(Call{'e', kChanged, 3}, Call{'e', kChanged, 3}, Call{'e', kChanged, 0x10},
                                   Call{'e', kChanged, 1}));
  EXPECT_EQ(canvas.displayFlags(), 0x12U);
}

TEST_F(CanvasTest, WithABuilderThePlanesFillOneScene) {
  test::RecordingFactory factory;
  SGBuilderProxy builder;
  ASSERT_TRUE(builder.attach(&factory));
  canvas.setBuilder(&builder);
  canvas.setFrameSize(640, 360);
  display.whenPainting = [&] { builder.add(builder.text(u"display")); };
  editor.whenPainting = [&] { builder.add(builder.text(u"editor")); };

  // Dirty before there is a window to ask.
  canvas.invalidate(1, 1, 1, 1);
  // With a builder, a change of one pixel presents the whole frame.
  EXPECT_THAT(presented.rectangles, ElementsAre(Rect{0, 0, 640, 360}));
  canvas.setTarget(window.handle(), &target, nullptr);
  canvas.invalidateAll();
  EXPECT_THAT(window.takePosted(), ElementsAre(kRepaint));
  EXPECT_EQ(canvas.graphics(), nullptr);

  repaint();
  repaint();
  // The second command found nothing dirty and made no further scene.
  EXPECT_EQ(factory.builder.scenesShown(), 1);
  // The editor's nodes come first here, whereas on a bitmap the display paints first.
  EXPECT_EQ(factory.builder.scene().toString(), R"(group[text("editor") text("display")])");
  EXPECT_EQ(factory.builder.sceneSize(), (Gdiplus::SizeF{640, 360}));
  EXPECT_EQ(factory.builder.frameSize(), (Gdiplus::SizeF{640, 360}));
  EXPECT_EQ(factory.builder.liveObjects(), 0);
}

TEST_F(CanvasTest, NormalisedCoordinatesRoundToNearest) {
  // 93 * 176 / 32768 is just below 0.5 and 94 * 176 / 32768 just above.
  EXPECT_EQ(canvas.toPixelX(93), 0);
  EXPECT_EQ(canvas.toPixelX(94), 1);
  canvas.setFrameSize(640, 360);
  EXPECT_EQ(canvas.toPixelY(32768), 360);
  // Points keep fractions: 64 * 640 / 32768 = 1.25.
  EXPECT_EQ(canvas.toPixelPoint({64, 16384}), (Gdiplus::PointF{1.25F, 180}));
  // 3 * 32768 / 640 = 153.6, which rounds to 154.
  EXPECT_EQ(canvas.toNormalizedXY(3, 360), (NormalizedPoint{154, 32768}));
  EXPECT_EQ(canvas.pixelToNormalizedX(3), 154);
  // An empty frame must give zero and not divide by its size.
  canvas.setFrameSize(0, 0);
  EXPECT_EQ(canvas.toNormalizedXY(3, 3), NormalizedPoint{});
  EXPECT_EQ(canvas.pixelToNormalizedX(3), 0);
}

}  // namespace
