#include "ruleengine/vcd/dump/text/trajectory_text.h"

#include <algorithm>

#include "ruleengine/base/time64.h"
#include "ruleengine/vcd/dump/dump_printer.h"
#include "ruleengine/vcd/dump/text/formats.h"
#include "ruleengine/vcd/stream/layer_decoder.h"
#include "ruleengine/vcd/trajectory/resampling.h"

namespace {

constexpr uint8_t kSixteenths = 4;  // fractional bits
constexpr uint32_t kMaxVelocityStep = 2 * Time64::kTicksPerSecond;

void printPlace(C_VCDDumpPrinter& out, const VCDTrajectory::Point& point) {
  const VCDTrajectoryBox& box = point.m_box;
  out.print("{} boundingbox:({},{};{},{}) center:{} base:{} ", out.stampText(point.m_time), box.left, box.top,
            box.right, box.bottom, pointText(point.m_center), pointText(point.m_base));
}

void printControlPoints(C_VCDDumpPrinter& out, const VCDTrajectory& trajectory) {
  for (const VCDTrajectory::Point& point : trajectory) {
    out.print("    raw ");
    printPlace(out, point);
    out.print("size:{} splits:{} flags:{} oid:{} ", point.m_size, point.m_splits, hexText(point.m_flags),
              trajectory.m_objectId);
    if (point.m_hasMotion) out.print("motion:{}px/16 ", pointText(point.m_motion));
    out.print("size:{}\n", point.m_size);
  }
}

std::string motionText(const C_VCDDumpPrinter& out, VCDTrajectoryPair motion, uint32_t step) {
  if (step == 0 || step >= kMaxVelocityStep) return pointText(motion) + "px/16";
  return out.velocityText(motion.x, motion.y, step);
}

void printSamples(C_VCDDumpPrinter& out, const VCDTrajectory& trajectory) {
  uint32_t previousTime = 0;
  for (const VCDTrajectory::Point& point : trajectory) {
    out.print("    ");
    printPlace(out, point);
    out.print("flags:{} oid:{} ", hexText(point.m_flags), trajectory.m_objectId);
    if (point.m_hasMotion) out.print("motion {} ", motionText(out, point.m_motion, point.m_time - previousTime));
    out.print("size:{}\n", point.m_size);
    previousTime = point.m_time;
  }
}

}  // namespace

void dumpTrajectory(C_VCDDumpPrinter& out, const C_VCDLayerDecoder& decoder) {
  VCDTrajectory::DynamicAllocator nodes;
  VCDTrajectory trajectory(&nodes);
  const bool decoded = decoder.getTrajectory(trajectory) || decoder.getTrajectory2(trajectory);
  if (!out.checkDecoded(decoded, "VCD_TrajectoryTag or VCD_TrajectoryTag2")) return;
  out.print("  oid:{}\n", trajectory.m_objectId);
  trajectory.makeTimesAbsolute();

  const bool isSimplified =
      std::any_of(trajectory.begin(), trajectory.end(), [](const auto& point) { return point.m_splits != 0; });
  if (isSimplified && out.test(DumpOption::ObjectDetails)) printControlPoints(out, trajectory);

  if (!expand(trajectory)) return out.print("Cannot expand Trajectory Tag VCD_TrajectoryTag or VCD_TrajectoryTag2.\n");
  trajectory.setMotionPrecision(kSixteenths);
  if (out.test(DumpOption::ObjectContent)) printSamples(out, trajectory);
}
