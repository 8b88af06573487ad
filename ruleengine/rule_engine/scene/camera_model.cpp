#include "ruleengine/rule_engine/scene/camera_model.h"

#include <cmath>

using geometry::Point2i;
using geometry::Point3f;

namespace {

constexpr int64_t kOne = 65536;
constexpr float kFarAway = 100000;
constexpr float kFallbackDistance = 50;
// With the horizon at least this many pixels below the optical axis, the ground has no perspective to speak of.
constexpr int32_t kOverheadOffset = 10000;
// With the horizon this near to the optical axis, the scale into the view grows with the square of the distance.
constexpr int32_t kShallowOffset = 200;

// The ground lies where both have one sign; the horizon and the sky have no scale.
uint32_t scaleOf(int64_t numerator, int64_t denominator) {
  if (denominator == 0 || (numerator != 0 && (numerator < 0) != (denominator < 0))) {
    return C_VCDCameraModel::kInfiniteScale;
  }
  return saturate<uint32_t>(numerator / denominator);
}

int32_t offsetFromMiddle(int32_t value, int32_t a, int32_t b) {
  return saturate<int32_t>(value - (int64_t{a} + b) / 2);
}

}  // namespace

C_VCDCameraModel::C_VCDCameraModel() { setPose(100, 90, 0); }

void C_VCDCameraModel::setFrameSize(uint16_t width, uint16_t height) {
  if (width == 0 || height == 0) return;
  m_frame = {width, height};
  if (m_setUp.width == 0) m_setUp = m_frame;
}

void C_VCDCameraModel::setIntrinsics(float cx, float cy, float fx, float fy) {
  m_setUp = m_frame;
  m_cx = cx;
  m_cy = cy;
  m_fx = fx;
  m_fy = fy;
}

void C_VCDCameraModel::setPose(float height, float tilt, float roll) {
  m_pose = geometry::rotationMatrix({}, 0, tilt - 90, roll);
  const float sinTilt = std::sin(tilt * geometry::kRadiansPerDegree);
  m_distance = sinTilt > 0.01F && height > 1 ? height / sinTilt : kFallbackDistance;

  const auto pixelOf = [this](const Point3f& ground) { return projectPoint(geometry::transformPoint(m_pose, ground)); };
  const Point2i horizonAhead = pixelOf({0, kFarAway, 0});
  const Point2i horizonAside = pixelOf({kFarAway, 0, 0});
  const Point2i right = pixelOf({0.5F, 0, 0});
  const Point2i left = pixelOf({-0.5F, 0, 0});
  m_horizonRow = horizonAhead.y;
  m_horizonOffset = offsetFromMiddle(horizonAhead.y, right.y, left.y);

  const bool tilted = std::abs(90 - std::trunc(tilt)) > std::abs(std::trunc(roll));
  const int32_t offset = tilted ? m_horizonOffset : offsetFromMiddle(horizonAside.x, right.x, left.x);
  const auto reference = static_cast<float>(tilted ? horizonAhead.y : horizonAside.x);
  const bool overhead = offset >= kOverheadOffset;

  // The pixels that one unit of length spans on the optical axis.
  const float unitX = pointDistance(right, left);
  const float unitY = pointDistance(pixelOf({0, 0.5F, 0}), pixelOf({0, -0.5F, 0}));
  const float unitH = tilt > 45 ? unitY : pointDistance(pixelOf({0, 0, 0.5F}), pixelOf({0, 0, -0.5F}));

  const auto scaleFor = [&](float unit) -> Scale {
    if (overhead) return {0, 0, saturate<int32_t>(unit), kOne};
    const float angle = roll * geometry::kRadiansPerDegree;
    return {saturate<int32_t>(-unit * std::sin(angle)), saturate<int32_t>(-unit * std::cos(angle)),
            saturate<int32_t>(reference * unit), offset * kOne};
  };
  m_scaleX = scaleFor(unitX);
  m_scaleH = scaleFor(unitH);

  if (overhead) {
    m_scaleYConstant = unitY == 0 ? kInfiniteScale : saturate<uint32_t>(static_cast<float>(kOne) / unitY);
    m_scaleYNumerator = m_scaleYDenominator = 0;
  } else {
    m_scaleYConstant = 0;
    m_scaleYDenominator = saturate<int32_t>(unitY);
    m_scaleYNumerator = saturate<int32_t>(-double{m_distance} * m_horizonOffset);
  }
}

uint32_t C_VCDCameraModel::Scale::at(int32_t x, int32_t y) const {
  // No picture is larger, and the sum then fits whatever the pose.
  const int64_t column = saturate<int16_t>(x);
  const int64_t row = saturate<int16_t>(y);
  return scaleOf(d, a * column + b * row + c);
}

int32_t C_VCDCameraModel::setUpColumn(int32_t x) const {
  if (m_frame.width == m_setUp.width) return x;
  return saturate<int32_t>(std::lround(static_cast<double>(x) * m_setUp.width / m_frame.width));
}

int32_t C_VCDCameraModel::setUpRow(int32_t y) const {
  if (m_frame.height == m_setUp.height) return y;
  return saturate<int32_t>(std::lround(static_cast<double>(y) * m_setUp.height / m_frame.height));
}

uint32_t C_VCDCameraModel::spread(uint32_t scale, uint16_t from, uint16_t to) {
  if (from == to || scale == kInfiniteScale) return scale;
  return saturate<uint32_t>((uint64_t{scale} * from + to / 2) / to);
}

uint32_t C_VCDCameraModel::getPixelScaleX(int32_t x, int32_t y) const {
  return spread(m_scaleX.at(setUpColumn(x), setUpRow(y)), m_setUp.width, m_frame.width);
}

uint32_t C_VCDCameraModel::getPixelScaleY(int32_t /*x*/, int32_t y) const {
  return spread(setUpScaleY(setUpRow(y)), m_setUp.height, m_frame.height);
}

uint32_t C_VCDCameraModel::getHeightScale(int32_t x, int32_t y) const {
  return spread(m_scaleH.at(setUpColumn(x), setUpRow(y)), m_setUp.height, m_frame.height);
}

uint32_t C_VCDCameraModel::setUpScaleY(int32_t y) const {
  if (m_scaleYConstant != 0) return m_scaleYConstant;
  const int64_t toHorizon = saturate<int32_t>(int64_t{m_horizonRow} - y);
  if ((m_horizonOffset > kShallowOffset || m_horizonOffset < -kShallowOffset) && m_scaleYDenominator != 0) {
    return scaleOf(m_horizonOffset * kOne, m_scaleYDenominator * toHorizon);
  }
  if (toHorizon >= 0 || m_scaleYNumerator < 1) return kInfiniteScale;
  return scaleOf(m_scaleYNumerator * kOne, toHorizon * toHorizon);
}

Point2i C_VCDCameraModel::projectPoint(const Point3f& point) const {
  const float depth = m_distance - point.z;
  const auto project = [depth](float value, float focalLength, float centre) {
    return roundTo<int32_t>(depth == 0 ? std::copysign(HUGE_VALF, value) : value / depth * focalLength + centre);
  };
  return {project(point.x, m_fx, m_cx), project(point.y, m_fy, m_cy)};
}

float C_VCDCameraModel::pointDistance(Point2i p, Point2i q) {
  return std::sqrt(static_cast<float>(geometry::lengthSquared2(geometry::toDouble2(p) - geometry::toDouble2(q))));
}
