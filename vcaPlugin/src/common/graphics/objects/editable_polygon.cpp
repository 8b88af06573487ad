/*
 * Lets the user edit a polygon or an open line by its vertices and edges. hover() stores the index
 * of the vertex or edge at a place, and move(), removeVertex() and isValid() go by that index.
 * Vertices are held twice, in m_pixels and m_norm, and both lists have to change together before
 * the path is renewed. Checks against crossing edges and, where required, for convexity refuse a
 * change or take it back.
 */
#include "vcaPlugin/src/common/graphics/objects/editable_polygon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "vcaPlugin/src/common/graphics/objects/geometry_functions.h"
#include "vcaPlugin/src/common/graphics/objects/handles.h"

using Gdiplus::PointF;
using Gdiplus::truncateCoordinate;

namespace {

constexpr int32_t kVertexGrabDistance = 7;
constexpr int32_t kEdgeGrabDistance = 5;
constexpr int32_t kInsertDistance = 20;
// Vertices nearer to each other than this count as one place.
constexpr int32_t kVertexSpacing = 6;
constexpr float kHandleInset = 3;

PointF pointAt(int32_t x, int32_t y) { return {static_cast<float>(x), static_cast<float>(y)}; }

bool isSamePlace(PointF a, PointF b) { return pointDistanceD(a, b) < kVertexSpacing; }

// The first of the nearest among `count` things, if it is nearer than `reach`.
template <class Distance>
int32_t nearestWithin(int32_t reach, int32_t count, Distance distanceOf) {
  int32_t nearest = GO_EditablePolygon::kNothing;
  for (int32_t i = 0; i < count; ++i) {
    if (const int32_t distance = distanceOf(i); distance < reach) {
      // The shrunken reach lets only something nearer still win: reach 7 and distances 9, 4, 4
      // give index 1.
      reach = distance;
      nearest = i;
    }
  }
  return nearest;
}

}  // namespace

std::unique_ptr<GraphicObject> GO_EditablePolygon::clone() const { return std::make_unique<GO_EditablePolygon>(*this); }

void GO_EditablePolygon::draw(Gdiplus::Graphics* graphics, SG::Builder4* builder, const PTZPosition* position) {
  GO_Polygon::draw(graphics, builder, position);
  if (m_state != State::Selected) return;
  drawEdge(graphics, builder, m_hoverEdge, 2 * m_penWidth);
  const Handle::Shape shape = m_settings.roundHandles ? Handle::Shape::Round : Handle::Shape::Square;
  for (int32_t i = 0; i < vertexCount(); ++i) {
    drawHandle(graphics, builder, {handleOf(i), shape, m_sizeFactor, i == m_hoverVertex});
  }
}

// With a thin pen, the handles reach beyond the bounds.
Gdiplus::Rect GO_EditablePolygon::repaintArea() const {
  const Handle largest{{}, Handle::Shape::Square, m_sizeFactor, true};
  return m_bounds.isEmpty() ? m_bounds : Gdiplus::inflated(m_bounds, truncateCoordinate(std::ceil(largest.radius())));
}

// Puts the handle of a vertex beyond the frame just inside it, on the line from the vertex to
// `towards`: (-10, 50) towards (30, 50) gives (3, 50). Beyond a corner, column and row are both
// tried, each from the vertex itself and not from the other's result.
PointF GO_EditablePolygon::handlePosition(PointF vertex, PointF towards) const {
  constexpr float kSpan = 1000;
  PointF handle = vertex;
  const auto slideToColumn = [&](float x) { lineIntersection(vertex, towards, {x, -kSpan}, {x, kSpan}, handle); };
  const auto slideToRow = [&](float y) { lineIntersection(vertex, towards, {-kSpan, y}, {kSpan, y}, handle); };
  if (vertex.x < 0) slideToColumn(kHandleInset);
  if (vertex.y < 0) slideToRow(kHandleInset);
  if (m_canvas && vertex.x > m_canvas->frameWidth()) slideToColumn(m_canvas->frameWidth() - kHandleInset);
  if (m_canvas && vertex.y > m_canvas->frameHeight()) slideToRow(m_canvas->frameHeight() - kHandleInset);
  return handle;
}

