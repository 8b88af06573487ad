#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/graphics/geometry.h"
#include "vcaPlugin/src/common/graphics/display/objects/object_record.h"

// The lines that an object with a valid shape is drawn with, in frame pixels.

// The box's corners; or, when the dome has lost the object, the diamond through the middles of its sides.
std::array<Gdiplus::PointF, 4> boxFigure(const VcdObjectRecord& record);

// These replace the points. Of a chain code only the ends and the turning points are given.
void traceChainCode(const C_VCDShape& shape, std::vector<Gdiplus::PointF>& points);
void tracePolygon(const C_VCDShape& shape, std::vector<Gdiplus::PointF>& points);

// For an object that another video source sees outside this frame: an arrow at the border that points its way.
std::optional<std::array<Gdiplus::PointF, 8>> borderArrow(const VcdObjectRecord& record, Gdiplus::Size frame);

// The box, one pixel larger on every side.
Gdiplus::Rect boxRect(const C_VCDShape& shape);
// All that box, shape and arrow cover. A camera's outline need not keep to its box.
Gdiplus::Rect figureArea(const VcdObjectRecord& record, Gdiplus::Size frame);
