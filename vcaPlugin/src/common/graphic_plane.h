#pragma once

#include <cstdint>

#include "platform/graphics/geometry.h"
#include "platform/windows/popup_menu.h"
#include "vcaPlugin/src/common/api/display_flags.h"

namespace Gdiplus {
class Graphics;
}
class Canvas;

// What the canvas tells its planes through handleMessage(), beside the window messages.
namespace PlaneNotification {
inline constexpr uint32_t Tick = 0x10000001;  // never comes while a scene-graph builder is attached
inline constexpr uint32_t Attached = 0x10000002;
inline constexpr uint32_t FlagsChanged = 0x10000003;  // lParam: the whole new word, or just the bits switched
inline constexpr uint32_t TargetChanged = 0x10000004;
}  // namespace PlaneNotification

// One drawing layer of a Canvas. All coordinates are frame pixels, and all calls come with the plug-in lock held.
class GraphicPlane {
 public:
  GraphicPlane() = default;
  virtual ~GraphicPlane() = default;
  GraphicPlane(const GraphicPlane&) = delete;
  GraphicPlane& operator=(const GraphicPlane&) = delete;

  // Draws what lies in the dirty rectangle, which has been cleared and is the clip. What is invalidated during a paint
  // counts as painted.
  virtual void paint(const Gdiplus::Rect& dirty);

  // `message` is a platform::Msg or a PlaneNotification. `where` is the last known mouse position, and (0, 0) for
  // Attached and FlagsChanged.
  virtual void handleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, const Gdiplus::PointF& where);

  virtual void repaintAll();

  // Also takes the canvas's graphics. Null detaches.
  virtual void setCanvas(Canvas* canvas);

  Canvas* canvas() const { return m_canvas; }

  // Whether any of these DisplayFlag bits is set in the canvas's word; false without a canvas.
  bool hasFlag(uint32_t bits) const;

 protected:
  // Shows a context menu at the cursor; the picked command comes back later as a Msg::Command. The plug-in lock, which
  // the caller holds, is released meanwhile, so anything may have changed when this returns.
  void trackPopupMenu(const platform::PopupMenu& menu);

  // Neither is owned. The canvas replaces m_graphics with every new target; it is null while there is none.
  Canvas* m_canvas = nullptr;
  Gdiplus::Graphics* m_graphics = nullptr;

 private:
  friend class Canvas;
};
