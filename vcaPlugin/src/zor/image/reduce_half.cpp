/*
 * Halves a grey picture by smoothing it and keeping every second column and row. The output size
 * is the smaller of half the source and the target plane, so no row or column outside either is
 * touched. Row 0, column 0 and the last column get no filtered values, because the filter needs
 * neighbours on every side.
 */
#include "vcaPlugin/src/zor/image/reduce_half.h"

#include <algorithm>

namespace QZIM {
namespace {

constexpr uint8_t kBorderGrey = 128;

// Fills target[1 .. width - 2], each centred on the even source column, from the rows around an even source row.
void filterRow(const uint8_t* above, const uint8_t* centre, const uint8_t* below, uint8_t* __restrict target,
               size_t width) {
  const auto column = [=](size_t x) { return static_cast<uint16_t>(above[x] + 2 * centre[x] + below[x]); };
  for (size_t c = 1; c + 1 < width; ++c) {
    const size_t x = 2 * c;
    // The weights add up to 4 * 16 = 64, so the sum is at most 255 * 64 = 16320, which fits 16
    // bits. The shift by 6 divides by 64 and rounds down.
    const auto sum =
        static_cast<uint16_t>(column(x - 2) + 4 * column(x - 1) + 6 * column(x) + 4 * column(x + 1) + column(x + 2));
    target[c] = sum >> 6;
  }
}

}  // namespace

void reduceHalf(GreyView source, GreyImage& destination) {
  const PlaneView<uint8_t> target = destination.plane();
  const uint32_t width = std::min(source.width / 2, target.width);
  const uint32_t height = std::min(source.height / 2, target.height);
  if (width == 0 || height == 0) return;

  std::fill_n(target.row(0), width, kBorderGrey);
  for (uint32_t y = 1; y < height; ++y) {
    uint8_t* const row = target.row(y);
    row[0] = kBorderGrey;
    filterRow(source.row(2 * y - 1), source.row(2 * y), source.row(2 * y + 1), row, width);
    // At width 2 nothing was filtered, so this repeats the border grey.
    if (width > 1) row[width - 1] = row[width - 2];
  }
}

}  // namespace QZIM
