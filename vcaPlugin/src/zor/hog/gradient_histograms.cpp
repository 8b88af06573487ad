#include "vcaPlugin/src/zor/hog/gradient_histograms.h"

#include <algorithm>

#include "vcaPlugin/src/zor/base/simd.h"

namespace QZOD {
namespace {

using simd::I16x8;

constexpr uint32_t kSide = CHoG4x4FeatureBase::kSide;

// A tile is two cells side by side: one row of its pixels fills a vector.
constexpr uint32_t kTileWidth = 2 * kSide;
using TileHistograms = std::array<I16x8, 2>;

// For each bin, the magnitudes that the tile's eight columns have given to it.
using BinColumns = std::array<I16x8, kBins>;

// Comparisons give lanes of all ones or all zeros, so `&` selects and no pixel takes a branch.
inline void addGradients(BinColumns& bins, I16x8 dx, I16x8 dy, I16x8 counted) {
  const I16x8 ax = simd::abs(dx);
  const I16x8 ay = simd::abs(dy);
  const I16x8 magnitude = (simd::max(ax, ay) + (simd::min(ax, ay) >> 2)) & counted;

  // The magnitudes of the gradients below each slope. Every set holds the one before it.
  const I16x8 below11Degrees = magnitude & (5 * ay < ax);
  const I16x8 below34Degrees = magnitude & (3 * ay < 2 * ax);
  const I16x8 below56Degrees = magnitude & (2 * ay < 3 * ax);
  const I16x8 below79Degrees = magnitude & (ay < 5 * ax);

  const I16x8 signsDiffer = (dx ^ dy) < 0;
  const auto addOblique = [&](size_t bin, I16x8 share) {
    bins[bin] += share & ~signsDiffer;
    bins[kBins - bin] += share & signsDiffer;
  };
  bins[0] += below11Degrees;
  addOblique(1, below34Degrees - below11Degrees);
  addOblique(2, below56Degrees - below34Degrees);
  addOblique(3, below79Degrees - below56Degrees);
  bins[4] += magnitude - below79Degrees;
}

// Three such shuffles transpose eight vectors.
inline BinColumns riffle(const BinColumns& in) {
  using simd::zipHigh, simd::zipLow;
  return {zipLow(in[0], in[4]), zipHigh(in[0], in[4]), zipLow(in[1], in[5]), zipHigh(in[1], in[5]),
          zipLow(in[2], in[6]), zipHigh(in[2], in[6]), zipLow(in[3], in[7]), zipHigh(in[3], in[7])};
}

// Reads one pixel beyond the rows and the eight columns on every side. Only the `counted` columns contribute.
inline TileHistograms sumTile(const uint8_t* pixels, size_t stride, uint32_t rows, I16x8 counted) {
  BinColumns bins{};
  for (uint32_t row = 0; row < rows; ++row, pixels += stride) {
    addGradients(bins, simd::loadWidened(pixels + 1) - simd::loadWidened(pixels - 1),
                 simd::loadWidened(pixels + stride) - simd::loadWidened(pixels - stride), counted);
  }
  const BinColumns columns = riffle(riffle(riffle(bins)));
  return {columns[0] + columns[1] + columns[2] + columns[3], columns[4] + columns[5] + columns[6] + columns[7]};
}

// A tile at the left or right edge is summed from a copy that has the margin which the picture lacks.
TileHistograms sumEdgeTile(QZIM::GreyView picture, uint32_t x, uint32_t top, uint32_t rows) {
  constexpr uint32_t kStride = kTileWidth + 2;
  std::array<uint8_t, kStride*(kSide + 2)> copy{};
  const uint32_t first = std::max(x, 1u) - 1;
  const uint32_t end = std::min(x + kTileWidth + 1, picture.width);
  for (uint32_t row = 0; row < rows + 2; ++row) {
    std::copy_n(&picture.at(first, top - 1 + row), end - first, &copy[row * kStride + first + 1 - x]);
  }

  I16x8 counted{};
  for (uint32_t column = 0; column < kTileWidth; ++column) {
    counted[column] = x + column > 0 && x + column + 1 < picture.width ? -1 : 0;
  }
  return sumTile(&copy[kStride + 1], kStride, rows, counted);
}

}  // namespace

void CHoG4x4FeatureBase::compute(QZIM::GreyView picture, QZIM::PlaneView<GradientHistogram> grid) const {
  for (uint32_t cellY = 0; cellY < grid.height; ++cellY) {
    const uint32_t top = std::max(cellY * kSide, 1u);
    const uint32_t rows = std::min((cellY + 1) * kSide, picture.height - 1) - top;
    GradientHistogram* const cells = grid.row(cellY);

    for (uint32_t cellX = 0; cellX < grid.width; cellX += 2) {
      const uint32_t x = cellX * kSide;
      const bool hasMargin = x > 0 && x + kTileWidth < picture.width;
      const TileHistograms tile =
          hasMargin ? sumTile(&picture.at(x, top), picture.stride, rows, ~I16x8{}) : sumEdgeTile(picture, x, top, rows);
      simd::store(&cells[cellX], tile[0]);
      if (cellX + 1 < grid.width) simd::store(&cells[cellX + 1], tile[1]);
    }
  }
}

}  // namespace QZOD
