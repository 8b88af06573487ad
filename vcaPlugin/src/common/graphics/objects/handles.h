#pragma once

#include <optional>

#include "platform/graphics/geometry.h"
#include "platform/graphics/pen.h"

namespace Gdiplus {
class Graphics;
}
namespace SG {
class Builder4;
}

// The mark at a vertex that the mouse can take hold of.
struct Handle {
  enum class Shape { Square, Round };

  // From the centre to the side.
  float radius() const;

  Gdiplus::PointF position;
  Shape shape = Shape::Square;
  float size = 1;
  bool highlighted = false;
};

// What is left open, and a pen without width, comes from the style sheet.
struct HandleStyle {
  std::optional<Gdiplus::Pen> outline;
  std::optional<Gdiplus::ARGB> fill;
  std::optional<Gdiplus::ARGB> highlightFill;
};

void drawHandle(Gdiplus::Graphics& graphics, const Handle& handle, const HandleStyle& style = {});
void drawHandleWithBuilder(SG::Builder4& builder, const Handle& handle, const HandleStyle& style = {});

// Through the builder when there is one, else into the graphics, if any.
void drawHandle(Gdiplus::Graphics* graphics, SG::Builder4* builder, const Handle& handle);
