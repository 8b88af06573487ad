#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

#include "ruleengine/rule_engine/scene/configurable.h"
#include "ruleengine/rule_engine/scene/frame_resize.h"
#include "ruleengine/vcd/packet/type_identity.h"
#include "ruleengine/vcd/ptz/ptz_transform_ifc.h"

class C_EventSink;
struct C_VCDObjectState;

// Where the camera looks, and what maps a figure drawn at another of its positions into its picture (may be null).
struct CameraView {
  PTZPosition position;
  PTZ_TransformIfc* transform = nullptr;
};

// A detector, which configure() sets up from the payload of its section; one that has refused its payload is of no use.
// The world state keeps a copy and never destroys it, so a detector owns nothing. What it is constructed with must
// outlive it. Nothing here allocates.
//
// For every object and face the world state sets aside extStateSize() bytes, aligned to kExtStateAlignment and begun by
// initExtState(): the `extState` of the calls below.
class C_VCDGeometricPrimitive : public C_VCAConfigurable, public C_TypeIdentity {
 public:
  ZOR_TYPE_IDENTITY(C_VCDGeometricPrimitive, C_TypeIdentity);

  static constexpr size_t kExtStateAlignment = 4;

  // At the start of every frame. `transform` may be null; `force` asks for the work even if nothing seems changed.
  virtual void setResolution(uint16_t /*width*/, uint16_t /*height*/, const PTZPosition& /*position*/,
                             PTZ_TransformIfc* /*transform*/, bool /*force*/) {}
  // At the end of every frame, after its objects.
  virtual void processFrame() {}

  // For a record that has just been given a history entry.
  virtual bool acceptsObjects() const { return true; }
  virtual void processObject(const C_VCDObjectState& /*object*/, std::byte* /*extState*/, C_EventSink& /*sink*/) {}
  virtual bool acceptsFaces() const { return true; }
  virtual void processFace(const C_VCDObjectState& /*face*/, std::byte* /*extState*/, C_EventSink& /*sink*/) {}

  virtual uint32_t extStateSize() const { return 0; }
  virtual void initExtState(std::byte* /*extState*/) const {}
  // When the object or face goes.
  virtual void releaseExtState(std::byte* /*extState*/) {}
  // When the frame has taken another size, before the frame's records: what the part holds in pixels follows. The
  // record is still in the pixels of the old size, which the camera saw from `camera`; the detector's own work points
  // may not be.
  virtual void rescaleExtState(std::byte* /*extState*/, const C_VCDObjectState& /*record*/,
                               const FrameResize& /*resize*/, const CameraView& /*camera*/) const {}

  // Constructs a copy of the whole detector in size() bytes of memory.
  virtual C_VCDGeometricPrimitive* copyTo(void* destination) const = 0;
};

// A detector that keeps a State for each object and, unless it says otherwise, treats a face like an object. It claims
// `Size` bytes, whatever the State needs, because that figure decides which configurations are accepted.
template <class State, uint32_t Size>
class C_VCDPerObjectDetector : public C_VCDGeometricPrimitive {
  static_assert(sizeof(State) <= Size && std::is_trivially_copyable_v<State>);
  static_assert(alignof(State) <= kExtStateAlignment && Size % kExtStateAlignment == 0);

 public:
  void processFace(const C_VCDObjectState& face, std::byte* extState, C_EventSink& sink) override {
    processObject(face, extState, sink);
  }
  uint32_t extStateSize() const final { return Size; }
  void initExtState(std::byte* extState) const final { new (extState) State; }

 protected:
  static State& stateIn(std::byte* extState) { return *std::launder(reinterpret_cast<State*>(extState)); }
  static const State& stateIn(const std::byte* extState) {
    return *std::launder(reinterpret_cast<const State*>(extState));
  }
};
