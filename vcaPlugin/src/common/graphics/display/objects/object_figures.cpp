#include "vcaPlugin/src/common/graphics/display/objects/object_figures.h"

#include <algorithm>

#include "ruleengine/vcd/vocabulary/vcd_object_tag.h"
#include "vcaPlugin/src/common/graphics/display/base/areas.h"

using Gdiplus::PointF;
using Gdiplus::Rect;

namespace {

// By chain code, anticlockwise from the right. Higher codes do not move.
constexpr std::array<VCDPoint, 8> kSteps = {{{1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}}};

template <class Visit>
void forEachChainCorner(const C_VCDShape& shape, Visit visit) {
  VCDPoint point = shape.startPoint();
  size_t direction = kSteps.size();
  for (uint32_t i = 0; i < shape.cellCount(); ++i) {
    const size_t code = shape.cellValue(i);
    if (code >= kSteps.size()) continue;
    if (code != direction) visit(toPointF(point));
    direction = code;
    point += kSteps[code];
  }
  visit(toPointF(point));
}

}  // namespace

std::array<PointF, 4> boxFigure(const VcdObjectRecord& record) {
  const VCDRectangle& box = record.m_shape.box();
  const Gdiplus::RectF rect = toRectF(box);
  if (!(record.m_flags & VCDObjectFlag::LostDomeTracking)) return Gdiplus::cornersOf(rect);
  const PointF middle = toPointF(VCDPoint{(box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2});
  return {{{middle.x, rect.y}, {rect.right(), middle.y}, {middle.x, rect.bottom()}, {rect.x, middle.y}}};
}

void traceChainCode(const C_VCDShape& shape, std::vector<PointF>& points) {
  points.clear();
  forEachChainCorner(shape, [&](PointF corner) { points.push_back(corner); });
}

void tracePolygon(const C_VCDShape& shape, std::vector<PointF>& points) {
  points.clear();
  for (const VCDPoint point : shape.points()) points.push_back(toPointF(point));
}

std::optional<std::array<PointF, 8>> borderArrow(const VcdObjectRecord& record, Gdiplus::Size frame) {
  std::array<float, 16> values{};
  if (record.m_sourceId == 0 || !record.m_shape.intersectBoxBorder(0, frame.width, 0, frame.height, values)) return {};
  std::array<PointF, 8> arrow;
  for (size_t i = 0; i < arrow.size(); ++i) arrow[i] = {values[2 * i], values[2 * i + 1]};
  return arrow;
}

Rect boxRect(const C_VCDShape& shape) {
  const VCDRectangle& box = shape.box();
  return Gdiplus::inflated({box.x1, box.y1, box.width(), box.height()}, 1);
}

Rect figureArea(const VcdObjectRecord& record, Gdiplus::Size frame) {
  const Gdiplus::RectF box = toRectF(record.m_shape.box());
  PointF low = {box.x, box.y};
  PointF high = {box.right(), box.bottom()};
  const auto include = [&](PointF point) {
    low = {std::min(low.x, point.x), std::min(low.y, point.y)};
    high = {std::max(high.x, point.x), std::max(high.y, point.y)};
  };
  forEachChainCorner(record.m_shape, include);
  for (const VCDPoint point : record.m_shape.points()) include(toPointF(point));
  if (const auto arrow = borderArrow(record, frame)) std::for_each(arrow->begin(), arrow->end(), include);
  return areaAround(std::array{low, high});
}
