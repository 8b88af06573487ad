/*
 * Drives the display's layers other than tracked objects: maps, flame boxes, activity bars, the
 * eye symbol, configured zones and icon strokes. Most tests build a DisplayRig, feed its display
 * through showFrame or a setter, and then read pixels of the target or nodes of the recorded
 * scene. Data belonging to a frame is set in showFrame's callback, while zones and alarm masks
 * outlast it. shows takes frame coordinates but inkBounds answers in target pixels, which differ
 * once the rig has a scale.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/bitmaps.h"
#include "tests/support/display_rig.h"
#include "vcaPlugin/src/common/graphics/display/base/icons.h"

namespace {

using test::DisplayRig;
using test::SceneNode;
using Road = DisplayRig::Road;

constexpr uint64_t kSecond = 90000;

// The middle of the frame: from (160, 90) to (480, 270).
VCAConfigRecord field(const PTZPosition& position = {}) {
  VCAConfigImageArea area;
  area.pointCount = 4;
  // Coordinates count in 32768ths of the frame: 8192 / 32768 * 640 = 160 across and 8192 / 32768 *
  // 360 = 90 down.
  area.x = {8192, 24576, 24576, 8192};
  area.y = {8192, 8192, 24576, 24576};
  area.position = position;
  return {.type = VCAConfig_ImageAreaTag, .section = area};
}

// Gives each record the value 2, which setAlarmMask(2) matches and setAlarmMask(1) does not, then
// shows an empty frame so that the zones get painted.
void setZones(DisplayRig& rig, const std::vector<VCAConfigRecord>& records) {
  rig.display.setZones(records, std::vector<uint32_t>(records.size(), 2));
  rig.showFrame();
}

// Box i alone has its right edge at x = 100 + 10 * i, so the twentieth can be told from the others
// at 290.
C_VCDFireDetectionInfo alarmBoxes(uint8_t count) {
  C_VCDFireDetectionInfo info;
  info.alarmBoxes.resize(count);
  for (uint16_t i = 0; i < count; ++i) info.alarmBoxes[i] = {10, 10, static_cast<uint16_t>(100 + 10 * i), 60};
  return info;
}

// Cells are 40 wide and start at 100, so their centres are x = 120, 160 and 200. Arrows begin
// there: at a scale of 4 the ink starts at 4 * 120 = 480. The head lies 8.667 to 10.67 from the
// centre, hence probes 9 away. Direction 8 gives 90 degrees, downwards on the screen, and the zero
// length of the third cell gives no arrow.
TEST(MapLayers, FlowArrowsPointAgainstTheirVectorsForOneFrame) {
  auto flow = std::make_unique<VCDBlockTrackingMapPolar>();
  flow->grid = {3, 1, 40, 40, 100, 100};
  flow->cell(0, 0) = {0, 3};
  flow->cell(1, 0) = {8, 3};
  flow->cell(2, 0) = {8, 0};
  flow->setAlarm(0, 0);

  DisplayRig rig(DisplayFlag::Boxes, Road::Gdiplus, 4);
  rig.showFrame({}, [&] { rig.display.setMaps(*flow); });
  EXPECT_TRUE(rig.shows(ColorSlot::Alarm, 129, 120));
  EXPECT_TRUE(rig.shows(ColorSlot::FlowFill, 160, 129));
  EXPECT_NEAR(test::inkBounds(rig.target).x, 480, 2);
  rig.showFrame();
  EXPECT_TRUE(rig.isBlank());

  DisplayRig scene(DisplayFlag::Boxes, Road::Builder);
  scene.showFrame({}, [&] { scene.display.setMaps(*flow); });
  const std::vector<SceneNode> arrows = scene.scene().findAll("place");
  ASSERT_EQ(arrows.size(), 2U);
  EXPECT_EQ(arrows[1].values, std::vector{90.0});
  EXPECT_EQ(arrows[0].findAll("polygon").at(0).toString(),
            "polygon(0,-0.5 8.667,-0.5 8.667,-2 10.67,0 8.667,2 8.667,0.5 0,0.5){fill=ffea0016}");

  // The cells are unchanged, so the blank target comes from the column count alone.
  flow->grid.columns = 129;
  rig.showFrame({}, [&] { rig.display.setMaps(*flow); });
  EXPECT_TRUE(rig.isBlank());
}

TEST(MapLayers, CellsOutlinesAndFacesLastOneFrame) {
  auto map = std::make_unique<VCDMotionMap>();
  map->grid = {4, 4, 16, 16, 32, 32};
  map->cell(1, 1) = map->cell(2, 1) = 1;
  DisplayRig rig(DisplayFlag::Boxes, Road::GdiplusWithoutWindow);

  rig.showFrame({}, [&] { rig.display.setCellMap(*map); });
  EXPECT_TRUE(rig.shows(ColorSlot::Motion, 70, 56));
  rig.showFrame({}, [&] { rig.display.setOutlines(GridTracer(*map)); });
  EXPECT_TRUE(rig.shows(ColorSlot::Motion, 70, 48));
  EXPECT_FALSE(rig.shows(ColorSlot::Motion, 70, 56));
  rig.showFrame({test::ObjectBuilder::face(1, {.box = {200, 100, 220, 130}})});
  EXPECT_EQ(test::inkBounds(rig.target), (Gdiplus::Rect{200, 100, 21, 31}));

  map->grid.rows = 129;
  rig.showFrame({}, [&] { rig.display.setCellMap(*map); });
  EXPECT_TRUE(rig.isBlank());
}

// The boxes are set twice because the display keeps two frame slots. They outlive frames that
// bring none for four seconds; after five, both slots must be blank, hence two checks at the end.
TEST(MapLayers, FireBoxesExpireInBothFrameSlots) {
  DisplayRig rig(DisplayFlag::Boxes);
  for (int slot = 0; slot < 2; ++slot) rig.showFrame({}, [&] { rig.display.setFlameBoxes(alarmBoxes(20)); });
  rig.wait(4 * kSecond);
  rig.showFrame();
  EXPECT_TRUE(rig.shows(ColorSlot::Flame, 290, 40)) << "the twentieth box";
  rig.wait(kSecond);
  rig.showFrame();
  for (int slot = 0; slot < 2; ++slot) {
    rig.showFrame();
    EXPECT_TRUE(rig.isBlank());
  }
}

TEST(MapLayers, ActivityBarsClearWhenTheStreamStops) {
  DisplayRig rig(DisplayFlag::ActivityBars);
  rig.showFrame({}, [&] { rig.display.setActivity(0x0082); });
  for (const auto& [x, y] : {std::pair(634, 10), {622, 10}, {636, 4}, {628, 4}}) {
    EXPECT_EQ(rig.target.pixel(x, y), 0xFFEA0016) << x << "," << y;
  }
  EXPECT_EQ(rig.target.pixel(636, 10), 0xFF78BE20);
  // The stream counts as running for 20 ticks without a frame, and the next tick ends it.
  rig.tick(20);
  EXPECT_TRUE(rig.shows(ColorSlot::Alarm, 634, 10));
  rig.tick();
  EXPECT_EQ(test::countPixels(rig.target, 0xFFEA0016), 0);
}

TEST(MapLayers, ActivityBarsStayInTheCornerOfAFrameOfAnotherSize) {
  DisplayRig rig(DisplayFlag::ActivityBars);
  rig.showFrame({}, [&] { rig.display.setActivity(0x0082); });
  const Gdiplus::Rect before = test::inkBounds(rig.target);
  // The same word again changes no bar.
  rig.stream.setFrameSize(320, 180);
  rig.showFrame({}, [&] { rig.display.setActivity(0x0082); });
  const Gdiplus::Rect after = test::inkBounds(rig.target);
  // The bars keep their size in the frame's pixels, which are twice as large now.
  EXPECT_NEAR(after.right(), before.right(), 4);
  EXPECT_NEAR(after.width, 2 * before.width, 4);
  EXPECT_NEAR(after.bottom(), 2 * before.bottom(), 4);
}

TEST(MapLayers, EyeBlinksAndMarksTheSingleObject) {
  DisplayRig rig(DisplayFlag::Shapes, Road::Gdiplus, 4);
  rig.display.applySymbolState({.zoom = 100, .mode = 3});
  rig.showFrame({test::ObjectBuilder(4).box(10, 100, 50, 150)});
  EXPECT_TRUE(rig.shows(ColorSlot::ObjectSelected, 10, 120));
  rig.showFrame();
  rig.tick(7);
  EXPECT_TRUE(rig.shows(ColorSlot::EyeLight, 322, 5));
  rig.tick();
  EXPECT_TRUE(rig.shows(ColorSlot::EyeDark, 322, 5));
  rig.display.applySymbolState({.zoom = 0, .mode = 3});
  rig.tick();
  EXPECT_TRUE(rig.isBlank());
}

TEST(MapLayers, FieldFollowsAlarmMaskAndCamera) {
  DisplayRig rig(DisplayFlag::Boxes | DisplayFlag::TaskGeometry);
  setZones(rig, {field({.zoom = 200})});
  EXPECT_EQ(rig.target.pixel(170, 180), 0x4078BE20U);
  rig.display.setAlarmMask(2);
  // The field was set up at zoom 200, so at zoom 100 it shrinks by half about the centre: its left
  // edge moves from 160 to 320 - 160 / 2 = 240, between the two probes. No frame arrives here, so
  // the setters themselves must mark the old and the new place dirty.
  rig.display.applySymbolState({.zoom = 100});
  rig.paintWhatIsDirty();
  EXPECT_EQ(rig.target.pixel(230, 180), Gdiplus::kTransparent);
  EXPECT_EQ(rig.target.pixel(250, 180), 0x40EA0016U);
  rig.display.clearZones();
  rig.paintWhatIsDirty();
  EXPECT_TRUE(rig.isBlank());
}

TEST(MapLayers, RouteHasACorridorAndCounterItsValue) {
  VCAConfigTrackSettings route;
  route.pointCount = 2;
  route.x = {8192, 24576};
  route.y = {16384, 16384};
  // Distances scale with the frame's width: 512 / 32768 * 640 = 10 and 1024 gives 20, so the
  // corridor widens from 10 to 20 on either side of y = 180.
  route.distance = {512, 1024};
  route.direction = 2;
  VCAConfigCounterSettings counter{.id = 3, .topLeftX = 20, .topLeftY = 30};
  std::strcpy(counter.name.data(), "Cars");

  DisplayRig rig(DisplayFlag::Boxes | DisplayFlag::TaskGeometry, Road::Builder);
  // The value comes before its counter is configured and has to be kept under id 3 until then.
  rig.display.setCounterValue(3, 17);
  setZones(rig, {{.type = VCAConfig_TrackSettingsTag, .section = route},
                 {.type = VCAConfig_CounterSettingsTag, .section = counter}});
  const std::vector<SceneNode> polygons = rig.scene().findAll("polygon");
  ASSERT_EQ(polygons.size(), 2U);
  EXPECT_EQ(polygons[0].toString(), "polygon(160,190 480,200 480,160 160,170){fill=4078be20}");
  EXPECT_LT(polygons[1].points.at(1).x, 320) << "the arrow points backwards";
  EXPECT_EQ(rig.scene().findAll("text").at(0).text, "Cars 17");
}

// The scene holds the times itself, so the alarm can end without a further frame. Setting the
// zones again a second later keeps the first start but moves the end to 21 seconds after the
// latest frame. The other two spans cover the time before the start and after the end.
TEST(MapLayers, BuilderAlarmKeepsItsStartAndEndsByItself) {
  DisplayRig rig(DisplayFlag::Boxes | DisplayFlag::TaskGeometry, Road::Builder);
  rig.display.setAlarmMask(2);
  setZones(rig, {field()});
  const auto start = static_cast<double>(rig.canvas.mediaTime());
  rig.wait(kSecond);
  setZones(rig, {field()});
  const auto end = static_cast<double>(rig.canvas.mediaTime() + 21 * kSecond);

  const std::vector<SceneNode> timed = rig.scene().children.at(0).findAll("timed");
  ASSERT_EQ(timed.size(), 3U);
  EXPECT_EQ(timed[0].values, (std::vector{start, end}));
  EXPECT_EQ(timed[0].findAll("polygon").at(0).style, "fill=40ea0016");
  EXPECT_EQ(timed[1].values.at(0), end);
  EXPECT_EQ(timed[2].values, (std::vector{0.0, start}));
  rig.display.setAlarmMask(1);
  rig.showFrame();
  EXPECT_TRUE(rig.scene().children.at(0).findAll("timed").empty());
}

TEST(MapLayers, CountsBeyondTheirArraysAreRefused) {
  DisplayRig rig(DisplayFlag::Boxes | DisplayFlag::TaskGeometry | DisplayFlag::Region, Road::Builder);
  const auto figures = [&] { return rig.scene().findAll("polygon").size(); };
  setZones(rig, std::vector(45, field()));
  EXPECT_EQ(figures(), 40U);

  PointTable table{.areaCount = 200};
  // Area 0 is the one usable figure. The 17 points of area 1, of the zone polygon (14 + 3) and of
  // the image area are too many, and index 3 is given no area here.
  table.areas[0] = {true, 3, {{{0, 0}, {9000, 0}, {0, 9000}}}};
  table.areas[1] = {true, 17, table.areas[0].points};
  rig.display.setPointTable(table);
  VCAConfigPolygon polygon;
  polygon.pointsMinus3 = 14;
  polygon.points = table.areas[0].points;
  rig.display.setZonePolygons({&polygon, 1});
  std::vector records = {field()};
  std::get<VCAConfigImageArea>(records[0].section).pointCount = 17;
  for (const uint16_t index : {0, 1, 3}) {
    records.push_back({.type = VCAConfig_CrowdDensityEstimatorSettingsTag, .pointTableIndex = index, .section = {}});
  }
  setZones(rig, records);
  EXPECT_EQ(figures(), 1U);
}

// The second triangle reaches x = 16000 / 32768 * 640 = 312 and the first 625, so (50, 50) lies in
// both and (400, 50) in the first alone. The exact alpha of C0 shows replacement, not mixing.
TEST(MapLayers, LaterZonePolygonReplacesAnEarlierOneAndLeavesBlendingOn) {
  std::array<VCAConfigPolygon, 2> polygons;
  polygons[0].active = true;
  polygons[0].points = {{{0, 0}, {32000, 0}, {0, 32000}}};
  polygons[1].points = {{{0, 0}, {16000, 0}, {0, 16000}}};
  DisplayRig rig(DisplayFlag::Boxes | DisplayFlag::Region);
  rig.display.setZonePolygons(polygons);
  rig.showFrame();
  EXPECT_EQ(rig.target.pixel(50, 50), 0xC0000000 | (DisplayStyle().colour(ColorSlot::FillInsensitive) & 0xFFFFFF));
  EXPECT_TRUE(rig.shows(ColorSlot::ZoneActive, 400, 50));
  // A mode left at SourceCopy would make later translucent drawing wipe out what lies beneath it.
  EXPECT_EQ(rig.canvas.graphics()->compositingMode(), Gdiplus::CompositingMode::SourceOver);
}

TEST(MapLayers, IconStrokes) {
  test::RecordingBuilder builder;
  BuilderSurface surface(builder);
  const DisplayStyle style;
  std::vector<Gdiplus::PointF> path(30);
  for (size_t i = 0; i < path.size(); ++i) path[i].x = static_cast<float>(i);
  const SceneNode icon = test::RecordingBuilder::read(surface.group([&] {
    drawIconArc(surface, style, IconPen::Thin, {0, 0, 4, 4}, 0, 360);
    drawIconArc(surface, style, IconPen::Thick, {0, 0, 4, 4}, 0, 90);
    drawIconPath(surface, style, IconPen::Thin, path);
  }));
  EXPECT_TRUE(icon.findAll("ellipse").at(0).style.ends_with("width=0.4025"));
  EXPECT_TRUE(icon.findAll("arc").at(0).style.ends_with("width=0.5075"));
  EXPECT_EQ(icon.findAll("polyline").at(0).points.size(), 27U);
}

}  // namespace
