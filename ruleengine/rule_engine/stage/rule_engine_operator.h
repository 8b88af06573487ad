#pragma once

#include <cstdint>
#include <span>

#include "ruleengine/vcd/packet/sink_source.h"

class C_Event;
class I_VCDReadWorldState;
class PTZ_TransformIfc;
struct C_VCDFrameSnapshot;

// What readConfigProperties() can be asked for. Numbers in the answers are big-endian.
enum class ConfigProperty : uint32_t {
  // A 0, the class of the analysis (1 objects, 2 flow, 4 motion) and a u16 count; then for each task its number, its
  // type and 64 bytes of name. Needs room for 1060 bytes.
  TaskNames = 0,
  CounterValues = 1,  // see I_VCDReadWorldState::readCounterValues()
  ResetCounters = 2,  // an order; the buffer and its size stay
  FrameSize = 3,      // u16 width, u16 height
  TaskList = 4,       // the script's task blocks as records
  TaskTypes = 5,      // a count byte; then for each type its number and a terminated name
  Geometry = 6,       // the script that defines it, terminated
  GeometryTags = 7,   // a u16 count; then the u16 tags of the sections that hold geometry
};

// The rule engine as a stage of the metadata stream.
class C_VCDRuleEngineOperator : public C_VCDOperator {
 public:
  // Replaces the rules and detectors; the objects stay. The blob is not kept, but it is written to: an algorithm id
  // word of 0 becomes the rule engine's, and a failure leaves its reason at the start as terminated text. A blob that
  // is cut or too long leaves the old rules running; any other failure leaves none.
  virtual bool setConfiguration(std::span<uint8_t> blob) = 0;
  // An event for the rules: at once between two frames, else in its turn at the end of the frame.
  virtual void processEvent(C_Event& event) = 0;
  // Forgets the scene and drops the unfinished frame. The configuration stays.
  virtual void reset() = 0;
  // Packets keep passing. A new configuration, or a new frame size, brings rules back.
  virtual void deleteRuleEngine() = 0;
  // Sends the packets held so far, the last one with the marker.
  virtual void flush() = 0;

  // The time stamp of the last packet.
  virtual uint32_t getCurrentTime() const = 0;
  // See C_EventState::m_stateMask.
  virtual uint32_t getAlarmMask() const = 0;
  // The buffer starts with a big-endian ConfigProperty and takes the answer. `size` brings the buffer's size and, on
  // success, takes that of the answer.
  virtual bool readConfigProperties(uint8_t* buffer, uint32_t& size) = 0;
  // Terminated and cut to fit. Gives the number of characters written.
  virtual int printStatus(std::span<char> buffer) const = 0;
  virtual const I_VCDReadWorldState& getReadWorldState() const = 0;
  // The scene at the end of the last frame; false before the first. The one call that another thread may make, though
  // only one such thread at a time.
  virtual bool readObjectSnapshot(C_VCDFrameSnapshot* snapshot) = 0;
  // For an application that ticks all its stages. This one has no work apart from its packets.
  virtual void idle() {}
  // Maps the geometry when the camera moves. Not owned; may be null. Has no effect before the first configuration.
  virtual void setDetectorParameter(PTZ_TransformIfc* transform) = 0;
};
