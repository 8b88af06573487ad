#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "ruleengine/base/saturate.h"

// Points, vectors and matrices for the camera models and the detectors.
namespace geometry {

// Stored geometry counts the picture's width and height in this many units.
inline constexpr int32_t kNormalizedSize = 32768;

template <class T>
struct Point2 {
  T x{};
  T y{};

  constexpr bool operator==(const Point2&) const = default;
  constexpr Point2 operator+(const Point2& other) const { return {T(x + other.x), T(y + other.y)}; }
  constexpr Point2 operator-(const Point2& other) const { return {T(x - other.x), T(y - other.y)}; }
};

template <class T>
struct Point3 {
  T x{};
  T y{};
  T z{};

  constexpr bool operator==(const Point3&) const = default;
  constexpr Point3 operator-(const Point3& other) const { return {x - other.x, y - other.y, z - other.z}; }
};

using Point2i = Point2<int32_t>;
using Point2f = Point2<float>;
using Point2d = Point2<double>;
using Point3i = Point3<int32_t>;
using Point3f = Point3<float>;
using Point3d = Point3<double>;

// Acts on columns (x, y, z, 1). The identity unless told otherwise.
struct Matrix4 {
  using Row = std::array<float, 4>;

  constexpr Row& operator[](size_t row) { return rows[row]; }
  constexpr const Row& operator[](size_t row) const { return rows[row]; }
  constexpr bool operator==(const Matrix4&) const = default;

  std::array<Row, 4> rows{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
};

inline constexpr float kRadiansPerDegree = 0.017453292F;

// Angles are in degrees: yaw about y, pitch about x, roll about z.
Matrix4 rotationMatrix(const Point3f& translation, float yaw, float pitch, float roll);
Matrix4 multiplyMatrix(const Matrix4& a, const Matrix4& b);
Matrix4 transposeMatrix(const Matrix4& matrix);
// The inverse times the determinant.
Matrix4 adjugateMatrix(const Matrix4& matrix);
// Divided by the homogeneous component.
Point3f transformPoint(const Matrix4& matrix, const Point3f& point);

inline Matrix4 operator*(const Matrix4& a, const Matrix4& b) { return multiplyMatrix(a, b); }
constexpr const Matrix4::Row& matrixRow(const Matrix4& matrix, size_t row) { return matrix[row]; }

// Modulo 2^32.
constexpr uint32_t dot3(const Point3<uint32_t>& a, const Point3<uint32_t>& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

template <class Point>
constexpr const Point& maxByFirst(const Point& a, const Point& b) {
  return a.x > b.x ? a : b;
}

constexpr Point2i perpLeft(Point2i p) { return {-p.y, p.x}; }
constexpr Point2i perpRight(Point2i p) { return {p.y, -p.x}; }
constexpr Point2d perpRightD(Point2d p) { return {p.y, -p.x}; }

// A coordinate of a picture `from` units large in one that is `to` units large, rounded; 0 when `from` is 0.
constexpr int32_t scaleCoordI32(int32_t value, uint16_t from, uint16_t to) {
  return from == 0 ? 0 : saturate<int32_t>((int64_t{value} * to + from / 2) / from);
}
constexpr uint16_t scaleCoordU16(uint16_t value, uint16_t from, uint16_t to) {
  return saturate<uint16_t>(scaleCoordI32(value, from, to));
}

constexpr int32_t normalizedToPixel(int32_t units, uint32_t size) {
  return saturate<int32_t>((int64_t{units} * size + kNormalizedSize / 2) / kNormalizedSize);
}

constexpr Point2d scale2D(Point2d p, double factor) { return {p.x * factor, p.y * factor}; }
constexpr Point3d scale3D(const Point3d& p, double factor) { return {p.x * factor, p.y * factor, p.z * factor}; }

template <class T>
constexpr Point2d toDouble2(Point2<T> p) {
  return {static_cast<double>(p.x), static_cast<double>(p.y)};
}
constexpr Point3d toDouble3(Point2i p, double z) { return {static_cast<double>(p.x), static_cast<double>(p.y), z}; }

// Truncates toward zero.
constexpr Point3i toInt3(const Point3d& p) {
  return {saturate<int32_t>(p.x), saturate<int32_t>(p.y), saturate<int32_t>(p.z)};
}
constexpr Point2i roundToI32(Point2d p) { return {roundTo<int32_t>(p.x), roundTo<int32_t>(p.y)}; }
constexpr Point2<uint16_t> roundToU16(Point2d p) { return {roundTo<uint16_t>(p.x), roundTo<uint16_t>(p.y)}; }

constexpr Point3d cross(const Point3d& a, const Point3d& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// With b lying in the plane z = 0.
constexpr Point3d crossPlanar(const Point3d& a, Point2d b) { return {-a.z * b.y, a.z * b.x, a.x * b.y - a.y * b.x}; }

constexpr double lengthSquared2(Point2d p) { return p.x * p.x + p.y * p.y; }
inline double invSqrt(double value) { return 1 / std::sqrt(value); }

}  // namespace geometry