PointF GO_EditablePolygon::handleOf(int32_t index) const {
  return handlePosition(vertex(index), scalePoint(vertex(index - 1) + vertex(index + 1), 0.5F));
}

bool GO_EditablePolygon::isOutsideFrame(PointF p) const {
  return m_canvas && (p.x < 0 || p.y < 0 || p.x > m_canvas->frameWidth() || p.y > m_canvas->frameHeight());
}

void GO_EditablePolygon::hover(PointF p) {
  if (m_pixels.size() < m_norm.size()) {
    m_hoverVertex = m_hoverEdge = kNothing;
    return;
  }
  const int32_t handle =
      nearestWithin(kVertexGrabDistance, vertexCount(), [&](int32_t i) { return pointDistanceD(p, handleOf(i)); });
  // Edges are looked at only if no handle is within reach, so a vertex wins over the edges that
  // meet in it.
  const int32_t edges = handle == kNothing && isClosed() && m_settings.edgesEditable ? edgeCount() : 0;
  const int32_t edge = nearestOfEdges(edges, p, kEdgeGrabDistance);
  // Without this, each mouse move would ask for a repaint.
  if (handle == m_hoverVertex && edge == m_hoverEdge) return;
  m_hoverVertex = handle;
  m_hoverEdge = edge;
  invalidate();
}

int32_t GO_EditablePolygon::nearestOfEdges(int32_t count, PointF p, int32_t reach) const {
  return nearestWithin(reach, count, [&](int32_t i) { return segmentDistance(p, vertex(i), vertex(i + 1)); });
}

// Gives the index at which insertVertex() has to put a new vertex, that is the end of the edge:
// edge 2 of a closed square gives 3, its last edge 0. For an open line the missing closing edge is
// searched too, and gives nothing where it is the nearest.
int32_t GO_EditablePolygon::nearestEdge(int32_t x, int32_t y) const {
  const int32_t edge = nearestOfEdges(vertexCount(), pointAt(x, y), kInsertDistance);
  return edge == kNothing || edge == edgeCount() ? kNothing : wrapped(edge + 1);
}

uint32_t GO_EditablePolygon::allowedActions(int32_t x, int32_t y) const {
  uint32_t actions = GraphicAction::AlwaysAllowed;
  if (isClipped()) return actions;
  // A negative coordinate stands for no particular place; nearness to an edge or a hovered vertex
  // then does not matter.
  const bool anywhere = x < 0 || y < 0;
  const int32_t fewest = m_settings.rectilinear ? 4 : isClosed() ? 3 : 2;
  const bool isNearEdge = nearestOfEdges(edgeCount(), pointAt(x, y), kInsertDistance) != kNothing;
  if (!isFull() && (anywhere || isNearEdge)) actions |= GraphicAction::InsertVertex;
  if (vertexCount() > fewest && (anywhere || isEditing())) actions |= GraphicAction::RemoveVertex;
  return actions;
}

bool GO_EditablePolygon::doAction(uint32_t action, int32_t x, int32_t y) {
  if (m_settings.rectilinear) return true;
  if (isClipped()) return false;
  // Taken before the change, so that the place the figure leaves is repainted too.
  const Gdiplus::Rect oldArea = repaintArea();
  const bool result = applyAction(action, x, y);
  updateNormalized();
  invalidateMovedFrom(oldArea);
  return result;
}

bool GO_EditablePolygon::applyAction(uint32_t action, int32_t x, int32_t y) {
  const PointF p = pointAt(x, y);
  switch (action) {
    case GraphicAction::RemoveVertex:
      hover(p);
      if (isEditing()) removeVertex(m_hoverVertex);
      return true;
    case GraphicAction::InsertVertex: {
      if (isEditing()) return false;
      const int32_t index = nearestEdge(x, y);
      return index == kNothing || insertVertex(index, p.x, p.y);
    }
    case GraphicAction::AddPoint: return addPoint(p);
    default: return true;
  }
}

