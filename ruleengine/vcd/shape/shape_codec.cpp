/*
 * Reads shapes from two bit-packed payloads, a box with 3-bit cells and a polygon with point
 * deltas, and writes the polygon form. A ShapeReader lives for one call: it takes the header
 * fields in stream order, checks that the cells or points are there, then stores the header and
 * unpacks the rest. The encoder settles the widths and the total size before its first bit, then
 * writes the fields in the order in which readPolygon() takes them. A change to a field's order,
 * width or bias therefore has to be made on both sides.
 */
#include "ruleengine/vcd/shape/shape_codec.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"
#include "ruleengine/base/log.h"

namespace {

constexpr uint32_t kWidthCodeBits = 2;
constexpr uint32_t kCellBits = 3;
constexpr uint32_t kPointCountBits = 16;
constexpr uint32_t kDeltaWidthBits = 4;
constexpr uint32_t kMaxDeltaWidth = 1 << kDeltaWidthBits;
// A higher count stands for a polygon without points.
constexpr uint32_t kMaxCodedPoints = C_VCDShape::kMaxPoints - 1;

// Both forms begin with two codes that give the widths of their fields in whole nibbles.
struct FieldWidths {
  uint32_t position;  // absolute coordinates
  uint32_t size;      // the box's size, and offsets from its corner
};

FieldWidths takeFieldWidths(C_VCDBitReader& reader) {
  return {reader.takeNibbleWidth(kWidthCodeBits), reader.takeNibbleWidth(kWidthCodeBits)};
}

VCDPoint takePair(C_VCDBitReader& reader, uint32_t width) {
  // Braces evaluate from left to right, so x is taken before y; the arguments of an ordinary call
  // would have no fixed order.
  return {static_cast<int32_t>(reader.takeBits(width)), static_cast<int32_t>(reader.takeBits(width))};
}

VCDPoint takeSignedPair(C_VCDBitReader& reader, uint32_t width) {
  return {reader.takeSignedBits(width), reader.takeSignedBits(width)};
}

void putPair(C_VCDBitWriter& writer, int32_t x, int32_t y, uint32_t width) {
  writer.putBitsMasked(static_cast<uint32_t>(x), width);
  writer.putBitsMasked(static_cast<uint32_t>(y), width);
}

// The OR has its highest set bit where the largest operand has it, so one result gives the width
// for many values: 10 | 5 is 15, 4 bits like 10 alone. The 64-bit step keeps abs() defined for
// INT32_MIN.
uint32_t magnitudes(VCDPoint p) { return static_cast<uint32_t>(std::abs(int64_t{p.x}) | std::abs(int64_t{p.y})); }

// One more bit for the sign: 7 takes 4 bits, 10 takes 5 and 0 takes 1.
uint32_t signedWidth(uint32_t magnitudeBits) { return static_cast<uint32_t>(std::bit_width(magnitudeBits)) + 1; }

// The 2-bit code can name only 4, 8, 12 or 16 bits, so 0 becomes 4 and 9 becomes 12.
uint32_t inWholeNibbles(uint32_t bits) { return std::clamp((bits + 3) / 4 * 4, 4U, 16U); }

FieldWidths chooseFieldWidths(const C_VCDShape& shape) {
  const VCDRectangle& box = shape.box();
  const uint32_t positions =
      magnitudes({box.x1, box.y1}) | magnitudes({box.x2, box.y2}) | magnitudes(shape.basePoint());
  // Only the box's size is measured, yet the offsets of centroid and start point go out in this
  // width too, so both points have to lie within the box.
  const uint32_t sizes = magnitudes({box.width(), box.height()});
  return {inWholeNibbles(signedWidth(positions)), inWholeNibbles(static_cast<uint32_t>(std::bit_width(sizes)))};
}

// Follows the same chain of differences as the encoder's loop. From (0, 0) over (10, 0) and (0,
// 10) the deltas are (10, 0) and (-10, 10), so 5 bits are needed.
uint32_t neededDeltaWidth(VCDPoint previous, std::span<const VCDPoint> points) {
  uint32_t deltas = 0;
  for (const VCDPoint point : points) {
    deltas |= magnitudes({point.x - previous.x, point.y - previous.y});
    previous = point;
  }
  return signedWidth(deltas);
}

}  // namespace

