/*
 * Gives drawing layers their default behaviour: painting and messages do nothing unless a subclass
 * overrides them, while repaint requests and flag queries go to the canvas. Without a canvas,
 * requests are dropped and no flag counts as set.
 */
#include "vcaPlugin/src/common/graphic_plane.h"

#include "vcaPlugin/src/common/canvas.h"

namespace {

// The opposite of a lock guard. It keeps its own pointer, as the canvas may lose its lock meanwhile.
class Unlocked {
 public:
  explicit Unlocked(lock::MutexI* mutex) : m_mutex(mutex) {
    if (m_mutex) m_mutex->unlock();
  }
  ~Unlocked() {
    if (m_mutex) m_mutex->lock();
  }
  Unlocked(const Unlocked&) = delete;
  Unlocked& operator=(const Unlocked&) = delete;

 private:
  lock::MutexI* m_mutex;
};

}  // namespace

void GraphicPlane::paint(const Gdiplus::Rect& /*dirty*/) {}

void GraphicPlane::handleMessage(uint32_t /*message*/, uintptr_t /*wParam*/, intptr_t /*lParam*/,
                                 const Gdiplus::PointF& /*where*/) {}

void GraphicPlane::repaintAll() {
  if (m_canvas) m_canvas->invalidateAll();
}

// The graphics pointer is a plain copy, so it has to be renewed whenever the canvas replaces its
// graphics object.
void GraphicPlane::setCanvas(Canvas* canvas) {
  m_canvas = canvas;
  m_graphics = canvas ? canvas->graphics() : nullptr;
}

bool GraphicPlane::hasFlag(uint32_t bits) const { return m_canvas && (m_canvas->displayFlags() & bits) != 0; }

void GraphicPlane::trackPopupMenu(const platform::PopupMenu& menu) {
  if (!m_canvas) return;
  const platform::Point cursor = platform::cursorPosition();
  const platform::WindowHandle owner = m_canvas->window();
  // The cursor and the owner window are read before this line, while the lock still protects the
  // canvas. The destructor takes the lock again once the menu call has returned.
  const Unlocked unlocked(m_canvas->pluginLock());
  platform::trackPopupMenu(menu, platform::MenuFlag::CenterAlign | platform::MenuFlag::RightButton, cursor, owner);
}
