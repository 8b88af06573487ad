/*
 * Gathers the dirty area of the frame, decides when it is painted, and has the planes paint it
 * into an image with GDI+ or into a scene made by the host's builder. Invalidations widen m_dirty,
 * and the first of them calls schedulePaint(), which posts a repaint message or, with neither
 * window nor builder, paints at once. The message comes back through dispatchMessage() and ends in
 * paint(), which empties m_dirty. Other messages go to the planes with the mouse position in frame
 * pixels. All conversions between target, frame and normalized coordinates rest on the frame size,
 * those to and from the target also on m_view.
 */
#include "vcaPlugin/src/common/canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/graphics/graphics.h"
#include "vcaPlugin/src/common/api/host_messages.h"
#include "vcaPlugin/src/common/scene_graph/builder_proxy.h"

namespace {

// Starts beyond everything and ends at 0, so that its union with an area is that area.
constexpr int32_t kFar = std::numeric_limits<int32_t>::max();
constexpr Gdiplus::Rect kNothingDirty = {kFar, kFar, -kFar, -kFar};

// `to / from`, or 1 while there is nothing to scale from.
float ratio(int64_t to, int64_t from) { return from == 0 ? 1.0F : static_cast<float>(to) / static_cast<float>(from); }

// Along one axis: widens [start, start + length) by another range and confines it to the frame.
void unite(int32_t& start, int32_t& length, int32_t otherStart, int32_t otherLength, uint32_t frameLength) {
  const int64_t limit = std::min<int64_t>(frameLength, Gdiplus::kMaxCoordinate);
  const int64_t low = std::clamp<int64_t>(std::min(start, otherStart), 0, limit);
  // With nothing dirty, a frame 640 wide and a range of 20 from 10, low is 10 and high is max(0,
  // 30), which gives 10 and 20 again. The sums are 64-bit because start plus length could
  // overflow, and the lower bound keeps the length from going below 0.
  const int64_t high = std::clamp(std::max(int64_t{start} + length, int64_t{otherStart} + otherLength), low, limit);
  start = static_cast<int32_t>(low);
  length = static_cast<int32_t>(high - low);
}

// The whole pixels that the range between two coordinates touches, forgiving the rounding error of a scale factor.
void cover(double from, double to, int32_t& start, int32_t& length) {
  constexpr double kSlack = 1e-3;
  // A right edge computed as 640.0002 would otherwise claim one more pixel; with the slack,
  // ceil(639.9992) stays at 640. The edges may come in either order.
  start = Gdiplus::truncateCoordinate(std::floor(std::min(from, to) + kSlack));
  length = Gdiplus::truncateCoordinate(std::ceil(std::max(from, to) - kSlack)) - start;
}

int32_t toPixel(uint16_t normalized, uint32_t frameLength) {
  // Adding half the extent rounds to the nearest pixel instead of down. A 16-bit value times a
  // 32-bit one fits the 64-bit product.
  return static_cast<int32_t>((int64_t{normalized} * frameLength + Canvas::kNormalizedExtent / 2) /
                              Canvas::kNormalizedExtent);
}

float toExactPixel(uint32_t normalized, uint32_t frameLength) {
  // The cast to signed reads a wrapped value such as 0xFFFFFFFF as -1, so a point left of or above
  // the frame keeps its negative coordinate.
  return static_cast<float>(static_cast<int32_t>(normalized)) * static_cast<float>(frameLength) /
         Canvas::kNormalizedExtent;
}

uint32_t toNormalized(float pixel, uint32_t frameLength) {
  if (frameLength == 0) return 0;
  return Gdiplus::roundCoordinate(pixel * Canvas::kNormalizedExtent / static_cast<float>(frameLength));
}

}  // namespace

Canvas::Canvas(PresentCallback presentCallback, void* presentContext)
    : m_dirty(kNothingDirty), m_presentCallback(presentCallback), m_presentContext(presentContext) {}

Canvas::~Canvas() = default;