// Fills a shape, and touches it only once the whole payload is known to be there.
class ShapeReader {
 public:
  ShapeReader(C_VCDBitReader& reader, C_VCDShape& shape) : m_reader(reader), m_shape(shape) {}

  bool readBox(ShapeDetail detail) {
    const FieldWidths widths = takeFieldWidths(m_reader);
    const VCDPoint low = takePair(m_reader, widths.position);
    const VCDPoint high = low + takePair(m_reader, widths.size);
    const VCDPoint centroid = low + takePair(m_reader, widths.size);
    const VCDPoint start = low + takePair(m_reader, widths.size);
    const uint32_t area = m_reader.takeBits(2 * widths.size);
    const uint32_t cellCount = m_reader.takeBits(2 * widths.size);
    // Has to come before the product below, which a count of up to 32 bits could overflow.
    if (cellCount >= C_VCDShape::kMaxCells) {
      m_shape.m_cellCount = 0;
      return false;
    }
    if (m_reader.hasError() || m_reader.bitsLeft() < kCellBits * cellCount) return false;

    // This form carries no base point, so the middle of the bottom edge is used. The cell count is
    // set afterwards because store() zeroes it.
    store(low, high, centroid, {(low.x + high.x) / 2, high.y}, start, area);
    m_shape.m_cellCount = cellCount;
    // The reader is left at the first cell, and the shape's cells keep their earlier values.
    if (detail == ShapeDetail::HeaderOnly) return true;
    for (uint32_t i = 0; i < cellCount; ++i)
      m_shape.setCellValue(i, static_cast<uint8_t>(m_reader.takeBits(kCellBits)));
    m_reader.alignByte();
    return true;
  }

  bool readPolygon(ShapeDetail detail) {
    const FieldWidths widths = takeFieldWidths(m_reader);
    const VCDPoint low = takeSignedPair(m_reader, widths.position);
    // Sizes travel less one here, unlike in the box form: a 9 with a low x of 0 gives a high x of
    // 10.
    const VCDPoint high = low + takePair(m_reader, widths.size) + VCDPoint{1, 1};
    const VCDPoint centroid = low + takePair(m_reader, widths.size);
    const VCDPoint base = takeSignedPair(m_reader, widths.position);
    const VCDPoint start = low + takePair(m_reader, widths.size);
    const uint32_t area = m_reader.takeBits(2 * widths.size);
    const uint32_t count = m_reader.takeBits(kPointCountBits);
    const uint32_t deltaWidth = m_reader.takeBits(kDeltaWidthBits) + 1;
    const bool hasPoints = count <= kMaxCodedPoints;
    // A count above 99 announces no points, so no bits are demanded for it.
    if (m_reader.hasError() || (hasPoints && m_reader.bitsLeft() < 2 * count * deltaWidth)) return false;

    store(low, high, centroid, base, start, area);
    m_shape.m_deltaWidth = deltaWidth;
    if (!hasPoints) return true;
    // With HeaderOnly this is the announced count, while the points are still the old ones;
    // readPoints() replaces it with the number kept.
    m_shape.m_pointCount = count;
    if (detail == ShapeDetail::HeaderOnly) return true;
    if (count > 0) {
      readPoints(count, deltaWidth);
    } else {
      useBoxCorners();
    }
    m_reader.alignByte();
    return true;
  }

 private:
  void store(VCDPoint low, VCDPoint high, VCDPoint centroid, VCDPoint base, VCDPoint start, uint32_t area) {
    m_shape.m_box = {low.x, low.y, high.x, high.y};
    m_shape.m_centroid = centroid;
    m_shape.m_basePoint = base;
    m_shape.m_startPoint = start;
    m_shape.m_area = static_cast<int32_t>(area);
    m_shape.m_cellCount = 0;
    m_shape.m_pointCount = 0;
    m_shape.m_valid = true;
  }

