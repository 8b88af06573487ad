#include "ruleengine/vcd/ptz/homo_transform.h"

#include <algorithm>
#include <optional>

using geometry::Matrix4;
using geometry::Point2f;
using geometry::Point2i;
using geometry::Point3f;

namespace {

float fromHundredths(uint16_t value) { return static_cast<float>(value) / 100; }

struct Orientation {
  explicit Orientation(const PTZPosition& position)
      : pan(geometry::rotationMatrix({}, fromHundredths(position.pan), 0, 0)),
        tilt(geometry::rotationMatrix({}, 0, fromHundredths(position.tilt), 0)) {}

  Matrix4 rotation() const { return pan * tilt; }

  Matrix4 pan;
  Matrix4 tilt;
};

float cosineBetween(const Orientation& a, const Orientation& b) {
  const float panCosine = b.pan[0][0] * a.pan[0][0] + b.pan[2][0] * a.pan[2][0];
  return panCosine * b.tilt[1][1] * a.tilt[1][1] + b.tilt[1][2] * a.tilt[1][2];
}

Matrix4 scaling(float factor) {
  Matrix4 matrix;
  matrix[0][0] = matrix[1][1] = factor;
  return matrix;
}

Point2f toFloat(Point2i p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }

float cross(Point2f a, Point2f b) { return a.x * b.y - a.y * b.x; }

// A side of the clip window. The corners run down the left side first, which puts the inside on the edge's left.
struct Edge {
  bool isInside(Point2i p) const {
    if (from.x == to.x) return from.y < to.y ? p.x >= from.x : p.x <= from.x;
    return from.x < to.x ? p.y <= from.y : p.y >= from.y;
  }

  std::optional<Point2i> intersect(Point2f p, Point2f q) const {
    const Point2f step = p - q;
    const Point2f along = toFloat(to) - toFloat(from);
    const float denominator = cross(step, along);
    if (denominator == 0) return std::nullopt;
    const float segmentMoment = cross(p, q);
    const float edgeMoment = cross(toFloat(to), toFloat(from));
    return Point2i{roundTo<int32_t>((along.x * segmentMoment - step.x * edgeMoment) / denominator),
                   roundTo<int32_t>((along.y * segmentMoment - step.y * edgeMoment) / denominator)};
  }

  Point2i from;
  Point2i to;
};

}  // namespace

struct HomoTransform::PointList {
  void emit(Point2i point) {
    if (count < points.size() && (count == 0 || points[count - 1] != point)) points[count++] = point;
  }

  PointList clippedTo(const Edge& edge, bool closed) const {
    PointList kept;
    if (count == 0) return kept;
    Point2i previous = points[closed ? count - 1 : 0];
    for (const Point2i point : std::span(points).first(count)) {
      if (edge.isInside(previous) != edge.isInside(point)) {
        if (const auto crossing = edge.intersect(toFloat(previous), toFloat(point))) kept.emit(*crossing);
      }
      if (edge.isInside(point)) kept.emit(point);
      previous = point;
    }
    while (closed && kept.count > 0 && kept.points[kept.count - 1] == kept.points[0]) --kept.count;
    return kept;
  }

  std::array<Point2i, kMaxPoints> points;
  size_t count = 0;
};

bool HomoTransform::compute(uint32_t width, uint32_t height, const PTZPosition& from, const PTZPosition& to) {
  if (width == m_width && height == m_height && from == m_from && to == m_to) return m_valid;
  m_width = width;
  m_height = height;
  m_from = from;
  m_to = to;

  const float sourceFocalLength = fromHundredths(from.zoom) * static_cast<float>(width);
  const float targetFocalLength = fromHundredths(to.zoom) * static_cast<float>(width);
  if (sourceFocalLength == 0) {
    m_homography = {};
    m_valid = false;
    return false;
  }

  const Orientation source(from);
  const Orientation target(to);
  m_homography = scaling(targetFocalLength) * transposeMatrix(target.rotation()) * source.rotation() *
                 scaling(1 / sourceFocalLength);
  m_valid = cosineBetween(source, target) > 0;
  return m_valid;
}

Point2f HomoTransform::center() const {
  return {static_cast<float>(m_width) * 0.5F, static_cast<float>(m_height) * 0.5F};
}