void Canvas::attachPlane(Plane slot, GraphicPlane* newPlane) {
  plane(slot) = newPlane;
  if (newPlane) {
    // The graphics and the canvas are set before the plane hears Attached, so its handler can rely
    // on them; the graphics are null while there is no image. A plane that is replaced is told
    // nothing.
    newPlane->m_graphics = graphics();
    newPlane->setCanvas(this);
    newPlane->handleMessage(PlaneNotification::Attached, 0, 0, {});
  }
  if (m_graphics) {
    m_dirty = wholeFrame();
    schedulePaint();
  }
}

void Canvas::setTarget(platform::WindowHandle window, Gdiplus::Image* image, const Gdiplus::Rect* view) {
  m_window = window;
  if (view) {
    m_view = *view;
  } else {
    m_view = image ? image->bounds() : wholeFrame();
  }
  // With a builder no image is opened, yet m_view still counts, because targetToFrame() maps the
  // mouse through it.
  replaceGraphics(m_builder ? nullptr : image);

  // Marked first, so that what the planes invalidate in answer asks for no paint of its own.
  m_dirty = wholeFrame();
  dispatchMessage(PlaneNotification::TargetChanged, 0, 0);
  // Whatever was dirty before, this window has not been asked yet.
  m_dirty = wholeFrame();
  schedulePaint();
}

void Canvas::replaceGraphics(Gdiplus::Image* image) {
  // The assignment destroys the old Graphics, so the planes must get the new one, or null, before
  // any of them draws again.
  m_graphics = image ? std::make_unique<Gdiplus::Graphics>(*image) : nullptr;
  for (GraphicPlane* each : m_planes) {
    if (each) each->m_graphics = graphics();
  }
  if (!m_graphics) return;
  m_graphics->setCompositingMode(Gdiplus::CompositingMode::SourceCopy);
  m_graphics->setSmoothingMode(Gdiplus::SmoothingMode::AntiAlias);
  rescale();
}

void Canvas::rescale() {
  if (!m_graphics) return;
  const auto origin = Gdiplus::Matrix::translation(static_cast<float>(m_view.x), static_cast<float>(m_view.y));
  const auto scale = Gdiplus::Matrix::scaling(ratio(m_view.width, m_frameWidth), ratio(m_view.height, m_frameHeight));
  // A frame point is moved by the view's origin first and scaled afterwards. frameRectToTarget()
  // and targetToFrame() compute in the same order and have to change together with this.
  m_graphics->setTransform(origin.then(scale));
}

void Canvas::setFrameSize(uint32_t width, uint32_t height) {
  if (width == m_frameWidth && height == m_frameHeight) return;
  // The builder's size is noted separately: until both sides are nonzero, paintWithBuilder() shows
  // no scene. Nothing is marked dirty here, so a caller that wants a repaint must invalidate.
  if (m_builder) {
    m_builder->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    m_builderWidth = width;
    m_builderHeight = height;
  }
  m_frameWidth = width;
  m_frameHeight = height;
  rescale();
}

void Canvas::shutDown() {
  // Done while the planes are still listed, so that each loses its graphics before its slot is
  // cleared. With neither graphics nor builder left, paint() does nothing.
  replaceGraphics(nullptr);
  m_planes = {};
  m_pluginLock = nullptr;
  m_window = platform::WindowHandle::None;
  m_builder = nullptr;
  m_presentCallback = nullptr;
}

void Canvas::setFlags(uint32_t word) {
  m_displayFlags = word;
  // The planes get the whole word even when it is unchanged, whereas setFlag() passes just its
  // mask, and only after a change.
  notifyFlagsChanged(word);
}

void Canvas::setFlag(uint32_t bits, bool on) {
  const bool allSet = (m_displayFlags & bits) == bits;
  if (on == allSet) return;
  m_displayFlags = on ? m_displayFlags | bits : m_displayFlags & ~bits;
  notifyFlagsChanged(bits);
}

void Canvas::notifyFlagsChanged(uint32_t bits) {
  for (GraphicPlane* each : m_planes) {
    if (each) each->handleMessage(PlaneNotification::FlagsChanged, 0, bits, {});
  }
}

// The left edge alone decides, so an area without size, such as the whole of a 0 by 0 frame, still
// counts as dirty.
bool Canvas::isDirty() const { return m_dirty.x != kNothingDirty.x; }

Gdiplus::Rect Canvas::wholeFrame() const {
  return {0, 0, Gdiplus::truncateCoordinate(m_frameWidth), Gdiplus::truncateCoordinate(m_frameHeight)};
}

