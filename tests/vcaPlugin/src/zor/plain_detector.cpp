/*
 * Computes grey pictures, half-size pictures, features and window scores with simple loops, as the
 * yardstick for the detector's own results. Features are built in steps: gradients go into
 * histograms of 4 x 4 pixels, these are blended into cells of 8 x 8, and each cell is normalised
 * against four blocks of neighbours. The tests compare for equality, so integer cuts, shifts and
 * the order of float operations are part of the result.
 */
#include "tests/vcaPlugin/src/zor/plain_detector.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace test::plain {
namespace {

using Histogram = std::array<uint32_t, 8>;

// Compares the slope with fixed ratios in whole numbers, and ignores which of two opposite
// directions the gradient has. The comparisons are strict, so a gradient on an edge goes on to the
// next test: (6, 4) has 3 * 4 = 2 * 6 and lands in bin 2. A zero gradient ends in bin 4, where its
// magnitude of 0 adds nothing.
int orientationBin(int dx, int dy) {
  const int ax = std::abs(dx);
  const int ay = std::abs(dy);
  const bool sameSign = (dx < 0) == (dy < 0);
  if (5 * ay < ax) return 0;
  if (3 * ay < 2 * ax) return sameSign ? 1 : 7;
  if (2 * ay < 3 * ax) return sameSign ? 2 : 6;
  if (ay < 5 * ax) return sameSign ? 3 : 5;
  return 4;
}

Histogram smallCell(const GreyPicture& picture, int cellX, int cellY) {
  const int width = static_cast<int>(picture.size.width);
  const int height = static_cast<int>(picture.size.height);
  Histogram histogram{};
  // Cells outside the picture or cut off by its edge count as empty, which spares largeCell any
  // border checks.
  if (cellX < 0 || cellY < 0 || cellX >= width / 4 || cellY >= height / 4) return histogram;
  for (int y = 4 * cellY; y < 4 * cellY + 4; ++y) {
    for (int x = 4 * cellX; x < 4 * cellX + 4; ++x) {
      // The differences need a neighbour on both sides, so the outermost pixels add nothing.
      if (x == 0 || y == 0 || x == width - 1 || y == height - 1) continue;
      const int dx = picture.at(x + 1, y) - picture.at(x - 1, y);
      const int dy = picture.at(x, y + 1) - picture.at(x, y - 1);
      histogram[orientationBin(dx, dy)] +=
          std::max(std::abs(dx), std::abs(dy)) + std::min(std::abs(dx), std::abs(dy)) / 4;
    }
  }
  return histogram;
}

// Sums 4 x 4 small cells, starting one before the large cell's own 2 x 2. Its own count in full,
// those beside them half and the corners a quarter. Each part is shifted before it is added, so
// two halves of 7 give 3 + 3 = 6.
Histogram largeCell(const GreyPicture& picture, int cellX, int cellY) {
  constexpr int kShifts[4][4] = {{2, 1, 1, 2}, {1, 0, 0, 1}, {1, 0, 0, 1}, {2, 1, 1, 2}};
  Histogram sum{};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      const Histogram part = smallCell(picture, 2 * cellX - 1 + c, 2 * cellY - 1 + r);
      for (int bin = 0; bin < 8; ++bin) sum[bin] += part[bin] >> kShifts[r][c];
    }
  }
  return sum;
}

}  // namespace

GreyPicture grey(const Gdiplus::Bitmap& picture) {
  GreyPicture result{{static_cast<uint32_t>(picture.width()), static_cast<uint32_t>(picture.height())}};
  std::ranges::transform(picture.pixels(), result.pixels.begin(), [](Gdiplus::ARGB pixel) {
    return lroundf(Gdiplus::redOf(pixel) * 0.299f + Gdiplus::greenOf(pixel) * 0.587f + Gdiplus::blueOf(pixel) * 0.114f);
  });
  return result;
}

