#pragma once

#include <cstdint>
#include <random>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphics.h"

// Paints a works yard as a camera on a high mast sees it. Positions are the centres of things, in pixels.
class Yard {
 public:
  static constexpr int32_t kWidth = 640;
  static constexpr int32_t kHeight = 360;

  struct Light {
    float left;   // brightness at the picture's left edge, 1 being noon
    float right;  // and at its right edge
    float noise;  // of the sensor, in grey levels
  };

  // Starts with the bare ground. The seed chooses stains, colours and noise.
  explicit Yard(uint32_t seed);

  // `heading` is in degrees, 0 to the right. A car is about 54 x 22 pixels.
  void car(Gdiplus::PointF at, float heading);
  void person(Gdiplus::PointF at);

  // Things that are no cars. Some come close.
  void skip(Gdiplus::PointF at);
  void cabin(Gdiplus::PointF at);
  void pallet(Gdiplus::PointF at);
  void pipes(Gdiplus::PointF at);
  void drums(Gdiplus::PointF at);
  void tree(Gdiplus::PointF at);

  Gdiplus::Bitmap photograph(const Light& light);

 private:
  void paintGround();
  void paintMarkings();
  void place(Gdiplus::PointF at, float heading);
  void shadow(float length, float width);
  void roundedBox(Gdiplus::ARGB color, const Gdiplus::RectF& box, float radius);
  float between(float low, float high);
  Gdiplus::ARGB anyOf(std::span<const Gdiplus::ARGB> colors) { return colors[m_random() % colors.size()]; }

  std::mt19937 m_random;
  Gdiplus::Bitmap m_picture;
  Gdiplus::Graphics m_graphics;
};