void Canvas::invalidate(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (m_builder) {
    invalidateAll();
  } else {
    unionDirtyRect(x, y, width, height);
  }
}

void Canvas::unionDirtyRect(int32_t x, int32_t y, int32_t width, int32_t height) {
  // What a plane invalidates while it paints is dropped; otherwise each paint could ask for the
  // next.
  if (m_painting) return;
  const bool wasDirty = isDirty();
  unite(m_dirty.x, m_dirty.width, x, width, m_frameWidth);
  unite(m_dirty.y, m_dirty.height, y, height, m_frameHeight);
  // If the area was dirty before, the paint already due will cover the widened area too.
  if (!wasDirty) schedulePaint();
}

void Canvas::invalidateAll() {
  if (m_painting) return;
  // An area at the left edge may be an earlier whole frame whose request the host has lost, so that is asked for again.
  const bool isScheduled = isDirty() && (m_builder || (m_window != platform::WindowHandle::None && m_dirty.x != 0));
  m_dirty = wholeFrame();
  // With a window and an area that starts at x 40, the pending message serves the whole frame as
  // well; one that starts at 0 gets a second message.
  if (!isScheduled) schedulePaint();
}

void Canvas::schedulePaint() {
  if (m_builder) {
    // The area stays dirty here. The scene is built when the message comes back or, without a
    // window, in finishOperation().
    requestRepaint();
    present();
  } else if (m_window != platform::WindowHandle::None) {
    requestRepaint();
  } else {
    paint(true);
  }
}

void Canvas::requestRepaint() { platform::postMessage(m_window, {platform::Msg::Command, HostCommand::Repaint, 0}); }

void Canvas::present() const {
  // The callback gets a copy, so its rectangle holds still even if m_dirty changes during the
  // call.
  const Gdiplus::Rect area = m_dirty;
  if (m_presentCallback) m_presentCallback(m_presentContext, &area);
}

void Canvas::paint(bool drawPlanes) {
  // Also stops a plane from starting a paint inside a paint. With neither builder nor graphics,
  // the area simply stays dirty.
  if (m_painting || !isDirty()) return;
  if (m_builder) {
    paintWithBuilder(drawPlanes);
  } else if (m_graphics) {
    paintGdiplus(drawPlanes);
  }
}

void Canvas::finishOperation() {
  if (m_window == platform::WindowHandle::None) paint(true);
}

void Canvas::paintPlanes(Plane first, Plane second) {
  // Both planes get the same copy of the area, and m_painting keeps m_dirty from growing
  // meanwhile.
  const Gdiplus::Rect area = m_dirty;
  m_painting = true;
  try {
    for (const Plane slot : {first, second}) {
      if (plane(slot)) plane(slot)->paint(area);
    }
  } catch (...) {
    // Left as they are, these two would block every later paint.
    m_painting = false;
    m_dirty = kNothingDirty;
    throw;
  }
  m_painting = false;
}

void Canvas::paintGdiplus(bool drawPlanes) {
  // Without drawing, the area is still reported to the host and emptied.
  if (drawPlanes) {
    // Confines clearing and drawing to the dirty area, in frame pixels, as the transform applies
    // to the clip. The old picture there must go first, since the planes then blend over what they
    // find.
    m_graphics->setClip(Gdiplus::toRectF(m_dirty));
    m_graphics->clear(Gdiplus::kTransparent);
    m_graphics->setCompositingMode(Gdiplus::CompositingMode::SourceOver);
    paintPlanes(Plane::Display, Plane::Editor);
  }
  const Gdiplus::Rect painted = frameRectToTarget(m_dirty);
  // Emptied before the host hears of it, so that a change made from its callback is not lost.
  m_dirty = kNothingDirty;
  if (m_presentCallback) m_presentCallback(m_presentContext, &painted);
}

void Canvas::paintWithBuilder(bool drawPlanes) {
  // Unlike in paintGdiplus(), the planes are called even when drawPlanes is false; the builder
  // learns of it through the group.
  m_builder->beginGroup(drawPlanes);
  paintPlanes(Plane::Editor, Plane::Display);
  const SG::NodeRef scene = m_builder->endGroup();
  m_dirty = kNothingDirty;
  if (m_builderWidth != 0 && m_builderHeight != 0) {
    m_builder->showScene(static_cast<float>(m_builderWidth), static_cast<float>(m_builderHeight), scene);
  }
}

