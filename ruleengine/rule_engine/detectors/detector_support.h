#pragma once

#include <cstdint>
#include <span>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/time64.h"
#include "ruleengine/rule_engine/events/event.h"
#include "ruleengine/rule_engine/events/event_flow.h"
#include "ruleengine/rule_engine/scene/object_state.h"
#include "ruleengine/vcd/vocabulary/object_class.h"

// What the implementations of the detectors share.

// Leaves `settings` as they are when the payload is refused.
template <class Settings>
bool decodeSettings(std::span<const uint8_t> payload, bool (*decode)(C_VCDBitReader&, Settings&), Settings& settings) {
  C_VCDBitReader reader(payload);
  Settings decoded;
  if (!decode(reader, decoded)) return false;
  settings = decoded;
  return true;
}

// Negative when `then` lies ahead. The clock wraps; see ticksFromTo().
constexpr int64_t ticksSince(uint32_t then, uint32_t now) { return ticksFromTo(then, now); }

inline bool isFace(const C_VCDObjectState& object) { return object.m_class.classId() == ObjectClassId::Face; }

inline void sendObjectEvent(C_EventSink& sink, VCAEventType type, uint16_t detectorId, const C_VCDObjectState& object,
                            uint32_t time, const VCDRectangle& box) {
  C_EventVCA event(makeEventId(type, detectorId), time, object.m_id, 0, box, object.m_videoSource);
  sink.receive(event);
}

// Sizes are configured in 1/256 percent of the picture's area.
inline constexpr uint64_t kWholePicture = 100 * 256;
