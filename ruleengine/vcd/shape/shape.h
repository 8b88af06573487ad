#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "ruleengine/vcd/shape/geometry.h"

// An object's outline in pixels of the analysis frame: a bounding box with either a polygon or a run of cell values
// (the chain code of the contour, one direction 0 to 7 per step from the start point). A plain value without heap
// memory, filled by the readers of shape_codec.h or built point by point:
//
//   shape.startPolygon(0, 0);
//   shape.addPoint(10, 0);
//   shape.addPoint(0, 10);
//   shape.closePolygon();
class C_VCDShape {
 public:
  static constexpr uint32_t kMaxPoints = 100;
  static constexpr uint32_t kMaxCells = 2048;
  static constexpr int32_t kMaxCoordinate = 32767;

  // Forgets the outline. The start point is not among the points: a closed polygon has it as its last one. Always true.
  bool startPolygon(int32_t x, int32_t y);
  // False when kMaxPoints are held.
  bool addPoint(int32_t x, int32_t y);
  bool addPointDelta(int32_t dx, int32_t dy);
  // Computes area, centroid and base point of a polygon that has returned to its start point. With fewer than three
  // points the result is false and the shape is not valid.
  bool finishPolygon();
  // Adds the start point and finishes.
  bool closePolygon();

  // Whether the fields agree with each other and the box can be coded.
  bool isValid() const;
  // Edges included.
  bool overlapsBox(int32_t x1, int32_t x2, int32_t y1, int32_t y2) const;
  // Whether the polygon's first moments are sure to fit into 31 bits.
  bool momentsFit() const;
  // For a shape outside the rectangle: the closed outline (eight points, x and y in turn) of an arrow just inside the
  // rectangle's border that points at the centroid. False, with nothing written, when the shape overlaps the rectangle.
  bool intersectBoxBorder(int32_t x1, int32_t x2, int32_t y1, int32_t y2, std::span<float, 16> arrow) const;

  const VCDRectangle& box() const { return m_box; }
  int32_t area() const { return m_area; }
  VCDPoint centroid() const { return m_centroid; }
  VCDPoint startPoint() const { return m_startPoint; }
  VCDPoint lastPoint() const { return m_lastPoint; }
  // Where the object stands: the centre of the box's bottom edge, unless the stream says otherwise.
  VCDPoint basePoint() const { return m_basePoint; }
  // Bits per point delta of the polygon decoded last; 0 when there was none.
  uint32_t deltaWidth() const { return m_deltaWidth; }

  void setBox(const VCDRectangle& box) { m_box = box; }
  void setArea(int32_t area) { m_area = area; }
  void setCentroid(VCDPoint point) { m_centroid = point; }
  void setStartPoint(VCDPoint point) { m_startPoint = point; }
  void setBasePoint(VCDPoint point) { m_basePoint = point; }

  uint32_t pointCount() const { return m_pointCount; }
  std::span<const VCDPoint> points() const { return {m_points.data(), m_pointCount}; }
  // Point 0 for an index of kMaxPoints or more.
  VCDPoint point(uint32_t index) const { return m_points[index < kMaxPoints ? index : 0]; }

  // Cells hold 4 bits. Those from kMaxCells on read as 0 and cannot be set.
  uint32_t cellCount() const { return m_cellCount; }
  uint8_t cellValue(uint32_t index) const;
  void setCellValue(uint32_t index, uint8_t value);
  void setCellCount(uint32_t count);

 private:
  friend class ShapeReader;

  VCDRectangle m_box = {65535, 65535, 0, 0};
  int32_t m_area = 0;
  VCDPoint m_centroid;
  VCDPoint m_startPoint;
  VCDPoint m_lastPoint;
  VCDPoint m_basePoint;
  uint32_t m_cellCount = 0;
  uint32_t m_pointCount = 0;
  uint32_t m_deltaWidth = 0;
  bool m_valid = true;
  std::array<VCDPoint, kMaxPoints> m_points{};
  std::array<uint8_t, kMaxCells / 2> m_cells{};  // even cells in the high nibbles
};