Point3f HomoTransform::project(Point2f pixel) const {
  const Point2f offset = pixel - center();
  return transformPoint(m_homography, {offset.x, offset.y, 1});
}

bool HomoTransform::mapPoint(float& x, float& y) const {
  const Point3f ray = project({x, y});
  x = ray.x / ray.z + center().x;
  y = ray.y / ray.z + center().y;
  return m_valid;
}

bool HomoTransform::mapNormalizedPoints(std::span<const Point2i> normalized, std::span<Point2i> pixels) const {
  for (size_t i = 0; i < std::min(normalized.size(), pixels.size()); ++i) {
    const Point3f ray = project(toFloat({geometry::normalizedToPixel(normalized[i].x, m_width),
                                         geometry::normalizedToPixel(normalized[i].y, m_height)}));
    // A vertex behind the camera must stay on its side of the picture, or the figure would fold over.
    const float depth = std::abs(ray.z);
    pixels[i] = {roundTo<int32_t>(ray.x / depth + center().x), roundTo<int32_t>(ray.y / depth + center().y)};
  }
  return m_valid;
}

void HomoTransform::clipToWindow(PointList& points, bool closed) const {
  const auto right = saturate<int32_t>(int64_t{m_width} + kClipMargin);
  const auto bottom = saturate<int32_t>(int64_t{m_height} + kClipMargin);
  const std::array<Point2i, 4> corners{
      {{-kClipMargin, -kClipMargin}, {-kClipMargin, bottom}, {right, bottom}, {right, -kClipMargin}}};
  for (size_t i = 0; i < corners.size(); ++i) {
    points = points.clippedTo({corners[i], corners[(i + 1) % corners.size()]}, closed);
  }
  if (points.count < (closed ? 3U : 2U)) points.count = 0;
}

bool HomoTransform::mapAndClip(std::span<const Point2i> normalized, bool closed, PointList& pixels) const {
  if (!m_valid || normalized.size() > kMaxPoints) return false;
  mapNormalizedPoints(normalized, pixels.points);
  pixels.count = normalized.size();
  clipToWindow(pixels, closed);
  return true;
}

bool HomoTransform::mapPolygon(std::span<const int32_t> xs, std::span<const int32_t> ys, std::span<int32_t> outXs,
                               std::span<int32_t> outYs, uint8_t& outCount, bool closed) {
  outCount = 0;
  const size_t count = std::min(xs.size(), ys.size());
  if (count > kMaxPoints) return false;
  std::array<Point2i, kMaxPoints> normalized;
  for (size_t i = 0; i < count; ++i) normalized[i] = {xs[i], ys[i]};

  PointList mapped;
  const bool isMapped = mapAndClip(std::span(normalized).first(count), closed, mapped);
  outCount = static_cast<uint8_t>(std::min({mapped.count, outXs.size(), outYs.size()}));
  for (size_t i = 0; i < outCount; ++i) {
    outXs[i] = mapped.points[i].x;
    outYs[i] = mapped.points[i].y;
  }
  return isMapped;
}

bool HomoTransform::mapPoints(std::span<const Point2i> normalized, std::span<Point2f> pixels, int32_t& outCount,
                              bool closed) const {
  PointList mapped;
  const bool isMapped = mapAndClip(normalized, closed, mapped);
  outCount = static_cast<int32_t>(std::min(mapped.count, pixels.size()));
  std::transform(mapped.points.begin(), mapped.points.begin() + outCount, pixels.begin(), toFloat);
  return isMapped;
}

bool HomoTransformArea::transformArea(uint32_t width, uint32_t height, const PTZPosition& target) {
  if (source.hasZoom() && target.hasZoom()) {
    transform.compute(width, height, source, target);
    return transform.mapPolygon(inX, inY, outX, outY, outCount, shapeKind == kClosedPolygon);
  }

  const auto truncatedPixel = [](int64_t units, uint32_t size) {
    return saturate<int32_t>(units * size / geometry::kNormalizedSize);
  };
  outCount = saturate<uint8_t>(std::min({inX.size(), inY.size(), outX.size(), outY.size()}));
  for (size_t i = 0; i < outCount; ++i) {
    outX[i] = truncatedPixel(inX[i], width);
    outY[i] = truncatedPixel(inY[i], height);
  }
  return false;
}
