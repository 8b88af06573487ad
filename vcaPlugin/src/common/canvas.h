#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/graphics/bitmap.h"
#include "platform/windows/window.h"
#include "vcaPlugin/src/common/api/present_callback.h"
#include "vcaPlugin/src/common/graphic_plane.h"
#include "vcaPlugin/src/common/utils/mutex.h"

class SGBuilderProxy;

// A position or size in 1/32768 of the frame's width and height.
struct NormalizedPoint {
  uint32_t x = 0;
  uint32_t y = 0;

  bool operator==(const NormalizedPoint&) const = default;
};

// The drawing surface of a plug-in object. It merges all changes into one dirty rectangle, asks the host's window for a
// repaint, and has its two planes paint when the host hands that request back. Without a window it paints with GDI+ at
// once, and through a builder when the host operation ends.
//
// Coordinates are frame pixels unless they are called target pixels. It has no lock: callers hold the plug-in's.
class Canvas {
 public:
  enum class Plane { Display, Editor };
  enum class Direction { FrameToTarget, TargetToFrame };

  static constexpr int32_t kNormalizedExtent = 32768;

  // The callback may be null.
  Canvas(PresentCallback presentCallback, void* presentContext);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // The plane is not owned, and must live until it is replaced or shutDown() is called. Null empties the slot.
  void attachPlane(Plane slot, GraphicPlane* plane);

  // The image is not owned, must live until the next call, and may be null; with a builder only its size counts. The
  // view says where the frame lies in it, by default on all of it; its origin is scaled with the frame.
  void setTarget(platform::WindowHandle window, Gdiplus::Image* image, const Gdiplus::Rect* view);

  // Requests no repaint.
  void setFrameSize(uint32_t width, uint32_t height);

  // Neither is owned. With a builder, the planes draw through it and there is no graphics object.
  void setBuilder(SGBuilderProxy* builder) { m_builder = builder; }
  void setPluginLock(lock::MutexI* pluginLock) { m_pluginLock = pluginLock; }

  // Lets go of planes, lock, window, target, builder and callback without a call to any of them. Planes that are being
  // destroyed may still invalidate; nothing comes of it.
  void shutDown();

  // Replaces the DisplayFlag word and tells the planes, whether it changed or not.
  void setFlags(uint32_t word);
  // Does nothing when `on` and all the bits are set, or when not `on` and any of them is clear.
  void setFlag(uint32_t bits, bool on);
  // Replaces the word without telling the planes.
  void setFlagsSilently(uint32_t word) { m_displayFlags = word; }

  // With a builder, any area stands for the whole frame.
  void invalidate(int32_t x, int32_t y, int32_t width, int32_t height);
  void invalidate(const Gdiplus::Rect& area) { invalidate(area.x, area.y, area.width, area.height); }
  void invalidateAll();
  void refresh() { invalidateAll(); }

  // Posts HostCommand::Repaint to the window, if there is one.
  void requestRepaint();
  // Paints the dirty area now. Without a target or a builder it stays dirty.
  void paint(bool drawPlanes);
  // The last step of every host operation: without a window nobody hands a repaint request back, so what the operation
  // has left dirty is painted now.
  void finishOperation();
  // Reports the dirty rectangle, as it is, to the present callback.
  void present() const;

  // HostCommand::Repaint paints; all else goes to the editor and then to the display, with the last position of a mouse
  // move or button press. A button release therefore carries that position, not its own.
  void dispatchMessage(uint32_t message, uint16_t wParam, uint32_t lParam);

  // Rounded to the nearest pixel.
  int32_t toPixelX(uint16_t normalized) const;
  int32_t toPixelY(uint16_t normalized) const;
  // Not rounded. The coordinates count as signed.
  Gdiplus::PointF toPixelPoint(NormalizedPoint point) const;
  // Rounded to the nearest unit; negative results wrap around. An empty frame gives 0.
  NormalizedPoint toNormalizedXY(float x, float y) const;
  NormalizedPoint toNormalizedPoint(const Gdiplus::PointF& point) const { return toNormalizedXY(point.x, point.y); }
  int32_t pixelToNormalizedX(uint16_t column) const;

  // False, with the point unchanged, when the view has no area.
  bool targetToFrame(Gdiplus::PointF& point) const;
  // The smallest rectangle that covers the mapped one.
  Gdiplus::Rect frameRectToTarget(const Gdiplus::Rect& rect, Direction direction = Direction::FrameToTarget) const;
  // Gives the graphics the transform from frame to target pixels again.
  void rescale();

  uint32_t frameWidth() const { return m_frameWidth; }
  uint32_t frameHeight() const { return m_frameHeight; }
  uint32_t displayFlags() const { return m_displayFlags; }
  platform::WindowHandle window() const { return m_window; }
  Gdiplus::Graphics* graphics() const { return m_graphics.get(); }
  SGBuilderProxy* builder() const { return m_builder; }
  lock::MutexI* pluginLock() const { return m_pluginLock; }
  bool isDirty() const;
  const Gdiplus::Rect& dirtyRect() const { return m_dirty; }
  // Where the right button last went down.
  const Gdiplus::PointF& menuPosition() const { return m_menuPos; }

  // In 1/90000 s since the year 2000, without flag bits.
  uint64_t mediaTime() const { return m_mediaTime; }
  void setMediaTime(uint64_t time) { m_mediaTime = time; }

 private:
  GraphicPlane*& plane(Plane slot) { return m_planes[static_cast<size_t>(slot)]; }
  Gdiplus::Rect wholeFrame() const;
  void replaceGraphics(Gdiplus::Image* image);
  void notifyFlagsChanged(uint32_t bits);
  void unionDirtyRect(int32_t x, int32_t y, int32_t width, int32_t height);
  void schedulePaint();
  void paintPlanes(Plane first, Plane second);
  void paintGdiplus(bool drawPlanes);
  void paintWithBuilder(bool drawPlanes);

  platform::WindowHandle m_window = platform::WindowHandle::None;
  uint32_t m_displayFlags = 0;
  lock::MutexI* m_pluginLock = nullptr;
  std::array<GraphicPlane*, 2> m_planes = {};
  std::unique_ptr<Gdiplus::Graphics> m_graphics;
  Gdiplus::Rect m_dirty;
  bool m_painting = false;
  Gdiplus::Rect m_view;
  uint32_t m_frameWidth = 0;
  uint32_t m_frameHeight = 0;
  PresentCallback m_presentCallback;
  void* m_presentContext;
  Gdiplus::PointF m_mousePos;  // in target pixels
  Gdiplus::PointF m_menuPos;
  SGBuilderProxy* m_builder = nullptr;
  uint64_t m_mediaTime = 0;
  uint32_t m_builderWidth = 0;  // the frame size that the builder knows
  uint32_t m_builderHeight = 0;
};
