/*
 * Paints a yard seen from above into one bitmap and turns it into camera pictures with uneven
 * light and noise. The constructor lays the ground and the markings, and later calls paint over
 * what is there, so their order decides what covers what. An object's method calls place() first
 * and then draws around (0, 0) in the object's own coordinates. One random generator serves both
 * painting and photographing, so a seed repeats a picture only with the same sequence of calls.
 */
#include "examples/make/yard.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/path.h"

using namespace Gdiplus;

namespace {

constexpr ARGB kAsphalt = 0xFF6B6E72;
constexpr ARGB kGrass = 0xFF55703F;
constexpr ARGB kGlass = 0xFF1B242E;
constexpr ARGB kShadow = 0x38000000;
constexpr ARGB kRoadPaint = 0xB0E4E4DC;

// Scales and shifts the three colour channels and leaves alpha alone. Clamping comes before the
// conversion, because a float outside the integer's range has no defined result. Red 230 at factor
// 1.2 gives 276 and ends as 255.
ARGB shaded(ARGB color, float factor, float offset = 0) {
  const auto channel = [&](uint8_t value) {
    return static_cast<uint32_t>(std::clamp(static_cast<float>(value) * factor + offset, 0.0F, 255.0F));
  };
  return makeColor(alphaOf(color), channel(redOf(color)), channel(greenOf(color)), channel(blueOf(color)));
}

RectF centred(float width, float height, PointF at = {}) {
  return {at.x - width / 2, at.y - height / 2, width, height};
}

}  // namespace

// m_graphics draws into m_picture, so the picture has to be declared, and thereby built, before
// it.
Yard::Yard(uint32_t seed) : m_random(seed), m_picture(kWidth, kHeight, PixelFormat::Rgb32), m_graphics(m_picture) {
  m_graphics.setSmoothingMode(SmoothingMode::AntiAlias);
  paintGround();
  paintMarkings();
}

// The standard distributions differ between libraries; this does not.
float Yard::between(float low, float high) { return low + (high - low) * static_cast<float>(m_random() % 4096) / 4096; }

void Yard::paintGround() {
  m_graphics.clear(kAsphalt);
  for (int stain = 0; stain < 260; ++stain) {
    // Braces fix the order of the two random draws. As plain function arguments they could swap
    // between compilers and change the picture.
    const PointF at{between(0, kWidth), between(0, kHeight)};
    const float width = between(6, 70);
    m_graphics.fillEllipse({stain % 3 == 0 ? 0x07FFFFFFU : 0x09000000U}, centred(width, between(4, 30), at));
  }
  for (int crack = 0; crack < 14; ++crack) {
    std::vector<PointF> points{{between(0, kWidth), between(0, kHeight)}};
    while (points.size() < 9) points.push_back(points.back() + PointF{between(-4, 12), between(-7, 7)});
    m_graphics.drawLines({0x40202020, 1.1F}, points);
  }
  m_graphics.fillRectangle({kGrass}, {0, 0, kWidth, 16});
  m_graphics.fillRectangle({0xFFA9A9A2}, {0, 16, kWidth, 3});
}

void Yard::paintMarkings() {
  const Pen paint{kRoadPaint, 1.6F};
  // Each corner starts a block of two by two bays of 88 x 48: three long lines and one across
  // their middle. The dashed line at 188 lies halfway between the upper blocks' end, 28 + 96 =
  // 124, and the lower blocks' start at 252.
  for (const PointF corner : {PointF{24, 28}, {232, 28}, {440, 28}, {24, 252}, {232, 252}}) {
    for (const float y : {0.0F, 48.0F, 96.0F}) {
      m_graphics.drawLine(paint, corner + PointF{0, y}, corner + PointF{176, y});
    }
    m_graphics.drawLine(paint, corner + PointF{88, 0}, corner + PointF{88, 96});
  }
  m_graphics.drawLine(Pen{kRoadPaint, 2}.dashed(10, 9), {0, 188}, {kWidth, 188});
  m_graphics.drawRectangle({0xC0D8B62C, 2.5F}, {452, 244, 164, 100});
}