void Canvas::dispatchMessage(uint32_t message, uint16_t wParam, uint32_t lParam) {
  namespace Msg = platform::Msg;
  if (message == Msg::Command && wParam == HostCommand::Repaint) {
    paint(true);
    return;
  }
  if (message == Msg::MouseMove || message == Msg::LeftButtonDown || message == Msg::RightButtonDown) {
    const platform::Point point = platform::unpackPoint(lParam);
    // Kept for messages that carry no position, such as a tick, which reach the planes with the
    // latest one. Positions left of or above the target count as 0.
    m_mousePos = {static_cast<float>(std::max(point.x, 0)), static_cast<float>(std::max(point.y, 0))};
  }
  if (message == Msg::RightButtonDown) {
    m_menuPos = m_mousePos;
    targetToFrame(m_menuPos);
  }
  // Looked up one at a time: the editor may open a menu, during which anything can change.
  for (const Plane slot : {Plane::Editor, Plane::Display}) {
    Gdiplus::PointF where = m_mousePos;
    if (plane(slot) && targetToFrame(where)) plane(slot)->handleMessage(message, wParam, lParam, where);
  }
}

bool Canvas::targetToFrame(Gdiplus::PointF& point) const {
  // A view without width or height squeezes the frame to nothing, so no point in it can be mapped
  // back and the planes do not get the message.
  if (m_graphics && ((m_view.width == 0 && m_frameWidth != 0) || (m_view.height == 0 && m_frameHeight != 0))) {
    return false;
  }
  // With an empty frame, ratio() would give 0 and collapse every position, hence 1. For a frame
  // 1280 wide in a view of 640 at 0, the scale is 2 and x 100 becomes 200.
  const float scaleX = m_frameWidth == 0 ? 1.0F : ratio(m_frameWidth, m_view.width);
  const float scaleY = m_frameHeight == 0 ? 1.0F : ratio(m_frameHeight, m_view.height);
  point = {point.x * scaleX - static_cast<float>(m_view.x), point.y * scaleY - static_cast<float>(m_view.y)};
  return true;
}

Gdiplus::Rect Canvas::frameRectToTarget(const Gdiplus::Rect& rect, Direction direction) const {
  const auto map = [direction](int64_t value, double origin, double scale) {
    const auto coordinate = static_cast<double>(value);
    return direction == Direction::FrameToTarget ? (coordinate + origin) * scale : coordinate / scale - origin;
  };
  const float scaleX = ratio(m_view.width, m_frameWidth);
  const float scaleY = ratio(m_view.height, m_frameHeight);
  Gdiplus::Rect mapped;
  // At scale 0.5 and origin 0, a range from 10 to 15 maps to 5 and 7.5 and covers 3 pixels from 5,
  // so a pixel touched in part is included.
  cover(map(rect.x, m_view.x, scaleX), map(rect.right(), m_view.x, scaleX), mapped.x, mapped.width);
  cover(map(rect.y, m_view.y, scaleY), map(rect.bottom(), m_view.y, scaleY), mapped.y, mapped.height);
  return mapped;
}

int32_t Canvas::toPixelX(uint16_t normalized) const { return toPixel(normalized, m_frameWidth); }

int32_t Canvas::toPixelY(uint16_t normalized) const { return toPixel(normalized, m_frameHeight); }

Gdiplus::PointF Canvas::toPixelPoint(NormalizedPoint point) const {
  return {toExactPixel(point.x, m_frameWidth), toExactPixel(point.y, m_frameHeight)};
}

NormalizedPoint Canvas::toNormalizedXY(float x, float y) const {
  return {toNormalized(x, m_frameWidth), toNormalized(y, m_frameHeight)};
}

int32_t Canvas::pixelToNormalizedX(uint16_t column) const {
  if (m_frameWidth == 0) return 0;
  // Adding half the frame width rounds to the nearest normalized value.
  return static_cast<int32_t>((m_frameWidth / 2 + int64_t{column} * kNormalizedExtent) / m_frameWidth);
}
