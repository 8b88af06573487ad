#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "platform/export.h"
#include "platform/graphics/geometry.h"

// What a host implements to have the plug-in draw into the host's own scene graph instead of an image.
//
// Coordinates are frame pixels, angles degrees clockwise, colours ARGB, times media time (1/90000 s). Spans and texts
// live only for the call. Any operation may answer with a null reference, and must accept one.
namespace SG {

using Point = Gdiplus::PointF;
using Points = std::span<const Point>;

// An immutable, reference-counted object of the host.
class ZOR_EXPORT Object {
 public:
  virtual void addRef() = 0;
  virtual void release() = 0;

 protected:
  ~Object() = default;
};

class ZOR_EXPORT Node : public Object {};       // something to see
class ZOR_EXPORT Style : public Object {};      // how to paint it
class ZOR_EXPORT Transform : public Object {};  // where to put it

// Holds one reference, or none.
template <class T>
class Ref {
 public:
  Ref() = default;
  explicit Ref(T* object) : m_object(object) {
    if (m_object) m_object->addRef();
  }
  Ref(const Ref& other) : Ref(other.m_object) {}
  Ref(Ref&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
  Ref& operator=(Ref other) noexcept {
    std::swap(m_object, other.m_object);
    return *this;
  }
  ~Ref() {
    if (m_object) m_object->release();
  }

  T* get() const { return m_object; }
  explicit operator bool() const { return m_object != nullptr; }

 private:
  T* m_object = nullptr;
};

using NodeRef = Ref<Node>;
using StyleRef = Ref<Style>;
using TransformRef = Ref<Transform>;

class ZOR_EXPORT Interface {
 public:
  // The kVersion of the newest interface that the object implements.
  virtual uint32_t version() const = 0;
  virtual ~Interface() = default;
};

// Styles and transforms are built in chains: each operation gives its `base` with one thing more. What a node's own
// style leaves open comes from the pushed styles.
class ZOR_EXPORT Builder1 : public Interface {
 public:
  static constexpr uint32_t kVersion = 0x10005;

  // Hands over the finished scene of one paint, for a frame of that size.
  virtual void showScene(float width, float height, const NodeRef& scene) = 0;

  // Groups nest. `redraw` is false only for the outermost group of a paint that was not asked to draw the planes.
  virtual void beginGroup(bool redraw = true) = 0;
  virtual void add(const NodeRef& node) = 0;
  virtual NodeRef endGroup() = 0;

  // The node under the transform, then moved by the offset.
  virtual NodeRef move(const NodeRef& node, Point offset, const TransformRef& transform = {}) = 0;
  // Turns about the origin, which then lands on `position`.
  virtual TransformRef rotation(const TransformRef& base, float angle, Point position) = 0;
  virtual TransformRef scaling(const TransformRef& base, float x, float y) = 0;
  virtual TransformRef translation(const TransformRef& base, Point offset) = 0;

  virtual StyleRef fillColor(uint32_t color, const StyleRef& base = {}) = 0;
  virtual StyleRef strokeColor(uint32_t color, const StyleRef& base = {}) = 0;
  virtual StyleRef strokeWidth(float width, const StyleRef& base = {}) = 0;
  virtual StyleRef fontFamily(std::string_view family, const StyleRef& base = {}) = 0;
  virtual StyleRef fontSize(float size, const StyleRef& base = {}) = 0;
  // The point of the text's box that lies on the origin: (0, 0) top left, (1, 1) bottom right.
  virtual StyleRef textAlignment(float x, float y, const StyleRef& base = {}) = 0;
  // Lengths of dashes and gaps in turn.
  virtual StyleRef dashPattern(float offset, std::span<const float> pattern, const StyleRef& base = {}) = 0;

  // Applies to the nodes added until the matching popStyle().
  virtual void pushStyle(const StyleRef& style) = 0;
  virtual void popStyle() = 0;

  virtual NodeRef line(Point from, Point to, const StyleRef& style = {}) = 0;
  virtual NodeRef arc(const Gdiplus::RectF& box, float start, float sweep, const StyleRef& style = {}) = 0;
  virtual NodeRef filledArc(const Gdiplus::RectF& box, float start, float sweep, const StyleRef& style = {}) = 0;
  // Filled. At least three points, no two neighbours equal.
  virtual NodeRef polygon(Points points, const StyleRef& style = {}) = 0;
  // At least two different points.
  virtual NodeRef polyline(Points points, const StyleRef& style = {}) = 0;
  // At the origin; move() places it.
  virtual NodeRef text(std::u16string_view text, const StyleRef& style = {}) = 0;
  virtual NodeRef rectangle(const Gdiplus::RectF& box, const StyleRef& style = {}) = 0;
  virtual NodeRef filledRectangle(const Gdiplus::RectF& box, const StyleRef& style = {}) = 0;
  virtual NodeRef ellipse(const Gdiplus::RectF& box, const StyleRef& style = {}) = 0;
  virtual NodeRef filledEllipse(const Gdiplus::RectF& box, const StyleRef& style = {}) = 0;
  virtual NodeRef clipped(const Gdiplus::RectF& box, const NodeRef& node) = 0;
  // Shows the node from `start` to `end`.
  virtual NodeRef timed(uint64_t start, uint64_t end, const NodeRef& node) = 0;

