#pragma once

#include <cstdint>
#include <span>

struct C_VCDObjectState;
struct ObjectClassSet;

// The tracked objects and faces of the scene. A record, which serves both, belongs to the scene and stays valid until
// the scene next takes a packet or is reset.
class I_SceneObjects {
 public:
  virtual ~I_SceneObjects() = default;

  // Null for an unknown id and at the end of a walk. Walks go in the order of appearance.
  virtual C_VCDObjectState* getObject(uint32_t id) = 0;
  virtual C_VCDObjectState* firstObject() = 0;
  virtual C_VCDObjectState* nextObject(const C_VCDObjectState& object) = 0;
  virtual C_VCDObjectState* getFace(uint32_t id) = 0;
  virtual C_VCDObjectState* firstFace() = 0;
  virtual C_VCDObjectState* nextFace(const C_VCDObjectState& face) = 0;

  // Whether the object's newest history entry lies less than 500 ticks from the current time.
  virtual bool isObjectCurrent(const C_VCDObjectState& object) const = 0;
  // The objects seen in this frame.
  virtual uint32_t getObjectsOnScreen() const = 0;
};

// What is known about one object or face.
class I_ObjectValues {
 public:
  virtual ~I_ObjectValues() = default;

  virtual uint32_t getObjectId(const C_VCDObjectState& object) const = 0;
  // Whether the analysis marks the object as stationary.
  virtual bool hasExtensionFlag(const C_VCDObjectState& object) const = 0;

  // The box and the base point, in pixels of the analysis frame.
  virtual uint32_t getBoxLeft(const C_VCDObjectState& object) const = 0;
  virtual uint32_t getBoxRight(const C_VCDObjectState& object) const = 0;
  virtual uint32_t getBoxTop(const C_VCDObjectState& object) const = 0;
  virtual uint32_t getBoxBottom(const C_VCDObjectState& object) const = 0;
  virtual int32_t getPositionX(const C_VCDObjectState& object) const = 0;
  virtual int32_t getPositionY(const C_VCDObjectState& object) const = 0;

  // Whether the object has a history, and with it a box.
  virtual bool hasTrack(const C_VCDObjectState& object) const = 0;
  // Height over width.
  virtual float getAspectRatio(const C_VCDObjectState& object) const = 0;
  // In pixels.
  virtual float getBoxArea(const C_VCDObjectState& object) const = 0;
  // Fractions of the frame.
  virtual float getRelativeArea(const C_VCDObjectState& object) const = 0;
  virtual float getRelativeHeight(const C_VCDObjectState& object) const = 0;
  virtual float getRelativeWidth(const C_VCDObjectState& object) const = 0;

  // Whether a motion vector has been accumulated; hasVelocity() is also content with a speed from the stream.
  virtual bool hasMotion(const C_VCDObjectState& object) const = 0;
  virtual bool hasVelocity(const C_VCDObjectState& object) const = 0;
  // Degrees, 0 to 360.
  virtual float getDirection(const C_VCDObjectState& object) const = 0;
  // Metres per second: the stream's value, or else an estimate by the camera model.
  virtual float getSpeed(const C_VCDObjectState& object) const = 0;
  // The motion vector's length against the frame width; 0 without motion.
  virtual float getRelativeSpeed(const C_VCDObjectState& object) const = 0;

  // Metres, or square metres. A value that the stream did not send is 0, except the size, which is then estimated.
  // The metric width and height are crossed: "width" is what the stream calls the height, and the other way round.
  virtual bool hasMetricSize(const C_VCDObjectState& object) const = 0;
  virtual bool hasMetricWidth(const C_VCDObjectState& object) const = 0;
  virtual bool hasMetricHeight(const C_VCDObjectState& object) const = 0;
  virtual float getMetricSize(const C_VCDObjectState& object) const = 0;
  virtual float getMetricWidth(const C_VCDObjectState& object) const = 0;
  virtual float getMetricHeight(const C_VCDObjectState& object) const = 0;
  virtual bool has3DBoxDim1(const C_VCDObjectState& object) const = 0;
  virtual bool has3DBoxDim2(const C_VCDObjectState& object) const = 0;
  virtual bool has3DBoxDim3(const C_VCDObjectState& object) const = 0;
  virtual float get3DBoxDim1(const C_VCDObjectState& object) const = 0;
  virtual float get3DBoxDim2(const C_VCDObjectState& object) const = 0;
  virtual float get3DBoxDim3(const C_VCDObjectState& object) const = 0;

  // The values behind a script's "FaceWidth" (A) and "MaxFaceWidth" (B); 0 counts as absent.
  virtual bool hasValueA(const C_VCDObjectState& object) const = 0;
  virtual bool hasValueB(const C_VCDObjectState& object) const = 0;
  virtual float getValueA(const C_VCDObjectState& object) const = 0;
  virtual float getValueB(const C_VCDObjectState& object) const = 0;

  virtual bool hasHsvHistogram(const C_VCDObjectState& object) const = 0;
  // The 192 bins, inside the object's record.
  virtual std::span<const uint8_t> getHsvHistogram(const C_VCDObjectState& object) const = 0;

  // Percent.
  virtual float getClassCertainty(const C_VCDObjectState& object) const = 0;
  // Whether the object's class or its family is `classId` and its detector value lies in [low, high].
  virtual bool hasClassInRange(const C_VCDObjectState& object, uint32_t classId, uint32_t low, uint32_t high) const = 0;
  // These test the current class with its family; the had... forms test every class the object has had.
  virtual bool isInCategorySet(const C_VCDObjectState& object, const ObjectClassSet& classes) const = 0;
  virtual bool isInCategory(const C_VCDObjectState& object, uint32_t classId) const = 0;
  virtual bool hadCategorySet(const C_VCDObjectState& object, const ObjectClassSet& classes) const = 0;
  virtual bool hadCategory(const C_VCDObjectState& object, uint32_t classId) const = 0;
};
