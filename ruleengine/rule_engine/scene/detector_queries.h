#pragma once

#include <cstdint>
#include <span>

struct C_VCDObjectState;

// Detector ids count from 1 within their kind. first...() gives the lowest id in use, next...() the next higher one,
// both 0 when there is none. A question about an id that is not configured is answered with false or 0.

// The highest id of each kind; every other kind of detector goes up to 32.
namespace DetectorLimit {
inline constexpr uint32_t kMaxId = 32;
inline constexpr uint32_t kMaxGroupId = 8;
inline constexpr uint32_t kMaxSoundId = 8;
inline constexpr uint32_t kMaxBestFaceId = 16;
inline constexpr uint32_t kMaxCrowdId = 16;
// The longest time for which the motion, flow and crowd detectors hold or average what they see: 120 s.
inline constexpr uint32_t kMaxHoldTicks = 120 * 90000;
}  // namespace DetectorLimit

// The detectors that judge single objects.
class I_ObjectDetectors {
 public:
  virtual ~I_ObjectDetectors() = default;

  // Areas are a script's fields. Coordinates are pixels of the analysis frame.
  virtual uint32_t firstArea() const = 0;
  virtual uint32_t nextArea(uint32_t id) const = 0;
  virtual bool hasArea(uint32_t id) const = 0;
  virtual bool isPointInArea(uint32_t id, int32_t x, int32_t y) const = 0;
  virtual bool isBoxTouchingArea(uint32_t id, int32_t left, int32_t top, int32_t right, int32_t bottom) const = 0;
  virtual bool isBoxInArea(uint32_t id, int32_t left, int32_t top, int32_t right, int32_t bottom) const = 0;
  // The area's debounce time in ticks. `value` stays as it is for an unknown area.
  virtual bool getAreaValue(uint32_t id, uint32_t& value) const = 0;
  // The area's options byte: which part of an object is tested, and how.
  virtual uint8_t getAreaMode(uint32_t id) const = 0;
  virtual uint32_t getAreaObjectCount(uint32_t id) const = 0;
  virtual bool isObjectInArea(uint32_t id, const C_VCDObjectState& object) const = 0;
  virtual bool isFaceInArea(uint32_t id, const C_VCDObjectState& face) const = 0;

  virtual bool isLoitering(uint32_t id, const C_VCDObjectState& object) const = 0;
  virtual bool isInGroup(uint32_t id, const C_VCDObjectState& object) const = 0;
  // Not 0 while the detector reports the object.
  virtual uint8_t getAttributeDetectorResult(uint32_t id, const C_VCDObjectState& object) const = 0;

  virtual uint32_t firstColourDetector() const = 0;
  virtual uint32_t nextColourDetector(uint32_t id) const = 0;
  virtual bool hasColourDetector(uint32_t id) const = 0;
  // Not 0 when the object's colours are close enough to the detector's.
  virtual uint8_t getColourMatch(uint32_t id, const C_VCDObjectState& object) const = 0;
  // The same test for a histogram of 192 bins. Unlike an id, `index` counts from 0.
  virtual bool matchesColourDetector(uint32_t index, std::span<const uint8_t> histogram) = 0;
  // Hue is 0 to 360, saturation and value 0 to 100, a bin below 192. False for anything out of range.
  virtual bool hsvToBin(uint32_t hue, uint32_t saturation, uint32_t value, uint32_t& bin) const = 0;
  virtual bool binToHsv(uint32_t bin, uint32_t& hue, uint32_t& saturation, uint32_t& value) const = 0;
};

// The detectors that judge the frame as a whole. A state is not 0 while the detector raises its alarm.
class I_FrameDetectors {
 public:
  virtual ~I_FrameDetectors() = default;

  virtual uint32_t firstSoundDetector() const = 0;
  virtual uint32_t nextSoundDetector(uint32_t id) const = 0;
  virtual bool hasSoundDetector(uint32_t id) const = 0;
  virtual uint8_t getSoundDetectorState(uint32_t id) const = 0;

  virtual uint32_t firstMotionDetector() const = 0;
  virtual uint32_t nextMotionDetector(uint32_t id) const = 0;
  virtual bool hasMotionDetector(uint32_t id) const = 0;
  virtual uint8_t getMotionDetectorState(uint32_t id) const = 0;

  virtual uint32_t firstFlowDetector() const = 0;
  virtual uint32_t nextFlowDetector(uint32_t id) const = 0;
  virtual bool hasFlowDetector(uint32_t id) const = 0;
  virtual uint8_t getFlowDetectorState(uint32_t id) const = 0;
  // Copies one value for each of the 8 directions; false when `directions` has another size.
  virtual bool getFlowHistogram(uint32_t id, std::span<uint32_t> directions) const = 0;

  virtual uint32_t firstCrowdEstimator() const = 0;
  virtual uint32_t nextCrowdEstimator(uint32_t id) const = 0;
  virtual bool hasCrowdEstimator(uint32_t id) const = 0;
  virtual uint8_t getCrowdEstimatorState(uint32_t id) const = 0;
  virtual uint8_t getCrowdLevel(uint32_t id) const = 0;

  // The camera's own alarms: bit `number` - 1 of the last alarm word, or for 255 (fire) the flame or the smoke bit.
  virtual bool isAlarmBitSet(uint32_t number) const = 0;
};
