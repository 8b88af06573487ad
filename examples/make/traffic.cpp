/*
 * Plays a fixed scene of three cars and two people in two forms: as a recording of RTP packets,
 * and as figures painted into a yard where the last frame has them. Both read the same table of
 * curves, so the two agree. Position, heading, outline and speed are all derived from the curve
 * and the frame number, with no state kept between frames.
 */
#include "examples/make/traffic.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string_view>

#include "ruleengine/base/time64.h"
#include "ruleengine/vcd/vocabulary/object_class.h"

using Gdiplus::Matrix;
using Gdiplus::PointF;

namespace {

constexpr int kFrames = 125;
constexpr uint32_t kTicksPerFrame = 7200;
// Has to fit kTicksPerFrame: 7200 ticks at 12.5 frames a second make 90,000 ticks a second.
constexpr float kFramesPerSecond = 12.5F;
constexpr float kMetresPerPixel = 0.08F;
// The camera's clock at RTP time 0.
constexpr std::string_view kRecordingStart = "2026-05-12T10:00:00.000";

// Follows a cubic Bezier curve from its first frame to its last, and rests at the end.
struct Mover {
  PointF at(int frame) const {
    // Clamped at the upper end alone. One frame before the first, t is slightly negative and
    // extends the curve backwards, which gives recordOf and heading a usable step in a mover's
    // first frame.
    const float t = std::min(static_cast<float>(frame - firstFrame) / static_cast<float>(lastFrame - firstFrame), 1.0F);
    const float u = 1 - t;
    return way[0] * (u * u * u) + way[1] * (3 * u * u * t) + way[2] * (3 * u * t * t) + way[3] * (t * t * t);
  }

  float heading(int frame) const {
    // Keeps the last heading while the mover rests. Without this the step would be zero after
    // lastFrame, and atan2 would turn the first car to 0 degrees from frame 86 on.
    frame = std::min(frame, lastFrame);
    const PointF step = at(frame) - at(frame - 1);
    return std::atan2(step.y, step.x) * 180 / std::numbers::pi_v<float>;
  }

  bool isCar() const { return objectClass == ObjectClassId::Car; }

  uint32_t id;
  uint32_t objectClass;
  int firstFrame;
  int lastFrame;
  std::array<PointF, 4> way;
};

constexpr Mover kMovers[] = {
    {1, ObjectClassId::Car, 0, 85, {{{36, 212}, {420, 212}, {440, 200}, {540, 300}}}},
    {2, ObjectClassId::Person, 10, kFrames, {{{150, 236}, {200, 225}, {215, 260}, {226, 320}}}},
    {3, ObjectClassId::Car, 60, kFrames, {{{36, 210}, {140, 214}, {260, 210}, {350, 212}}}},
    {4, ObjectClassId::Car, 84, kFrames, {{{606, 160}, {560, 160}, {520, 164}, {470, 162}}}},
    {5, ObjectClassId::Person, 30, kFrames, {{{20, 132}, {60, 165}, {100, 130}, {136, 160}}}},
};

std::vector<VCDPoint> outlineOf(const Mover& mover, int frame) {
  const PointF half = mover.isCar() ? PointF{29, 13} : PointF{8, 11};
  const PointF centre = mover.at(frame);
  // The corners lie around the origin, so the turn has to come before the shift; the other way
  // round, the outline would swing away from its centre.
  const Matrix placing = Matrix::rotation(mover.heading(frame)).then(Matrix::translation(centre.x, centre.y));
  constexpr float kBevel = 5;
  const PointF corners[] = {{kBevel - half.x, -half.y}, {half.x - kBevel, -half.y}, {half.x, kBevel - half.y},
                            {half.x, half.y - kBevel},  {half.x - kBevel, half.y},  {kBevel - half.x, half.y},
                            {-half.x, half.y - kBevel}, {-half.x, kBevel - half.y}};
  std::vector<VCDPoint> outline;
  for (const PointF corner : corners) {
    const PointF point = placing.map(corner);
    outline.push_back({Gdiplus::roundCoordinate(point.x), Gdiplus::roundCoordinate(point.y)});
  }
  return outline;
}

test::ObjectBuilder recordOf(const Mover& mover, int frame) {
  const PointF step = mover.at(frame) - mover.at(frame - 1);
  // A step of 5 pixels is 5 * 0.08 * 12.5 = 5 metres per second, which goes into the record as 5 *
  // 64 = 320.
  const float metresPerSecond = std::hypot(step.x, step.y) * kMetresPerPixel * kFramesPerSecond;
  return test::ObjectBuilder(mover.id)
      .motion(static_cast<int16_t>(step.x * 16), static_cast<int16_t>(step.y * 16), kTicksPerFrame)
      .polygon(outlineOf(mover, frame))
      .objectClass(mover.objectClass)
      .metricSpeed(static_cast<uint16_t>(metresPerSecond * 64));
}

// As a camera does: the frame ends with the pairing of its RTP time and the camera's clock, which readers of the stream
// take for the frame's end and for absolute times.
void closeFrame(test::StreamBuilder& stream, uint32_t timestamp) {
  const VCDSyncPoint point = {.rtpTime = timestamp, .time = Time64::parse(kRecordingStart).ticks() + timestamp};
  if (!stream.encoder().putSyncInfo(point)) throw std::runtime_error("the frame cannot be closed");
}

}  // namespace

test::Packets recordTraffic() {
  test::StreamBuilder stream(Yard::kWidth, Yard::kHeight);
  test::Packets recording;
  // The last frame is included, which makes 126 frames, and it is the one that paintTraffic shows.
  // Times start one frame in: frame 0 has 7200.
  for (int frame = 0; frame <= kFrames; ++frame) {
    stream.beginFrame((frame + 1) * kTicksPerFrame);
    for (const Mover& mover : kMovers) {
      if (frame >= mover.firstFrame) stream.object(recordOf(mover, frame));
    }
    closeFrame(stream, (frame + 1) * kTicksPerFrame);
    for (test::Bytes& packet : stream.endFrame()) recording.push_back(std::move(packet));
  }
  return recording;
}

void paintTraffic(Yard& yard) {
  for (const Mover& mover : kMovers) {
    if (mover.isCar()) {
      yard.car(mover.at(kFrames), mover.heading(kFrames));
    } else {
      yard.person(mover.at(kFrames));
    }
  }
}