bool GO_EditablePolygon::insertVertex(int32_t index, float x, float y) {
  if (isClipped() || isFull() || !isVertex(index)) return false;
  const PointF a = vertex(index - 1);
  const PointF b = vertex(index);
  if (a == b) return false;
  // The share of the way from b to a at which the perpendicular from (x, y) meets the line: b (0,
  // 0), a (10, 0) and (4, 3) give 40 / 100 = 0.4 and the point (4, 0). Equal ends, which would
  // divide by 0, are refused above.
  const double along = (double{x - b.x} * (a.x - b.x) + double{y - b.y} * (a.y - b.y)) / squaredDistance(a, b);
  const PointF p{static_cast<float>(b.x + along * (a.x - b.x)), static_cast<float>(b.y + along * (a.y - b.y))};

  if (std::ranges::find(m_pixels, p) != m_pixels.end()) return false;
  for (int32_t i = 0; i < edgeCount(); ++i) {
    if (i == wrapped(index - 1)) continue;
    const PointF from = vertex(i);
    const PointF to = vertex(i + 1);
    if (segmentsCross(a, p, from, to) || segmentsCross(p, b, from, to)) return false;
    if (isOnSegment(p, from, to) || isOnSegment(a, from, to) || isOnSegment(b, from, to)) return false;
  }
  m_pixels.insert(m_pixels.begin() + index, p);
  m_norm.insert(m_norm.begin() + index, toNormalized(p));
  rebuildPath();
  return true;
}

// Removes the given vertex or, for kNothing, the hovered one or else the last. Gives the index
// removed, or kNothing if it refuses.
int32_t GO_EditablePolygon::removeVertex(int32_t index) {
  if (index == kNothing) index = isEditing() ? m_hoverVertex : vertexCount() - 1;
  const int32_t fewest = !isClosed() ? 2 : m_settings.rectilinear ? 5 : 4;
  if (isClipped() || !isVertex(index) || vertexCount() <= fewest) return kNothing;

  // Removal joins the two neighbours by a new edge, which must not run into the rest. An end of an
  // open line leaves no such edge and needs no test.
  if (isClosed() || (index > 0 && index < vertexCount() - 1)) {
    const PointF a = vertex(index - 1);
    const PointF b = vertex(index + 1);
    for (int32_t i = 0; i < vertexCount(); ++i) {
      if (i != index && isOnSegment(vertex(i), a, b)) return kNothing;
      if (i < edgeCount() && segmentsCross(a, b, vertex(i), vertex(i + 1))) return kNothing;
    }
  }
  m_pixels.erase(m_pixels.begin() + index);
  m_norm.erase(m_norm.begin() + index);
  // Indices behind the removed vertex have shifted, so a kept one could mean another vertex.
  m_hoverVertex = m_hoverEdge = kNothing;
  rebuildPath();
  return index;
}

// A point near the first vertex, or one in the same place as the last two, ends the drawing: the
// last vertex is dropped and the result is false. Otherwise the point becomes the new last vertex,
// if the figure stays convex where it has to. A full closed figure gets no new vertex; its last
// one moves to the point.
bool GO_EditablePolygon::addPoint(PointF p) {
  if (isClipped()) return false;
  const bool closesFigure = vertexCount() > 1 && isSamePlace(p, vertex(0));
  const bool isDoubleClick = vertexCount() > 2 && isSamePlace(p, vertex(-1)) && isSamePlace(p, vertex(-2));
  if (closesFigure || isDoubleClick) {
    m_hoverVertex = std::max(m_hoverVertex - 1, kNothing);
    dropLastVertex();
    return false;
  }
  if ((vertexCount() > 2 && !isConvex(&p)) || (isFull() && !isClosed())) return false;

  if (!isFull()) {
    m_pixels.emplace_back();
    m_norm.emplace_back();
    ++m_hoverVertex;
  }
  // An edge of no length would make the polygon invalid before the mouse has moved on.
  constexpr float kNudge = 0.1F;
  if (vertexCount() > 1 && p == vertex(-2)) p.x += kNudge;
  placeVertex(vertexCount() - 1, p);
  rebuildPath();
  return true;
}

