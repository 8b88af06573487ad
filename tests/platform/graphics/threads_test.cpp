/*
 * Draws one scene on four threads at once, each into its own bitmap, and expects the pixels that a
 * single thread then produces.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/graphics/graphics.h"

namespace Gdiplus {
namespace {

void drawScene(Bitmap& target) {
  Graphics graphics(target);
  graphics.setSmoothingMode(SmoothingMode::AntiAlias);
  for (int i = 0; i < 90; ++i) {
    const RectF box{i * 0.7F, i * 0.3F, 30, 20};
    graphics.fillEllipse({0x40FF0000}, box);
    graphics.drawRectangle({0xFF00FF00, 2, 2, 1}, box);
    // The text runs from "!!!" to "zzz" in three sizes and two weights, so the threads keep asking
    // for new letters at the same time.
    graphics.drawString({0xFF0000FF}, std::u16string(3, u'!' + i), Font("Arial", 8 + i % 3, 400 + 300 * (i % 2)), box);
  }
}

TEST(GraphicsThreads, EachWithItsOwnGraphicsDrawsTheSamePicture) {
  std::vector<Bitmap> targets(4, Bitmap(100, 50));
  {
    // Leaving this block joins the threads, so the bitmaps are complete before they are compared.
    std::vector<std::jthread> threads;
    for (Bitmap& target : targets) threads.emplace_back([&target] { drawScene(target); });
  }

  Bitmap alone(100, 50);
  drawScene(alone);
  for (const Bitmap& target : targets) EXPECT_EQ(target, alone);
}

}  // namespace
}  // namespace Gdiplus
