#pragma once

#include <cstdint>

#include "ruleengine/base/geometry_math.h"

// A pinhole camera above flat ground, which tells what a pixel spans in the scene. Scales are in 1/65536 of the unit of
// the camera's height. Until told otherwise it looks straight down from a height of 100.
//
// The camera is set up in the pixels of one frame size, the first that it is given. A frame of another size shows the
// same scene: its pixels are taken where they lie in the scene, and each spans as much more or less of it as the frame
// is smaller or larger, so that nothing measured in the scene changes with the size alone.
class C_VCDCameraModel {
 public:
  // The scale on and above the horizon.
  static constexpr uint32_t kInfiniteScale = 999999;

  C_VCDCameraModel();

  // The size of the frames to come. A size with a side of 0 is no frame and changes nothing.
  void setFrameSize(uint16_t width, uint16_t height);
  // In pixels of the current frame, which becomes the one in which the camera is set up; without one, the first frame
  // to come. They reach the scales with the next setPose().
  void setIntrinsics(float cx, float cy, float fx, float fy);
  // In degrees; a tilt of 90 looks straight down.
  void setPose(float height, float tilt, float roll);

  // Along the ground, across the view and into it; and upright. At a pixel of the current frame.
  uint32_t getPixelScaleX(int32_t x, int32_t y) const;
  uint32_t getPixelScaleY(int32_t x, int32_t y) const;
  uint32_t getHeightScale(int32_t x, int32_t y) const;

  // What that many pixels span, modulo 2^32.
  uint32_t scaleXTimes(int32_t x, int32_t y, uint32_t pixels) const { return getPixelScaleX(x, y) * pixels; }
  uint32_t scaleYTimes(int32_t x, int32_t y, uint32_t pixels) const { return getPixelScaleY(x, y) * pixels; }
  uint32_t heightScaleTimes(int32_t x, int32_t y, uint32_t pixels) const { return getHeightScale(x, y) * pixels; }
  uint32_t areaScaleTimes(int32_t x, int32_t y, uint32_t pixels) const {
    return (getHeightScale(x, y) >> 8) * (getPixelScaleX(x, y) >> 8) * pixels;
  }

  // The pixel of a point in the camera's axes, measured from where the optical axis meets the ground, in the frame in
  // which the camera is set up.
  geometry::Point2i projectPoint(const geometry::Point3f& point) const;
  static float pointDistance(geometry::Point2i p, geometry::Point2i q);
  // From the camera to the ground, along the optical axis.
  float distance() const { return m_distance; }

 private:
  // d / (a x + b y + c)
  struct Scale {
    uint32_t at(int32_t x, int32_t y) const;

    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
    int64_t d = 0;
  };

  // In pixels; 0 until there is one.
  struct FrameSize {
    uint16_t width = 0;
    uint16_t height = 0;
  };

  // The pixel of the set-up frame at which a pixel of the current frame lies.
  int32_t setUpColumn(int32_t x) const;
  int32_t setUpRow(int32_t y) const;
  // What a scale of the set-up frame becomes for a pixel of the current one, `from` pixels of the one being `to` of
  // the other.
  static uint32_t spread(uint32_t scale, uint16_t from, uint16_t to);
  uint32_t setUpScaleY(int32_t y) const;

  FrameSize m_setUp;  // the frame in whose pixels the camera is set up
  FrameSize m_frame;  // the current one
  geometry::Matrix4 m_pose;
  float m_cx = 320;
  float m_cy = 180;
  float m_distance = 0;
  float m_fx = 1000;
  float m_fy = 1000;
  int32_t m_horizonOffset = 0;  // rows from the optical axis to the horizon
  Scale m_scaleX;
  Scale m_scaleH;
  int32_t m_horizonRow = 0;
  int32_t m_scaleYNumerator = 0;
  int32_t m_scaleYDenominator = 0;
  uint32_t m_scaleYConstant = 0;  // not 0 when the camera looks straight down
};
