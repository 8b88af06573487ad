/*
 * Tests how the proxy picks the newest builder interface that a host offers and makes up for what
 * older ones lack with simpler nodes. A recording factory plays the host: it notes the versions
 * asked for and counts what is acquired, and its builder keeps nodes that can be read back as
 * text. The first tests cover attaching; the fixture then attaches to the oldest interface, so
 * that its tests see the substitutes. Node and style references must be gone before the live
 * objects are counted.
 */
#include "vcaPlugin/src/common/scene_graph/builder_proxy.h"

#include <gmock/gmock.h>

#include <array>

#include "tests/support/recording_builder.h"

namespace {

using SG::Point;

// The order in which the proxy has to ask, which is not numerical: 0x40001 comes before 0x60001.
constexpr std::array<uint32_t, 6> kNewestFirst = {0x40001, 0x60001, 0x50001, 0x30001, 0x20001, 0x10005};
constexpr std::array<Point, 4> kSquare = {{{0, 0}, {8, 0}, {8, 8}, {0, 8}}};

std::string show(const SG::NodeRef& node) { return test::RecordingBuilder::read(node).toString(); }

// Which of the operations that came after version 1 reached the host itself.
std::string servedByHost(SGBuilderProxy& proxy, const test::RecordingBuilder& host) {
  // Each operation is judged by the kind of node that it returns. Where the host lacks one, the
  // kind differs: "move" for place, "group" for outline, or the plain "text" node handed through.
  const SG::NodeRef node = proxy.text(u"x");
  const SG::StyleRef box = proxy.textPaint({}, proxy.textMargin(1, 1, proxy.maxTextSize(9, proxy.minTextSize(1))));
  proxy.setFrameSize(4, 3);
  // This adds nothing to the result; a host without the operation just has to survive the call.
  proxy.clearScenes();
  std::string served;
  for (const SG::NodeRef& made : {proxy.place(node, 0, {}), proxy.translucent(1, proxy.named("n", node)),
                                  proxy.unscaled(node), proxy.topmost(node), proxy.outline(kSquare, 0)}) {
    served += test::RecordingBuilder::read(made).kind + ' ';
  }
  return served + (host.frameSize().width == 4 ? "sized" : "-") + (proxy.textColor(0, box) ? " boxed" : " -");
}

TEST(BuilderProxy, TakesTheNewestVersionAndCallsNothingThatItLacks) {
  // Row i belongs to version kNewestFirst[i], and each row loses something against the one above:
  // first topmost and outline, then the text box, the frame size, translucent with unscaled, and
  // last place.
  constexpr std::array kServed = {
      "place translucent unscaled topmost outline sized boxed",
      "place translucent unscaled text group sized boxed",
      "place translucent unscaled text group sized -",
      "place translucent unscaled text group - -",
      "place text text text group - -",
      "move text text text group - -",
  };
  for (size_t i = 0; i < kNewestFirst.size(); ++i) {
    SCOPED_TRACE(i);
    test::RecordingFactory factory(kNewestFirst[i]);
    // The answers to newer versions report another version, and are to be given back.
    factory.answersEveryVersion = i % 2 == 1;
    {
      // The inner scope ends the proxy before the counts below, which check that it released the
      // builder.
      SGBuilderProxy proxy;
      ASSERT_TRUE(proxy.attach(&factory));
      // Asking stops at the first version that fits, so the host at index 2 is asked three times.
      EXPECT_THAT(factory.asked, testing::ElementsAreArray(kNewestFirst.data(), i + 1));
      // Answers that reported another version have been given back by now, which leaves the one in
      // use.
      EXPECT_EQ(factory.acquired, 1);
      EXPECT_EQ(servedByHost(proxy, factory.builder), kServed[i]);
    }
    EXPECT_EQ(factory.acquired, 0);
    EXPECT_EQ(factory.builder.liveObjects(), 0);
    EXPECT_EQ(factory.builder.problem(), "");
  }
}

TEST(BuilderProxy, RefusesAnObjectThatOnlyClaimsAVersion) {
  // Its version number is right but it does not derive from Builder4, so attaching has to check
  // the type as well. Whatever was acquired on the way must be released, or held stays above 0.
  struct Impostor : SG::Factory, SG::Interface {
    uint32_t version() const override { return SG::Builder4::kVersion; }
    SG::Interface* acquire(uint32_t /*version*/) override { return ++held, this; }
    void release(SG::Interface* /*builder*/) override { --held; }
    int held = 0;
  } impostor;
  EXPECT_FALSE(SGBuilderProxy().attach(&impostor));
  EXPECT_EQ(impostor.held, 0);
  EXPECT_FALSE(SGBuilderProxy().attach(nullptr));
}

struct OldestBuilder : testing::Test {
  OldestBuilder() { proxy.attach(&factory); }
  ~OldestBuilder() override {
    // The body of the destructor runs while the proxy is still attached, so the proxy itself may
    // keep no node or style alive.
    EXPECT_EQ(factory.builder.liveObjects(), 0);
    EXPECT_EQ(factory.builder.problem(), "");
  }

