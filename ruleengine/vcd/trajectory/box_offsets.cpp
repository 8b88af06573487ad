#include "ruleengine/vcd/trajectory/box_offsets.h"

namespace trajectory_wire {
namespace {

using namespace TrajectoryContent;

bool derivesCenter(const Layout& layout) {
  const bool hasSize = layout.has(BoxSizes) || layout.format == Format::Face;
  return !layout.has(Centers) && layout.has(Corners | CenterOffsets) && hasSize;
}

bool derivesCorner(const Layout& layout) {
  return !layout.has(Corners) && layout.has(Centers | BoxSizes | CenterOffsets);
}

// Half of `doubled`, moved by the offset. Object2 counts its offsets in half units.
int32_t offsetHalf(Format format, int32_t doubled, int32_t offset) {
  if (format == Format::Face) return doubled / 2 + offset;
  return (doubled + (format == Format::Object ? 2 * offset : offset)) / 2;
}

// The offset for which offsetHalf() gives `target`.
int32_t offsetToReach(Format format, int32_t doubled, int32_t target) {
  if (format == Format::Face) return target - doubled / 2;
  if (format == Format::Object2) return 2 * target - doubled;
  // The division truncates toward zero, so an odd sum has to lie beyond the target.
  return target - ((target < 0 ? doubled + 1 : doubled) >> 1);
}

int16_t nominalOffset(Format format, int32_t center, int32_t start, int32_t end) {
  if (format == Format::Face) return static_cast<int16_t>(center - (start + end) / 2);
  return static_cast<int16_t>((2 * center - start - end) / (format == Format::Object ? 2 : 1));
}

void completeAxis(const Layout& layout, uint16_t size, int16_t offset, int16_t& center, int16_t& start, int16_t& end) {
  if (derivesCenter(layout)) center = static_cast<int16_t>(offsetHalf(layout.format, 2 * start + size, offset));
  if (derivesCorner(layout)) start = static_cast<int16_t>(center - offsetHalf(layout.format, size, offset));
  end = static_cast<int16_t>(start + size);
}

int16_t exactAxisOffset(const Layout& layout, uint16_t size, int16_t center, int16_t start) {
  if (derivesCenter(layout)) return static_cast<int16_t>(offsetToReach(layout.format, 2 * start + size, center));
  if (derivesCorner(layout)) return static_cast<int16_t>(offsetToReach(layout.format, size, center - start));
  return nominalOffset(layout.format, center, start, start + size);
}

struct CompletedPoint {
  CompletedPoint(const Layout& layout, const CodedPoint& point)
      : center(point.center), box{.left = point.corner.x, .top = point.corner.y} {
    completeBox(layout, point.boxSize, point.offset, center, box);
  }

  VCDTrajectoryPair center;
  VCDTrajectoryBox box;
};

}  // namespace

void completeBox(const Layout& layout, VCDTrajectoryPair boxSize, VCDTrajectoryPair offset, VCDTrajectoryPair& center,
                 VCDTrajectoryBox& box) {
  completeAxis(layout, boxSize.x, offset.x, center.x, box.left, box.right);
  completeAxis(layout, boxSize.y, offset.y, center.y, box.top, box.bottom);
}

VCDTrajectoryPair exactOffset(const Layout& layout, const CodedPoint& point) {
  return {exactAxisOffset(layout, point.boxSize.x, point.center.x, point.corner.x),
          exactAxisOffset(layout, point.boxSize.y, point.center.y, point.corner.y)};
}

bool hasExactOffset(const Layout& layout, const CodedPoint& point) {
  const auto [center, box] = CompletedPoint(layout, point);
  return center == point.center && VCDTrajectoryPair{box.left, box.top} == point.corner;
}

VCDTrajectoryPair referenceOffset(const Layout& layout, const CodedPoint& point) {
  const auto [center, box] = CompletedPoint(layout, point);
  return {nominalOffset(layout.format, center.x, box.left, box.right),
          nominalOffset(layout.format, center.y, box.top, box.bottom)};
}

}  // namespace trajectory_wire
