/*
 * Checks three things that are done with configuration records: spelling them as script-like text,
 * converting between the user's coordinates and stored units, and deciding whether two records
 * count as equal. The helpers shape and record build the input, and dump runs the text function on
 * a buffer whose room a test can set. Both ranges lay 32768 units over 640 by 360 pixels and
 * differ in the user's coordinates, which run to 640 and 360 or from -1 to 1.
 */
#include <gmock/gmock.h>

#include <functional>

#include "ruleengine/vcd/config/records/record_text.h"

namespace {

constexpr CoordinateRange kPixels{.x1 = 640, .y1 = 360, .width = 640, .height = 360, .unitsX = 32768, .unitsY = 32768};
constexpr CoordinateRange kCentred{
    .x0 = -1, .y0 = -1, .x1 = 1, .y1 = 1, .width = 640, .height = 360, .unitsX = 32768, .unitsY = 32768};

template <class Shape>
Shape shape(uint8_t pointCount, uint8_t options) {
  Shape made;
  made.pointCount = pointCount;
  made.options = options;
  // Three points are filled in whatever pointCount says. 32767 of 32768 units on 640 pixels is
  // 639.98, which prints as 639.
  made.x = {0, 16384, 32767};
  made.y = {8192, 0, 32768};
  return made;
}

VCAConfigRecord record(uint16_t type, const auto& section) { return {.type = type, .number = 7, .section = section}; }

std::string dump(const VCAConfigRecord& dumped, const CoordinateRange& range, size_t room = 512) {
  // The filler holds no zero byte, so the string below ends where dumpVCAConfigRecord put its
  // terminator, and the returned length is checked against that.
  std::vector<char> buffer(room, '?');
  const int32_t length = dumpVCAConfigRecord(dumped, buffer, range);
  std::string text = buffer.data();
  EXPECT_EQ(length, text.size());
  return text;
}

TEST(RecordText, SpellsEachKindAsAScriptDoes) {
  auto field = shape<VCAConfigImageArea>(3, GeometryOption::BoundingBox | GeometryOption::Covering);
  field.debounceTicks = 225000;  // 2.5 s
  // Hundredths: tilt prints as 15.00 and zoom as 1.00, but pan is turned round, 360 - 90 = 270.
  field.position = {9000, 1500, 100};
  EXPECT_EQ(dump(record(2, field), kPixels),
            "Field #7 := { Point(0, 90) Point(320, 0) Point(639, 360) DebounceTime(2.50) ObjectSet(BoundingBox) "
            "SetRelation(Covering) PTZ(270.00, 15.00, 1.00) };");
  // Room for 18 leaves 17 characters and the terminator.
  EXPECT_EQ(dump(record(2, field), kPixels, 18), "Field #7 := { Poi");

  auto line = shape<VCAConfigLineSettings>(2, GeometryOption::FootPoint);
  line.direction = 2;
  EXPECT_EQ(dump(record(20, line), kCentred),
            "Line #7 := { Point(-1.000, -0.500) Point(0.000, -1.000) Direction(2) TriggerPoint(FootPoint) };");

  auto route = shape<VCAConfigTrackSettings>(3, 0);
  // 1024 * 640 / 32768 = 20 pixels.
  route.distance = {1024};
  route.minPercentage = 80;
  route.maxGap = 10;
  route.debounceTicks = 90000;
  EXPECT_EQ(dump(record(21, route), kPixels),
            "Route #7 := { Point(0, 90) Distance(20) Point(320, 0) Distance(0)\n\t Point(639, 360) Distance(0) "
            "DebounceTime(1.00) MinPercentage(80) MaxGap(10) };");

  // A counter's corner is in pixels, not units: 160 / 640 * 2 - 1 = -0.5. An empty range prints
  // the raw numbers.
  const VCAConfigRecord counter = record(38, VCAConfigCounterSettings{.topLeftX = 160, .topLeftY = 360});
  EXPECT_EQ(dump(counter, kCentred), "TopLeft(-0.500,1.000)");
  EXPECT_EQ(dump(counter, {}), "TopLeft(160,360)");
  EXPECT_EQ(dump(record(10, line), kPixels), "");
}

TEST(CoordinateRange, ComesBackFromTheUsersCoordinates) {
  EXPECT_EQ(kCentred.fromUserX(0.5F), 24576);
  // A length ignores the origin: 0.5 / 2 * 32768 = 8192, where the position 0.5 gives 24576.
  EXPECT_EQ(kCentred.fromUserLength(0.5F), 8192);
  EXPECT_EQ(kCentred.userToPixelY(-0.5F), 90);
  EXPECT_EQ(kCentred.fromUserY(1e30F), INT32_MAX);
  EXPECT_EQ(kPixels.fromUserY(90), 8192);
  EXPECT_EQ(kPixels.userToPixelX(-2.5F), -3);
}

TEST(RecordComparison, LooksOnlyAtWhatADisplayShows) {
  using Route = VCAConfigTrackSettings;
  const auto route = shape<Route>(2, 0);
  // The bool says whether the changed record still counts as equal. x[2] lies beyond the two
  // points in use, so it makes no difference.
  const std::pair<std::function<void(Route&)>, bool> changes[] = {
      {[](Route& r) { r.workX[0]++; }, true},       {[](Route& r) { r.x[2]++; }, true},
      {[](Route& r) { r.options++; }, true},        {[](Route& r) { r.y[1]++; }, false},
      {[](Route& r) { r.distance[1]++; }, false},   {[](Route& r) { r.maxGap++; }, false},
      {[](Route& r) { r.position.tilt++; }, false}, {[](Route& r) { r.pointCount = 255; }, false},
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    Route changed = route;
    changes[i].first(changed);
    EXPECT_EQ(compareVCAConfigRecord(record(21, changed), record(21, route)), changes[i].second) << i;
  }

  const auto counter = [](std::array<char, 64> name) { return record(38, VCAConfigCounterSettings{.name = name}); };
  // Names are compared up to their first zero byte.
  EXPECT_TRUE(compareVCAConfigRecord(counter({"in\0a"}), counter({"in\0b"})));
  EXPECT_FALSE(compareVCAConfigRecord(counter({"in"}), counter({"inn"})));
  // Records without a section are unequal even to their own like.
  EXPECT_FALSE(compareVCAConfigRecord(record(34, std::monostate{}), record(34, std::monostate{})));
}

}  // namespace
