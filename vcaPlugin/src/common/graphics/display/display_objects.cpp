/*
 * Draws the objects of the current frame and their trails, either straight to GDI+ or as nodes
 * through the builder. Both ways filter each record, draw its figures as the display flags ask and
 * finish with its label, sharing drawShape and drawMarkerRectangle through DisplaySurface. GDI+
 * skips objects outside the dirty area and draws the trails in a pass of their own, whereas the
 * builder adds each object's trails along with it.
 */
#include "ruleengine/vcd/vocabulary/vcd_object_tag.h"
#include "vcaPlugin/src/common/graphics/display/display_vcd.h"
#include "vcaPlugin/src/common/graphics/display/objects/object_figures.h"

using Gdiplus::Pen;
using Gdiplus::Rect;

namespace {

constexpr float kBuilderLineWidth = 0.3F;

// What another video source sees is dashed.
Pen forSource(const Pen& pen, const VcdObjectRecord& record, const DisplayStyle& style) {
  return record.m_sourceId == 0 ? pen : pen.dashed(style.sizeFactor(), style.sizeFactor());
}

}  // namespace

void DisplayVCD::noteSingleObject() {
  const std::span<const VcdObjectRecord> records = currentSlot().records();
  // The id is kept when more objects appear later, so shapePen goes on marking that object for as
  // long as the eye blinks.
  if (m_eye.mode() == EyeSymbol::Mode::FastBlink && records.size() == 1) m_singleObjectId = records.front().m_id;
}

Pen DisplayVCD::shapePen(const VcdObjectRecord& record, float width) const {
  const bool isFollowed =
      (record.m_flags & VCDObjectFlag::DomeTracking) || (m_eye.isBlinking() && record.m_id == m_singleObjectId);
  return {isFollowed ? m_style.colour(ColorSlot::ObjectSelected) : record.m_colour, width};
}

// True when the rectangle stands for the object, which then has neither shape nor label.
bool DisplayVCD::drawMarkerRectangle(DisplaySurface& surface, const VcdObjectRecord& record) const {
  if (!hasFlag(DisplayFlag::Markers) || !record.m_isMarkerObject) return false;
  surface.drawSides(m_style.pen(ColorSlot::MarkerRectangle), toRectF(record.m_shape.box()));
  return true;
}

void DisplayVCD::drawShape(DisplaySurface& surface, const VcdObjectRecord& record, float width) {
  const Pen solid = shapePen(record, width);
  if (const auto arrow = borderArrow(record, frameSize())) {
    // Filled before it is outlined, so that the fill does not cover the inner half of the line.
    // The arrow keeps the solid pen even for another source, and the shape is still drawn after
    // it.
    surface.fillPolygon(m_style.masked(ColorSlot::OverlayText), *arrow);
    surface.drawPolygon(solid, *arrow);
  }
  const Pen pen = forSource(solid, record, m_style);
  if (record.m_flags & VCDObjectFlag::LostDomeTracking) {
    surface.drawPolygon(pen, boxFigure(record));
    return;
  }
  // Both tracers write to m_outline, so the chain code has to be drawn before tracePolygon
  // replaces it.
  traceChainCode(record.m_shape, m_outline);
  if (m_outline.size() > 1) {
    surface.drawLines(pen, m_outline);
    // A builder gets the polygon only when there is no chain code to draw; GDI+ gets both.
    if (m_builder) return;
  }
  tracePolygon(record.m_shape, m_outline);
  if (m_outline.size() >= 3) surface.drawPolygon(pen, m_outline);
}

void DisplayVCD::drawObject(const Rect& dirty, VcdObjectRecord& record) {
  if (!record.passesFilter(m_objectFilter)) return;
  if (record.hasValidShape()) {
    // The label may stand away from its object, so its area counts too. Otherwise a paint that
    // touches only the label would leave it out.
    const Rect area = united(figureArea(record, frameSize()), record.m_labelArea);
    // Both rectangles are in stream pixels; the two extra pixels leave room for what reaches past
    // the figure's edge.
    if (!overlap(Gdiplus::inflated(area, 2), dirty)) return;

    GdiplusSurface surface = gdiplusSurface();
    if (hasFlag(DisplayFlag::Boxes)) {
      const bool isTracked = record.m_flags & (VCDObjectFlag::DomeTracking | VCDObjectFlag::LostDomeTracking);
      surface.drawPolygon({isTracked ? m_style.colour(ColorSlot::ObjectSelected) : record.m_colour, kHairline},
                          boxFigure(record));
    }
    if (drawMarkerRectangle(surface, record)) return;
    if (hasFlag(DisplayFlag::Shapes)) drawShape(surface, record, kHairline);
  }
  // Also reached without a valid shape, in which case no dirty test has been made.
  drawOwnLabel(record);
}

void DisplayVCD::drawObjectWithBuilder(VcdObjectRecord& record) {
  if (!record.passesFilter(m_objectFilter)) return;
  if (record.hasValidShape()) {
    // Comes before the marker rectangle can end the drawing, so a marker object keeps its trails.
    drawTrailsWithBuilder(record);
    if (hasFlag(DisplayFlag::Boxes)) m_builder->drawPolygon({record.m_colour, kBuilderLineWidth}, boxFigure(record));
    if (drawMarkerRectangle(*m_builder, record)) return;
    if (hasFlag(DisplayFlag::Shapes)) drawShape(*m_builder, record, kBuilderLineWidth);
  }
  drawOwnLabel(record);
}

void DisplayVCD::drawTrails(GdiplusSurface& surface) const {
  // The member pointer selects centroids or base points. A trail needs two points to make a line,
  // and is hidden once its object has a path.
  const auto drawAll = [&](const Pen& pen, std::vector<Gdiplus::PointF> Trail::*points) {
    for (const auto& [id, trail] : m_history.trails()) {
      if (trail.size() >= 2 && !m_paths.contains(id)) surface.drawLines(pen, trail.*points);
    }
  };
  if (hasFlag(DisplayFlag::Trajectories)) drawAll(m_style.pen(ColorSlot::Trajectory), &Trail::m_centroids);
  if (hasFlag(DisplayFlag::BaseTrajectories)) {
    drawAll(m_style.pen(ColorSlot::BaseTrajectory, 0.2F), &Trail::m_basePoints);
  }
}

void DisplayVCD::drawTrailsWithBuilder(const VcdObjectRecord& record) {
  const Trail* trail = m_history.find(record.m_id);
  if (!trail || m_paths.contains(record.m_id)) return;
  const auto add = [&](ColorSlot colour, DisplaySurface::Points points) {
    const SG::NodeRef node = m_builder->lines(points);
    // Fewer than two different points give no node. Leaving before pushStyle keeps each push
    // matched by its popStyle.
    if (!node) return;
    SG::Builder4& builder = m_builder->builder();
    builder.pushStyle(m_builder->strokeOf(forSource(m_style.pen(colour, m_style.trailWidth()), record, m_style)));
    builder.add(node);
    builder.popStyle();
  };
  if (hasFlag(DisplayFlag::Trajectories)) add(ColorSlot::Trajectory, trail->m_centroids);
  if (hasFlag(DisplayFlag::BaseTrajectories)) add(ColorSlot::BaseTrajectory, trail->m_basePoints);
}