void Yard::place(PointF at, float heading) {
  // Turns first and moves second, so that the object rotates about its own centre and not about
  // the picture's corner. The previous object's transform is replaced, not extended.
  m_graphics.setTransform(Matrix::rotation(heading).then(Matrix::translation(at.x, at.y)));
}

// Chains four quarter circles clockwise from the top left. The path joins them with straight
// edges, and closeFigure() adds the left one. The radius may be at most half the shorter side, or
// the corners overlap.
void Yard::roundedBox(ARGB color, const RectF& box, float radius) {
  GraphicsPath path;
  const float size = 2 * radius;
  path.addArc({box.x, box.y, size, size}, 180, 90);
  path.addArc({box.right() - size, box.y, size, size}, 270, 90);
  path.addArc({box.right() - size, box.bottom() - size, size, size}, 0, 90);
  path.addArc({box.x, box.bottom() - size, size, size}, 90, 90);
  path.closeFigure();
  m_graphics.fillPath({color}, path);
}

void Yard::shadow(float length, float width) {
  const Matrix object = m_graphics.transform();
  // The offset comes after the object's rotation and so counts in picture directions: shadows fall
  // to the lower right whatever the heading.
  m_graphics.setTransform(object.then(Matrix::translation(1.5F, 2)));
  roundedBox(kShadow, centred(length + 3, width + 3), 6);
  roundedBox(kShadow, centred(length, width), 5);
  // The caller draws the body next, which must not inherit the offset.
  m_graphics.setTransform(object);
}

void Yard::car(PointF at, float heading) {
  static constexpr ARGB kPaints[] = {0xFFE6E7E9, 0xFFB4B9BF, 0xFFB3312B, 0xFF2F5C9E,
                                     0xFF3B4048, 0xFFD6B13C, 0xFF3E7A5E, 0xFFC9CDD2};
  const ARGB paint = anyOf(kPaints);
  const float length = between(51, 57);
  const float width = between(21, 24);
  const float front = length / 2;
  const float side = width / 2;
  place(at, heading + between(-4, 4));
  shadow(length, width);
  roundedBox(shaded(paint, 0.8F), centred(length, width), 7);
  roundedBox(paint, centred(length - 2, width - 4), 6);

  // The car points along +x. With length 54 and a draw of 7, front is 27 and rearWindow is -20.
  // The glass then runs from -20 to 14 and the roof above it from -15 to 6, which leaves 5 pixels
  // of glass behind the roof and 8 before it.
  const float rearWindow = between(5, 9) - front;
  roundedBox(kGlass, {rearWindow, 2 - side, front - 13 - rearWindow, width - 4}, 5);
  roundedBox(shaded(paint, 1.08F), {rearWindow + 5, 4 - side, front - 26 - rearWindow, width - 8}, 2);
  for (const float edge : {-1.0F, 1.0F}) {
    m_graphics.fillEllipse({shaded(paint, 0.7F)}, centred(3, 4, {front - 18, edge * (side + 1)}));
    m_graphics.fillEllipse({0xFFF4F1D8}, centred(3, 5, {front - 2.5F, edge * (side - 5)}));
    m_graphics.fillEllipse({0xFF8E1512}, centred(2, 5, {2 - front, edge * (side - 5)}));
  }
}

void Yard::person(PointF at) {
  static constexpr ARGB kJackets[] = {0xFFF08A1D, 0xFFD9E021, 0xFF27467A};
  place(at, between(-25, 25));
  shadow(11, 15);
  m_graphics.fillEllipse({anyOf(kJackets)}, centred(10, 18));
  m_graphics.fillEllipse({0xFFF2F2F2}, centred(8, 8));
}

