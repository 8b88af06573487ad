/*
 * Checks how StyleSheet fills its colour and font slots from defaults and from the XML files in
 * style/1, the light one, and style/0, the dark one. Values are looked up by slot after a load,
 * and slots that a file does not set properly keep their defaults. The background decides whether
 * a sheet is dark, which affects the defaults and the file that the next load takes. Fonts are
 * created on request and released separately.
 */
#include "vcaPlugin/src/common/style/style_sheet.h"

#include <gmock/gmock.h>

#include "tests/support/test_files.h"

namespace {

struct StyleSheetTest : testing::Test {
  bool load(std::string_view lightFile) {
    test::writeText(folder / "style/1/style.xml", lightFile);
    return sheet.load(folder.path().string());
  }

  test::TempFolder folder;
  StyleSheet sheet;
};

TEST_F(StyleSheetTest, AMissingOrMalformedFileLeavesTheLightDefaults) {
  EXPECT_EQ(sheet.color(ColorSlot::PositiveSample), 0U);
  EXPECT_FALSE(sheet.load(folder.path().string()));
  EXPECT_FALSE(load(""));
  // The pen stands before the mistake, yet its 123456 must not remain: a file that cannot be
  // parsed changes nothing.
  EXPECT_FALSE(load(R"(<color><pen id="GraphicAlarm">123456</pen><open></color>)"));
  EXPECT_EQ(sheet.color(ColorSlot::Alarm), 0xFFEA0016);
  EXPECT_EQ(sheet.color(ColorSlot::PositiveSample), 0xFF78BE20);
  EXPECT_EQ(sheet.color(ColorSlot::ButtonBackground), 0xFFFFFFFF);
  EXPECT_EQ(sheet.color(ColorSlot::IconPen), 0xFF000000);
  EXPECT_EQ(sheet.font(FontSlot::OnScreenLabel).size, 2.0F);
}

TEST_F(StyleSheetTest, DarkDefaultsFollowTheirBackground) {
  // One step of red decides here: 7F8080 is dark and 808080 is light. The missing alpha is filled
  // in as FF.
  sheet.setDefaults(0x7F8080);
  EXPECT_TRUE(sheet.isDark());
  EXPECT_EQ(sheet.color(ColorSlot::ButtonDisabledBackground), 0xFF7F8080);
  EXPECT_EQ(sheet.color(ColorSlot::IconPen), 0xFFFFFFFF);
  sheet.setDefaults(0x808080);
  EXPECT_FALSE(sheet.isDark());
}

TEST_F(StyleSheetTest, KeysComeFromTheInnermostGroupOrTheId) {
  // A surrounding group takes precedence over the id: the pen with id Box inside Button sets
  // ButtonPen and leaves BoxPen alone. The unknown group NoKey hides the id GraphicFlame in the
  // same way. GraphicSmoke is ignored because it is not inside the colour section.
  ASSERT_TRUE(load(R"(<style>
    <color>
      <pen id="GraphicAlarm">80FF0000</pen>
      <Outer><Button><pen id="Box">00FF00</pen><foreground>nonsense</foreground></Button></Outer>
      <NoKey><pen id="GraphicFlame">010101</pen></NoKey>
    </color>
    <other><pen id="GraphicSmoke">020202</pen></other>
    <fonts>
      <Code><font min="1.5" max="40">Mono</font></Code>
      <font id="Title" size="12.5">Verdana</font>
    </fonts></style>)"));
  // The alpha of 80FF0000 is replaced by FF.
  EXPECT_EQ(sheet.color(ColorSlot::Alarm), 0xFFFF0000);
  EXPECT_EQ(sheet.color(ColorSlot::ButtonPen), 0xFF00FF00);
  EXPECT_EQ(sheet.color(ColorSlot::ButtonText), 0xFF000000);
  EXPECT_EQ(sheet.color(ColorSlot::BoxPen), 0xFFDFDFE0);
  EXPECT_EQ(sheet.color(ColorSlot::Flame), 0xFFEA0016);
  EXPECT_EQ(sheet.color(ColorSlot::Smoke), 0xFFEA0016);
  const auto describe = [&](FontSlot slot) {
    const StyleFont font = sheet.font(slot);
    return std::tuple(font.family, font.size, font.minSize, font.maxSize);
  };
  // A size that is not given stays 0, and limits that are not given are 0 and 1000.
  EXPECT_EQ(describe(FontSlot::Code), std::tuple("Mono", 0, 1.5, 40));
  EXPECT_EQ(describe(FontSlot::Title), std::tuple("Verdana", 12.5, 0, 1000));
}

TEST_F(StyleSheetTest, ADarkBodySwitchesTheNextLoadToTheOtherFile) {
  test::writeText(folder / "style/0/style.xml", R"(<color><pen id="GraphicAlarm">00000D</pen></color>)");
  ASSERT_TRUE(load(R"(<color><background id="Body">102030</background></color>)"));
  // The dark body has been read from the light file, so the alarm colour is still the light
  // default. The change of file happens with the next load.
  EXPECT_EQ(sheet.color(ColorSlot::Alarm), 0xFFEA0016);
  ASSERT_TRUE(sheet.load(folder.path().string() + '\\'));
  EXPECT_EQ(sheet.color(ColorSlot::Alarm), 0xFF00000D);
  EXPECT_EQ(sheet.color(ColorSlot::Body), 0xFF102030);
  // The folder was passed with a backslash at its end, which must not be doubled.
  EXPECT_EQ(sheet.styleFolder(), folder.path().string() + "\\style\\0");
}

TEST_F(StyleSheetTest, GroupsDeeperThan64AreSkipped) {
  // The allowed depth comes last, so its values cannot be mistaken for results of the skipped
  // ones. 100000 levels must not make the load fail either.
  for (const auto& [depth, applies] : {std::pair(100000, false), std::pair(65, false), std::pair(64, true)}) {
    const auto nested = [depth = depth](const std::string& inner) {
      std::string opening;
      std::string closing;
      // Counts from 1 because Box or Code is itself the innermost group: depth 64 means 63 outer
      // groups and that one.
      for (int i = 1; i < depth; ++i) opening += "<g>", closing += "</g>";
      return opening + inner + closing;
    };
    ASSERT_TRUE(load("<s><color>" + nested("<Box><pen>1</pen></Box>") + "</color><fonts>" +
                     nested("<Code><font>Deep</font></Code>") + "</fonts></s>"));
    EXPECT_EQ(sheet.color(ColorSlot::BoxPen) == 0xFF000001, applies) << depth;
    EXPECT_EQ(sheet.font(FontSlot::Code).family == "Deep", applies) << depth;
  }
}

TEST_F(StyleSheetTest, ScreenFontsAreAtLeast12PixelsHigh) {
  sheet.setDefaults(0xFFFFFF);
  sheet.createFont(FontSlot::Default);
  sheet.createFont(FontSlot::Code);
  // The extent is known once createFont has run. Code ends at the minimum of 12, while Default is
  // higher at 15.
  EXPECT_EQ(sheet.font(FontSlot::Default).digitsExtent.height, 15);
  EXPECT_EQ(sheet.font(FontSlot::Code).digitsExtent.height, 12);
  EXPECT_GT(sheet.font(FontSlot::Default).digitsExtent.width, sheet.font(FontSlot::Code).digitsExtent.width);
  sheet.releaseFonts();
  EXPECT_FALSE(sheet.font(FontSlot::Default).font);
}

TEST_F(StyleSheetTest, TheShippedStylesAreLightAndDark) {
  const std::string resources = test::sourceFolder() / "resources";
  ASSERT_TRUE(sheet.load(resources));
  EXPECT_FALSE(sheet.isDark());
  EXPECT_EQ(sheet.font(FontSlot::OnScreenLabel).family, "Arial");
  // parseFile reads exactly the file it is given, whereas load chooses between light and dark by
  // itself.
  ASSERT_TRUE(sheet.parseFile(resources + "/style/0/style.xml"));
  EXPECT_TRUE(sheet.isDark());
}

}  // namespace
