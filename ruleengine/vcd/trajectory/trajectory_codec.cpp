#include "ruleengine/vcd/trajectory/trajectory_codec.h"

#include <algorithm>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"
#include "ruleengine/vcd/trajectory/box_offsets.h"
#include "ruleengine/vcd/trajectory/chunk_widths.h"
#include "ruleengine/vcd/trajectory/wire_format.h"

namespace {

using namespace trajectory_wire;

constexpr uint32_t kMaxTolerance = 15;
constexpr uint32_t kMaxMotionPrecision = 7;

Format objectFormat(bool isTag2) { return isTag2 ? Format::Object2 : Format::Object; }

VCDTrajectoryPair asPair(int32_t x, int32_t y) { return {static_cast<int16_t>(x), static_cast<int16_t>(y)}; }

void completePoint(const Layout& layout, VCDTrajectoryPair boxSize, VCDTrajectoryPair offset,
                   C_VCDTrajectoryControlPoint& point) {
  completeBox(layout, boxSize, offset, point.m_center, point.m_box);
  if (layout.format == Format::Object) point.m_base = asPair(point.m_center.x, point.m_box.bottom - 1);
  point.m_size = static_cast<uint32_t>(int64_t{point.m_box.width()} * point.m_box.height());
}

void decodeOwnFields(const Layout& layout, const CodedPoint& coded, C_VCDTrajectoryControlPoint& point) {
  point.m_base = coded.base;
  point.m_hasMotion = coded.hasMotion;
  if (coded.hasMotion) point.m_motion = coded.motion;
  completePoint(layout, coded.boxSize, coded.offset, point);
}

void decodeOwnFields(const Layout& layout, const CodedPoint& coded, C_VCDFaceTrajectoryPoint& point) {
  point.m_aux1 = coded.aux.x;
  point.m_aux2 = coded.aux.y;
  point.m_auxCode = coded.auxCode;
  completeBox(layout, coded.boxSize, coded.offset, point.m_center, point.m_box);
}

template <class Point>
Point decodePoint(const Layout& layout, const CodedPoint& coded) {
  Point point;
  point.m_time = coded.time;
  point.m_splits = coded.splits;
  point.m_flags = coded.flags;
  point.m_center = coded.center;
  point.m_box.left = coded.corner.x;
  point.m_box.top = coded.corner.y;
  decodeOwnFields(layout, coded, point);
  return point;
}

void encodeOwnFields(const C_VCDTrajectoryControlPoint& point, CodedPoint& coded) {
  coded.base = point.m_base;
  coded.hasMotion = point.m_hasMotion;
  if (point.m_hasMotion) coded.motion = point.m_motion;
  coded.size = point.m_size;
}

void encodeOwnFields(const C_VCDFaceTrajectoryPoint& point, CodedPoint& coded) {
  coded.aux = {point.m_aux1, point.m_aux2};
  coded.auxCode = point.m_auxCode;
}

// Starts from the previous point, whose motion a point without one carries on.
template <class Point>
CodedPoint encodePoint(const Layout& layout, const Point& point, CodedPoint coded = {}) {
  coded.time = point.m_time;
  coded.splits = point.m_splits;
  coded.flags = point.m_flags;
  coded.center = point.m_center;
  coded.corner = {point.m_box.left, point.m_box.top};
  if (layout.has(TrajectoryContent::BoxSizes)) coded.boxSize = asPair(point.m_box.width(), point.m_box.height());
  coded.offset = exactOffset(layout, coded);
  encodeOwnFields(point, coded);
  return coded;
}

// Calls visit(previous, point) from the second point on, with the previous one as a reader will have it.
template <class Point, class Visit>
void forEachStep(const Layout& layout, const List<Point>& points, Visit visit) {
  CodedPoint previous = encodePoint(layout, points.front());
  for (auto point = ++points.begin(); point != points.end(); ++point) {
    previous.offset = referenceOffset(layout, previous);
    const CodedPoint coded = encodePoint(layout, *point, previous);
    visit(previous, coded);
    previous = coded;
  }
}

template <class Point>
void makeChunksReadable(Layout& layout, const List<Point>& points) {
  VCDTrajectoryChunkWidths& chunks = layout.chunks;
  for (uint32_t* width : {&chunks.time, &chunks.position, &chunks.motion, &chunks.boxSize, &chunks.flags}) {
    *width = std::clamp(*width, 1u, 8u);
  }
  chunks.offset = std::min(chunks.offset, 7u);
  chunks.splits = std::min(chunks.splits, 7u);
  chunks.aux = std::clamp(chunks.aux, 1u, 15u);

  if (chunks.offset == 0) {
    forEachStep(layout, points, [&](const CodedPoint& previous, const CodedPoint& point) {
      if (point.offset != previous.offset) chunks.offset = 1;
    });
  }
  // A reader takes less than a byte for padding, and would miss a last point that short.
  while (points.size() > 1 && leastBitsPerPoint(layout) < 8) ++chunks.time;
}

template <class Point>
bool readRecord(C_VCDBitReader& reader, Layout& layout, bool signedCenter, VCDTrajectoryRecord<Point>& record) {
  CodedPoint coded = readStart(reader, record, layout, signedCenter);
  while (reader.isOk() && record.m_points.push_back(decodePoint<Point>(layout, coded))) {
    if (reader.bytesLeft() == 0) return true;
    if (record.m_points.size() == record.kMaxPoints) break;
    coded.offset = referenceOffset(layout, coded);
    readNextPoint(reader, layout, coded);
  }
  return false;
}

template <class Point>
bool isCodable(const Layout& layout, const VCDTrajectoryRecord<Point>& record) {
  if (record.m_points.empty() || record.m_points.size() > record.kMaxPoints) return false;
  if (record.m_tolerance > kMaxTolerance) return false;
  if (layout.hasMotion() && layout.motionPrecision > kMaxMotionPrecision) return false;
  return std::all_of(record.begin(), record.end(),
                     [&](const Point& point) { return hasExactOffset(layout, encodePoint(layout, point)); });
}

template <class Point>
bool writeRecord(C_VCDBitWriter& writer, Layout layout, const VCDTrajectoryRecord<Point>& record) {
  if (!isCodable(layout, record)) return false;

  const CodedPoint first = encodePoint(layout, record.m_points.front());
  layout.first = firstWidthsFor(layout, first);
  makeChunksReadable(layout, record.m_points);
  VCDTrajectoryHeader header = static_cast<const VCDTrajectoryHeader&>(record);
  header.m_baseTime += first.time * header.m_timeUnit;

  writeStart(writer, header, layout, first);
  forEachStep(layout, record.m_points, [&](const CodedPoint& previous, const CodedPoint& point) {
    writeNextPoint(writer, layout, previous, point);
  });
  writer.alignByte(/*fillOnes=*/true);
  return writer.isOk();
}

}  // namespace

