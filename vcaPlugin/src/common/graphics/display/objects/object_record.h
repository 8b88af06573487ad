#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/graphics/color.h"
#include "platform/graphics/geometry.h"
#include "ruleengine/base/stopwatch.h"
#include "ruleengine/vcd/shape/shape.h"
#include "ruleengine/vcd/stream/payloads/object_properties.h"
#include "ruleengine/vcd/vocabulary/object_class.h"

class C_VCDObjectDecoderIfc;

// One object of one frame, as the display keeps it.
struct VcdObjectRecord {
  enum class SizeKind { None, PercentOfFrame, Area, WidthHeight, WidthHeightDepth };
  enum class ColourKind : uint8_t { Normal, PostAlarm, Alarm };

  static constexpr uint32_t kAllObjects = 0xFFFFFFFF;
  static constexpr uint8_t kFreshClassMark = 'd';

  // Takes the decoder's current property of an object record. The frame's size is what percentages refer to.
  void readProperty(const C_VCDObjectDecoderIfc& decoder, Gdiplus::Size frame);
  // Takes all that is left of an extension record, which describes this object's face or head.
  void readExtension(C_VCDObjectDecoderIfc& decoder);
  // Takes what the stream said about the other object; colour, path and label stay.
  void copyState(const VcdObjectRecord& source);

  bool hasValidShape() const { return m_hasShape && m_shape.isValid(); }
  // Any filter but kAllObjects lets only the hits of trained detectors pass: those of the detector with that id or,
  // when its low half is 0, those of all detectors that share its high half.
  bool passesFilter(uint32_t filter) const;

  uint32_t m_id = 0;
  uint8_t m_flags = 0;  // VCDObjectFlag
  uint32_t m_extraValue = 0;
  C_VCAObjectClass m_objectClass;
  uint32_t m_detectorId = 0;
  uint32_t m_detectorValue = 0;
  uint8_t m_sourceId = 0;  // not 0: seen by another video source, and drawn dashed

  bool m_isMarkerObject = false;  // a face
  bool m_hasExtraMarker = false;  // a head
  uint8_t m_classMark = 0;        // counted down by each extension record, until the face is forgotten

  // In the display's units.
  bool m_isStationary = false;
  bool m_hasSpeed = false;
  float m_speed = 0;
  float m_area = 0;
  std::array<float, 3> m_size = {};
  SizeKind m_sizeKind = SizeKind::None;

  Gdiplus::ARGB m_colour = 0;
  ColourKind m_colourKind = ColourKind::Normal;
  bool m_isHighlighted = false;

  // A place of (0, 0) has not been worked out yet.
  std::string m_labelText;  // shown instead of the class name
  VCDPoint m_labelTarget;
  VCDPoint m_labelPos;
  Stopwatch m_labelClock;
  int64_t m_labelMicroseconds = 0;  // the clock's readings added up
  Gdiplus::Rect m_labelArea;        // all that the label may cover on its way to the target

  bool m_hasShape = false;
  C_VCDShape m_shape;
  VCDObjectPath m_path;
};
