/*
 * Answers questions about a single record, mostly in pairs: a has-method tells whether a value is
 * present, and the matching get-method computes or reads it. The get-methods do not report absence
 * themselves; several return 0 or an estimate, so a caller that cares asks the has-method first.
 * The object keeps no state beyond a reference to the world data, from which it takes the frame
 * size and the camera.
 */
#pragma once

#include "ruleengine/rule_engine/scene/object_queries.h"
#include "ruleengine/rule_engine/world/world_data.h"

// The part of the world state that measures a record, against the frame and through the camera model.
class C_VCDObjectValues : public virtual I_ObjectValues {
 public:
  // Keeps only a reference, so the world data must outlive this object; later changes of frame
  // size or camera take effect at once.
  explicit C_VCDObjectValues(const VCDWorldData& world) : m_world(world) {}

  uint32_t getObjectId(const C_VCDObjectState& object) const final { return object.m_id; }
  bool hasExtensionFlag(const C_VCDObjectState& object) const final { return object.isStationary(); }

  // The edges are the first and last pixels inside the box, so equal left and right still mean one
  // column.
  uint32_t getBoxLeft(const C_VCDObjectState& object) const final { return object.m_box.x1; }
  uint32_t getBoxRight(const C_VCDObjectState& object) const final { return object.m_box.x2; }
  uint32_t getBoxTop(const C_VCDObjectState& object) const final { return object.m_box.y1; }
  uint32_t getBoxBottom(const C_VCDObjectState& object) const final { return object.m_box.y2; }
  // The position comes from the newest history entry, not from the box; hasTrack tells whether
  // there is such an entry.
  int32_t getPositionX(const C_VCDObjectState& object) const final { return object.newestEntry().base.x; }
  int32_t getPositionY(const C_VCDObjectState& object) const final { return object.newestEntry().base.y; }

  bool hasTrack(const C_VCDObjectState& object) const final { return object.m_historyCount != 0; }
  float getAspectRatio(const C_VCDObjectState& object) const final;
  float getBoxArea(const C_VCDObjectState& object) const final;
  float getRelativeArea(const C_VCDObjectState& object) const final;
  float getRelativeHeight(const C_VCDObjectState& object) const final;
  float getRelativeWidth(const C_VCDObjectState& object) const final;

  bool hasMotion(const C_VCDObjectState& object) const final { return object.m_motion.valid; }
  // Either source will do, as getSpeed accepts both. getDirection reads the accumulated motion
  // alone, so hasMotion is the question to ask before it.
  bool hasVelocity(const C_VCDObjectState& object) const final { return object.m_metricVelocity || hasMotion(object); }
  float getDirection(const C_VCDObjectState& object) const final;
  float getSpeed(const C_VCDObjectState& object) const final;
  float getRelativeSpeed(const C_VCDObjectState& object) const final;

  // True only for a stored area; getMetricSize still gives an estimate through the camera when
  // this is false.
  bool hasMetricSize(const C_VCDObjectState& object) const final { return object.m_metricSize.area.has_value(); }
  bool hasMetricWidth(const C_VCDObjectState& object) const final { return object.m_metricSize.height.has_value(); }
  bool hasMetricHeight(const C_VCDObjectState& object) const final { return object.m_metricSize.width.has_value(); }
  float getMetricSize(const C_VCDObjectState& object) const final;
  float getMetricWidth(const C_VCDObjectState& object) const final;
  float getMetricHeight(const C_VCDObjectState& object) const final;
  bool has3DBoxDim1(const C_VCDObjectState& object) const final;
  bool has3DBoxDim2(const C_VCDObjectState& object) const final;
  bool has3DBoxDim3(const C_VCDObjectState& object) const final;
  float get3DBoxDim1(const C_VCDObjectState& object) const final;
  float get3DBoxDim2(const C_VCDObjectState& object) const final;
  float get3DBoxDim3(const C_VCDObjectState& object) const final;

  // Zero stands for no value, so a stored zero cannot be told from a missing one.
  bool hasValueA(const C_VCDObjectState& object) const final { return object.m_valueA != 0; }
  bool hasValueB(const C_VCDObjectState& object) const final { return object.m_valueB != 0; }
  float getValueA(const C_VCDObjectState& object) const final { return static_cast<float>(object.m_valueA); }
  float getValueB(const C_VCDObjectState& object) const final { return static_cast<float>(object.m_valueB); }

  bool hasHsvHistogram(const C_VCDObjectState& object) const final { return object.m_hsvState != 0; }
  // A view rather than a copy, handed out whatever m_hsvState says; it must not be used after the
  // bins are gone.
  std::span<const uint8_t> getHsvHistogram(const C_VCDObjectState& object) const final { return object.m_hsvHistogram; }

  // In percent, from 0 to 100.
  float getClassCertainty(const C_VCDObjectState& object) const final;
  bool hasClassInRange(const C_VCDObjectState& object, uint32_t classId, uint32_t low, uint32_t high) const final;
  bool isInCategorySet(const C_VCDObjectState& object, const ObjectClassSet& classes) const final;
  bool isInCategory(const C_VCDObjectState& object, uint32_t classId) const final;
  bool hadCategorySet(const C_VCDObjectState& object, const ObjectClassSet& classes) const final;
  bool hadCategory(const C_VCDObjectState& object, uint32_t classId) const final;

 private:
  const VCDWorldData& m_world;
};
