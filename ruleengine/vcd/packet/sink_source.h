#pragma once

#include "ruleengine/base/log.h"
#include "ruleengine/vcd/packet/packet.h"

class C_VCDSink {
 public:
  virtual ~C_VCDSink() = default;

  // Takes over the caller's reference, unless the sink's own header says that the caller keeps it.
  virtual void processPacket(C_VCDPacket* packet) = 0;
};

// Does not own its sinks: each must outlive its connection.
class C_VCDSource {
 public:
  virtual ~C_VCDSource() = default;

  // Takes over the caller's reference.
  virtual void send(C_VCDPacket* packet) = 0;
  // False when no place is free.
  virtual bool connect(C_VCDSink* sink) = 0;
  virtual void disconnect(C_VCDSink* sink) = 0;
};

// A stage: takes packets in, changes or adds to them and passes them on.
class C_VCDOperator : public C_VCDSource, public C_VCDSink {};

// Completes a C_VCDSource with room for one sink. Without a sink, packets are dropped.
template <class Base>
class C_SingleVCDSinkSource : public Base {
 public:
  using Base::Base;

  void send(C_VCDPacket* packet) override {
    if (m_sink) {
      m_sink->processPacket(packet);
    } else if (packet) {
      packet->decRef();
    }
  }

  bool connect(C_VCDSink* sink) override {
    if (m_sink) {
      vcaLogString("previous sink not disconnected!\n");
      return false;
    }
    m_sink = sink;
    return true;
  }

  void disconnect(C_VCDSink* sink) override {
    if (sink == m_sink) {
      m_sink = nullptr;
    } else {
      vcaLogString("sink was not connected!\n");
    }
  }

 protected:
  C_VCDSink* m_sink = nullptr;
};