  void readPoints(uint32_t count, uint32_t deltaWidth) {
    VCDPoint point = m_shape.m_startPoint;
    // The start point goes into the slot behind the announced points and is not counted. With at
    // most 99 points the index stays inside the array.
    m_shape.m_points[count] = point;
    uint32_t stored = 0;
    for (uint32_t i = 0; i < count; ++i) {
      const VCDPoint delta = takeSignedPair(m_reader, deltaWidth);
      // From (5, 5) the deltas (3, 0), (0, 0), (0, 2) give two points, (8, 5) and (8, 7).
      if (delta == VCDPoint()) continue;
      point += delta;
      m_shape.m_points[stored++] = point;
    }
    m_shape.m_pointCount = stored;
  }

  void useBoxCorners() {
    const VCDRectangle& box = m_shape.m_box;
    const std::array<VCDPoint, 4> corners = {{{box.x1, box.y1}, {box.x2, box.y1}, {box.x2, box.y2}, {box.x1, box.y2}}};
    std::copy(corners.begin(), corners.end(), m_shape.m_points.begin());
    m_shape.m_pointCount = corners.size();
  }

  C_VCDBitReader& m_reader;
  C_VCDShape& m_shape;
};

bool decodeVCDShapeBox(C_VCDBitReader& reader, C_VCDShape& shape, ShapeDetail detail) {
  return ShapeReader(reader, shape).readBox(detail);
}

bool decodeVCDShapePolygon(C_VCDBitReader& reader, C_VCDShape& shape, ShapeDetail detail) {
  return ShapeReader(reader, shape).readPolygon(detail);
}

bool encodeVCDShapePolygon(C_VCDBitWriter& writer, const C_VCDShape& shape) {
  if (!shape.isValid()) {
    vcaLogString("encodeVCDShapePolygon: Shape not valid\n");
    return false;
  }
  const FieldWidths widths = chooseFieldWidths(shape);
  // The last point of a full polygon only repeats the start point.
  std::span<const VCDPoint> points = shape.points().first(std::min(shape.pointCount(), kMaxCodedPoints));
  // A decoded shape goes out again with at least the delta width it came in with, even if its
  // points would fit into less.
  uint32_t deltaWidth = std::max(shape.deltaWidth(), neededDeltaWidth(shape.startPoint(), points));
  // Deltas too wide for the 4-bit field cost the shape its points: it is sent with a count of 0,
  // and readPolygon() puts the box corners in their place.
  if (deltaWidth > kMaxDeltaWidth) {
    points = {};
    deltaWidth = 1;
  }
  const auto count = static_cast<uint32_t>(points.size());
  // Besides the points, the two position pairs take 4 * position bits, and the three size pairs
  // with the area 8 * size. Of the remaining 32 bits, 24 are the width codes, the count and the
  // delta width; the other 8 cover the padding at the end.
  const uint32_t bitsNeeded = 2 * (count * deltaWidth + 2 * (widths.position + 8) + 4 * widths.size);
  if (writer.bitsLeft() < bitsNeeded) {
    vcaLog("encodeVCDShapePolygon: Too big for buffer (%u < %u)\n", static_cast<uint32_t>(writer.bitsLeft()),
           bitsNeeded);
    return false;
  }

  const VCDRectangle& box = shape.box();
  writer.putBits(widths.position / 4 - 1, kWidthCodeBits);
  writer.putBits(widths.size / 4 - 1, kWidthCodeBits);
  putPair(writer, box.x1, box.y1, widths.position);
  putPair(writer, box.width() - 1, box.height() - 1, widths.size);
  putPair(writer, shape.centroid().x - box.x1, shape.centroid().y - box.y1, widths.size);
  putPair(writer, shape.basePoint().x, shape.basePoint().y, widths.position);
  putPair(writer, shape.startPoint().x - box.x1, shape.startPoint().y - box.y1, widths.size);
  // Cameras send the area less one, like the sizes, although readers take this field as it stands.
  writer.putBits(static_cast<uint32_t>(shape.area() - 1), 2 * widths.size);
  writer.putBits(count, kPointCountBits);
  writer.putBits(deltaWidth - 1, kDeltaWidthBits);
  VCDPoint previous = shape.startPoint();
  for (const VCDPoint point : points) {
    putPair(writer, point.x - previous.x, point.y - previous.y, deltaWidth);
    previous = point;
  }
  writer.alignByte(/*fillOnes=*/true);
  return writer.isOk();
}
