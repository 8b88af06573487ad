#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "ruleengine/rule_engine/scene/frame_resize.h"
#include "ruleengine/vcd/config/sections/object_classes.h"
#include "ruleengine/vcd/shape/geometry.h"
#include "ruleengine/vcd/stream/payloads/histograms.h"
#include "ruleengine/vcd/stream/payloads/object_properties.h"

// Where an object was in one frame, in pixels of the analysis frame.
struct VCDHistoryEntry {
  uint32_t time = 0;            // 90 kHz
  uint32_t duration = 0;        // the ticks that `motion` spans; usually those since the previous frame
  VCDPointT<int16_t> position;  // the centroid
  VCDPointT<int16_t> base;      // the foot
  VCDPointT<int16_t> motion;    // 1/16 pixel
  VCDRectangleT<int16_t> box;
  bool hasMotion = false;
};

// The motion of the newest history entries, summed until it is long enough to tell a direction.
struct VCDAccumulatedMotion {
  int32_t dx = 0;  // 1/16 pixel
  int32_t dy = 0;
  uint32_t duration = 0;
  bool valid = false;
};

// The two halves of the id of the trained detector that has found the object.
struct VCDObjectDetector {
  uint16_t detector = 0;
  uint16_t value = 0;  // the upper half: the detector's number, which scripts test as a sub-class
  uint8_t type = 0;
};

// The best look at a face so far.
struct VCDBestFace {
  uint16_t currentScore = 0;
  uint16_t bestScore = 0;
  uint32_t objectId = 0;
  VCDRectangle box;
  bool pending = false;  // there is a view, to be reported when the face goes
};

// Bits of C_VCDObjectState::m_fillFlags, with which a producer tells processFrame() what to do about an object.
namespace FillFlag {
inline constexpr uint8_t Split = 1;
inline constexpr uint8_t Merged = 2;
inline constexpr uint8_t RunDetectors = 4;
}  // namespace FillFlag

// All that the scene knows about one tracked object or one face. A plain value that owns nothing.
struct C_VCDObjectState {
  static constexpr uint32_t kHistorySize = 64;
  static constexpr uint32_t kMaxPoints = 100;

  // All 0 while the history is empty.
  const VCDHistoryEntry& newestEntry() const { return m_history[m_historyIndex]; }
  // Age 0 is the newest entry; the ages below m_historyCount are in use.
  const VCDHistoryEntry& historyEntry(uint32_t age) const { return m_history[(m_historyIndex - age) % kHistorySize]; }
  // Also rebuilds m_motion.
  void addHistoryEntry(const VCDHistoryEntry& entry);

  // Both count the arrival in their state byte. An HSV histogram too sparse to tell a colour is ignored.
  void setHsvHistogram(const VCDHsvHistogram& bins);
  void setGreyHistogram(const VCDGreyHistogram& bins);

  // For a record without a shape: the area becomes that of the box.
  void setBox(const VCDRectangle& box);
  // Moves the shape, the history and the motion into the pixels of a frame of another size.
  void rescale(const FrameResize& resize);
  std::span<const VCDPoint> polygon() const { return {m_points.data(), m_pointCount}; }
  bool isStationary() const { return (m_extension & VCDPropertiesExtension::Stationary) != 0; }

  uint32_t m_id = 0;
  uint32_t m_relatedId = 0;  // the object that a face belongs to; the partner of a FillFlag split or merge

  // Bit n - 1 stands for object state n, or for rule event n.
  uint32_t m_objectStates = 0;
  uint32_t m_objectStatesPrev = 0;  // at the start of the frame
  uint32_t m_objectStatesSeen = 0;  // ever
  uint16_t m_eventStates = 0;
  uint16_t m_eventStatesSeen = 0;

  uint8_t m_videoSource = 0;
  uint8_t m_flags = 0;      // VCDObjectFlag
  uint8_t m_fillFlags = 0;  // FillFlag
  uint8_t m_extension = 0;  // VCDPropertiesExtension
  bool m_disappeared = false;

  uint32_t m_historyIndex = 0;  // of the newest entry
  uint32_t m_historyCount = 0;  // at most kHistorySize - 1
  VCDRectangle m_box;
  uint32_t m_area = 0;  // pixels
  VCDAccumulatedMotion m_motion;

  // These three hold only what the object's newest record has brought.
  std::optional<uint16_t> m_metricVelocity;  // 1/64 m/s
  VCDMetricSize m_metricSize;
  VCDCurrentGlobalPosition m_globalPosition;
  VCD3DBoundingBox m_box3D;

  // For producers that measure faces; no tag carries them.
  int32_t m_valueA = 0;
  int32_t m_valueB = 0;

  C_VCAProbabilisticClass m_class;
  ObjectClassSet m_categories;  // every class that the object has had, with its family
  VCDObjectDetector m_detectorInfo;

  uint32_t m_bestFaceTime = 0;
  VCDBestFace m_bestFace;

  std::array<uint32_t, 32> m_stateStart{};  // when the on-delay of each object state began; 0 for none

  // A state byte is 0 until a histogram arrives; then bit 0 is set and the other bits count the arrivals.
  uint8_t m_hsvState = 0;
  uint8_t m_greyState = 0;
  VCDHsvHistogram m_hsvHistogram{};
  VCDGreyHistogram m_greyHistogram{};

  uint32_t m_pointCount = 0;
  std::array<VCDPoint, kMaxPoints> m_points{};
  std::array<VCDHistoryEntry, kHistorySize> m_history{};  // a ring
};
