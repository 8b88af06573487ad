/*
 * Drives the plug-in's sample and region editor with mouse, keyboard, menu, command and option
 * input, and checks the boxes, the saved region, the panel messages and the pixels that come of
 * it. The tests share a fixture whose driver plays the host application; it is built afresh for
 * each test, so no sample or selection passes from one to the next. Results come back as a string
 * of labels from left to right, as boxes in the plug-in's own order, or as settings decoded from a
 * saved configuration. In the plug-in's order a new positive sample comes first, which the
 * expected lists and boxes().at(0) rely on.
 */
#include <gmock/gmock.h>

#include "ruleengine/vcd/config/config_decoder.h"
#include "tests/support/bitmaps.h"
#include "tests/support/plugin_driver.h"
#include "vcaPlugin/src/common/api/host_messages.h"

namespace {

using namespace test;
using namespace testing;
namespace Msg = platform::Msg;
using platform::MouseKey::Control;
using platform::MouseKey::Shift;

// The three boxes stand in one row with gaps of 128 pixels, so none touches another and their
// order by x is certain.
constexpr Gdiplus::Rect kLeft = {64, 64, 64, 48};
constexpr Gdiplus::Rect kMiddle = {256, 64, 64, 48};
constexpr Gdiplus::Rect kRight = {448, 64, 64, 48};
constexpr platform::Message kChanged = {kPanelMessage, PanelNotice::ConfigurationChanged, 0};

platform::Point centerOf(const Gdiplus::Rect& rect) { return {rect.x + rect.width / 2, rect.y + rect.height / 2}; }

class Editor : public Test {
 protected:
  // With the ids 0, 1 and 2.
  void addThreeSamples() { host.set("boundingboxes", boxList({{1, kLeft}, {1, kMiddle}, {0, kRight}})); }

  // From left to right.
  std::string labels() const {
    // Sorting by the left edge makes the string independent of the plug-in's order. Samples with
    // the same x would have no certain place in it.
    LabelledBoxes boxes = host.boxes();
    std::ranges::sort(boxes, {}, [](const LabelledBox& box) { return box.rect.x; });
    std::string text;
    for (const LabelledBox& box : boxes) text += box.label ? '+' : '-';
    return text;
  }

  // As the first detector is saved, in relative units: left, top, right, bottom.
  std::vector<int> savedRegion() const {
    // Reading the region back from a saved configuration shows what the detector holds, not what
    // is drawn. The tests that use this set "tabpage" first.
    const Bytes blob = host.save();
    C_VCAConfigDecoder decoder;
    ZORDetectorSettings settings;
    // A function that returns a value cannot leave through ASSERT, so a failure is recorded here
    // and the settings are returned as they stand. The && keeps a blob that did not open from
    // being decoded.
    EXPECT_TRUE(decoder.open(C_VCDBitReader(blob)) && decoder.decodeZORDetector(settings));
    return {settings.regionLeft, settings.regionTop, settings.regionRight, settings.regionBottom};
  }

