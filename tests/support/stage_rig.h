#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "host/embedding/packet_supply.h"
#include "ruleengine/rule_engine/stage/rule_engine_wrapper.h"
#include "ruleengine/vcd/config/sections/script.h"
#include "tests/support/stream_builder.h"

namespace test {

inline constexpr uint32_t kFrameTicks = 3600;  // 25 frames a second

// Says that a script's points are pixels of a 640 x 360 frame.
inline constexpr std::string_view kResolution = "Resolution := { Min(0, 0) Max(640, 360) };\n";

// A configuration with the script behind kResolution.
Bytes scriptBlob(std::string_view script, uint8_t encoding = ScriptEncoding::Compressed);

// scriptBlob(script, ScriptEncoding::Plain) in a form that a configuration decoder also walks, made by hand, and what a
// stage keeps of it: the elements and the end element in its short form.
struct UnusualBlob {
  Bytes blob;
  Bytes kept;
};
// Behind an empty section of a tag that means nothing, with the script's length in the long form, without the end
// element, and with the end element's length in the long form.
std::vector<UnusualBlob> unusualScriptBlobs(std::string_view script);

// A 20 x 40 box around the point.
ObjectBuilder objectAt(uint32_t id, int32_t x, int32_t y);

// The payloads of the tags with that id.
std::vector<Bytes> payloadsOf(const Packets& packets, uint16_t id);

// Payloads for a 640 x 360 frame of 40 x 22 cells, of which the left or the right half is active.
Bytes motionMapPayload(bool leftHalf);
Bytes flowMapPayload(bool leftHalf, uint32_t direction);
// One attribute with one certain category.
Bytes attributePayload(uint32_t objectId, uint32_t time, uint32_t attribute, uint16_t category);

// A created stage with both maps, between a 640 x 360 camera and a sink.
class StageRig : private C_VCDSink {
 public:
  StageRig();
  // Throws when the script is refused.
  explicit StageRig(std::string_view script);

  void configure(std::string_view script);
  // These give what the stage has sent in the meantime.
  Packets feed(const Packets& packets);
  Packets frame(const std::vector<ObjectBuilder>& objects = {});
  Packets frameWith(const std::function<void(StreamBuilder&)>& write);

  C_VCDRuleEngineWrapper& stage() { return *m_stage; }
  void disconnect() { m_stage->disconnect(this); }

  StreamBuilder camera;
  uint32_t time = 90000;  // of the last frame

 private:
  void processPacket(C_VCDPacket* packet) override;

  host::PacketSupply m_supply;
  std::unique_ptr<C_VCDRuleEngineWrapper> m_stage;
  Packets m_sent;
};

}  // namespace test
