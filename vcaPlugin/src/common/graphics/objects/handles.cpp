/*
 * Draws a vertex handle as a filled shape with an outline on top, either into the graphics or as
 * elements of a scene graph builder. Both ways take box, fill and outline from the same helpers,
 * so they differ only in the default outline width and in how the shape is put together. The
 * pointer overload picks the way and uses the default style, which leaves the colours to the style
 * sheet.
 */
#include "vcaPlugin/src/common/graphics/objects/handles.h"

#include <array>

#include "platform/graphics/graphics.h"
#include "vcaPlugin/src/common/api/scene_graph.h"
#include "vcaPlugin/src/common/style/style_sheet.h"

namespace {

constexpr float kGraphicsOutlineWidth = 0.5F;
constexpr float kBuilderOutlineWidth = 0.6F;

Gdiplus::RectF boxOf(const Handle& handle) {
  const float radius = handle.radius();
  return {handle.position.x - radius, handle.position.y - radius, 2 * radius, 2 * radius};
}

Gdiplus::ARGB fillOf(const Handle& handle, const HandleStyle& style) {
  return handle.highlighted ? style.highlightFill.value_or(styleColor(ColorSlot::NodeHover))
                            : style.fill.value_or(styleColor(ColorSlot::Node));
}

Gdiplus::Pen outlineOf(const HandleStyle& style, float defaultWidth) {
  // A pen of width 0 counts as not set, so its colour is dropped as well.
  if (style.outline && style.outline->width > 0) return *style.outline;
  return {styleColor(ColorSlot::NodeOutline), defaultWidth};
}

}  // namespace

float Handle::radius() const {
  // A square is 1.2 times as large as a round handle, and highlighting adds the same factor again:
  // size 5 gives 5 and 6 when round, 6 and 7.2 when square.
  if (shape == Shape::Round) return size * (highlighted ? 1.2F : 1);
  return size * (highlighted ? 1.44F : 1.2F);
}

void drawHandle(Gdiplus::Graphics& graphics, const Handle& handle, const HandleStyle& style) {
  const Gdiplus::RectF box = boxOf(handle);
  const Gdiplus::Pen pen = outlineOf(style, kGraphicsOutlineWidth);
  if (handle.shape == Handle::Shape::Round) {
    graphics.fillEllipse({fillOf(handle, style)}, box);
    graphics.drawEllipse(pen, box);
  } else {
    graphics.fillRectangle({fillOf(handle, style)}, box);
    graphics.drawRectangle(pen, box);
  }
}

void drawHandleWithBuilder(SG::Builder4& builder, const Handle& handle, const HandleStyle& style) {
  const Gdiplus::RectF box = boxOf(handle);
  const Gdiplus::Pen pen = outlineOf(style, kBuilderOutlineWidth);
  const SG::StyleRef fill = builder.fillColor(fillOf(handle, style));
  const SG::StyleRef stroke = builder.stroke(pen.color, pen.width);
  if (handle.shape == Handle::Shape::Round) {
    builder.add(builder.filledArc(box, 0, 360, fill));
    builder.add(builder.arc(box, 0, 360, stroke));
  } else {
    const auto [topLeft, topRight, bottomRight, bottomLeft] = Gdiplus::cornersOf(box);
    // A strip builds each triangle on the last two points, so the bottom corners are swapped
    // against the outline below. Going round the box here would leave part of it unfilled.
    builder.add(builder.triangleStrip(std::array{topLeft, topRight, bottomLeft, bottomRight}, fill));
    builder.add(builder.polyline(std::array{topLeft, topRight, bottomRight, bottomLeft, topLeft}, stroke));
  }
}

void drawHandle(Gdiplus::Graphics* graphics, SG::Builder4* builder, const Handle& handle) {
  if (builder) {
    drawHandleWithBuilder(*builder, handle);
  } else if (graphics) {
    drawHandle(*graphics, handle);
  }
}