  PluginDriver host;
};

TEST_F(Editor, TheFirstSampleSetsTheSizeOfAll) {
  // The 49 x 33 pixels drawn here become a box of 64 x 48.
  host.drag({77, 82}, {126, 115});
  EXPECT_THAT(host.boxes(), ElementsAre(LabelledBox{1, kLeft}));
  // {288, 88} is the centre of kMiddle. With a first sample present the length of the drag no
  // longer matters: the box takes the size of 64 x 48 around the point pressed, and Shift makes it
  // negative.
  host.drag({288, 88}, {400, 200}, Shift);
  // Centred here, the box would leave the picture. It is moved back to x = 640 - 64 = 576, and to
  // y = 304 rather than 360 - 48 = 312, as 304 is a multiple of 16 and 312 is not.
  host.click({639, 359});
  EXPECT_THAT(host.boxes(),
              ElementsAre(LabelledBox{1, {576, 304, 64, 48}}, LabelledBox{1, kLeft}, LabelledBox{0, kMiddle}));
}

// The target is 640 x 360 pixels; a press beside it makes neither a sample nor the region.
TEST_F(Editor, AClickBesideThePictureMakesNothing) {
  const platform::Point beside[] = {{-5, 100}, {100, -1}, {640, 100}, {100, 360}, {5000, -20}};
  const LabelledBox marked = {1, {288, 160, 64, 32}};
  host.set("tabpage", "65537");
  host.set("boundingboxes", boxList({marked}));
  for (const uint32_t mode : {kEditingSamples, kEditingRegion}) {
    host->setMode(0, mode);
    for (const platform::Point point : beside) host.click(point);
  }
  // Which stores the editor's region in the detector.
  host.set("roi", "false");
  // 32768 units are the full width or height, so the region still covers the whole picture.
  EXPECT_EQ(savedRegion(), (std::vector<int>{0, 0, 32768, 32768}));
  host->setMode(0, kEditingSamples);
  EXPECT_THAT(host.boxes(), ElementsAre(marked));
  // The counter-check: the last column of the top row is still inside, and a click there makes a
  // sample, moved back to x = 640 - 64 = 576.
  host.click({639, 0});
  EXPECT_THAT(host.boxes(), ElementsAre(LabelledBox{1, {576, 0, 64, 32}}, marked));
}

TEST_F(Editor, ALargeSampleSnapsToTheCoarseGrid) {
  host.drag({80, 80}, {152, 136});
  EXPECT_THAT(host.boxes(), ElementsAre(LabelledBox{1, {64, 64, 96, 80}}));
}

TEST_F(Editor, OnlyALoneSampleCanBeResized) {
  addThreeSamples();
  host.click(centerOf(kLeft));
  // The drag starts at the lower right corner of kLeft, {128, 112}. With other samples present it
  // moves the box by 16 and 8 pixels and leaves its size alone.
  host.drag({128, 112}, {144, 120});
  EXPECT_THAT(host.boxes(), Contains(LabelledBox{1, {80, 72, 64, 48}}));

  for (const Gdiplus::Rect& sample : {kMiddle, kRight}) {
    host.click(centerOf(sample));
    host.send(Msg::KeyDown, platform::Key::Delete);
  }
  // The centre of the moved box, whose lower right corner is now at {144, 120}.
  host.click({112, 96});
  // The same grip on the sample that is left now widens it by 8 pixels, from 64 to 72.
  host.drag({144, 120}, {152, 120});
  EXPECT_THAT(host.boxes(), ElementsAre(LabelledBox{1, {80, 72, 72, 48}}));
}

TEST_F(Editor, AnOutlineIsReachedThroughAnotherSample) {
  host.set("boundingboxes", boxList({{1, kLeft}, {1, {96, 80, 64, 48}}}));
  // x = 128 is the right edge of the first box and lies inside the second, which spans 96 to 160.
  // The outline wins, so Shift converts the left sample.
  host.click({128, 96}, Shift);
  EXPECT_EQ(labels(), "-+");
}

TEST_F(Editor, ClicksAndCommandsChangeLabels) {
  addThreeSamples();
  host.click(centerOf(kLeft), Shift);
  EXPECT_EQ(labels(), "-+-");
  // Converts the selected sample back, so the Shift click before it must have selected the sample
  // as well.
  host.send(Msg::LeftButtonDoubleClick);
  EXPECT_EQ(labels(), "++-");
  // Control adds to the selection: the commands that follow act on the left and the right sample
  // and spare the middle one.
  host.click(centerOf(kRight), Control);
  host.menu(u"Convert");
  EXPECT_EQ(labels(), "-++");
  host.menu(u"Mark as positive");
  EXPECT_EQ(labels(), "+++");
  host.send(Msg::LeftButtonDoubleClick, Shift);
  EXPECT_EQ(labels(), "-+-");
  host.set("markAll", "1");
  // A refused value, which must not undo the labels given just before.
  host.set("markAll", "4");
  EXPECT_EQ(labels(), "+++");
  // Character 1 is what Ctrl+A sends. It selects the three samples for the command that follows.
  host.send(Msg::Char, 1);
  host.command(0x8107);
  EXPECT_EQ(labels(), "---");
}

TEST_F(Editor, ABoxSelectsWhatItTouches) {
  addThreeSamples();
  // Drawn from the lower right to the upper left, the box spans 300 to 600 by 100 to 200. It
  // covers just a corner of kMiddle, 20 x 12 pixels, and that is enough to select it.
  host.drag({600, 200}, {300, 100}, Control);
  // Character 0x18 is Ctrl+X, which takes the selected samples away.
  host.send(Msg::Char, 0x18);
  EXPECT_THAT(host.boxes(), ElementsAre(LabelledBox{1, kLeft}));
}

TEST_F(Editor, TheMenuOffersWhatMakesSense) {
  EXPECT_EQ(host.menu(), "");
  addThreeSamples();
  host.send(Msg::Char, 1);
  // The two "Mark as" entries are offered because the selected samples differ in label. Once they
  // agree, as in the next menu, "Convert" does the same work alone.
  EXPECT_EQ(host.menu(u"Mark all as positive"),
            "Remove|Convert|Mark as negative|Mark as positive|-|Remove all|Mark all as negative|Mark all as positive|-|"
            "Add negatives|");
  EXPECT_EQ(host.menu(), "Remove|Convert|-|Remove all|Mark all as negative|(Mark all as positive)|-|Add negatives|");
  host.command(0x8123);
  EXPECT_EQ(host.menu(), "Remove|");
  host.command(0x8120);
  EXPECT_EQ(host.menu(), "Show all|Show current object class|Show current detector|");
  // While the menu offers the "Show" entries, the key must not delete samples, although they were
  // selected before.
  host.send(Msg::KeyDown, platform::Key::Delete);
  EXPECT_EQ(labels(), "+++");

  PluginDriver german(createPlugin("de"));
  german.click({100, 100});
  EXPECT_THAT(german.menu(), StartsWith("Entfernen|"));
}

TEST_F(Editor, ThePanelHearsOfClicksAndRemovals) {
  addThreeSamples();
  host.click(centerOf(kRight));
  host.menu(u"Remove");
  host.click({100, 300});
  // In 0x10002 the lower half is the id of kRight, the third sample added. A zero says that
  // nothing is selected.
  EXPECT_THAT(host.panel.sent, ElementsAre(platform::Message{kPanelMessage, 1, 0x10002}, kChanged,
                                           platform::Message{kPanelMessage, 1, 0}));
}

TEST_F(Editor, TheHostSelectsAndColoursById) {
  addThreeSamples();
  // The number before the colon is a sample's id. The entry for id 2 takes effect although the
  // others cannot be read as colours.
  host.set("colorGeo", "2:FF123456|1:12|0:nonsense");
  EXPECT_GT(countPixels(host.target, 0xFF123456), 100);
  // Counts cannot be negative, so a sum of 0 means that neither colour occurs: a misread entry
  // must not turn into black or nearly black.
  EXPECT_EQ(countPixels(host.target, 0xFF000000) + countPixels(host.target, 0xFF000012), 0);

  // The labels add up from case to case, starting at "++-". A number other than 1 before the colon
  // selects no sample. "1" stands for id 0 and ":1" for id 1, so a missing part counts as 1 before
  // the colon and as 0 after it.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"0:0", "++-"}, {"2:1", "++-"}, {"1", "-+-"}, {":1", "---"}, {"1:0x2", "--+"}};
  for (const auto& [selection, converted] : cases) {
    EXPECT_EQ(host.set("selectGeo", selection), 0);
    host.command(0x8106);
    EXPECT_EQ(labels(), converted) << selection;
  }
}

TEST_F(Editor, PastedSamplesKeepLabelAndSize) {
  addThreeSamples();
  host.click(centerOf(kLeft));
  host.command(0x8102);
  host.command(0x8103);
  host.command(0x8103);
  // Each paste lands 5 pixels further right and down: 64, 69, 74.
  EXPECT_EQ(host.boxes().at(0), (LabelledBox{1, {74, 74, 64, 48}}));
  EXPECT_EQ(host.boxes().at(1), (LabelledBox{1, {69, 69, 64, 48}}));
  // {138, 122} is the lower right corner of the newest box, 74 + 64 and 74 + 48. Dragging it by 16
  // pixels moves the sample.
  host.drag({138, 122}, {154, 138});
  EXPECT_EQ(host.boxes().at(0), (LabelledBox{1, {90, 90, 64, 48}}));

  // With the five samples present this would make 135, but the editor stops at 128, for pastes and
  // for the click after them.
  for (int i = 0; i < 130; ++i) host.command(0x8103);
  host.click({500, 200});
  EXPECT_THAT(host.boxes(), SizeIs(128));

  host.set("clear", nullptr);
  host.command(0x811B);
  // Nothing is left to copy, and the paste after it must not bring back the sample copied earlier.
  host.command(0x8102);
  host.command(0x8103);
  EXPECT_THAT(host.boxes(), IsEmpty());
}

TEST_F(Editor, PastedSamplesHaveIdsOfTheirOwn) {
  addThreeSamples();
  host.click(centerOf(kLeft));
  host.command(0x8102);
  host.command(0x8103);
  host.command(0x8103);
  const Gdiplus::Rect newest = {74, 74, 64, 48};
  ASSERT_EQ(host.boxes().at(0), (LabelledBox{1, newest}));

  host.panel.sent.clear();
  // {136, 120} lies in the newest box alone, since the paste before it ends at x = 133 and y =
  // 117. The message can thus name no other sample.
  host.click({newest.x + newest.width - 2, newest.y + newest.height - 2});
  EXPECT_THAT(host.panel.sent, ElementsAre(platform::Message{kPanelMessage, 1, 0x10004}));
  host.set("colorGeo", "4:FF123456");
  EXPECT_GT(countPixels(host.target, 0xFF123456), 100);
  EXPECT_EQ(host.set("selectGeo", "1:3"), 0);
  host.command(0x8106);
  EXPECT_THAT(host.boxes(), Contains(LabelledBox{0, {69, 69, 64, 48}}));
  // From left to right: the original at 64, the converted paste at 69, the newest at 74, then
  // kMiddle and kRight.
  EXPECT_EQ(labels(), "+-++-");
}

TEST_F(Editor, OnlySampleLabelsAreGivenToAll) {
  addThreeSamples();
  for (const char* kind : {"2", "3", "4", "-1"}) EXPECT_EQ(host.set("markAll", kind), -1) << kind;
  EXPECT_EQ(labels(), "++-");
  host.click(centerOf(kLeft), Shift);
  EXPECT_EQ(labels(), "-+-");
  EXPECT_EQ(host.menu(), "Remove|Convert|-|Remove all|Mark all as negative|Mark all as positive|-|Add negatives|");
  EXPECT_EQ(host.set("markAll", "0"), 0);
  EXPECT_EQ(labels(), "---");
}

TEST_F(Editor, GeneratedSamplesTouchNoOther) {
  // Without samples there is no size to generate from; the call succeeds and adds nothing.
  EXPECT_EQ(host.set("generate", "0"), 0);
  EXPECT_THAT(host.boxes(), IsEmpty());
  addThreeSamples();
  EXPECT_EQ(host.set("generate", "2"), -1);
  EXPECT_EQ(host.set("generate", "0"), 0);
  const LabelledBoxes boxes = host.boxes();
  // Ten samples join the three. The count of positives stays at 2, so the new ones are negative.
  EXPECT_EQ(boxes.size(), 13U);
  EXPECT_EQ(std::ranges::count(boxes, 1, &LabelledBox::label), 2);
  for (const LabelledBox& box : boxes) {
    const auto overlaps = [&](const LabelledBox& other) { return !intersection(box.rect, other.rect).isEmpty(); };
    // A box overlaps itself, hence 1 and not 0.
    EXPECT_EQ(std::ranges::count_if(boxes, overlaps), 1) << box;
  }
}

TEST_F(Editor, TheRegionIsDrawnMovedAndRemoved) {
  addThreeSamples();
  host.set("clear", nullptr);
  host.set("tabpage", "65537");
  host.command(0x810D);
  host.drag({192, 24}, {480, 360});
  // 8192 units are 160 pixels and 24576 are 480, so the left edge went from 192 to 160 and the top
  // from 24 to 0.
  EXPECT_THAT(savedRegion(), ElementsAre(8192, 0, 24576, 32768));
  host->setMode(0, kEditingRegion);
  // Pulls the lower edge up at its middle: 176 of 360 pixels are 16020 units.
  host.drag({320, 360}, {320, 176});
  EXPECT_THAT(savedRegion(), ElementsAre(8192, 0, 24576, 16020));
  // Starting inside the region, the drag moves it by 160 pixels, or 8192 units, and keeps its
  // size.
  host.drag({320, 96}, {480, 96});
  EXPECT_THAT(savedRegion(), ElementsAre(16384, 0, 32768, 16020));
  EXPECT_THAT(host.boxes(), IsEmpty());
  host.menu(u"Remove");
  // Removing the region means the whole picture again, not an empty area.
  EXPECT_THAT(savedRegion(), ElementsAre(0, 0, 32768, 32768));
  EXPECT_EQ(host.panel.sent.back(), kChanged);
}

TEST_F(Editor, ShowsTheDetectorsRegionWhenItLiesOnTheGrid) {
  host.set("tabpage", "65537");
  const auto leftEdgeWith = [this](const char* region) {
    EXPECT_EQ(host.set("roi", region), 0);
    host.set("learn", "65537");
    return inkBounds(host.target).x;
  };
  // 819 units are 15.996 pixels, which must count as column 16 and not be cut to 15.
  EXPECT_NEAR(leftEdgeWith("819;0;8192;16384"), 16, 2);  // a hair short of column 16
  // 2000 units are 39.06 pixels, off the grid, so the region of the call before stays on show. The
  // two checks depend on this order.
  EXPECT_NEAR(leftEdgeWith("2000;0;8192;16384"), 16, 2);
}

// Weights, or samples of a training with one label that the detector kept when they left the editor, fit no other size.
TEST_F(Editor, ClicksLeaveASmallSettledPatchAlone) {
  for (const int secondLabel : {0, 1}) {
    PluginDriver each;
    each.show(wheelScene(1).picture());
    each.set("boundingboxes", boxList({{1, {0, 0, 24, 24}}, {secondLabel, {64, 64, 24, 24}}}));
    // With one label learning fails and the detector keeps the samples; with both it succeeds. In
    // either case the patch size of 24 x 24 is settled.
    ASSERT_EQ(each.set("learn", "65537"), secondLabel == 1 ? -1 : 0);
    each.show(wheelScene(2).picture());
    each.set("clear", nullptr);
    const Bytes saved = each.save();
    each.click({100, 100});
    EXPECT_EQ(each.boxes().at(0).rect.width, 24);
    // The click adds a sample to the editor but must leave the detector's configuration as it was.
    EXPECT_EQ(each.save(), saved);
    // Adds the negative that a training with one label lacked, so that learning now succeeds in
    // both rounds.
    each.click({200, 100}, Shift);
    EXPECT_EQ(each.set("learn", "65537"), 0);
  }
}

// Mostly for the sanitizers: whatever is under the mouse, selected or held may be deleted at any moment.
TEST_F(Editor, RectanglesMayGoAtAnyTime) {
  const std::vector<std::function<void()>> removals = {
      [&] { host.set("clear", nullptr); },  [&] { host.set("reset", "65537"); }, [&] { host.command(0x811B); },
      [&] { host.configure(host.save()); }, [&] { host.command(0x8101); },
  };
  for (const auto& remove : removals) {
    for (const uint32_t mode : {kEditingSamples, kEditingRegion}) {
      host->setMode(0, mode);
      addThreeSamples();
      host.command(0x811B);
      // Puts the mouse over a sample, which is then removed before the next move.
      host.send(Msg::MouseMove, 0, centerOf(kLeft));
      remove();
      host.send(Msg::MouseMove, 0, centerOf(kMiddle));

      addThreeSamples();
      // Removes the samples from within the plug-in's own notice, while the drag that caused it is
      // still under way.
      host.panel.whenSent = [&](const platform::Message& message) {
        if (message.wParam == PanelNotice::SelectionChanged) remove();
      };
      host.drag(centerOf(kLeft), centerOf(kMiddle));
      // Here they go between the opening of the menu and the choice of "Convert", which then finds
      // its selection gone.
      host.window.whileMenuIsOpen = remove;
      host.menu(u"Convert");
      // Otherwise the next round's clicks and moves could still call this round's removal.
      host.panel.whenSent = nullptr;
    }
  }
  host.configure(host.save());
  EXPECT_EQ(inkBounds(host.target), Gdiplus::Rect{});
}

TEST_F(Editor, ANewSampleRepaintsOnlyItsOwnPlace) {
  constexpr Gdiplus::ARGB kMark = 0xFF010203;
  host.target.setPixel(200, 100, kMark);
  host.click({400, 200});
  // A repaint of the whole picture would have wiped the mark, which lies far from the new box.
  EXPECT_EQ(host.target.pixel(200, 100), kMark);
}

TEST_F(Editor, WithoutAWindowEveryChangeIsPaintedAtOnce) {
  // Declared before the driver that paints into it, so that it is destroyed after it.
  Gdiplus::Bitmap direct(640, 360);
  PluginDriver windowless;
  windowless->setTarget(platform::WindowHandle::None, &direct, nullptr);
  for (PluginDriver* each : {&host, &windowless}) {
    each->drag({80, 80}, {128, 112});
    each->click({300, 200}, Shift);
    each->click({400, 200});
    each->drag({300, 200}, {200, 300});
    each->drag({600, 300}, {400, 200}, Control);
    each->command(0x8101);
  }
  // Setting the target again and pumping the messages brings the window's picture up to date
  // before the comparison.
  host->setTarget(host.window.handle(), &host.target, nullptr);
  host.pump();
  // Two blank pictures would be equal too.
  EXPECT_FALSE(inkBounds(direct).isEmpty());
  EXPECT_TRUE(direct == host.target);
}

}  // namespace
