#pragma once

#include <array>

#include "vcaPlugin/src/common/graphics/objects/editable_polygon.h"
#include "vcaPlugin/src/common/graphics/objects/graphic_editor_ifc.h"

// An editable polygon that belongs to a detector; its group is the detector's type.
class GO_DetectorBase : public GO_ID, public GO_EditablePolygon {
 public:
  using GO_EditablePolygon::GO_EditablePolygon;
};

// The detector types that have a look of their own.
namespace DetectorAreaType {
inline constexpr uint32_t Zone = 88;
inline constexpr uint32_t ShipArea = 89;
inline constexpr uint32_t ShipGauge = 65297;
}  // namespace DetectorAreaType

// The area in which a detector is sensitive, or is not.
class GO_SensitivePolygon : public GO_DetectorBase {
 public:
  static constexpr uint32_t kNoId = 0xFFFFFFFF;
  static constexpr uint32_t kDefaultLimit = 500;

  // Kept for the editor of detection zones, which alone gives it meaning.
  struct Annotation {
    std::array<uint8_t, 2> flags{};
    uint32_t tag = 0;
    std::array<uint64_t, 3> values{};
    uint32_t limit = 0;
    uint32_t count = 0;
    std::array<char, 65> text{};
  };

  // Closed and without vertices. Attach it to its editor, then give it a detector type.
  explicit GO_SensitivePolygon(const Settings& settings = {})
      : GO_DetectorBase(Gdiplus::kTransparent, true, settings) {}
  // As clone(): with an id of its own, and the annotation's flags, limit and count started afresh.
  GO_SensitivePolygon(const GO_SensitivePolygon& other);
  // Detaches from the editor.
  ~GO_SensitivePolygon() override;

  // Only while selected.
  void hover(Gdiplus::PointF p) override;
  std::unique_ptr<GraphicObject> clone() const override;

  // Takes the type's look and the lowest id that is free in its group, and forgets the home position.
  void setDetectorType(uint32_t type, bool sensitive);
  void setSensitive(bool sensitive);
  bool isSensitive() const { return m_isSensitive; }

  Annotation& annotation() { return m_annotation; }
  const Annotation& annotation() const { return m_annotation; }

 private:
  Annotation m_annotation;
  bool m_isSensitive = false;
};
