#pragma once

#include "vcaPlugin/src/common/api/scene_graph.h"

// The figures of SG::Builder4, put together from the operations of older builders.
namespace emulated {

SG::NodeRef timedStyles(SG::Builder2& builder, uint64_t start, std::span<const uint64_t> durations,
                        std::span<const SG::StyleRef> styles, const SG::NodeRef& node);
SG::NodeRef outline(SG::Builder2& builder, SG::Points points, uint8_t flags);
SG::NodeRef directedLine(SG::Builder2& builder, SG::Point from, SG::Point to, SG::LineDirection direction,
                         uint8_t flags);
SG::NodeRef object(SG::Builder2& builder, const SG::ObjectFigure& figure);
SG::NodeRef flowArrow(SG::Builder2& builder, bool highlighted, uint8_t level);
// Seen from the front, and of its first 1,024 points only.
SG::NodeRef object3D(SG::Builder2& builder, std::span<const SG::Point3> outline, bool alarm);

}  // namespace emulated
