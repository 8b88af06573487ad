/*
 * Checks what an object's label says and where it stands. Text tests decode a built object through
 * the rig and hand its record to composeLabel with flags of their own, so nothing is read from
 * pixels. Position tests call aimLabel and glideLabel on bare records, or show a series of frames
 * and follow m_labelPos. Translations and unit factors are global state that the fixture resets
 * after each test.
 */
#include <gtest/gtest.h>

#include "platform/text/unicode.h"
#include "ruleengine/vcd/config/config_units.h"
#include "tests/support/display_rig.h"
#include "tests/support/test_files.h"
#include "vcaPlugin/src/common/language/translations.h"

namespace {

using namespace DisplayFlag;
using test::ObjectBuilder;

class ObjectLabelTest : public testing::Test {
 protected:
  void TearDown() override {
    clearTranslations();
    g_unitFactors = {};
  }

  static ObjectBuilder object(uint32_t classId) { return ObjectBuilder(1234).box(0, 0, 64, 90).objectClass(classId); }

  // The texts go into the XML as they are, so they must not hold characters such as < or &.
  // Earlier translations are cleared first, which lets a test call this in a loop.
  static void translateTo(const std::vector<std::pair<std::string, std::string>>& texts) {
    std::string file = "<context>\n<name>Display</name>\n";
    for (const auto& [source, translation] : texts) {
      file.append("<message><source>").append(source).append("</source><translation>").append(translation);
      file.append("</translation></message>\n");
    }
    const test::TempFolder folder;
    test::writeText(folder / "texts.ts", file + "</context>\n");
    clearTranslations();
    ASSERT_TRUE(translations().readTsFile((folder / "texts.ts").string()));
  }

  // The record belongs to the display's current slot, so use it before showing another frame.
  VcdObjectRecord& decoded(const ObjectBuilder& builder) {
    m_rig.showFrame({builder});
    return m_rig.display.currentSlot().records().front();
  }

  std::string textOf(const ObjectBuilder& builder, uint32_t flags) {
    return platform::toUtf8(composeLabel(decoded(builder), flags).text);
  }

