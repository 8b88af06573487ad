/*
 * Paints part of one bitmap over an area of a painter's target. The entry point finds the source
 * pixels that may be read and the target pixels they land on, then picks one of two ways. Pixels
 * that keep their size and move by whole steps are passed on row by row unchanged. Otherwise a
 * filter with separate passes blends source rows into one line, then blends that line into the
 * colours of a target row.
 */
#include "platform/graphics/detail/resampler.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Gdiplus {
namespace {

// Alpha, and the colours multiplied by it, so that transparent pixels lend no colour to their neighbours.
using Channels = float __attribute__((vector_size(16)));

// The leading 1 turns into the alpha itself: alpha 128 with red 200 gives 128 and 25600.
Channels toChannels(ARGB color) {
  const Channels channels{1, static_cast<float>(redOf(color)), static_cast<float>(greenOf(color)),
                          static_cast<float>(blueOf(color))};
  return channels * static_cast<float>(alphaOf(color));
}

ARGB toColor(Channels sum) {
  // Such an alpha would round to 0, and leaving here also avoids a division by zero below.
  if (sum[0] < 0.5F) return kTransparent;
  const Channels color = sum / sum[0];
  return makeColor(roundCoordinate(sum[0]), roundCoordinate(color[1]), roundCoordinate(color[2]),
                   roundCoordinate(color[3]));
}

// The source pixels that make up one target pixel, along one axis.
struct Taps {
  int32_t first;
  // Entry i belongs to source pixel first + i, and together they sum to 1 but for rounding.
  std::vector<float> weights;
};

struct Axis {
  double sourceStart;
  double targetStart;
  double scale;      // Source pixels per target pixel.
  int32_t low, end;  // The source pixels that may be read.

  Taps tapsAt(int32_t target) const {
    // The halves convert between pixel centres and indices. At scale 0.5 with both starts 0,
    // target 1 gives 1.5 * 0.5 - 0.5 = 0.25, so pixels 0 and 1 weigh 0.75 and 0.25. Clamping
    // repeats the edge pixel instead of running off the image.
    const double centre = std::clamp<double>(sourceStart + (target + 0.5 - targetStart) * scale - 0.5, low, end - 1);
    // Reducing widens the filter to span the skipped pixels; below 1 it could fall between two
    // pixels and find none.
    const double radius = std::max(scale, 1.0);
    Taps taps{std::max(low, truncateCoordinate(std::floor(centre - radius)) + 1), {}};
    float total = 0;
    for (int32_t i = taps.first; i < end && i < centre + radius; ++i) {
      total += taps.weights.emplace_back(1 - std::abs(i - centre) / radius);
    }
    // Taps beyond the readable range are missing, so the rest must make up for them. At scale 3,
    // target 0 has its centre at 1 and raw weights 2/3, 1, 2/3 and 1/3, which become 0.25, 0.375,
    // 0.25 and 0.125.
    for (float& weight : taps.weights) weight /= total;
    return taps;
  }
};

void paintScaled(const Painter& painter, const Bitmap& image, const Rect& area, const Axis& across, const Axis& down) {
  std::vector<Taps> columns;
  columns.reserve(area.width);
  // The column weights are the same for all rows, so they are computed once.
  for (int32_t x = area.x; x < area.right(); ++x) columns.push_back(across.tapsAt(x));

  // Indexed by the source x itself, so entries before across.low stay unused.
  std::vector<Channels> line(across.end);
  std::vector<ARGB> colors(area.width);
  for (int32_t y = area.y; y < area.bottom(); ++y) {
    const Taps rows = down.tapsAt(y);
    std::fill(line.begin(), line.end(), Channels{});
    int32_t sourceY = rows.first;
    for (const float weight : rows.weights) {
      const std::span<const ARGB> row = image.row(sourceY++);
      for (int32_t x = across.low; x < across.end; ++x) line[x] += toChannels(row[x]) * weight;
    }
    std::transform(columns.begin(), columns.end(), colors.begin(), [&](const Taps& taps) {
      Channels sum{};
      for (size_t i = 0; i < taps.weights.size(); ++i) sum += line[taps.first + i] * taps.weights[i];
      return toColor(sum);
    });
    painter.paintColors(area.x, y, colors);
  }
}

}  // namespace

void paintImage(const Painter& painter, const Bitmap& image, const RectF& destination, const RectF& source) {
  const Rect readable = intersection(coveredPixels(source), image.bounds());
  const float scaleX = source.width / destination.width;
  const float scaleY = source.height / destination.height;
  // Rejects zero, infinite and NaN scales, which have no usable reciprocal for the matrix below.
  if (readable.isEmpty() || !std::isnormal(scaleX) || !std::isnormal(scaleY)) return;

  const Matrix toTarget = Matrix::translation(-source.x, -source.y)
                              .then(Matrix::scaling(1 / scaleX, 1 / scaleY))
                              .then(Matrix::translation(destination.x, destination.y));
  const Rect placed = coveredPixels(toTarget.mapBounds(toRectF(readable)));
  const Rect area = intersection(intersection(placed, coveredPixels(destination)), painter.clip());
  if (area.isEmpty()) return;

  const Rect moved{placed.x, placed.y, readable.width, readable.height};
  // Equal size is not enough: a shift by 5.5 pixels differs from any whole-pixel translation and
  // has to be interpolated.
  if (placed == moved && toTarget == Matrix::translation(placed.x - readable.x, placed.y - readable.y)) {
    for (int32_t y = area.y; y < area.bottom(); ++y) {
      // With readable.y = 2 and placed.y = 10, target row 12 reads source row 4.
      const auto row = image.row(readable.y + y - placed.y);
      painter.paintColors(area.x, y, row.subspan(readable.x + area.x - placed.x, area.width));
    }
    return;
  }
  paintScaled(painter, image, area, {source.x, destination.x, scaleX, readable.x, readable.x + readable.width},
              {source.y, destination.y, scaleY, readable.y, readable.y + readable.height});
}

}  // namespace Gdiplus
