#include "ruleengine/vcd/shape/shape.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "ruleengine/base/saturate.h"

namespace {

// The shoelace sums: twice the signed area, and six times the area's first moments.
struct PolygonSums {
  int64_t doubledArea;
  int64_t momentX;
  int64_t momentY;
};

// Exact for every shape that can be valid; unsigned so that absurd coordinates merely wrap.
PolygonSums sumEdges(VCDPoint from, std::span<const VCDPoint> points) {
  const auto wide = [](int32_t value) { return static_cast<uint64_t>(int64_t{value}); };
  uint64_t doubledArea = 0;
  uint64_t momentX = 0;
  uint64_t momentY = 0;
  for (const VCDPoint to : points) {
    const uint64_t cross = wide(from.x) * wide(to.y) - wide(from.y) * wide(to.x);
    doubledArea += cross;
    momentX += (wide(from.x) + wide(to.x)) * cross;
    momentY += (wide(from.y) + wide(to.y)) * cross;
    from = to;
  }
  return {static_cast<int64_t>(doubledArea), static_cast<int64_t>(momentX), static_cast<int64_t>(momentY)};
}

VCDVector toVector(int32_t x, int32_t y) { return {static_cast<float>(x), static_cast<float>(y)}; }

float cross(VCDVector a, VCDVector b) { return a.x * b.y - a.y * b.x; }

// Where the segment from `origin` to `origin + ray` leaves the rectangle with these corners.
std::optional<VCDVector> findBorderCrossing(VCDVector origin, VCDVector ray, const std::array<VCDVector, 4>& corners) {
  for (size_t i = 0; i < corners.size(); ++i) {
    const VCDVector edge = corners[(i + 1) % corners.size()] - corners[i];
    const float determinant = cross(ray, edge);
    if (determinant == 0) continue;
    const float alongRay = cross(corners[i] - origin, edge) / determinant;
    const float alongEdge = cross(corners[i] - origin, ray) / determinant;
    if (alongRay >= 0 && alongRay <= 1 && alongEdge >= 0 && alongEdge <= 1) return origin + ray * alongRay;
  }
  return std::nullopt;
}

// In arrow lengths: x runs backwards from the border, y sideways.
constexpr VCDVector kArrowOutline[] = {{0.05f, 0}, {0.65f, 0.25f}, {0.65f, 0.1f},   {1, 0.1f},
                                       {1, -0.1f}, {0.65f, -0.1f}, {0.65f, -0.25f}, {0.05f, 0}};
constexpr int64_t kArrowsPerShorterSide = 12;

int nibbleShift(uint32_t cellIndex) { return cellIndex % 2 == 0 ? 4 : 0; }

}  // namespace

bool C_VCDShape::startPolygon(int32_t x, int32_t y) {
  m_startPoint = m_lastPoint = m_centroid = {x, y};
  m_box = {x, y, x, y};
  m_area = 0;
  m_pointCount = 0;
  m_cellCount = 0;
  m_valid = false;
  return true;
}

bool C_VCDShape::addPoint(int32_t x, int32_t y) {
  if (m_pointCount == kMaxPoints) return false;
  m_points[m_pointCount++] = m_lastPoint = {x, y};
  m_box = {std::min(m_box.x1, x), std::min(m_box.y1, y), std::max(m_box.x2, x), std::max(m_box.y2, y)};
  return true;
}

bool C_VCDShape::addPointDelta(int32_t dx, int32_t dy) {
  const VCDPoint point = m_lastPoint + VCDPoint{dx, dy};
  return addPoint(point.x, point.y);
}

bool C_VCDShape::finishPolygon() {
  m_valid = m_pointCount > 2;
  if (!m_valid) return false;
  const PolygonSums sums = sumEdges(m_startPoint, points());
  m_area = saturate<int32_t>(std::abs(sums.doubledArea / 2));
  if (m_area == 0) {
    m_centroid = {m_box.x1, m_box.y1};
    return true;
  }
  m_centroid = {static_cast<int32_t>(sums.momentX / 3 / sums.doubledArea),
                static_cast<int32_t>(sums.momentY / 3 / sums.doubledArea)};
  m_basePoint = {static_cast<int32_t>((int64_t{m_box.x1} + m_box.x2) / 2), m_box.y2};
  return true;
}

bool C_VCDShape::closePolygon() { return addPoint(m_startPoint.x, m_startPoint.y) && finishPolygon(); }

bool C_VCDShape::isValid() const {
  constexpr VCDRectangle kCodable = {-kMaxCoordinate, -kMaxCoordinate, kMaxCoordinate, kMaxCoordinate};
  return m_valid && m_box.contains(m_centroid) && m_box.contains(m_startPoint) &&
         kCodable.contains({m_box.x1, m_box.y1}) && kCodable.contains({m_box.x2, m_box.y2}) && m_area >= 1 &&
         m_area <= int64_t{m_box.width()} * m_box.height();
}

bool C_VCDShape::overlapsBox(int32_t x1, int32_t x2, int32_t y1, int32_t y2) const {
  return m_box.x1 <= x2 && m_box.x2 >= x1 && m_box.y1 <= y2 && m_box.y2 >= y1;
}

bool C_VCDShape::momentsFit() const {
  const VCDVector low = toVector(m_box.x1, m_box.y1);
  const VCDVector high = toVector(m_box.x2, m_box.y2);
  const VCDVector size = high - low;
  const VCDVector bound = (low + high) * size.x * size.y;
  return bound.x < 0x1p31f && bound.y < 0x1p31f;
}

bool C_VCDShape::intersectBoxBorder(int32_t x1, int32_t x2, int32_t y1, int32_t y2, std::span<float, 16> arrow) const {
  if (overlapsBox(x1, x2, y1, y2)) return false;
  const std::array corners = {toVector(x1, y1), toVector(x2, y1), toVector(x2, y2), toVector(x1, y2)};
  const VCDVector center = (corners[0] + corners[2]) / 2;
  const VCDVector ray = toVector(m_centroid.x, m_centroid.y) - center;
  const std::optional<VCDVector> crossing = findBorderCrossing(center, ray, corners);
  if (!crossing) return false;

  const int64_t length = std::min(int64_t{x2} - x1, int64_t{y2} - y1) / kArrowsPerShorterSide;
  const VCDVector forward = ray / std::sqrt(ray.x * ray.x + ray.y * ray.y) * static_cast<float>(length);
  const VCDVector sideways = {-forward.y, forward.x};
  for (size_t i = 0; i < std::size(kArrowOutline); ++i) {
    const VCDVector point = *crossing - forward * kArrowOutline[i].x + sideways * kArrowOutline[i].y;
    arrow[2 * i] = point.x;
    arrow[2 * i + 1] = point.y;
  }
  return true;
}

uint8_t C_VCDShape::cellValue(uint32_t index) const {
  return index < kMaxCells ? m_cells[index / 2] >> nibbleShift(index) & 0xF : 0;
}

void C_VCDShape::setCellValue(uint32_t index, uint8_t value) {
  if (index >= kMaxCells) return;
  const int shift = nibbleShift(index);
  uint8_t& pair = m_cells[index / 2];
  pair = static_cast<uint8_t>((pair & ~(0xF << shift)) | (value & 0xF) << shift);
}

void C_VCDShape::setCellCount(uint32_t count) { m_cellCount = std::min(count, kMaxCells); }
