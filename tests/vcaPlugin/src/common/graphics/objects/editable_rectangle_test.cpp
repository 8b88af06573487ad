/*
 * Checks a rectangle that is edited by its corners and edges under size rules that depend on its
 * kind. Hover decides what is gripped, dragTo and move then resize or shift it, and a size that
 * breaks the rules leaves the rectangle as it was. The fixture shows a selected sample of 64 x 50
 * pixels and also acts as the editor, which has its own say about sample sizes. Pixel results are
 * read back through pixelRect, whatever order the corners are in.
 */
#include "vcaPlugin/src/common/graphics/objects/editable_rectangle.h"

#include "tests/support/bitmaps.h"
#include "tests/vcaPlugin/src/common/graphics/objects/editing_fixture.h"

namespace {

using Gdiplus::PointF;
using Gdiplus::Rect;
using enum RectangleKind;

class EditableRectangle : public test::EditingTest {
 protected:
  EditableRectangle() {
    rectangle.setState(GraphicObject::State::Selected);
    show(rectangle, {{100, 100}, {164, 100}, {164, 150}, {100, 150}});
  }

  // The refused size is 0 x 0 until a test sets it, so the editor accepts the samples of the other
  // tests.
  bool acceptsSampleSize(int32_t width, int32_t height) const override {
    return Gdiplus::Size{width, height} != refused;
  }

