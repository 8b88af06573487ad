#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/color.h"
#include "platform/graphics/geometry.h"
#include "ruleengine/vcd/ptz/ptz_transform_ifc.h"

namespace Gdiplus {
class Graphics;
}
namespace SG {
class Builder4;
}
class Canvas;
class GraphicEditorI;

// What an editor can ask of an object; as bits, what an object allows.
namespace GraphicAction {
inline constexpr uint32_t AlwaysAllowed = 1 | 16;  // carried out by the editor itself
inline constexpr uint32_t RemoveVertex = 4;
inline constexpr uint32_t InsertVertex = 8;
inline constexpr uint32_t AddPoint = 32;
inline constexpr uint32_t ToggleKind = 64;
}  // namespace GraphicAction

// A shape that an editor draws over the picture and lets the operator change. Coordinates are frame pixels. Without a
// canvas, whatever needs the frame size or a repaint does nothing. Callers hold the plug-in lock.
class GraphicObject {
 public:
  enum class State : uint32_t { Normal, Hover, Selected };

  // The most that hitTest() answers for a point inside.
  static constexpr int32_t kInsideDistance = 4;

  virtual ~GraphicObject() = default;
  GraphicObject& operator=(const GraphicObject&) = delete;

  // Draws through the builder when there is one, else into the graphics. `position` is where the camera looks now, or
  // null.
  virtual void draw(Gdiplus::Graphics* graphics, SG::Builder4* builder, const PTZPosition* position) = 0;

  // Requests no repaint.
  virtual void setState(State state);

  // How near the point is: the smaller, the nearer. Adds one to `hits` when it lies inside.
  virtual int32_t hitTest(Gdiplus::PointF p, uint32_t& hits) const;

  // A drag is both: the way the mouse has come, then where it is.
  virtual void move(int32_t dx, int32_t dy);
  virtual void dragTo(int32_t /*x*/, int32_t /*y*/) {}
  // Chooses the part that a drag will take hold of.
  virtual void hover(Gdiplus::PointF /*p*/) {}

  virtual bool doAction(uint32_t /*action*/, int32_t /*x*/, int32_t /*y*/) { return false; }
  virtual uint32_t allowedActions(int32_t /*x*/, int32_t /*y*/) const { return 0; }

  virtual bool isValid() const { return true; }
  // Would it still be, with that further point? It may be null.
  virtual bool isConvex(const Gdiplus::PointF* /*extra*/) const { return true; }
  virtual bool isEditing() const { return false; }

  virtual void invalidate();

  // The copy belongs to the same editor, is in the normal state and knows no camera position.
  virtual std::unique_ptr<GraphicObject> clone() const = 0;

  GraphicEditorI* editor() const { return m_editor; }
  const Gdiplus::Rect& bounds() const { return m_bounds; }
  State state() const { return m_state; }
  float penWidth() const { return m_penWidth; }
  // 1 for a frame of 176 x 144; lines and handles grow with it.
  float sizeFactor() const { return m_sizeFactor; }

  Gdiplus::ARGB color() const { return m_color; }
  void setColor(Gdiplus::ARGB color) { m_color = color; }
  // Under dashes and in the halo.
  Gdiplus::ARGB secondColor() const { return m_color2; }
  void setSecondColor(Gdiplus::ARGB color) { m_color2 = color; }
  // color() as the last setState() brightened it.
  Gdiplus::ARGB currentColor() const { return m_currentColor; }

 protected:
  explicit GraphicObject(Gdiplus::ARGB color) : m_color(color) {}
  GraphicObject(const GraphicObject& other);

  // All that draw() touches.
  virtual Gdiplus::Rect repaintArea() const { return m_bounds; }
  // Repaints the old place and the new one. It comes after the change, since a canvas without a window paints at once.
  void invalidateMovedFrom(const Gdiplus::Rect& oldArea);

  GraphicEditorI* m_editor = nullptr;
  Canvas* m_canvas = nullptr;
  std::vector<std::unique_ptr<GraphicObject>> m_children;  // of a compound shape; a copy has none
  Gdiplus::Rect m_bounds;
  Gdiplus::ARGB m_color;
  Gdiplus::ARGB m_color2 = 0xFFFFFFFF;
  Gdiplus::ARGB m_currentColor = 0xFF000000;
  float m_penWidth = 0.7F;
  float m_sizeFactor = 1;
  State m_state = State::Normal;
  PTZPosition m_homePosition;  // where the camera looked when the shape was defined
  PTZPosition m_viewPosition;  // what the shape's pixels show
};
