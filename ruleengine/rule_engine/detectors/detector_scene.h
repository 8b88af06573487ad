#pragma once

#include <cstdint>

class C_VCDRegionDetector;
struct C_VCDObjectState;

// All that a detector may ask of the scene, apart from the map or record that it is constructed with.
class I_DetectorScene {
 public:
  virtual ~I_DetectorScene() = default;

  // The time stamp of the frame; 90 kHz.
  virtual uint32_t getCurrentTime() const = 0;
  virtual uint16_t getFrameWidth() const = 0;
  virtual uint16_t getFrameHeight() const = 0;
  // What a pixel at that place spans on the ground; in 1/65536 m.
  virtual uint32_t getPixelScaleX(int32_t x, int32_t y) const = 0;
  virtual uint32_t getPixelScaleY(int32_t x, int32_t y) const = 0;

  // Null for an unknown id and at the end of a walk.
  virtual const C_VCDObjectState* getObject(uint32_t id) const = 0;
  virtual const C_VCDObjectState* firstObject() const = 0;
  virtual const C_VCDObjectState* nextObject(const C_VCDObjectState& object) const = 0;

  // Null, and false, for an id that names no field, such as 0.
  virtual const C_VCDRegionDetector* findArea(uint32_t id) const = 0;
  virtual bool isFaceInArea(uint32_t id, const C_VCDObjectState& face) const = 0;
};
