#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Where a pan-tilt-zoom camera looks. Stored geometry belongs to the position at which it was drawn.
struct PTZPosition {
  uint16_t pan = 0;         // 1/100 degree
  uint16_t tilt = 0;        // 1/100 degree
  uint16_t zoom = 0;        // 100 is factor 1; 0 means that no position is known
  uint8_t noMirrorBit = 1;  // The configuration it came from had no mirror bit.
  uint8_t spare = 0;

  constexpr bool hasZoom() const { return zoom != 0; }
  // The same view, wherever the record came from.
  constexpr bool operator==(const PTZPosition& other) const {
    return pan == other.pan && tilt == other.tilt && zoom == other.zoom;
  }
};

// Maps geometry from the picture of one camera position into that of another.
class PTZ_TransformIfc {
 public:
  static constexpr size_t kMaxPoints = 32;

  virtual ~PTZ_TransformIfc() = default;

  // Prepares the mapping for pictures of that size. False when the two views have nothing in common.
  virtual bool compute(uint32_t width, uint32_t height, const PTZPosition& from, const PTZPosition& to) = 0;

  // Maps normalised points to pixels and clips the figure, so the number of points may change; what the outputs have no
  // room for is dropped. False, with no points, after a failed compute() or for more than kMaxPoints points.
  virtual bool mapPolygon(std::span<const int32_t> xs, std::span<const int32_t> ys, std::span<int32_t> outXs,
                          std::span<int32_t> outYs, uint8_t& outCount, bool closed) = 0;
};