GreyPicture reduceHalf(const GreyPicture& source) {
  constexpr int kVertical[] = {1, 2, 1};
  constexpr int kHorizontal[] = {1, 4, 6, 4, 1};
  GreyPicture half{{source.size.width / 2, source.size.height / 2}};
  for (uint32_t r = 0; r < half.size.height; ++r) {
    for (uint32_t column = 0; column < half.size.width; ++column) {
      // The last column repeats the one before it, as its filter could reach past the edge: with a
      // width of 6, column 2 would read pixel 6.
      const uint32_t c = column > 0 && column == half.size.width - 1 ? column - 1 : column;
      int sum = 0;
      // The filter is skipped in the first row and column, where its unsigned coordinates would
      // drop below zero.
      for (int i = 0; i < 3 && r > 0 && c > 0; ++i) {
        for (int j = 0; j < 5; ++j) sum += kVertical[i] * kHorizontal[j] * source.at(2 * c - 2 + j, 2 * r - 1 + i);
      }
      // The filter's weights add up to 4 * 16 = 64, hence the shift by 6.
      half.view().at(column, r) = r == 0 || c == 0 ? 128 : sum >> 6;
    }
  }
  return half;
}

std::vector<float> features(const GreyPicture& picture) {
  const int columns = static_cast<int>(picture.size.width / 8);
  const int rows = static_cast<int>(picture.size.height / 8);
  std::vector<Histogram> cells;
  cells.reserve(rows * columns);
  for (int i = 0; i < rows * columns; ++i) cells.push_back(largeCell(picture, i % columns, i / columns));

  // The sum of squares of one cell, with neighbours beyond the edge replaced by the nearest cell.
  // It is not called for a picture without whole cells, where the clamp would have no valid range.
  const auto n = [&](int y, int x) {
    float norm = 0;
    for (const float bin : cells[std::clamp(y, 0, rows - 1) * columns + std::clamp(x, 0, columns - 1)]) {
      norm += bin * bin;
    }
    return norm;
  };
  std::vector<float> values;
  for (int i = 0; i < rows * columns; ++i) {
    const int x = i % columns;
    const int y = i / columns;
    // The four blocks of 2 x 2 cells that contain this cell. Float sums depend on their order, so
    // reordering the terms can change the last bit.
    for (const float block :
         {n(y - 1, x) + n(y - 1, x - 1) + n(y, x - 1) + n(y, x),  //
          n(y - 1, x) + n(y - 1, x + 1) + n(y, x) + n(y, x + 1), n(y, x) + n(y, x - 1) + n(y + 1, x - 1) + n(y + 1, x),
          n(y, x + 1) + n(y, x) + n(y + 1, x) + n(y + 1, x + 1)}) {
      // The small constant keeps the division finite where the block is flat. Four blocks of eight
      // bins make 32 values per cell.
      for (const float bin : cells[i]) values.push_back(std::min(0.2f, 1.0f / sqrtf(block + 0.0001f) * bin));
    }
  }
  return values;
}

std::vector<uint16_t> fixedFeatures(const GreyPicture& picture) {
  std::vector<uint16_t> values;
  for (const float value : features(picture)) values.push_back(static_cast<uint16_t>(value * 32768));
  return values;
}

int32_t score(std::span<const uint16_t> features, uint32_t pictureWidth, const HoGDetectorData& detector, uint32_t x,
              uint32_t y) {
  std::array<uint32_t, 8> lanes{};
  size_t weight = 0;
  for (uint32_t row = y / 8; row < y / 8 + detector.height / 8; ++row) {
    for (uint32_t column = x / 8; column < x / 8 + detector.width / 8; ++column) {
      for (size_t i = 0; i < 32; ++i) {
        // Unsigned lanes wrap on overflow with a defined result, where signed ones would not.
        lanes[i % 8] += features[(row * (pictureWidth / 8) + column) * 32 + i] * detector.weights[weight++];
      }
    }
  }
  uint32_t sum = detector.bias / 8;
  // Each lane is read as signed again and divided on its own, so its remainder is lost before the
  // lanes are added.
  for (const uint32_t lane : lanes) sum += static_cast<int32_t>(lane) / 8;
  return static_cast<int32_t>(sum);
}

}  // namespace test::plain
