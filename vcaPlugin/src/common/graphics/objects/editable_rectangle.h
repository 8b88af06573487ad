#pragma once

#include <array>

#include "vcaPlugin/src/common/graphics/objects/graphic_editor_ifc.h"
#include "vcaPlugin/src/common/graphics/objects/polygon.h"

enum class RectangleKind : uint32_t {
  Negative = 0,
  Positive = 1,
  Region = 2,        // where the detector searches
  SelectionBox = 3,  // the rubber band
  None = 0xFFFFFFFF,
};

// Transparent for a kind that has no colour.
Gdiplus::ARGB paletteColor(RectangleKind kind);

// In 1/32768 of the frame's width and height.
struct NormalizedRect {
  uint32_t x = 0;
  uint32_t y = 0;
  uint32_t width = 0;
  uint32_t height = 0;

  bool operator==(const NormalizedRect&) const = default;
};

// An upright rectangle that the operator moves and sizes. Its pixel corners are what counts; of the normalised ones
// only toNormalizedRect() is always current.
class GO_EditableRectangle : public GO_Polygon, public GO_ID {
 public:
  // Clockwise from the top left, until a drag takes one side past the other. Edge i leads from corner i to the next.
  using Corners = std::array<Gdiplus::PointF, 4>;

  static constexpr int32_t kNothing = -1;
  static constexpr int32_t kBottomRight = 2;

  // In the colour of its kind, with all corners at the origin.
  explicit GO_EditableRectangle(RectangleKind kind);
  // As clone(): of the same kind, but without identity or hover, and not of fixed size.
  GO_EditableRectangle(const GO_EditableRectangle& other) : GO_Polygon(other), GO_ID(other), m_kind(other.m_kind) {
    id = group = 0;
  }

  void draw(Gdiplus::Graphics* graphics, SG::Builder4* builder, const PTZPosition* position) override;
  void move(int32_t dx, int32_t dy) override { moveBy(dx, dy); }
  // Takes the hovered corner or edge there, unless the size is fixed or isValidSample() refuses the result.
  void dragTo(int32_t x, int32_t y) override;
  // A corner nearer than 9 pixels, or else such an edge.
  void hover(Gdiplus::PointF p) override;
  // ToggleKind makes a positive sample negative, and anything else positive.
  bool doAction(uint32_t action, int32_t x, int32_t y) override;
  bool isEditing() const override { return m_hoverCorner != kNothing; }
  std::unique_ptr<GraphicObject> clone() const override;
  // Does nothing while a drag would size the rectangle, or when it would end beyond the last multiple of 16 of the
  // frame's width or height.
  void moveBy(float dx, float dy) override;
  // False unless there are four.
  bool setVertices(std::span<const NormalizedPoint> points) override;

  // Whether a rectangle of this kind may have these corners.
  bool isValidSample(const Corners& corners) const;
  // A region, or a sample of more than 4096 pixels.
  bool isLargeEnough() const;
  // Touching counts.
  bool intersects(const Gdiplus::Rect& rect) const;

  Corners corners() const;
  float width() const;
  float height() const;
  Gdiplus::PointF topLeft() const;
  Gdiplus::PointF center() const;
  Gdiplus::Rect pixelRect() const;
  NormalizedRect toNormalizedRect() const;

  // These repaint, and do not check the size rules.
  void setRect(float left, float right, float top, float bottom);
  void setNormalizedRect(const NormalizedRect& rect);
  void snapToGrid(int32_t step);
  // Rewrites the last three of these corners to give that size. The rectangle itself is only repainted.
  void resizeCorners(Corners& corners, int32_t width, int32_t height);

  RectangleKind kind() const { return m_kind; }
  bool isSample() const { return m_kind == RectangleKind::Negative || m_kind == RectangleKind::Positive; }
  // Takes the kind's colour too, and repaints.
  void setKind(RectangleKind kind);

  // Of fixed size, it has no handles and moves as a whole wherever it is held.
  bool isFixedSize() const { return m_isFixedSize; }
  void setFixedSize(bool fixed) { m_isFixedSize = fixed; }

  int32_t hoveredCorner() const { return m_hoverCorner; }
  int32_t hoveredEdge() const { return m_hoverEdge; }
  // Takes hold of a corner as if the mouse were on it; any other number lets go.
  void setHoveredCorner(int32_t corner);

 private:
  void setCorners(const Corners& corners);

  RectangleKind m_kind;
  bool m_isFixedSize = false;
  int32_t m_hoverCorner = kNothing;
  int32_t m_hoverEdge = kNothing;
};
