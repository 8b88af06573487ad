#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "tests/vcaPlugin/src/zor/fixtures.h"

// The detector's arithmetic one value at a time. The fast kernels must equal it bit for bit.
namespace test::plain {

GreyPicture grey(const Gdiplus::Bitmap& picture);
GreyPicture reduceHalf(const GreyPicture& source);

// 32 values for each whole 8 x 8 cell, row by row.
std::vector<float> features(const GreyPicture& picture);
std::vector<uint16_t> fixedFeatures(const GreyPicture& picture);

// Of the detector's window at pixel (x, y) of a picture that is `pictureWidth` wide.
int32_t score(std::span<const uint16_t> features, uint32_t pictureWidth, const HoGDetectorData& detector, uint32_t x,
              uint32_t y);

}  // namespace test::plain