  StyleRef stroke(uint32_t color, float width) { return strokeWidth(width, strokeColor(color)); }
};

class ZOR_EXPORT Builder2 : public Builder1 {
 public:
  static constexpr uint32_t kVersion = 0x20001;

  // The node turned about its origin, which then lands on `position`.
  virtual NodeRef place(const NodeRef& node, float angle, Point position) = 0;
  // Fills the triangle of every three points in a row. At least three points.
  virtual NodeRef triangleStrip(Points points, const StyleRef& style = {}) = 0;
  virtual NodeRef named(std::string_view name, const NodeRef& node) = 0;
  virtual NodeRef translucent(float opacity, const NodeRef& node) = 0;
};

class ZOR_EXPORT Builder3 : public Builder2 {
 public:
  static constexpr uint32_t kVersion = 0x30001;

  // Keeps its size on screen when the picture is zoomed.
  virtual NodeRef unscaled(const NodeRef& node) = 0;
};

class ZOR_EXPORT Builder5 : public Builder3 {
 public:
  static constexpr uint32_t kVersion = 0x50001;

  virtual void setFrameSize(float width, float height) = 0;
};

class ZOR_EXPORT Builder6 : public Builder5 {
 public:
  static constexpr uint32_t kVersion = 0x60001;

  virtual StyleRef minTextSize(float size, const StyleRef& base = {}) = 0;
  virtual StyleRef maxTextSize(float size, const StyleRef& base = {}) = 0;
  // Between a text and the border of its box.
  virtual StyleRef textMargin(float x, float y, const StyleRef& base = {}) = 0;
  virtual StyleRef textColor(uint32_t color, const StyleRef& base = {}) = 0;
  // The fill and stroke of the box behind a text.
  virtual StyleRef textPaint(const StyleRef& box, const StyleRef& base = {}) = 0;
};

// Bit of the flags of outline() and directedLine(): drawn green instead of grey.
inline constexpr uint8_t kActive = 0x1;

enum class LineDirection : uint8_t { None = 0, Backward = 1, Forward = 2 };

enum class ObjectState : uint8_t { Normal = 0, PostAlarm = 2, Alarm = 3, Highlighted = 4 };

// All but None mark the corners of a box; idle objects get the letter I, removed ones X.
enum class ObjectMarker : uint8_t { None, Idle, IdleAlarm, Plain, Removed, PlainAlarm, RemovedAlarm };

struct ObjectFigure {
  uint32_t id = 0;
  Points outline;  // with a marker, the first four are the box's corners in drawing order
  ObjectState state = ObjectState::Normal;
  ObjectMarker marker = ObjectMarker::None;
  uint8_t objectClass = 0;
  std::optional<Point> trailFrom;  // the latest step of the object's way
  std::optional<Point> trailTo;
};

struct Point3 {
  float x = 0;
  float y = 0;
  float z = 0;
};

// The newest interface, its number notwithstanding: whole figures, which a host may draw in its own manner.
class ZOR_EXPORT Builder4 : public Builder6 {
 public:
  static constexpr uint32_t kVersion = 0x40001;

  // Shows the node in each style from `start` for the duration of the same index.
  virtual NodeRef timedStyles(uint64_t start, std::span<const uint64_t> durations, std::span<const StyleRef> styles,
                              const NodeRef& node) = 0;
  // Drops the scenes whose time has not run out yet.
  virtual void clearScenes() = 0;
  // A dashed outline. At least three points.
  virtual NodeRef outline(Points points, uint8_t flags) = 0;
  // A dashed line with an arrow head in its middle.
  virtual NodeRef directedLine(Point from, Point to, LineDirection direction, uint8_t flags) = 0;
  virtual NodeRef object(const ObjectFigure& figure) = 0;
  // From the origin to the right; levels 1 to 3 give its length, any other level null.
  virtual NodeRef flowArrow(bool highlighted, uint8_t level) = 0;
  virtual NodeRef object3D(std::span<const Point3> outline, bool alarm) = 0;
  // Stays above all other nodes.
  virtual NodeRef topmost(const NodeRef& node) = 0;
};

// Must outlive every plug-in object made with it.
class ZOR_EXPORT Factory {
 public:
  virtual ~Factory() = default;
  // Takes back what acquire() gave, once each.
  virtual void release(Interface* builder) = 0;
  // A builder of that kVersion, or null.
  virtual Interface* acquire(uint32_t version) = 0;
};

}  // namespace SG