void Yard::skip(PointF at) {
  static constexpr ARGB kPaints[] = {0xFFD0A22A, 0xFF3D6FA8, 0xFFB8502E, 0xFFC4C8CC};
  const ARGB paint = anyOf(kPaints);
  const float length = between(48, 58);
  place(at, between(-4, 4));
  shadow(length, 23);
  roundedBox(paint, centred(length, 23), 3);
  roundedBox(shaded(paint, 0.3F), centred(length - 16, 18), 2);
  for (int rubble = 0; rubble < 22; ++rubble) {
    const PointF spot{between(-14, 14), between(-6, 6)};
    const float size = between(2, 7);
    m_graphics.fillEllipse({shaded(0xFFA39684, between(0.5F, 1.2F))}, centred(size, size * 0.7F, spot));
  }
}

void Yard::cabin(PointF at) {
  static constexpr ARGB kPaints[] = {0xFFD9DCDF, 0xFF4E7F5B, 0xFFA8B4C0};
  const ARGB paint = anyOf(kPaints);
  const float length = between(50, 58);
  place(at, between(-3, 3));
  shadow(length, 23);
  roundedBox(paint, centred(length, 23), 2);
  for (int rib = -3; rib <= 3; ++rib) {
    const float x = static_cast<float>(rib) * 7;
    m_graphics.drawLine({shaded(paint, 0.82F), 1.2F}, {x, -10}, {x, 10});
  }
  roundedBox(kGlass, centred(8, 15, {between(-14, 14), 0}), 1);
}

void Yard::pallet(PointF at) {
  place(at, between(-20, 20));
  shadow(26, 22);
  for (int board = -2; board <= 2; ++board) {
    roundedBox(shaded(0xFFB8935C, between(0.8F, 1.1F)), centred(26, 3.2F, {0, static_cast<float>(board) * 4.6F}), 0.5F);
  }
}

void Yard::pipes(PointF at) {
  place(at, between(-6, 6));
  shadow(54, 20);
  for (int pipe = -2; pipe < 2; ++pipe) {
    // The half step of 2.7 centres an even number of pipes: -8.1, -2.7, 2.7 and 8.1.
    const PointF middle{between(-3, 3), static_cast<float>(pipe) * 5.4F + 2.7F};
    roundedBox(0xFF8F9AA3, centred(54, 5, middle), 1);
    roundedBox(0xFFD5DCE1, centred(53, 1.6F, middle), 0.5F);
  }
}

void Yard::drums(PointF at) {
  place(at, between(0, 90));
  for (const PointF drum : {PointF{-7, -6}, {7, -6}, {0, 6}}) {
    m_graphics.fillEllipse({kShadow}, centred(16, 16, drum));
    m_graphics.fillEllipse({0xFF2563A8}, centred(12, 12, drum));
    m_graphics.drawEllipse({0xFF8DB4DE, 1.2F}, centred(9, 9, drum));
  }
}

void Yard::tree(PointF at) {
  place(at, 0);
  m_graphics.fillEllipse({kShadow}, centred(56, 54, {5, 6}));
  for (int leaves = 0; leaves < 150; ++leaves) {
    // The square root spreads the leaves evenly over the disc; without it they would crowd at the
    // centre. Half of the draws lie below 0.5 and land within 15.6 of 22 pixels, which is half of
    // the area.
    const PointF spot = Matrix::rotation(between(0, 360)).map({std::sqrt(between(0, 1)) * 22, 0});
    const float size = between(5, 11);
    m_graphics.fillEllipse({shaded(kGrass, between(0.6F, 1.25F) - spot.y / 120)}, centred(size, size, spot));
  }
}

Bitmap Yard::photograph(const Light& light) {
  Bitmap photo = m_picture;
  for (int32_t y = 0; y < kHeight; ++y) {
    for (int32_t x = 0; x < kWidth; ++x) {
      const float brightness = std::lerp(light.left, light.right, static_cast<float>(x) / kWidth);
      // One offset serves all three channels, so the noise is grey. It uses up a random number per
      // pixel, so a photograph also changes how objects painted after it come out.
      photo.setPixel(x, y, shaded(photo.pixel(x, y), brightness, between(-light.noise, light.noise)));
    }
  }
  return photo;
}
