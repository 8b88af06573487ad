/*
 * Tests the scene that the display makes with a builder. A rig joins display, canvas and recording
 * factory; a test sets the display flags, shows frames of objects and compares the recorded nodes
 * as text. Frames build on one another: trails need an earlier position, and markers and paths
 * live on in media time after their object is gone, so the order of showFrame, refresh and wait
 * calls matters.
 */
#include <gtest/gtest.h>

#include "ruleengine/vcd/attributes/default_attributes.h"
#include "tests/support/display_rig.h"

namespace {

using namespace DisplayFlag;
using test::DisplayRig;
using test::ObjectBuilder;
using test::SceneNode;
using Texts = std::vector<std::string>;

constexpr auto kBuilder = DisplayRig::Road::Builder;
// Ticks of media time in a second.
constexpr uint64_t kSecond = 90000;

// Lists the direct children alone, so the result also shows their drawing order.
Texts nodesOf(const SceneNode& group) {
  Texts nodes;
  for (const SceneNode& node : group.children) nodes.push_back(node.toString());
  return nodes;
}

Texts textsOf(const SceneNode& group) {
  Texts texts;
  for (const SceneNode& node : group.findAll("text")) texts.push_back(node.text);
  return texts;
}

TEST(BuilderScene, EmptyFrameIsATimedGroup) {
  const DisplayRig rig(Boxes, kBuilder);
  // A new rig already has a scene. Its time span is 2797200 - 907200 = 1890000 ticks, or 21
  // seconds.
  EXPECT_EQ(rig.scene().toString(), "group[timed(907200 2797200)[group]]");
}

TEST(BuilderScene, ObjectsComeInBasePointOrder) {
  // The lower edge decides: 20 comes before 100, and 100 before 300. Objects 2 and 3 share the
  // edge 100, and there the one further left, 3, goes first.
  DisplayRig rig(ObjectId, kBuilder);
  std::vector<ObjectBuilder> objects = {ObjectBuilder(1).box(0, 0, 10, 300), ObjectBuilder(2).box(50, 90, 60, 100),
                                        ObjectBuilder(3).box(20, 0, 30, 100), ObjectBuilder(4).box(90, 0, 99, 20)};
  rig.showFrame(objects);
  EXPECT_EQ(textsOf(rig.scene()), (Texts{"4", "3", "2", "1"}));
  EXPECT_EQ(rig.factory.builder.problem(), "");
}

TEST(BuilderScene, ObjectIsTrailBoxAndTurningPoints) {
  DisplayRig rig(Boxes | Shapes | Trajectories, kBuilder);
  // This frame gives object 1 a past, so that the next one can draw a trail from centre 5,5 to
  // centre 25,5.
  rig.showFrame({ObjectBuilder(1).box(0, 0, 10, 10)});
  rig.showFrame({ObjectBuilder(1).box(20, 0, 30, 10).videoSource({.line = 1}),
                 test::chainCodeObject(2, {{40, 20}, {50, 20}, {40, 30}})});
  // The contour of object 2 yields two figures: its bounding box from 40,20 to 50,30 and the
  // triangle itself, closed by its first point.
  EXPECT_EQ(nodesOf(rig.frameGroup()),
            (Texts{"line(5,5 25,5){stroke=ff78be20 width=1.091 dash=3.015,3.015}",
                   "polyline(20,0 30,0 30,10 20,10 20,0){stroke=fffcaf17 width=0.3}",
                   "polyline(30,0 30,10 20,10 20,0 30,0){stroke=fffcaf17 width=0.3 dash=3.015,3.015}",
                   "polyline(40,20 50,20 50,30 40,30 40,20){stroke=fffcaf17 width=0.3}",
                   "polyline(40,20 50,20 40,30 40,20){stroke=fffcaf17 width=0.3}"}));
  EXPECT_EQ(rig.factory.builder.problem(), "");
}

TEST(BuilderScene, LabelsAreTextBoxesAndBadges) {
  DisplayRig rig(ClassName, kBuilder);
  rig.showFrame({ObjectBuilder(1).box(10, 0, 30, 20).objectClass(ObjectClassId::Car),
                 ObjectBuilder(2).box(10, 0, 30, 40).objectClass(9).detector({.detectorId = 0xC0001})});
  // Labels hang 2 below the middle of the lower edge: 20,22 for the first box and 20,42 for the
  // second. Class 9 gets no text here, just the badge with 12, the upper half of 0xC0001.
  EXPECT_EQ(nodesOf(rig.frameGroup()),
            (Texts{"move(20,22)[move(0.5,0.5)[text(\"Car\"){box=<stroke=80000000 width=0.4 fill=80000000> margin=1,1 "
                   "text=ffffffff size=10.08 min=0 max=1000 align=0.5,0}]]",
                   "move(20,42)[group[polygon(-5,0 5,0 5,11 -5,11){fill=9f006a9b} "
                   "move(-5,1)[text(\"12\"){fill=ffffffff size=8}]]]"}));
}

TEST(BuilderScene, HighlightedObjectHasTheOnlyLabelUntilItIsGone) {
  DisplayRig rig(ObjectId | Attributes, kBuilder);
  const ObjectBuilder other = ObjectBuilder(1).box(10, 0, 30, 20);
  auto hat = std::make_shared<C_VCDClassAttribute>();
  hat->setGroup(std::make_shared<C_CategoryGroup>());
  // The strengths are out of 255: 191 gives 75%. The category with 9 is far weaker and does not
  // appear in the label.
  hat->getGroup()->m_categories = {{1, std::make_shared<C_VCDCategory>(191)}, {2, std::make_shared<C_VCDCategory>(9)}};
  rig.display.setAttributeLines({.m_attributes = {{70000, hat}}, .m_objectId = 2});
  rig.display.highlightObject(2);
  rig.showFrame({other, ObjectBuilder(2).box(10, 0, 30, 40)});
  EXPECT_EQ(textsOf(rig.scene()), Texts{"2\n70000: 1 75%"});
  EXPECT_NE(rig.scene().toString().find("fill=cc000000"), std::string::npos);

  // With a model set, numbers become words: attribute 49 and category 1 read "safety_vest: yes",
  // while 70000 was shown as a number.
  rig.display.setAttributeModel(AttributeSet::ProtectiveGear);
  rig.display.setAttributeLines({.m_attributes = {{49, hat}}, .m_objectId = 2});
  rig.showFrame({other, ObjectBuilder(2).box(10, 0, 30, 40)});
  EXPECT_EQ(textsOf(rig.scene()), Texts{"2\nsafety_vest: yes 75%"});

  rig.canvas.setFlags(ClassName);
  rig.showFrame({other, ObjectBuilder(2).box(10, 0, 30, 40)});
  EXPECT_EQ(rig.frameGroup().children.at(0).toString(), "line(20,41 20,30){stroke=ff000000 width=0.4}") << "pennant";

  rig.canvas.setFlags(ObjectId);
  // After eleven frames without object 2 its highlight has ended, and object 1 gets its label
  // back.
  for (int i = 0; i < 11; ++i) rig.showFrame({other});
  EXPECT_EQ(textsOf(rig.scene()), Texts{"1"});
}

TEST(BuilderScene, MarkersAreHeldOnceAndExpireWithPathsByMediaTime) {
  DisplayRig rig(Shapes | Trajectories, kBuilder);
  const auto timedNodes = [&] { return rig.frameGroup().findAll("timed"); };
  // The path repeats its first point, which the drawn polyline leaves out.
  rig.showFrame({ObjectBuilder(1, VCDObjectFlag::Idle).box(10, 10, 30, 30).path(0, {{1, 1}, {1, 1}, {9, 1}, {9, 9}})});
  const auto start = static_cast<double>(rig.canvas.mediaTime());
  // Drawing the same frame again must not add markers. The empty frame after it shows that they
  // outlast their object.
  for (int i = 0; i < 5; ++i) rig.display.refresh();
  rig.showFrame();

  const std::vector<SceneNode> timed = timedNodes();
  // One node for the path and seven for the marker, whose steps follow one another at one second
  // each.
  ASSERT_EQ(timed.size(), 1U + 7U);
  EXPECT_EQ(timed[0].values, (std::vector{start, start + 14 * kSecond}));
  EXPECT_EQ(timed[0].children.at(0).toString(), "polyline(1,1 9,1 9,9){stroke=ff78be20 width=1.091}");
  EXPECT_EQ(timed[2].values, (std::vector{start + kSecond, start + 2 * kSecond}));
  EXPECT_EQ(timed[1].findAll("polyline").at(0).toString(), "polyline(9,14.5 9,9 14.5,9){stroke=fffcaf17 width=0.3}");
  EXPECT_NE(timed[2].findAll("polyline").at(0).style, timed[1].findAll("polyline").at(0).style);

  // The seven steps are over now, and the path, which lasts 14 seconds, is the one node left.
  rig.wait(7 * kSecond);
  rig.showFrame();
  EXPECT_EQ(timedNodes().size(), 1U);
  rig.wait(7 * kSecond);
  rig.showFrame();
  EXPECT_TRUE(timedNodes().empty());
}

TEST(BuilderScene, IdleObjectGetsOneMarkerASecond) {
  DisplayRig rig(Shapes, kBuilder);
  for (int frame = 0; frame < 250; ++frame) {
    rig.showFrame({ObjectBuilder(1, VCDObjectFlag::Idle).box(10, 10, 30, 30)});
    // With a new marker each second, at most seven overlap, with 7, 6 and so on down to 1 steps
    // left: 7 * 8 / 2 = 28 nodes. A marker for each frame would soon exceed that.
    ASSERT_LE(rig.frameGroup().findAll("timed").size(), 7U * 8 / 2) << frame;
  }
  // The last marker began within the final second of frames and lasts seven, so some of it remains
  // after five more.
  rig.wait(5 * kSecond);
  rig.showFrame();
  EXPECT_FALSE(rig.frameGroup().findAll("timed").empty()) << "the last one outlives the object";
}

TEST(BuilderScene, DisplayGivesBackEveryNode) {
  DisplayRig rig(0xFFFFFFFF, kBuilder);
  // The display keeps some nodes from the start, so the count after drawing is compared with this
  // one and not with zero.
  const int prepared = rig.factory.builder.liveObjects();
  rig.display.feedSampleObjects();
  rig.showFrame({ObjectBuilder(1, 0xFF).box(700, 0, 730, 20).objectClass(1).videoSource({.line = 1})});
  EXPECT_EQ(rig.factory.builder.liveObjects(), prepared);
  EXPECT_EQ(rig.factory.builder.problem(), "");
  EXPECT_EQ(textsOf(rig.scene()).at(1), "1");
}

}  // namespace
