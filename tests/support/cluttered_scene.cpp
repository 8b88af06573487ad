/*
 * Paints a reproducible picture in three passes, clutter, objects and noise, which draw from one
 * Dice in turn, so an added or dropped draw changes what is painted after it. clutterBoxes() looks
 * for places largely free of objects with a Dice of its own, and the conversions between pixels
 * and kZORUnit parts of a side all go through scale().
 */
#include "tests/support/cluttered_scene.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace test {
namespace {

using Gdiplus::ARGB;
using Gdiplus::Bitmap;
using Gdiplus::Rect;

// The standard distributions differ from one library to the next; the engine does not.
class Dice {
 public:
  explicit Dice(uint32_t seed) : m_engine(seed) {}

  // Both ends are included: between(-4, 4) has nine outcomes. `high` must not be below `low`.
  int32_t between(int32_t low, int32_t high) { return low + static_cast<int32_t>(m_engine() % (high - low + 1)); }

  ARGB color(int32_t low, int32_t high) {
    ARGB color = 0xFF;
    for (int channel = 0; channel < 3; ++channel) color = color << 8 | between(low, high);
    return color;
  }

 private:
  std::mt19937 m_engine;
};

void fill(Bitmap& picture, const Rect& box, ARGB color) {
  for (int32_t y = box.y; y < box.bottom(); ++y) {
    for (int32_t x = box.x; x < box.right(); ++x) picture.setPixel(x, y, color);
  }
}

void paintClutter(Bitmap& picture, Dice& dice) {
  constexpr size_t kPixelsPerShape = 2500;
  fill(picture, picture.bounds(), dice.color(100, 140));
  for (size_t shape = 0; shape < picture.pixels().size() / kPixelsPerShape; ++shape) {
    // Braces evaluate their contents from left to right, so the four draws keep their order under
    // every compiler. A box may lie partly or wholly outside the picture.
    const Rect box{dice.between(-20, picture.width()), dice.between(-20, picture.height()), dice.between(8, 80),
                   dice.between(8, 80)};
    const ARGB color = dice.color(30, 220);
    if (shape % 2 == 0) {
      fill(picture, box, color);
      continue;
    }
    const int32_t rise = dice.between(-box.height, box.height);
    for (int32_t step = 0; step < box.width; ++step) {
      fill(picture, {box.x + step, box.y + step * rise / box.width, 3, 3}, color);
    }
  }
}

void paintObject(Bitmap& picture, const Rect& box, Dice& dice) {
  const ARGB light = dice.color(200, 245);
  const ARGB dark = dice.color(10, 50);
  for (int32_t y = 0; y < box.height; ++y) {
    for (int32_t x = 0; x < box.width; ++x) {
      // u and v place the pixel's centre on a scale from -1 to 1: in a box 4 wide, x = 0 gives
      // -0.75 and x = 3 gives 0.75. Pixels at radius 0.92 or beyond keep the clutter.
      const double u = (2 * x + 1.0) / box.width - 1;
      const double v = (2 * y + 1.0) / box.height - 1;
      const double radius = std::sqrt(u * u + v * v);
      const bool onCross = std::abs(std::abs(u) - std::abs(v)) < 0.15;
      if (radius < 0.92) picture.setPixel(box.x + x, box.y + y, radius > 0.7 || onCross ? dark : light);
    }
  }
}

// No painted channel is so near the ends of its range that this could carry into the next.
void addNoise(Bitmap& picture, Dice& dice) {
  for (ARGB& pixel : picture.pixels()) pixel += dice.between(-4, 4) * 0x010101;
}

// Adding half the divisor rounds to the nearest: scale(5, 10, 4) is (50 + 2) / 4 = 13. The product
// has to fit in 32 bits.
uint32_t scale(uint32_t value, uint32_t to, uint32_t from) { return (value * to + from / 2) / from; }

}  // namespace

ClutteredScene::ClutteredScene(Gdiplus::Size size, std::vector<Rect> objects, uint32_t seed)
    : m_picture(size.width, size.height, Gdiplus::PixelFormat::Rgb32), m_objects(std::move(objects)), m_seed(seed) {
  Dice dice(seed);
  paintClutter(m_picture, dice);
  // Reads m_objects because the parameter has been moved from.
  for (const Rect& object : m_objects) paintObject(m_picture, object, dice);
  addNoise(m_picture, dice);
}

std::vector<Rect> ClutteredScene::clutterBoxes(Gdiplus::Size size, size_t count) const {
  // A fresh Dice per call makes equal calls return equal boxes. The size must fit in the picture,
  // and a box may come up twice.
  Dice dice(~m_seed);
  std::vector<Rect> boxes;
  while (boxes.size() < count) {
    const Rect box{8 * dice.between(0, (m_picture.width() - size.width) / 8),
                   8 * dice.between(0, (m_picture.height() - size.height) / 8), size.width, size.height};
    const auto covers = [&box](const Rect& object) {
      const Rect common = intersection(box, object);
      // A 32 by 32 box may share 256 pixels with an object, as 4 * 256 is not above 1024, but not
      // 272.
      return 4 * common.width * common.height > box.width * box.height;
    };
    if (std::ranges::none_of(m_objects, covers)) boxes.push_back(box);
  }
  return boxes;
}

ZORRect ClutteredScene::toRelative(const Rect& box) const {
  const uint32_t width = m_picture.width();
  const uint32_t height = m_picture.height();
  return {scale(box.x, kZORUnit, width), scale(box.y, kZORUnit, height), scale(box.width, kZORUnit, width),
          scale(box.height, kZORUnit, height)};
}

std::vector<ZORRect> ClutteredScene::toRelative(const std::vector<Rect>& boxes) const {
  std::vector<ZORRect> rects(boxes.size());
  std::ranges::transform(boxes, rects.begin(), [this](const Rect& box) { return toRelative(box); });
  return rects;
}

Rect ClutteredScene::toPixels(const ZORRect& rect) const {
  const auto pixels = [](uint32_t value, uint32_t side) { return static_cast<int32_t>(scale(value, side, kZORUnit)); };
  return {pixels(rect.x, m_picture.width()), pixels(rect.y, m_picture.height()), pixels(rect.width, m_picture.width()),
          pixels(rect.height, m_picture.height())};
}

}  // namespace test