bool decodeVCDTrajectory(C_VCDBitReader& reader, VCDTrajectory& trajectory, bool isTag2, bool signedFirst) {
  trajectory.reset();
  Layout layout{.format = objectFormat(isTag2)};
  const bool isWhole = readRecord(reader, layout, signedFirst || isTag2, trajectory);
  trajectory.m_contentFlags = layout.content;
  trajectory.m_motionPrecision = layout.motionPrecision;
  return isWhole;
}

bool decodeVCDTrajectory2(C_VCDBitReader& reader, VCDTrajectory& trajectory) {
  return decodeVCDTrajectory(reader, trajectory, /*isTag2=*/true, /*signedFirst=*/true);
}

bool encodeVCDTrajectory(C_VCDBitWriter& writer, const VCDTrajectory& trajectory, bool isTag2) {
  return writeVCDTrajectory(writer, trajectory, chooseChunkWidths(trajectory), isTag2);
}

bool writeVCDTrajectory(C_VCDBitWriter& writer, const VCDTrajectory& trajectory, const VCDTrajectoryChunkWidths& chunks,
                        bool isTag2) {
  const Layout layout{.format = objectFormat(isTag2),
                      .content = trajectory.m_contentFlags,
                      .motionPrecision = trajectory.m_motionPrecision,
                      .chunks = chunks};
  return writeRecord(writer, layout, trajectory);
}

bool decodeVCDFaceTrajectory(C_VCDBitReader& reader, VCDFaceTrajectory& trajectory) {
  trajectory.reset();
  Layout layout{.format = Format::Face};
  const bool isWhole = readRecord(reader, layout, /*signedCenter=*/false, trajectory);
  trajectory.m_flag7 = layout.has(TrajectoryContent::Reserved);
  trajectory.m_flag6 = layout.has(TrajectoryContent::HoldPoint);
  return isWhole;
}

bool encodeVCDFaceTrajectory(C_VCDBitWriter& writer, const VCDFaceTrajectory& trajectory) {
  return writeVCDFaceTrajectory(writer, trajectory, TrajectoryContent::Default, chooseChunkWidths(trajectory));
}

bool writeVCDFaceTrajectory(C_VCDBitWriter& writer, const VCDFaceTrajectory& trajectory, uint8_t contentFlags,
                            const VCDTrajectoryChunkWidths& chunks) {
  if (trajectory.m_flag7) contentFlags |= TrajectoryContent::Reserved;
  if (trajectory.m_flag6) contentFlags |= TrajectoryContent::HoldPoint;
  return writeRecord(writer, {.format = Format::Face, .content = contentFlags, .chunks = chunks}, trajectory);
}

void completeTrajectoryBox(C_VCDTrajectoryControlPoint& point, uint8_t contentFlags, geometry::Point2<uint16_t> boxSize,
                           VCDTrajectoryPair offset, bool isTag2) {
  completePoint({.format = objectFormat(isTag2), .content = contentFlags}, asPair(boxSize.x, boxSize.y), offset, point);
}

void completeFaceTrajectoryBox(C_VCDFaceTrajectoryPoint& point, uint8_t contentFlags,
                               geometry::Point2<uint16_t> boxSize, VCDTrajectoryPair offset) {
  completeBox({.format = Format::Face, .content = contentFlags}, asPair(boxSize.x, boxSize.y), offset, point.m_center,
              point.m_box);
}
