#pragma once

#include <array>
#include <cstdint>

#include "vcaPlugin/src/zor/base/status.h"
#include "vcaPlugin/src/zor/hog/hog_cell.h"
#include "vcaPlugin/src/zor/image/plane_view.h"

namespace QZOD {

// The gradient magnitudes of 4 x 4 pixels, summed by orientation. No bin exceeds 16 * (255 + 255 / 4) = 5088.
using GradientHistogram = std::array<uint16_t, kBins>;

class CHoG4x4FeatureBase {
 public:
  static constexpr uint32_t kSide = 4;

  virtual ~CHoG4x4FeatureBase() = default;
  virtual QZBA::Status init() { return QZBA::Status::Ok; }

  // One histogram for each whole 4 x 4 cell; `grid` has that size. The picture's outermost pixels lack a neighbour and
  // have no gradient.
  virtual void compute(QZIM::GreyView picture, QZIM::PlaneView<GradientHistogram> grid) const;
};

class CHoG4x4Feature final : public CHoG4x4FeatureBase {};

}  // namespace QZOD
