/*
 * Checks what the display keeps of decoded objects and how a stored record is found, coloured,
 * copied and updated. DisplayRig supplies the display and ObjectBuilder the payloads, which go in
 * as a whole frame through showFrame or straight to decodeObjects and updateObject; the tests then
 * read the frame slots. A new frame turns the current slot into the previous one, so a lookup
 * depends on which slot is asked.
 */
#include <gtest/gtest.h>

#include "tests/support/display_rig.h"
#include "vcaPlugin/src/common/style/style_sheet.h"

namespace {

using test::DisplayRig;
using test::ObjectBuilder;

TEST(ObjectStore, KeepsRepeatedIdsUpToTheLimitAndThePreviousFrame) {
  DisplayRig rig(DisplayFlag::ActivityBars);
  // The 2050 objects share id 5 and are still stored one by one; two of them are over the limit of
  // 2048.
  rig.showFrame(std::vector(2050, ObjectBuilder(5).objectClass(1)));
  EXPECT_EQ(rig.display.currentSlot().records().size(), 2048U);

  rig.showFrame({ObjectBuilder(9).objectClass(1), ObjectBuilder(3).objectClass(3)}, [&] {
    // A payload of two bytes adds no record, so the count below stays at the two real objects.
    test::Bytes cut = {0, 0};
    rig.display.decodeObjects(cut);
  });
  EXPECT_EQ(rig.display.currentSlot().records().size(), 2U);
  EXPECT_EQ(rig.display.currentSlot().find(3)->m_objectClass.classId(), 3U);
  EXPECT_EQ(rig.display.currentSlot().find(5), nullptr);
  EXPECT_NE(rig.display.previousSlot().find(5), nullptr);
}

TEST(ObjectStore, EmptyFrameSizeIsTheSmallestFrame) {
  DisplayRig rig(DisplayFlag::Boxes);
  rig.display.setFrameSize(0, 320, 0);
  EXPECT_EQ(rig.display.frameSize(), (Gdiplus::Size{176, 144}));
  EXPECT_EQ(rig.canvas.frameWidth(), 640U) << "the picture's";
}

TEST(ObjectStore, ColourComesFromStateCallerOrId) {
  DisplayRig rig(DisplayFlag::Boxes);
  const auto colourOf = [&](uint8_t flags, uint32_t colour, bool keepColour) {
    test::Bytes payload = ObjectBuilder(12, flags).objectClass(1).bytes();
    rig.display.decodeObjects(payload, colour, keepColour);
    return rig.display.currentSlot().records().back().m_colour;
  };
  EXPECT_EQ(colourOf(0, 0xFF123456, false), 0xFF123456);
  EXPECT_EQ(colourOf(VCDObjectFlag::Alarm, 0xFF123456, false), styleColor(ColorSlot::Alarm));
  // The alarm flag does not count here because the caller's colour is to be kept; that colour is
  // 0, so the object style takes its place.
  EXPECT_EQ(colourOf(VCDObjectFlag::Alarm, 0, true), styleColor(ColorSlot::Object));
  rig.display.setColourMode(DisplayVCD::ColourMode::ById);
  EXPECT_EQ(colourOf(VCDObjectFlag::Alarm, 0, false), 0x9F50237F);
}

TEST(ObjectStore, FindsTheObjectAtAPointAndCopiesOtherSources) {
  DisplayRig rig(DisplayFlag::Boxes);
  rig.showFrame({ObjectBuilder(1).box(0, 0, 100, 100), ObjectBuilder(2).box(80, 40, 200, 60).videoSource({.line = 3})});
  FrameSlot& slot = rig.display.currentSlot();
  // Both boxes cover x 80 to 100, yet 85 goes to object 1 and 98 to object 2, so their order alone
  // does not decide. Box 2 ends at 200 but is still found one pixel further, at 201.
  const std::pair<int32_t, uint32_t> idsAlongTheMiddle[] = {{10, 1}, {85, 1}, {98, 2}, {201, 2}, {202, 0}};
  for (const auto& [x, id] : idsAlongTheMiddle) {
    const VcdObjectRecord* found = slot.objectAt(x, 50);
    EXPECT_EQ(found ? found->m_id : 0, id) << x;
  }

  FrameSlot copy;
  copy.copySlotExcept(slot, 0);
  ASSERT_EQ(copy.records().size(), 1U);
  EXPECT_EQ(copy.find(2)->m_shape.box().x2, 200);

  VcdObjectRecord state;
  state.m_isHighlighted = true;
  state.copyState(*slot.find(2));
  EXPECT_TRUE(state.m_id == 2 && state.hasValidShape() && !state.m_isHighlighted);
  EXPECT_EQ(state.m_colour, 0U);
}

TEST(ObjectStore, ExtensionMarksAFaceThatFadesWithFurtherUpdates) {
  DisplayRig rig(DisplayFlag::Boxes);
  rig.showFrame({ObjectBuilder(1).box(0, 0, 100, 100), ObjectBuilder::extension(2, 0).objectClass(2).box(1, 1, 9, 9),
                 ObjectBuilder::extension(1, 0).objectClass(8).box(10, 10, 30, 30).metricSpeed(64)});
  const VcdObjectRecord& record = rig.display.currentSlot().records().front();
  EXPECT_EQ(record.m_shape.box().x2, 30);
  EXPECT_FLOAT_EQ(record.m_speed, 3.6F);
  int updates = 0;
  // The record is a reference into the slot, so updateObject has to change it in place. The cap of
  // 100 ends the loop should the mark never fade.
  for (; record.m_isMarkerObject && updates < 100; ++updates) {
    test::Bytes payload = ObjectBuilder::extension(1, 0).metricSpeed(0).bytes();
    rig.display.updateObject(payload);
  }
  EXPECT_EQ(updates, 34);
}

}  // namespace
