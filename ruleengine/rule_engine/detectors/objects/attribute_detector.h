#pragma once

#include <cstdint>
#include <map>

#include "ruleengine/rule_engine/detectors/detector_scene.h"
#include "ruleengine/rule_engine/scene/configurable.h"
#include "ruleengine/vcd/config/sections/detectors.h"
#include "ruleengine/vcd/shape/geometry.h"

class C_EventSink;

// Compares the attribute lists of objects with a wanted one and sends DetectedAttribute. Unlike the other detectors it
// owns memory: the wanted list, and a state for each object that has had a hit.
class C_VCDAttributeDetector final : public C_VCAConfigurable {
 public:
  explicit C_VCDAttributeDetector(const I_DetectorScene& scene) : m_scene(&scene) {}

  bool configure(std::span<const uint8_t> payload) override;
  uint16_t id() const { return m_settings.id; }

  // Once for each list that arrives, judged at the time of the frame that brought it: the list's own time stamp may
  // name any time.
  void evaluate(const C_VCDObjectState& object, const C_VCDAttributeList& list, uint32_t frameTime, C_EventSink& sink);
  // Whether the object's last hit led to an event, and nothing has spoken against it since.
  bool isReported(uint32_t objectId) const;

  void forgetObject(uint32_t objectId) { m_states.erase(objectId); }
  // For a detector that takes the place of `other`, as the same configuration applied again.
  void takeNotesOf(C_VCDAttributeDetector& other) { m_states = std::move(other.m_states); }
  void forgetAllObjects() { m_states.clear(); }

 private:
  struct State {
    uint16_t hits = 0;
    uint32_t firstTime = 0;
    VCDRectangle firstBox;
    bool reported = false;
  };
  enum class Verdict { Unknown, Match, Mismatch };

  bool wasInArea(const C_VCDObjectState& object, uint32_t time) const;
  Verdict compare(const C_VCDAttributeList& list) const;
  Verdict compare(const C_VCDAttribute& wanted, const C_VCDAttribute& found) const;
  void countHit(const C_VCDObjectState& object, uint32_t time, C_EventSink& sink);
  VCDRectangle boxAt(const C_VCDObjectState& object, uint32_t time) const;

  const I_DetectorScene* m_scene;
  VCAConfigAttributeDetectorSettings m_settings;
  std::map<uint32_t, State> m_states;  // by object id
};