bool GO_EditablePolygon::duplicateLast() {
  if (isClipped() || isFull() || m_pixels.empty()) return false;
  m_pixels.push_back(m_pixels.back());
  m_norm.push_back(m_norm.back());
  rebuildPath();
  return true;
}

bool GO_EditablePolygon::setLastVertex(PointF p) {
  if (isClipped() || m_pixels.empty()) return false;
  // isValid() and isConvex() read the stored vertices, so the point is tried in place and taken
  // back if they refuse. m_norm is written only after that.
  const PointF old = std::exchange(m_pixels.back(), p);
  if (!isValid() || !isConvex(nullptr)) {
    m_pixels.back() = old;
    return false;
  }
  placeVertex(vertexCount() - 1, p);
  commitChange();
  return true;
}

bool GO_EditablePolygon::finishEdit() {
  // With a hovered vertex, isValid() would test just the edges beside it.
  m_hoverVertex = kNothing;
  if (!isClipped()) {
    while (vertexCount() >= 2 && !isValid()) dropLastVertex();
    while (vertexCount() >= 2 && !isConvex(nullptr)) dropLastVertex();
  }
  if (vertexCount() < (isClosed() ? 3 : 2)) return false;
  if (vertexCount() <= 3 && isSamePlace(vertex(0), vertex(1))) return false;
  return vertexCount() < 3 || !(isSamePlace(vertex(1), vertex(2)) || isSamePlace(vertex(0), vertex(2)));
}

void GO_EditablePolygon::dropLastVertex() {
  m_pixels.pop_back();
  m_norm.pop_back();
  rebuildPath();
}

// Keeps both lists in step and takes indices past either end, such as -1 for the last vertex. The
// path is not renewed here: the caller has to finish with rebuildPath() or commitChange().
void GO_EditablePolygon::placeVertex(int32_t index, PointF p) {
  m_pixels[wrapped(index)] = p;
  m_norm[wrapped(index)] = toNormalized(p);
}

void GO_EditablePolygon::dragTo(int32_t x, int32_t y) {
  if (!isVertex(m_hoverVertex) || !isOutsideFrame(vertex(m_hoverVertex))) return;
  if (m_hoverVertex == std::ssize(m_norm)) m_norm.emplace_back();
  if (isClipped()) return;
  placeVertex(m_hoverVertex, pointAt(x, y));
  commitChange();
}

void GO_EditablePolygon::move(int32_t dx, int32_t dy) {
  if (isClipped()) return;
  if (isVertex(m_hoverVertex)) {
    moveVertex(dx, dy);
  } else if (isVertex(m_hoverEdge)) {
    moveEdge(dx, dy);
  } else {
    moveBy(dx, dy);
  }
}

// The edges of a rectilinear polygon are vertical and horizontal in turn.
bool GO_EditablePolygon::isVerticalEdge(int32_t edge) const {
  // The first edge decides for all by parity: if it is vertical, so are edges 2 and 4. A later
  // edge thus keeps its direction even when its ends meet.
  const bool firstIsVertical = vertex(0).x == vertex(1).x && vertex(0).y != vertex(1).y;
  return firstIsVertical == (edge % 2 == 0);
}

void GO_EditablePolygon::moveEdge(int32_t dx, int32_t dy) {
  const std::array ends{m_hoverEdge, m_hoverEdge + 1};
  for (const int32_t end : ends)
    clampMove(truncateCoordinate(vertex(end).x), truncateCoordinate(vertex(end).y), dx, dy);
  // A rectilinear edge moves only across itself; a step along itself would make the edges beside
  // it slant.
  if (m_settings.rectilinear) (isVerticalEdge(m_hoverEdge) ? dy : dx) = 0;
  for (const int32_t end : ends) placeVertex(end, vertex(end) + pointAt(dx, dy));
  commitChange();
}

