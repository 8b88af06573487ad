/*
 * Keeps a record's history ring and the values derived from it. Adding an entry and rescaling both
 * end by summing the motion anew, so that it matches the ring. Histograms and boxes replace what
 * was there and leave the history alone.
 */
#include "ruleengine/rule_engine/scene/object_state.h"

#include <algorithm>
#include <numeric>

#include "ruleengine/base/saturate.h"

namespace {

// The squared length that the summed motion must pass drops with every entry, to 0 at the sixth. An object that has
// stood still for that long wraps it around, and so is judged by its whole history.
constexpr uint32_t kMotionThreshold = 11058;
constexpr uint32_t kMotionThresholdStep = 1843;

constexpr uint32_t kMinHsvSum = 11;

VCDAccumulatedMotion accumulateMotion(const C_VCDObjectState& object) {
  const auto square = [](int32_t value) { return static_cast<uint32_t>(value) * static_cast<uint32_t>(value); };
  VCDAccumulatedMotion motion;
  uint32_t threshold = kMotionThreshold;
  for (uint32_t age = 0; age < object.m_historyCount; ++age) {
    const VCDHistoryEntry& entry = object.historyEntry(age);
    if (!entry.hasMotion) continue;
    // Entries without motion use up no step. The first one with motion needs more than 11058 -
    // 1843 = 9215, so 96 units, or 6 pixels, along one axis are just enough: 96 * 96 = 9216.
    threshold -= kMotionThresholdStep;
    motion.dx += entry.motion.x;
    motion.dy += entry.motion.y;
    motion.duration += entry.duration;
    if (square(motion.dx) + square(motion.dy) > threshold) break;
  }
  motion.valid = motion.duration != 0;
  return motion;
}

// Gives 3, 5, 7 and so on from 0. After 255 it wraps to 1, so bit 0 stays set.
void countArrival(uint8_t& state) { state = static_cast<uint8_t>((state | 1) + 2); }

}  // namespace

void C_VCDObjectState::addHistoryEntry(const VCDHistoryEntry& entry) {
  // The first entry goes to slot 1, as the index moves before the write.
  m_historyCount = std::min(m_historyCount + 1, kHistorySize - 1);
  m_historyIndex = (m_historyIndex + 1) % kHistorySize;
  m_history[m_historyIndex] = entry;
  m_motion = accumulateMotion(*this);
}

void C_VCDObjectState::setHsvHistogram(const VCDHsvHistogram& bins) {
  if (std::accumulate(bins.begin(), bins.end(), uint32_t{0}) < kMinHsvSum) return;
  m_hsvHistogram = bins;
  countArrival(m_hsvState);
}

void C_VCDObjectState::setGreyHistogram(const VCDGreyHistogram& bins) {
  m_greyHistogram = bins;
  countArrival(m_greyState);
}

void C_VCDObjectState::rescale(const FrameResize& resize) {
  const uint32_t fromArea = uint32_t{resize.fromWidth} * resize.fromHeight;
  const double areaScale = fromArea == 0 ? 1 : static_cast<double>(resize.toWidth) * resize.toHeight / fromArea;
  for (VCDHistoryEntry& entry : m_history) {
    entry.position = resize(entry.position);
    entry.base = resize(entry.base);
    entry.motion = resize(entry.motion);
    entry.box = resize(entry.box);
  }
  m_box = resize(m_box);
  m_area = roundTo<uint32_t>(m_area * areaScale);
  for (VCDPoint& point : std::span(m_points).first(m_pointCount)) point = resize(point);
  m_bestFace.box = resize(m_bestFace.box);
  // The threshold does not scale with the frame, so the sum may now stop at another entry.
  m_motion = accumulateMotion(*this);
}

void C_VCDObjectState::setBox(const VCDRectangle& box) {
  // The product of two 32-bit sides fits in 64 bits and is cut to 32 only at the end.
  const uint64_t width = saturate<uint32_t>(int64_t{box.x2} - box.x1);
  const uint64_t height = saturate<uint32_t>(int64_t{box.y2} - box.y1);
  m_box = box;
  m_area = saturate<uint32_t>(width * height);
}
