#pragma once

#include <cstdint>

#include "ruleengine/rule_engine/scene/configurable.h"
#include "ruleengine/rule_engine/scene/detector_queries.h"
#include "ruleengine/rule_engine/scene/object_queries.h"
#include "ruleengine/rule_engine/scene/script_store.h"
#include "ruleengine/vcd/packet/sink_source.h"

struct VCDMotionMap;

// The rule engine's only view of the scene, and the only way in which its states write into it. One thread drives it.
//
// configure() takes a whole blob and adds the blob's detectors to those already there. It stops at the first section
// that fails and leaves the earlier ones in place.
//
// The subjects are virtual bases so that each can be implemented by a class of its own.
class C_VCDGeometryComponentIfc : public C_VCAConfigurable,
                                  public C_VCDSink,
                                  public virtual I_SceneObjects,
                                  public virtual I_ObjectValues,
                                  public virtual I_ObjectDetectors,
                                  public virtual I_FrameDetectors,
                                  public virtual I_SceneStates,
                                  public virtual I_SceneScript {
 public:
  // The algorithm id word of a blob that only adds a script's definition and so leaves getAlgorithmId() as it is.
  static constexpr uint32_t kScriptDefinitionAlgorithmId = 123;

  // Forgets the objects, maps and states and keeps the configuration.
  virtual void reset() = 0;

  // The time stamp of the frame; 90 kHz.
  virtual uint32_t getCurrentTime() const = 0;
  virtual uint16_t getFrameWidth() const = 0;
  virtual uint16_t getFrameHeight() const = 0;
  virtual const VCDMotionMap& getMotionMap() const = 0;

  // What a pixel at that place spans on the ground, by the camera model; in 1/65536 m.
  virtual uint32_t getPixelScaleX(int32_t x, int32_t y) const = 0;
  virtual uint32_t getPixelScaleY(int32_t x, int32_t y) const = 0;

  // The stream's configuration word without its low 16 bits.
  virtual uint32_t getConfigFamily() const = 0;
  // The leading word of the configuration blob.
  virtual uint32_t getAlgorithmId() const = 0;
};