void GO_EditablePolygon::moveVertex(int32_t dx, int32_t dy) {
  const int32_t index = m_hoverVertex;
  const bool hasPrevious = isClosed() || index > 0;
  const bool hasNext = index < edgeCount();
  const PointF from = vertex(index);
  clampMove(truncateCoordinate(from.x), truncateCoordinate(from.y), dx, dy);
  PointF to = from + pointAt(dx, dy);
  // Keeps edges of no length from arising: on the vertex before, the point is pushed aside by 6
  // pixels; on the one after, the move is dropped.
  if (index > 0 && to == vertex(index - 1)) to.x += kVertexSpacing;
  if ((isClosed() && to == vertex(-1)) || (hasNext && to == vertex(index + 1))) return;

  if (m_settings.rectilinear) {
    const PointF sideways{to.x - from.x, 0};
    const PointF upOrDown{0, to.y - from.y};
    // Asked before any vertex moves, since it reads vertices 0 and 1. The neighbours follow in one
    // coordinate each: (10, 10) with next (10, 50) and previous (40, 10), moved by (5, 3), gives
    // (15, 13), (15, 50) and (40, 13).
    const bool leavesVertically = isVerticalEdge(index);
    if (hasNext) placeVertex(index + 1, vertex(index + 1) + (leavesVertically ? sideways : upOrDown));
    if (hasPrevious) placeVertex(index - 1, vertex(index - 1) + (leavesVertically ? upOrDown : sideways));
  }
  placeVertex(index, to);
  commitChange();
}

bool GO_EditablePolygon::isValid() const {
  if (!isClosed()) return true;
  if (vertexCount() < 3) return false;
  // While something is hovered, only the edges at it are tested: two for a vertex, three for an
  // edge.
  if (isVertex(m_hoverVertex)) return isEdgeClear(m_hoverVertex - 1) && isEdgeClear(m_hoverVertex);
  if (isVertex(m_hoverEdge))
    return isEdgeClear(m_hoverEdge - 1) && isEdgeClear(m_hoverEdge) && isEdgeClear(m_hoverEdge + 1);
  for (int32_t edge = 0; edge < edgeCount(); ++edge) {
    if (!isEdgeClear(edge)) return false;
  }
  return true;
}

bool GO_EditablePolygon::isEdgeClear(int32_t edge) const {
  const PointF a = vertex(edge);
  const PointF b = vertex(edge + 1);
  for (int32_t step = 1; step < vertexCount(); ++step) {
    const PointF from = vertex(edge + step);
    const PointF to = vertex(edge + step + 1);
    // Neighbouring edges rightly share the point where one ends and the other begins. Two that
    // begin or end in the same place mean that two vertices coincide.
    if (from == a || to == b || segmentsCross(a, b, from, to)) return false;
    if (isOnSegment(from, a, b) || isOnSegment(a, from, to) || isOnSegment(b, from, to)) return false;
  }
  return true;
}

// Goes round the corners and keeps the first real turn in `side`; each later one must match it or
// be straight, so 0, 1, 1 passes and 1, -1 fails. `extra` is judged only as a corner between the
// last vertex and the first.
bool GO_EditablePolygon::isConvex(const PointF* extra) const {
  if (!isClosed() || !m_settings.convexRequired || m_pixels.empty()) return true;
  int32_t side = 0;
  const auto keepsSide = [&side](int32_t turn) {
    if (side == 0) side = turn;
    return turn == 0 || turn == side;
  };
  for (int32_t i = 0; i < vertexCount(); ++i) {
    if (!keepsSide(orientation(vertex(i), vertex(i - 1), vertex(i + 1)))) return false;
  }
  return !extra || keepsSide(orientation(*extra, vertex(-1), vertex(0)));
}
