/*
 * Checks editing of polygons through the calls an editor makes: hover picks a vertex or an edge,
 * move and dragTo shift it, doAction adds, inserts or removes vertices, and finishEdit ends the
 * edit. A polygon holds normalised vertices for storage and pixel vertices for the current view,
 * and the tests compare both. The camera tests draw with another position first, because drawing
 * is what brings the pixel vertices into that view. Many end with pictureIsCurrent, which shows
 * whether the edits asked for enough repainting.
 */
#include "vcaPlugin/src/common/graphics/objects/editable_polygon.h"

#include <cmath>

#include "tests/vcaPlugin/src/common/graphics/objects/editing_fixture.h"
#include "vcaPlugin/src/common/graphics/objects/sensitive_polygon.h"

namespace {

using Gdiplus::PointF;
using test::pixelsOf;
using test::storedOf;
using test::Vertices;
using namespace GraphicAction;

constexpr Gdiplus::ARGB kColor = 0xFF005691;
constexpr int32_t kNothing = GO_EditablePolygon::kNothing;
constexpr PTZPosition kHome{.pan = 1000, .tilt = 9000, .zoom = 100};
const Vertices kSquare{{100, 100}, {100, 200}, {200, 200}, {200, 100}};

class EditablePolygon : public test::EditingTest {
 protected:
  GO_EditablePolygon polygon{kColor, true, {.edgesEditable = true}};
};

TEST_F(EditablePolygon, IsDrawnPointByPointUntilItClosesAndStaysConvex) {
  GO_EditablePolygon convex(kColor, true, {.convexRequired = true});
  show(convex, {{100, 100}});
  // A single point gets a twin, so that one of the two can be dragged away while the other stays:
  // the first goes to (200, 100).
  ASSERT_TRUE(convex.duplicateLast());
  convex.hover({100, 100});
  convex.move(100, 0);

  EXPECT_TRUE(convex.doAction(AddPoint, 100, 200));
  EXPECT_TRUE(convex.setLastVertex({100, 220}));
  // This point lies inside the triangle drawn so far and would dent it. The same rule refuses (50,
  // 150) for the last vertex below.
  EXPECT_FALSE(convex.doAction(AddPoint, 120, 120));
  EXPECT_TRUE(convex.doAction(AddPoint, 200, 200));
  EXPECT_FALSE(convex.setLastVertex({50, 150}));
  // Only 4 pixels from the first vertex, this point is not added. Finishing then leaves three
  // vertices, without the (200, 200) accepted last.
  EXPECT_FALSE(convex.doAction(AddPoint, 204, 100));

  EXPECT_TRUE(convex.finishEdit());
  EXPECT_EQ(pixelsOf(convex), (Vertices{{200, 100}, {100, 100}, {100, 220}}));
  EXPECT_EQ(storedOf(convex).back(), frame.toNormalizedXY(100, 220));
  EXPECT_TRUE(pictureIsCurrent());
}

TEST_F(EditablePolygon, IsValidOnlyWhileSimpleAndFinishingDropsWhatIsNot) {
  // The first outline crosses itself, the second ends on its own first edge and the third visits
  // (40, 40) twice. In each of them the last vertex is at fault, so dropping it leaves a simple
  // outline.
  for (const Vertices& broken :
       {Vertices{{0, 0}, {90, 0}, {0, 90}, {90, 90}}, Vertices{{0, 0}, {90, 0}, {90, 90}, {40, 0}},
        Vertices{{0, 0}, {90, 0}, {40, 40}, {90, 90}, {0, 90}, {40, 40}}}) {
    show(polygon, broken);
    EXPECT_FALSE(polygon.isValid());
    polygon.hover(broken.back());
    EXPECT_FALSE(polygon.isValid());
    EXPECT_TRUE(polygon.finishEdit());
    EXPECT_EQ(pixelsOf(polygon), Vertices(broken.begin(), broken.end() - 1));
  }
  show(polygon, {{0, 0}, {5, 0}, {50, 50}});
  EXPECT_FALSE(polygon.finishEdit());
}

TEST_F(EditablePolygon, InsertsOnTheNearestEdgeAndRemovesDownToFour) {
  polygon.setState(GraphicObject::State::Selected);
  show(polygon, kSquare);
  EXPECT_EQ(polygon.allowedActions(150, 150), AlwaysAllowed);
  // The point is 4 pixels from the top edge, which runs from the last vertex back to the first.
  EXPECT_EQ(polygon.allowedActions(140, 104), AlwaysAllowed | InsertVertex);

  EXPECT_TRUE(polygon.doAction(InsertVertex, 140, 104));
  // The new vertex is put on the edge itself, at y 100 rather than 104. On the closing edge it
  // becomes the first of the list, which shifts the index of the others.
  EXPECT_EQ(pixelsOf(polygon).front(), (PointF{140, 100}));
  polygon.hover({200, 200});
  EXPECT_EQ(polygon.allowedActions(200, 200), AlwaysAllowed | InsertVertex | RemoveVertex);
  polygon.doAction(RemoveVertex, 200, 200);

  EXPECT_FALSE(polygon.isEditing());
  // Four vertices remain and a closed polygon gives up no more, so nothing is removed and kNothing
  // comes back.
  EXPECT_EQ(polygon.removeVertex(kNothing), kNothing);
  EXPECT_EQ(pixelsOf(polygon), (Vertices{{140, 100}, {100, 100}, {100, 200}, {200, 100}}));
  EXPECT_EQ(storedOf(polygon).size(), 4U);
  EXPECT_TRUE(pictureIsCurrent());
}

TEST_F(EditablePolygon, RefusesARemovalThatIsImpossibleOrWouldCross) {
  GO_EditablePolygon line(kColor, false, {});
  show(polygon, {{0, 0}, {100, 0}, {100, 100}, {60, 20}, {0, 100}});
  show(line, {{0, 0}, {50, 0}, {50, 50}});

  // Without vertex 1, the edge from (0, 0) to (100, 100) would cross the one from (60, 20) to (0,
  // 100). The other two numbers are no index of a vertex.
  for (const int32_t index : {1, 5, -2}) EXPECT_EQ(polygon.removeVertex(index), kNothing) << index;
  // Passing kNothing removes the last vertex, here index 2. The two that are left are the fewest
  // an open line may have.
  EXPECT_EQ(line.removeVertex(kNothing), 2);
  EXPECT_EQ(line.removeVertex(0), kNothing);
}

TEST_F(EditablePolygon, ARectilinearOneStaysSoWhenEdgesAndVerticesMove) {
  GO_EditablePolygon box(kColor, true, {.edgesEditable = true, .rectilinear = true});
  show(box, kSquare);

  box.hover({150, 200});
  // An edge moves only across its own direction, so the 5 is ignored, and the 500 ends at the
  // frame's lower border, 360.
  box.move(5, 500);
  box.hover({100, 100});
  // Both neighbours follow the corner, one in x and the other in y, or the edges would no longer
  // be level and upright.
  box.move(-10, -20);

  EXPECT_EQ(pixelsOf(box), (Vertices{{90, 80}, {90, 360}, {200, 360}, {200, 80}}));
  EXPECT_EQ(storedOf(box)[3], frame.toNormalizedXY(200, 80));
}

TEST_F(EditablePolygon, AVertexOutsideTheFrameIsFetchedByItsHandleInside) {
  show(polygon, {{-97, 150}, {103, 100}, {103, 200}});

  // The vertex is at x -97, but its handle is offered at x 3. The first drag puts the vertex
  // itself under the pointer instead of shifting it by the 17 pixels travelled; the second has no
  // more effect.
  polygon.hover({3, 150});
  polygon.dragTo(20, 140);
  polygon.dragTo(50, 50);

  EXPECT_EQ(pixelsOf(polygon).front(), (PointF{20, 140}));
}

TEST_F(EditablePolygon, SurvivesACameraMoveThatClipsIt) {
  const Vertices triangle{{20, 180}, {600, 40}, {600, 320}};
  show(polygon, triangle);
  polygon.setHomePosition(kHome);
  const std::vector<NormalizedPoint> stored = storedOf(polygon);
  const PTZPosition closer{.pan = kHome.pan, .tilt = kHome.tilt, .zoom = 300};

  polygon.draw(nullptr, nullptr, &closer);
  // Clipping gives the view more vertices than the three that are stored, so an index in one list
  // no longer fits the other. The edits that follow must therefore leave the stored shape alone.
  ASSERT_GT(pixelsOf(polygon).size(), 3U);
  polygon.move(10, 10);
  polygon.hover(pixelsOf(polygon).front());
  polygon.move(10, 10);
  EXPECT_FALSE(polygon.doAction(AddPoint, 300, 100));
  polygon.draw(nullptr, nullptr, &kHome);

  EXPECT_EQ(storedOf(polygon), stored);
  EXPECT_NEAR(pixelsOf(polygon).at(1).y, 40, 0.02);
}

TEST_F(EditablePolygon, AMoveInAnotherViewIsStoredForTheHomeView) {
  show(polygon, {{300, 160}, {340, 160}, {320, 200}});
  // The packed form holds the zoom from bit 32, the tilt from bit 16 and the pan in the low 16
  // bits.
  polygon.setHomePosition(uint64_t{kHome.zoom} << 32 | uint64_t{kHome.tilt} << 16 | kHome.pan);
  const PTZPosition closer{.pan = kHome.pan, .tilt = kHome.tilt, .zoom = 200};

  polygon.draw(nullptr, nullptr, &closer);
  // Twice the zoom takes x 300 from 20 to 40 pixels left of the centre, to 280. The move by 40 is
  // then worth 20 in the home view, which gives 320.
  EXPECT_NEAR(pixelsOf(polygon).at(0).x, 280, 1.1);
  polygon.move(40, 0);
  polygon.draw(nullptr, nullptr, &kHome);

  EXPECT_NEAR(pixelsOf(polygon).at(0).x, 320, 1.1);
}

TEST_F(EditablePolygon, TooManyVerticesForTheHomographyHideItUntilTheCameraReturns) {
  GO_SensitivePolygon area;
  area.setDetectorType(DetectorAreaType::ShipArea, false);
  Vertices circle;
  // The last angle is 34 * 0.17 = 5.78, short of a full turn of 6.28, so the outline does not run
  // over its own start.
  for (int i = 0; i < 35; ++i) circle.push_back({320 + 90 * std::cos(i * 0.17F), 180 + 90 * std::sin(i * 0.17F)});
  show(area, circle);
  area.setHomePosition(kHome);
  const PTZPosition turned{.pan = 1100, .tilt = kHome.tilt, .zoom = kHome.zoom};

  area.draw(nullptr, nullptr, &turned);
  EXPECT_TRUE(pixelsOf(area).empty());
  // The stored vertices were kept while nothing was shown, so all 35 are back in the home view.
  area.draw(nullptr, nullptr, &kHome);
  EXPECT_EQ(pixelsOf(area).size(), 35U);
}

TEST_F(EditablePolygon, ASensitiveOneTakesItsFillFromItsType) {
  struct Case {
    uint32_t type;
    bool sensitive;
    Gdiplus::ARGB fill;
  };
  for (const Case& c : {Case{88, true, 0x3F78BE20}, Case{88, false, 0x3FDFDFE0}, Case{89, true, 0x3FFCAF17},
                        Case{89, false, 0}, Case{65297, true, 0x3FF4808B}, Case{65297, false, 0x3FEA0016},
                        Case{1, true, 0x3FFCAF17}, Case{1, false, 0x80000000}}) {
    GO_SensitivePolygon area;
    area.setDetectorType(c.type, c.sensitive);
    EXPECT_EQ(area.look().fillColor, c.fill) << c.type;
    // A fill of 0 stands for no fill, so the look must also say that the area is not filled.
    EXPECT_EQ(area.look().filled, c.fill != 0) << c.type;
  }
}

TEST_F(EditablePolygon, ASensitiveOneClonesWithAFreeIdAndRepaintsItsHandles) {
  GO_SensitivePolygon area({.roundHandles = true});
  // Ids count within a type: 0 is the area's own and 1 is taken by another of type 88, but the 2
  // belongs to type 89 and so remains free for the clone.
  const GO_ID sameGroup{1, 88};
  const GO_ID otherGroup{2, 89};
  ids = {&area, &sameGroup, &otherGroup};
  show(area, kSquare);
  area.setDetectorType(88, true);
  area.annotation().text[0] = 'A';
  area.hover({100, 100});
  // Hovering over a vertex grips nothing while the area is not selected.
  EXPECT_FALSE(area.isEditing());

  area.setState(GraphicObject::State::Selected);
  area.move(30, 30);
  const std::unique_ptr<GraphicObject> clone = area.clone();
  const auto& copy = dynamic_cast<const GO_SensitivePolygon&>(*clone);

  EXPECT_TRUE(pictureIsCurrent());
  EXPECT_EQ(record(area).findAll("filledArc").size(), 4U);
  EXPECT_EQ(area.id, 0U);
  EXPECT_EQ(copy.id, 2U);
  EXPECT_EQ(copy.look().fillColor, area.look().fillColor);
  EXPECT_EQ(copy.annotation().text[0], 'A');
}

}  // namespace
