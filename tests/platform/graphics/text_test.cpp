/*
 * Measures and draws Arial text and compares the results with known numbers or with the same text
 * drawn as a path. Extents are whole pixels, while drawn text is judged by the bounds of its ink
 * on a transparent bitmap, within a pixel or so. The numbers hold only where the font found for
 * Arial has its usual widths.
 */
#include <gtest/gtest.h>

#include "platform/graphics/graphics.h"
#include "tests/support/bitmaps.h"
#include "tests/support/test_files.h"

namespace Gdiplus {
namespace {

TEST(Text, MeasuresTheWidestLineWithArialsMetrics) {
  const Font font("Arial", 100);

  // A digit is about 55.6 wide at size 100, so ten take just over 556 and the extent becomes 557.
  EXPECT_EQ(font.extent(u"0123456789"), (Size{557, 115}));
  // Three lines of 115 make 345: \r\n is one break, and the \n at the end opens no fourth line.
  EXPECT_EQ(font.extent(u"1\n0123456789\r\n2\n"), (Size{557, 345}));
  // Unlike extent, measure adds a third of the font size to the advance.
  EXPECT_NEAR(font.measure(u"0").width, 55.6 + 100 / 3.0, 0.1);
  EXPECT_EQ(font.measure(u""), SizeF{});
  EXPECT_GT(Font("Arial", 100, Font::kBold).extent(u"bold").width, font.extent(u"bold").width);
}

TEST(Text, SurvivesMissingFamiliesBrokenTextAndBadFontFiles) {
  const test::TempFolder folder;
  test::writeText(folder / "broken.ttf", "no font");

  EXPECT_FALSE(addPrivateFont(folder / "broken.ttf"));
  EXPECT_FALSE(addPrivateFont(folder / "missing.ttf"));
  EXPECT_GT(Font("No Such Family", 10).extent(u"m\u00B2 \u65E5 \U0001F600 \xD800").width, 10);
}

TEST(Text, IsAlignedInItsRectangle) {
  struct Case {
    StringAlignment alignment;
    float centreX, centreY;
  };
  // Near and Far mirror each other about the centre (100, 50): 18 and 182, 23 and 77.
  for (const Case& c : {Case{StringAlignment::Near, 18, 23}, Case{StringAlignment::Center, 100, 50},
                        Case{StringAlignment::Far, 182, 77}}) {
    Bitmap target(200, 100);
    Graphics(target).drawString({kAlphaMask}, u"HH\nH", Font("Arial", 20), {0, 0, 200, 100},
                                {c.alignment, c.alignment});

    const RectF ink = toRectF(test::inkBounds(target));
    EXPECT_NEAR(ink.x + ink.width / 2, c.centreX, 1.5);
    EXPECT_NEAR(ink.y + ink.height / 2, c.centreY, 1.5);
  }
}

TEST(Text, CachedLettersLandWhereTheirOutlinesDoAtEveryScale) {
  const Font font("Arial", 8);
  const std::u16string_view text = u"Person 7\n12 km/h";
  const RectF layout{2.3F, 1, 40, 20};
  GraphicsPath outlines(FillMode::Winding);
  outlines.addString(text, font, layout, {});
  Bitmap target(600, 300);
  Graphics graphics(target);
  graphics.setSmoothingMode(SmoothingMode::AntiAlias);

  for (const float scale : {1.0F, 2.5F, 14.0F}) {
    graphics.setTransform(Matrix::scaling(scale, scale));
    graphics.clear(kTransparent);
    graphics.fillPath({kAlphaMask}, outlines);
    const Rect expected = test::inkBounds(target);
    // Without this clear the ink of the path would remain and hide text that is drawn too small.
    graphics.clear(kTransparent);
    graphics.drawString({kAlphaMask}, text, font, layout);
    const Rect drawn = test::inkBounds(target);

    // Keeps the comparisons below from passing with two empty pictures.
    EXPECT_GT(expected.width, 28 * scale);
    EXPECT_NEAR(drawn.x, expected.x, 1);
    EXPECT_NEAR(drawn.y, expected.y, 1);
    EXPECT_NEAR(drawn.right(), expected.right(), 1);
    EXPECT_NEAR(drawn.bottom(), expected.bottom(), 1);
  }
}

}  // namespace
}  // namespace Gdiplus
