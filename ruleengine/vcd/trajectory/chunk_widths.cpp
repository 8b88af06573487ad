#include "ruleengine/vcd/trajectory/chunk_widths.h"

#include <algorithm>
#include <array>

#include "ruleengine/vcd/trajectory/trajectory_math.h"

namespace {

class BitCountHistogram {
 public:
  void add(uint32_t bits) {
    ++m_counts[std::min(bits, kMaxWidth)];
    ++m_total;
  }
  void addSigned(VCDTrajectoryPair difference) {
    add(std::max(signedBitWidth(difference.x), signedBitWidth(difference.y)));
  }

  // 0 only when nothing needs a bit.
  uint32_t width() const {
    if (m_counts[0] == m_total) return 0;
    uint32_t width = 1;
    for (uint64_t covered = m_counts[0] + m_counts[1]; covered < m_total * 3 / 4;) covered += m_counts[++width];
    return width;
  }

 private:
  static constexpr uint32_t kMaxWidth = 7;

  std::array<uint32_t, kMaxWidth + 1> m_counts{};
  uint64_t m_total = 0;
};

VCDTrajectoryPair sizeOf(const VCDTrajectoryBox& box) {
  return {static_cast<int16_t>(box.width()), static_cast<int16_t>(box.height())};
}

VCDTrajectoryPair middleOf(const VCDTrajectoryBox& box) {
  return {static_cast<int16_t>((box.left + box.right) / 2), static_cast<int16_t>((box.top + box.bottom) / 2)};
}

struct Histograms {
  template <class Point>
  void addCommon(const Point& previous, const Point& point) {
    time.add(bitLength(point.m_time - previous.m_time));
    splits.add(bitLength(point.m_splits));
    position.addSigned(point.m_center - previous.m_center);
    boxSize.addSigned(sizeOf(point.m_box) - sizeOf(previous.m_box));
    const auto offsetChange = (point.m_center - middleOf(point.m_box)) - (previous.m_center - middleOf(previous.m_box));
    // Offsets that never change are not sent at all, so no change counts as no bit.
    if (offsetChange == VCDTrajectoryPair()) {
      offset.add(0);
    } else {
      offset.addSigned(offsetChange);
    }
  }

  void add(const C_VCDTrajectoryControlPoint& previous, const C_VCDTrajectoryControlPoint& point) {
    addCommon(previous, point);
    if (point.m_hasMotion) motion.addSigned(point.m_motion - previous.m_motion);
  }

  void add(const C_VCDFaceTrajectoryPoint& previous, const C_VCDFaceTrajectoryPoint& point) {
    addCommon(previous, point);
    aux.add(bitLength(static_cast<uint16_t>((point.m_aux1 - previous.m_aux1) | (point.m_aux2 - previous.m_aux2))));
  }

  BitCountHistogram time, position, motion, boxSize, offset, splits, aux;
};

template <class Point>
VCDTrajectoryChunkWidths widthsFor(const List<Point>& points) {
  Histograms histograms;
  for (auto previous = points.begin(), point = ++points.begin(); point != points.end(); ++previous, ++point) {
    histograms.add(*previous, *point);
  }
  return {.time = histograms.time.width(),
          .position = histograms.position.width(),
          .motion = histograms.motion.width(),
          .boxSize = histograms.boxSize.width(),
          .offset = histograms.offset.width(),
          .splits = histograms.splits.width(),
          .aux = histograms.aux.width()};
}

}  // namespace

VCDTrajectoryChunkWidths chooseChunkWidths(const VCDTrajectory& trajectory) { return widthsFor(trajectory.m_points); }

VCDTrajectoryChunkWidths chooseChunkWidths(const VCDFaceTrajectory& trajectory) {
  return widthsFor(trajectory.m_points);
}
