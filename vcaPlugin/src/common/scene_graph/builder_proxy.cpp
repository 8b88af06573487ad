/*
 * Offers one set of drawing calls on top of whichever builder version the host can supply.
 * attach() settles the version and fills the builder pointers; a pointer left null sends a method
 * to its substitute, built from the calls of m_b1 or from the emulated figures, which draw through
 * this same proxy. m_b1 is used without a test, so drawing requires that attach() has returned
 * true. Figures too degenerate to draw become empty groups.
 */
#include "vcaPlugin/src/common/scene_graph/builder_proxy.h"

#include <algorithm>
#include <type_traits>

#include "vcaPlugin/src/common/scene_graph/emulated_figures.h"

namespace {

// Compares the two products of the cross product, which are equal when the points lie on one line
// or coincide: (0,0), (2,2), (4,4) gives 8 on both sides. Needs three points.
bool hasArea(SG::Points triangle) {
  const SG::Point a = triangle[0];
  return (triangle[1].x - a.x) * (triangle[2].y - a.y) != (triangle[1].y - a.y) * (triangle[2].x - a.x);
}

// Goes by the version that was agreed on, not by what the host's class happens to derive from.
template <class Older, class Builder>
void keepAs(Older*& pointer, Builder* builder) {
  if constexpr (std::is_base_of_v<Older, Builder>) pointer = builder;
}

}  // namespace

// The builder goes back through m_b1, so each version that is negotiated must derive from
// Builder1, and the factory must outlive the proxy.
SGBuilderProxy::~SGBuilderProxy() {
  if (m_factory) m_factory->release(m_b1);
}

template <class Builder>
bool SGBuilderProxy::negotiate(SG::Factory& factory) {
  SG::Interface* offer = factory.acquire(Builder::kVersion);
  if (!offer) return false;
  auto* builder = dynamic_cast<Builder*>(offer);
  // Both the class and the version it reports must match. An offer that fails either test is
  // released before the next version is asked for.
  if (!builder || builder->version() != Builder::kVersion) {
    factory.release(offer);
    return false;
  }
  m_factory = &factory;
  keepAs(m_b1, builder);
  keepAs(m_b2, builder);
  keepAs(m_b3, builder);
  keepAs(m_b5, builder);
  keepAs(m_b6, builder);
  keepAs(m_b4, builder);
  return true;
}

// Stops at the first version agreed on. Version 4 is asked for ahead of 6 and 5; m_b4 is the
// pointer that the methods from timedStyles() on test before they turn to emulation.
bool SGBuilderProxy::attach(SG::Factory* factory) {
  return factory &&
         (negotiate<SG::Builder4>(*factory) || negotiate<SG::Builder6>(*factory) || negotiate<SG::Builder5>(*factory) ||
          negotiate<SG::Builder3>(*factory) || negotiate<SG::Builder2>(*factory) || negotiate<SG::Builder1>(*factory));
}

// Only neighbours are compared: A, B, B is refused, while A, B, A passes, as the last point is not
// checked against the first.
bool SGBuilderProxy::isDrawablePolygon(Points points) {
  return points.size() >= 3 && std::adjacent_find(points.begin(), points.end()) == points.end();
}

// Gives callers a real node that they can add or place like another, so they need no special case
// for a figure that draws nothing.
SG::NodeRef SGBuilderProxy::emptyNode() {
  m_b1->beginGroup();
  return m_b1->endGroup();
}

SG::NodeRef SGBuilderProxy::polygon(Points points, const StyleRef& style) {
  return isDrawablePolygon(points) ? m_b1->polygon(points, style) : emptyNode();
}

SG::NodeRef SGBuilderProxy::polyline(Points points, const StyleRef& style) {
  // Also true for an empty span, where the lambda and its points[0] are never reached, and for a
  // single point.
  const bool isOneSpot = std::all_of(points.begin(), points.end(), [&](Point p) { return p == points[0]; });
  return isOneSpot ? emptyNode() : m_b1->polyline(points, style);
}

SG::NodeRef SGBuilderProxy::place(const NodeRef& node, float angle, Point position) {
  return m_b2 ? m_b2->place(node, angle, position) : m_b1->move(node, {}, m_b1->rotation({}, angle, position));
}

SG::NodeRef SGBuilderProxy::triangleStrip(Points points, const StyleRef& style) {
  if (points.size() < 3) return emptyNode();
  if (m_b2) return m_b2->triangleStrip(points, style);
  m_b1->beginGroup();
  m_b1->pushStyle(style);
  // Each three successive points form a triangle, so five points give three: 0-2, 1-3 and 2-4.
  // Those without area, as repeated points produce, are left out. The style is pushed once for the
  // group, and must be popped before it ends.
  for (size_t first = 0; first + 3 <= points.size(); ++first) {
    const Points triangle = points.subspan(first, 3);
    if (hasArea(triangle)) m_b1->add(m_b1->polygon(triangle));
  }
  m_b1->popStyle();
  return m_b1->endGroup();
}

SG::NodeRef SGBuilderProxy::timedStyles(uint64_t start, std::span<const uint64_t> durations,
                                        std::span<const StyleRef> styles, const NodeRef& node) {
  return m_b4 ? m_b4->timedStyles(start, durations, styles, node)
              : emulated::timedStyles(*this, start, durations, styles, node);
}

SG::NodeRef SGBuilderProxy::outline(Points points, uint8_t flags) {
  // Tested ahead of the choice below, so that host and emulation alike get at least three points.
  if (points.size() < 3) return emptyNode();
  return m_b4 ? m_b4->outline(points, flags) : emulated::outline(*this, points, flags);
}

SG::NodeRef SGBuilderProxy::directedLine(Point from, Point to, SG::LineDirection direction, uint8_t flags) {
  return m_b4 ? m_b4->directedLine(from, to, direction, flags)
              : emulated::directedLine(*this, from, to, direction, flags);
}

SG::NodeRef SGBuilderProxy::object(const SG::ObjectFigure& figure) {
  return m_b4 ? m_b4->object(figure) : emulated::object(*this, figure);
}

SG::NodeRef SGBuilderProxy::flowArrow(bool highlighted, uint8_t level) {
  return m_b4 ? m_b4->flowArrow(highlighted, level) : emulated::flowArrow(*this, highlighted, level);
}

// Unlike outline(), this passes on an outline with any number of points.
SG::NodeRef SGBuilderProxy::object3D(std::span<const SG::Point3> outline, bool alarm) {
  return m_b4 ? m_b4->object3D(outline, alarm) : emulated::object3D(*this, outline, alarm);
}