  GO_EditableRectangle rectangle{Positive};
  Gdiplus::Size refused;  // of samples, by the editor
};

TEST_F(EditableRectangle, SizeRulesDependOnTheKind) {
  struct Case {
    RectangleKind kind;
    float width, height;
    bool valid, large;
  };
  // Being valid and being large enough are separate answers: 64 x 64 is valid but not large, and
  // 65 x 64 is the reverse. Several cases sit right at a limit, such as 128 x 128 against 130 x
  // 128, or a region 640 wide against 641.
  for (const Case& c :
       {Case{Positive, 64, 64, true, false}, Case{Positive, 65, 64, false, true}, Case{Negative, 63, 64, true, false},
        Case{Positive, 256, 64, true, true}, Case{Positive, 258, 32, false, true}, Case{Negative, 32, 130, false, true},
        Case{Positive, 128, 128, true, true}, Case{Negative, 130, 128, false, true}, Case{Region, 300, 31, false, true},
        Case{Region, 640, 359, true, true}, Case{Region, 641, 100, false, true},
        Case{SelectionBox, 99, 99, true, false}, Case{None, 1, 1, true, false}, Case{None, 0.4F, 1, false, false}}) {
    rectangle.setKind(c.kind);
    rectangle.setRect(0, c.width, 0, c.height);
    EXPECT_EQ(rectangle.isValidSample(rectangle.corners()), c.valid) << c.width << " x " << c.height;
    EXPECT_EQ(rectangle.isLargeEnough(), c.large) << c.width << " x " << c.height;
  }
}

TEST_F(EditableRectangle, TheEditorMayRefuseASampleSize) {
  refused = {74, 56};
  for (const RectangleKind kind : {Positive, Negative, Region}) {
    rectangle.setKind(kind);
    rectangle.setRect(0, 74, 0, 56);
    // The editor is asked about positive and negative samples; a region of the same size stays
    // valid.
    EXPECT_EQ(rectangle.isValidSample(rectangle.corners()), kind == Region);
  }
  rectangle.setKind(Positive);
  rectangle.setRect(100, 172, 100, 156);
  rectangle.hover({172, 156});
  // The drag would make the sample 74 x 56, the refused size, so it keeps its 72 x 56.
  rectangle.dragTo(174, 156);
  EXPECT_EQ(rectangle.pixelRect(), (Rect{100, 100, 72, 56}));
}

TEST_F(EditableRectangle, HoverPrefersCornersAndRepaintsTheHighlight) {
  struct Case {
    PointF p;
    int32_t corner, edge;
  };
  // The reach ends just short of 9 pixels: 172.9 is 8.9 from the corner at x 164, and 173 is too
  // far. The point (105, 100) lies on the top edge but takes corner 0, since corners come first;
  // -1 means nothing is gripped.
  for (const Case& c : {Case{{172.9F, 150}, 2, -1}, Case{{173, 150}, -1, -1}, Case{{130, 96}, -1, 0},
                        Case{{105, 100}, 0, -1}, Case{{103, 125}, -1, 3}, Case{{130, 125}, -1, -1}}) {
    rectangle.hover(c.p);
    EXPECT_EQ(rectangle.hoveredCorner(), c.corner) << c.p.x;
    EXPECT_EQ(rectangle.hoveredEdge(), c.edge) << c.p.x;
    EXPECT_TRUE(pictureIsCurrent()) << c.p.x;
  }
}

TEST_F(EditableRectangle, IsSizedByCornerAndEdgeWithinTheRules) {
  rectangle.hover({164, 100});
  rectangle.move(5, 5);
  // The corner goes to the pointer itself, so the move before it leaves no offset behind.
  rectangle.dragTo(180, 90);
  EXPECT_EQ(rectangle.pixelRect(), (Rect{100, 90, 80, 60}));

  rectangle.hover({100, 120});
  // This would leave a width of 20, which is refused, and the rectangle does not go part of the
  // way. At 140 the width is 40 and the drag works; the pointer's y has no bearing on a side edge.
  rectangle.dragTo(160, 0);
  EXPECT_EQ(rectangle.pixelRect(), (Rect{100, 90, 80, 60}));
  rectangle.dragTo(140, 0);
  EXPECT_EQ(rectangle.pixelRect(), (Rect{140, 90, 40, 60}));

  rectangle.setFixedSize(true);
  // With a fixed size, a move shifts the whole rectangle although an edge is gripped, and the drag
  // that follows does nothing.
  rectangle.move(20, 0);
  rectangle.dragTo(120, 0);
  EXPECT_EQ(rectangle.pixelRect(), (Rect{160, 90, 40, 60}));
  // The frame is 32768 units in each direction: 160 of 640 pixels gives 8192, and 60 of 360 gives
  // 5461.
  EXPECT_EQ(rectangle.toNormalizedRect(), (NormalizedRect{8192, 8192, 2048, 5461}));
  EXPECT_TRUE(pictureIsCurrent());
}

TEST_F(EditableRectangle, IsFoundWhereItLiesAfterAFlip) {
  rectangle.setHoveredCorner(GO_EditableRectangle::kBottomRight);
  // The bottom right corner passes the top left one, so the corners are now in reverse order. The
  // checks below need left and top to be sorted out first.
  rectangle.dragTo(60, 50);

  EXPECT_EQ(rectangle.pixelRect(), (Rect{60, 50, 40, 50}));
  EXPECT_EQ(rectangle.center(), (PointF{80, 75}));
  EXPECT_TRUE(rectangle.intersects({70, 60, 5, 5}));
  // Touching at a single corner counts as an intersection; one pixel further right does not.
  EXPECT_TRUE(rectangle.intersects({100, 100, 5, 5}));
  EXPECT_FALSE(rectangle.intersects({101, 60, 5, 5}));
}

TEST_F(EditableRectangle, StaysPutWhenAMoveWouldPassTheLastMultipleOf16) {
  // The arguments are left, right, top and bottom. In a frame 360 high the last multiple of 16 is
  // 352, where the bottom already is, so moving down by 16 is refused as a whole.
  rectangle.setRect(10, 74, 288, 352);

  rectangle.move(0, 16);
  EXPECT_EQ(rectangle.pixelRect(), (Rect{10, 288, 64, 64}));
  rectangle.move(-50, -8);
  // To the left, the move is cut short instead: x stops at 0 and the 8 pixels upwards still count.
  EXPECT_EQ(rectangle.pixelRect(), (Rect{0, 280, 64, 64}));
  EXPECT_TRUE(pictureIsCurrent());
}

TEST_F(EditableRectangle, SnapsAndKeepsFourCornersWithoutWidth) {
  rectangle.setRect(11.9F, 13, 4, 60);
  rectangle.snapToGrid(8);
  // Each side goes to the nearest multiple of 8, halves upwards: 11.9 to 8, 13 to 16, 4 to 8 and
  // 60 to 64.
  EXPECT_EQ(rectangle.pixelRect(), (Rect{8, 8, 8, 56}));

  EXPECT_FALSE(rectangle.setVertices(std::vector<NormalizedPoint>(3)));
  // The corners coincide in pairs, but four are given, which is enough: x 1024 is pixel 20 and y
  // 8192 is pixel 90.
  EXPECT_TRUE(rectangle.setVertices(std::vector<NormalizedPoint>{{1024, 0}, {1024, 0}, {1024, 8192}, {1024, 8192}}));
  EXPECT_EQ(rectangle.pixelRect(), (Rect{20, 0, 0, 90}));
}

TEST_F(EditableRectangle, ACloneKeepsKindAndPlaceButNotIdentityOrGrip) {
  rectangle.id = 5;
  rectangle.setFixedSize(true);
  rectangle.hover({100, 100});

  const std::unique_ptr<GraphicObject> clone = rectangle.clone();
  const auto& copy = dynamic_cast<const GO_EditableRectangle&>(*clone);
  // The kind changes after cloning, so the clone must have a kind and colour of its own.
  ASSERT_TRUE(rectangle.doAction(GraphicAction::ToggleKind, 0, 0));

  EXPECT_EQ(copy.kind(), Positive);
  EXPECT_EQ(copy.color(), styleColor(ColorSlot::PositiveSample));
  EXPECT_EQ(copy.toNormalizedRect(), rectangle.toNormalizedRect());
  EXPECT_FALSE(copy.id != 0 || copy.isFixedSize() || copy.isEditing());
  EXPECT_EQ(rectangle.kind(), Negative);
  EXPECT_GT(test::countPixels(target, styleColor(ColorSlot::NegativeSample)), 50);
}

TEST_F(EditableRectangle, ShowsHandlesOnBothRoadsUnlessOfFixedSize) {
  rectangle.hover({164, 150});
  EXPECT_EQ(target.pixel(100, 100), styleColor(ColorSlot::Node));
  EXPECT_EQ(target.pixel(164, 150), styleColor(ColorSlot::NodeHover));
  // The bitmap was painted directly and this goes through the builder; both must mark corner 2 as
  // the hovered one.
  const std::vector<test::SceneNode> handles = record(rectangle).findAll("triangleStrip");
  ASSERT_EQ(handles.size(), 4U);
  EXPECT_EQ(handles[2].style, "fill=ff7fc6e7");
  // In a strip, the first point and the last are opposite corners.
  EXPECT_EQ((handles[2].points[0] + handles[2].points[3]) * 0.5F, (PointF{164, 150}));

  rectangle.setFixedSize(true);
  EXPECT_TRUE(record(rectangle).findAll("triangleStrip").empty());
}

}  // namespace