  test::DisplayRig m_rig{Boxes};
};

// The box of 64 x 90 in a frame of 640 x 360 gives "10.0x25.0 %", the last resort for a size.
// Metric width and height win over an area, and a 3D box without bit 0x40 drops its length, while
// one without 0x20 falls back to per cent. Sizes are in centimetres, and a speed of 640 reads 36
// km/h. A class without a name shows its number in hex.
TEST_F(ObjectLabelTest, LinesFollowFlagsClassAndSizeKind) {
  const VCD3DBoundingBox::Fields metres = {.width = 180, .length = 450, .height = 150};
  const struct {
    ObjectBuilder object;
    uint32_t flags;
    const char* text;
  } cases[] = {
      {object(0), ObjectId | ClassName, "234"},
      {object(1), ObjectId | ClassName, "Person 234"},
      {object(1), Markers, ""},
      {object(2), ClassName, ""},
      {object(8), ObjectId, ""},
      {object(0x206), ClassName, "Pickup truck"},
      {object(0x903), ClassName, "Car"},
      {object(0x4F), ClassName, "4F"},
      {object(9).detector({.detectorId = 0x30001}), ClassName, "3"},
      {object(9).detector({.detectorId = 0x140001}), ClassName, "0"},
      {object(1).metricSpeed(640), ClassName | Speed, "Person\n36 km/h"},
      {object(1).metricSpeed(640).stationary(), Speed | Stationary, "Stationary"},
      {object(1).metricSpeed(640).stationary(), Speed, "36 km/h"},
      {object(1), ObjectId | Size, "234\n10.0x25.0 %"},
      {object(1).metricSize({{}, {}, 250}), Size, "2.5 m²"},
      {object(1).metricSize({180, 60, 250}), Size, "0.6x1.8 m"},
      {object(1).box3D({0xE0, metres, {}}), Size, "4.5x1.8x1.5 m"},
      {object(1).box3D({0xA0, metres, {}}), Size, "1.8x1.5 m"},
      {object(1).box3D({0xC0, metres, {}}), Size, "10.0x25.0 %"},
  };
  for (const auto& c : cases) EXPECT_EQ(textOf(c.object, c.flags), c.text);

  g_unitFactors = {.length = 10, .speed = 0.5F};
  EXPECT_EQ(textOf(object(1).metricSpeed(640).metricSize({180, 60, {}}), Speed | Size), "18 km/h\n6.0x18.0 m");
}

TEST_F(ObjectLabelTest, OnlyALoneClassNameIsTranslated) {
  translateTo({{"Car", "Pkw"}, {"Stationary", "Steht"}});
  EXPECT_EQ(textOf(object(3), ClassName), "Pkw");
  EXPECT_EQ(textOf(object(3).stationary(), ClassName | Stationary), "Car\nSteht");
}

// A translation becomes a printf format for one floating-point value. "%s" would take that value
// for a pointer, "%n" would write to memory and a second "%.0f" would read an argument that was
// not passed, so a mismatch falls back to the source text. "%%" is plain text and does not count.
TEST_F(ObjectLabelTest, TranslatedFormatNeedsTheConversionsOfItsSource) {
  const std::pair<const char*, const char*> cases[] = {{"Tempo %.0f (100%%)", "Tempo 36 (100%)"},
                                                       {"%s", "36 km/h"},
                                                       {"%.0f%n", "36 km/h"},
                                                       {"%.0f %.0f", "36 km/h"},
                                                       {"schnell", "36 km/h"},
                                                       {"%.0f %", "36 km/h"}};
  for (const auto& [translation, text] : cases) {
    translateTo({{"%.0f km/h", translation}});
    EXPECT_EQ(textOf(object(1).metricSpeed(640), Speed), text) << translation;
  }
}

TEST_F(ObjectLabelTest, LongTextIsCut) {
  translateTo({{"Car", std::string(300, 'x')}});
  EXPECT_EQ(textOf(object(3), ClassName).size(), 199U);
}

// The label goes to the box's centre, 2 below it: (100 + 141) / 2 = 120 and 90 + 2 = 92. At the
// top left it is held at (4, 10). Near the right edge it moves 20 to the left, from 610 to 590 and
// from 620 to 600.
TEST_F(ObjectLabelTest, TargetLiesUnderTheBoxAndInsideTheFrame) {
  const std::pair<VCDRectangle, VCDPoint> cases[] = {{{100, 50, 141, 90}, {120, 92}},
                                                     {{-20, -20, 10, 2}, {4, 10}},
                                                     {{580, 50, 640, 90}, {590, 92}},
                                                     {{600, 50, 640, 90}, {600, 92}}};
  for (const auto& [box, target] : cases) {
    VcdObjectRecord record;
    record.m_shape.setBox(box);
    aimLabel(record, nullptr, 640);
    EXPECT_EQ(record.m_labelPos, target);
  }
}

// A glide takes 200 ms, so 50 ms cover a quarter of the way: 20 + 100 / 4 = 45 and 192 - 100 / 4 =
// 167. Beyond 200 ms the label rests on its target and does not overshoot.
TEST_F(ObjectLabelTest, GlidesFromItsPlaceInThePreviousFrame) {
  VcdObjectRecord previous;
  previous.m_labelPos = {20, 192};
  VcdObjectRecord record;
  record.m_shape.setBox({100, 50, 140, 90});
  aimLabel(record, &previous, 640);
  glideLabel(record, 50);
  EXPECT_EQ(record.m_labelPos, (VCDPoint{45, 167}));
  glideLabel(record, 201);
  EXPECT_EQ(record.m_labelPos, (VCDPoint{120, 92}));
}

TEST_F(ObjectLabelTest, KeepsUpWithAMovingObjectHoweverSoonItIsPainted) {
  m_rig.canvas.setFlags(ObjectId);
  // As a host that paints each frame a millisecond after it came.
  const auto lagAt = [this](int32_t x) {
    m_rig.showFrame({ObjectBuilder(1).box(x, 100, x + 40, 180)},
                    [this] { m_rig.display.currentSlot().records().front().m_labelMicroseconds = 1000; });
    return x + 20 - m_rig.display.currentSlot().records().front().m_labelPos.x;
  };
  // One millisecond of glide per frame would let the label fall further and further behind, so the
  // time between frames has to count too. Once the object rests, the label must catch up fully.
  for (int32_t x = 0; x <= 400; x += 4) ASSERT_LE(lagAt(x), 5 * 4) << "the way of 0.2 s, at " << x;
  for (int frame = 0; frame < 12; ++frame) lagAt(400);
  EXPECT_EQ(lagAt(400), 0);
}

// A label does not glide in from where its place in the earlier frame would lie in the new one.
TEST_F(ObjectLabelTest, AFrameOfAnotherSizeTakesTheLabelOnFromItsPlaceInThePicture) {
  m_rig.canvas.setFlags(ObjectId);
  for (const Gdiplus::Size frame : {Gdiplus::Size{640, 360}, {320, 180}, {1280, 720}, {704, 576}}) {
    m_rig.stream.setFrameSize(static_cast<uint16_t>(frame.width), static_cast<uint16_t>(frame.height));
    const auto x = [&](int32_t value) { return value * frame.width / 640; };
    const auto y = [&](int32_t value) { return value * frame.height / 360; };
    // Painted a millisecond after the frame came, so that the label has just begun to glide.
    m_rig.showFrame({ObjectBuilder(1).box(x(100), y(100), x(140), y(180))},
                    [this] { m_rig.display.currentSlot().records().front().m_labelMicroseconds = 1000; });
    const VcdObjectRecord& record = m_rig.display.currentSlot().records().front();
    // Going from 640 to 320 moves the target from x = 120 to 60. An old place carried over
    // unscaled would leave the label 60 away.
    EXPECT_NEAR(record.m_labelPos.x, record.m_labelTarget.x, 4) << frame.width;
    EXPECT_NEAR(record.m_labelPos.y, record.m_labelTarget.y, 4) << frame.width;
  }
}

}  // namespace