  // Declared before the proxy and so destroyed after it, which lets the proxy still release its
  // builder.
  test::RecordingFactory factory{SG::Builder1::kVersion};
  SGBuilderProxy proxy;
};

TEST_F(OldestBuilder, DegenerateFiguresBecomeEmptyGroups) {
  constexpr std::array<Point, 3> kRepeated = {{{0, 0}, {0, 0}, {5, 5}}};
  // Two equal points, so a figure without extent. The whole array has three points but two
  // distinct ones: too few for a polygon, enough for a polyline.
  const SG::Points oneSpot = SG::Points(kRepeated).first(2);
  for (const SG::NodeRef& node : {proxy.polygon(kRepeated), proxy.polygon({}), proxy.polyline(oneSpot),
                                  proxy.polyline({}), proxy.triangleStrip(oneSpot), proxy.outline(oneSpot, 0),
                                  proxy.directedLine({1, 1}, {1, 1}, SG::LineDirection::Forward, 0),
                                  proxy.directedLine({1, 1}, {2, 2}, SG::LineDirection::None, 0)}) {
    EXPECT_EQ(show(node), "group");
  }
  EXPECT_EQ(show(proxy.polyline(kRepeated)), "polyline(0,0 0,0 5,5)");
}

TEST_F(OldestBuilder, PlacesStripsAndTimedStyles) {
  const SG::NodeRef node = proxy.line({0, 0}, {1, 0});
  // The angle and its centre travel in the text argument of move.
  EXPECT_EQ(show(proxy.place(node, 45, {3, 4})), R"(move(0,0 "rotate=45@3,4")[line(0,0 1,0)])");

  constexpr std::array<Point, 5> kStrip = {{{0, 0}, {0, 2}, {2, 2}, {4, 2}, {4, 4}}};
  // Five points give three triangles, but the middle one, 0,2 2,2 4,2, lies on a line and is left
  // out.
  EXPECT_EQ(show(proxy.triangleStrip(kStrip, proxy.strokeWidth(2))),
            "group[polygon(0,0 0,2 2,2){width=2} polygon(2,2 4,2 4,4){width=2}]");

  const std::array styles = {proxy.strokeWidth(1), proxy.strokeWidth(2), proxy.strokeWidth(3)};
  constexpr std::array<uint64_t, 2> kDurations = {10, 20};
  // Both spans start at 100, since the durations do not add up. The third style has no duration
  // and is dropped.
  EXPECT_EQ(show(proxy.timedStyles(100, kDurations, styles, node)),
            "group[timed(100 110){width=1}[line(0,0 1,0)] timed(100 120){width=2}[line(0,0 1,0)]]");
}

TEST_F(OldestBuilder, OutlinesAndArrows) {
  EXPECT_EQ(show(proxy.outline(kSquare, SG::kActive)),
            "group[polyline(0,0 8,0 8,8 0,8){stroke=ffffffff width=0.7} "
            "polyline(0,0 8,0 8,8 0,8){stroke=ff00c814 width=0.7 dash=3,3}]");
  // The arrowhead starts at the middle of the line, x = 5, and its tip lies 3 further on at 8;
  // backward, the tip is at 2.
  EXPECT_EQ(show(proxy.directedLine({0, 0}, {10, 0}, SG::LineDirection::Forward, 0)),
            "group[line(0,0 10,0){stroke=ffffffff width=0.7} line(0,0 10,0){stroke=ff808080 width=0.7 dash=3,3} "
            "group[polygon(5,-3 8,0 5,3){fill=ff808080}] polyline(5,-3 8,0 5,3 5,-3){stroke=ffffffff width=0.7}]");
  EXPECT_THAT(show(proxy.directedLine({0, 0}, {10, 0}, SG::LineDirection::Backward, 0)),
              testing::HasSubstr("polygon(5,3 2,0 5,-3)"));

  EXPECT_EQ(show(proxy.flowArrow(true, 2)),
            "polygon(0,-0.5 3.333,-0.5 3.333,-2 5.333,0 3.333,2 3.333,0.5 0,0.5 0,-0.5)"
            "{fill=ffffff00 stroke=00000000 width=0.5}");
  // No node is made for these sizes, and the reference is empty.
  EXPECT_FALSE(proxy.flowArrow(false, 0));
  EXPECT_FALSE(proxy.flowArrow(false, 4));
}

TEST_F(OldestBuilder, Objects) {
  SG::ObjectFigure figure;
  figure.outline = kSquare;
  figure.state = SG::ObjectState::PostAlarm;
  figure.trailFrom = {1, 1};
  figure.trailTo = {2, 2};
  EXPECT_EQ(show(proxy.object(figure)),
            "group[polyline(0,0 8,0 8,8 0,8){stroke=fffcab00 width=0.3} line(1,1 2,2){stroke=ff00ff00 width=0.3}]");

  figure.marker = SG::ObjectMarker::Removed;
  const test::SceneNode marked = test::RecordingBuilder::read(proxy.object(figure));
  // The marker adds three nodes to the two seen above.
  ASSERT_EQ(marked.children.size(), 5U);
  // The mark at corner 8,8 reaches 2 along both sides.
  EXPECT_EQ(marked.children[2].toString(), "polyline(8,6 8,8 6,8){stroke=fffcab00 width=0.3}");
  EXPECT_EQ(marked.children[4].toString(), R"(move(5,-1){stroke=fffcab00 width=0.3}[text("X"){size=6}])");
  // Three points are too few for an object's outline, and nothing is drawn, not even the trail.
  figure.outline = figure.outline.first(3);
  EXPECT_EQ(show(proxy.object(figure)), "group");

  // The flat form drops the third coordinate and keeps the first 1024 of the 1100 points.
  std::vector<SG::Point3> many(1100);
  many[1] = {1, 2, 3};
  const test::SceneNode flat = test::RecordingBuilder::read(proxy.object3D(many, true)).children.at(0);
  ASSERT_EQ(flat.points.size(), 1024U);
  EXPECT_EQ(flat.points[1], (Point{1, 2}));
  EXPECT_EQ(flat.style, "stroke=ffff0000 width=0.3");
}

}  // namespace
