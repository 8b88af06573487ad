/*
 * Builds, combines and applies 4x4 matrices. makeMatrix asks a function for each cell, so product,
 * transpose and cofactor table differ only in the formula they pass. An adjugate can stand in for
 * the inverse in transformPoint when the determinant is not 0: the extra factor scales every row
 * alike, and the division by w cancels it.
 */
#include "ruleengine/base/geometry_math.h"

namespace geometry {
namespace {

template <class Entry>
Matrix4 makeMatrix(Entry entry) {
  Matrix4 matrix;
  for (size_t row = 0; row < 4; ++row) {
    for (size_t column = 0; column < 4; ++column) matrix[row][column] = entry(row, column);
  }
  return matrix;
}

float cofactor(const Matrix4& matrix, size_t row, size_t column) {
  // Skips the struck-out row and column: with row 1, the indices 0, 1, 2 read rows 0, 2, 3.
  const auto at = [&](size_t r, size_t c) { return matrix[r < row ? r : r + 1][c < column ? c : c + 1]; };
  const float minor = at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
                      at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
                      at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
  return (row + column) % 2 == 0 ? minor : -minor;
}

}  // namespace

// On a column the roll acts first, then the yaw, then the pitch, and the translation is added
// last, unrotated. A roll of 90 degrees alone takes (1, 0, 0) to about (0, -1, 0).
Matrix4 rotationMatrix(const Point3f& translation, float yaw, float pitch, float roll) {
  const float cy = std::cos(yaw * kRadiansPerDegree);
  const float sy = std::sin(yaw * kRadiansPerDegree);
  const float cp = std::cos(pitch * kRadiansPerDegree);
  const float sp = std::sin(pitch * kRadiansPerDegree);
  const float cr = std::cos(roll * kRadiansPerDegree);
  const float sr = std::sin(roll * kRadiansPerDegree);

  Matrix4 matrix;
  matrix[0] = {cy * cr, cy * sr, -sy, translation.x};
  matrix[1] = {sy * sp * cr - cp * sr, sy * sp * sr + cp * cr, cy * sp, translation.y};
  matrix[2] = {sy * cp * cr + sp * sr, sy * cp * sr - sp * cr, cy * cp, translation.z};
  return matrix;
}

// The product applies b first, then a.
Matrix4 multiplyMatrix(const Matrix4& a, const Matrix4& b) {
  return makeMatrix([&](size_t r, size_t c) {
    return a[r][0] * b[0][c] + a[r][1] * b[1][c] + a[r][2] * b[2][c] + a[r][3] * b[3][c];
  });
}

Matrix4 transposeMatrix(const Matrix4& matrix) {
  return makeMatrix([&](size_t r, size_t c) { return matrix[c][r]; });
}

Matrix4 adjugateMatrix(const Matrix4& matrix) {
  return transposeMatrix(makeMatrix([&](size_t r, size_t c) { return cofactor(matrix, r, c); }));
}

Point3f transformPoint(const Matrix4& matrix, const Point3f& point) {
  const auto apply = [&](const Matrix4::Row& row) {
    return row[0] * point.x + row[1] * point.y + row[2] * point.z + row[3];
  };
  const float w = apply(matrix[3]);
  return {apply(matrix[0]) / w, apply(matrix[1]) / w, apply(matrix[2]) / w};
}

}  // namespace geometry
