#pragma once

#include <cstdint>

#include "ruleengine/vcd/packet/type_identity.h"

// What travels from stage to stage. A packet starts with one reference, which belongs to its maker. The count is a
// plain integer: packets stay on the thread that drives the stage.
class C_VCDPacket : public C_TypeIdentity {
 public:
  ZOR_TYPE_IDENTITY(C_VCDPacket, C_TypeIdentity);

  C_VCDPacket() = default;
  // References belong to the object, not to its contents: a copy starts with one, and assigning leaves them alone.
  C_VCDPacket(const C_VCDPacket& other) : C_TypeIdentity(other) {}
  C_VCDPacket& operator=(const C_VCDPacket&) { return *this; }

  // Called when the last reference is dropped. Frees nothing: a pooled packet returns to its pool here, any other
  // stays with its owner.
  virtual void release() {}

  void addRef() { ++m_refCount; }
  void decRef() {
    if (--m_refCount == 0) release();
  }
  uint32_t refCount() const { return m_refCount; }

 private:
  uint32_t m_refCount = 1;
};

// Mark the borders of a frame for a stage that tests for them. They carry nothing but their kind.
class C_VCDFrameBegin : public C_VCDPacket {
 public:
  ZOR_TYPE_IDENTITY(C_VCDFrameBegin, C_VCDPacket);
};

class C_VCDFrameEnd : public C_VCDPacket {
 public:
  ZOR_TYPE_IDENTITY(C_VCDFrameEnd, C_VCDPacket);
};
