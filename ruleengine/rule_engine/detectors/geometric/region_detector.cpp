#include "ruleengine/rule_engine/detectors/geometric/region_detector.h"

#include <algorithm>
#include <utility>

#include "ruleengine/base/log.h"
#include "ruleengine/rule_engine/detectors/detector_support.h"
#include "ruleengine/vcd/vocabulary/vcd_object_tag.h"

using geometry::Point2d;

namespace {

// An object that starts inside with one of these flags has been there before, so it need not wait out the debounce.
constexpr uint8_t kSettledFlags =
    VCDObjectFlag::Idle | VCDObjectFlag::Removed | VCDObjectFlag::SplitOff | VCDObjectFlag::StartTrack;

// Makes the polygon run clockwise on the screen, as the box tests need it.
void orient(VCAConfigImageArea& area) {
  double twiceArea = 0;
  for (size_t i = 0, previous = area.pointCount - 1; i < area.pointCount; previous = i++) {
    twiceArea += cross2(workPoint(area, previous), workPoint(area, i));
  }
  if (twiceArea >= 0) return;
  for (int32_t* column : {area.x.data(), area.y.data(), area.workX.data(), area.workY.data()}) {
    std::reverse(column, column + area.pointCount);
  }
}

// What the edge from a to b adds to the winding number of a point whose ray goes to the left.
int winding(Point2d a, Point2d b, Point2d point) {
  const bool rises = b.y < a.y;
  if (rises) std::swap(a, b);
  if (point.y < a.y || point.y >= b.y || cross2(point - a, b - a) <= 0) return 0;
  return rises ? 1 : -1;
}

// Clockwise on the screen, from up and to the right.
int quadrant(Point2d step) {
  if (step.x >= 0) return step.y <= 0 ? 0 : 1;
  return step.y > 0 ? 2 : 3;
}

int opposite(int quadrant) { return (quadrant + 2) % 4; }

// The quadrant of the last edge that has a length.
int closingQuadrant(const VCAConfigImageArea& area) {
  const Point2d last = workPoint(area, area.workPointCount - 1);
  for (size_t i = area.workPointCount - 1; i-- > 0;) {
    if (workPoint(area, i) != last) return quadrant(last - workPoint(area, i));
  }
  return 0;
}

Point2d topLeft(const VCDRectangle& box) { return geometry::toDouble2(geometry::Point2i{box.x1, box.y1}); }
Point2d bottomRight(const VCDRectangle& box) { return geometry::toDouble2(geometry::Point2i{box.x2, box.y2}); }

}  // namespace

bool C_VCDRegionDetector::configure(std::span<const uint8_t> payload) {
  if (!decodeSettings(payload, decodeVCAConfigImageArea, m_area)) return false;
  orient(m_area);
  m_view = {.position = m_area.position};
  ++m_revision;
  return true;
}

void C_VCDRegionDetector::setResolution(uint16_t width, uint16_t height, const PTZPosition& position,
                                        PTZ_TransformIfc* transform, bool force) {
  m_insideCount = 0;
  const GeometryView view{width, height, position};
  if (view == m_view && !force) return;
  m_view = view;

  const VCAConfigImageArea before = m_area;
  m_view.place(m_area, transform, true);
  if (m_area.workPointCount != before.workPointCount || m_area.workX != before.workX || m_area.workY != before.workY)
    ++m_revision;
}

bool C_VCDRegionDetector::holds(Point2d point) const {
  int crossings = 0;
  for (size_t i = 0, previous = m_area.workPointCount - 1; i < m_area.workPointCount; previous = i++) {
    crossings += winding(workPoint(m_area, previous), workPoint(m_area, i), point);
  }
  return crossings % 2 != 0;
}

// Tests one corner of a box against the field grown, or shrunk, by the box. That outline consists of the field's edges,
// each moved by the box's extent according to its direction, and of sides of the box that join them where the direction
// turns. Only the upright ones of those can meet the corner's ray.
bool C_VCDRegionDetector::sweptOutlineHolds(Point2d corner, Point2d extent, bool shrinks) const {
  if (m_area.workPointCount < 2) return false;
  const int turn = shrinks ? -1 : 1;
  int count = 0;
  int before = closingQuadrant(m_area);
  for (size_t i = 0, previous = m_area.workPointCount - 1; i < m_area.workPointCount; previous = i++) {
    const Point2d a = workPoint(m_area, previous);
    const Point2d b = workPoint(m_area, i);
    if (a == b) continue;  // has no direction, and must not pass for a turn
    const int now = quadrant(b - a);
    const Point2d shift{now == 1 || now == 2 ? extent.x : 0, now >= 2 ? extent.y : 0};
    count += winding(a + shift, b + shift, corner);

    const double top = shrinks ? a.y + extent.y : a.y;
    const double bottom = shrinks ? a.y : a.y + extent.y;
    if (top <= corner.y && corner.y < bottom) {
      if (turn * (opposite(before) - opposite(now)) > 0 && corner.x > a.x + extent.x) --count;
      if (turn * (before - now) > 0 && corner.x > a.x) ++count;
    }
    before = now;
  }
  return count > 0;
}

bool C_VCDRegionDetector::isBoxTouchingArea(const VCDRectangle& box) const {
  return sweptOutlineHolds(bottomRight(box), bottomRight(box) - topLeft(box), false);
}

bool C_VCDRegionDetector::isBoxInArea(const VCDRectangle& box) const {
  return sweptOutlineHolds(topLeft(box), topLeft(box) - bottomRight(box), true);
}

bool C_VCDRegionDetector::contains(const VCDHistoryEntry& entry, const VCDRectangle& box) const {
  if ((options() & (GeometryOption::FootPoint | GeometryOption::BoundingBox)) != GeometryOption::BoundingBox) {
    return holds(testPoint(entry, options()));
  }
  return (options() & GeometryOption::Covering) != 0 ? isBoxInArea(box) : isBoxTouchingArea(box);
}

void C_VCDRegionDetector::rescaleExtState(std::byte* extState, const C_VCDObjectState& /*record*/,
                                          const FrameResize& resize, const CameraView& /*camera*/) const {
  FieldPresence& presence = stateIn(extState);
  presence.changeBox = resize(presence.changeBox);
}

void C_VCDRegionDetector::processObject(const C_VCDObjectState& object, std::byte* extState, C_EventSink& sink) {
  const VCDHistoryEntry& entry = object.newestEntry();
  const FieldSide side = contains(entry, object.m_box) ? FieldSide::Inside : FieldSide::Outside;
  if (side == FieldSide::Inside) ++m_insideCount;
  if (vcaLogEnabled()) {
    vcaLog("%u ObjectState of id %u: pos: %d,%d base: %d,%d side: %d\n", entry.time, object.m_id, entry.position.x,
           entry.position.y, entry.base.x, entry.base.y, static_cast<int>(side));
  }

  FieldPresence& presence = stateIn(extState);
  if (presence.current == FieldSide::Unknown && (side == FieldSide::Outside || (object.m_flags & kSettledFlags) != 0)) {
    presence.reported = side;
  }
  if (side != presence.current) presence = {side, presence.reported, entry.time, object.m_box};
  if (side == presence.reported || ticksSince(presence.changeTime, entry.time) < m_area.debounceTicks) return;

  if (std::exchange(presence.reported, side) == FieldSide::Unknown || isFace(object)) return;
  const VCAEventType type = side == FieldSide::Inside ? VCAEventType::EnteredField : VCAEventType::LeftField;
  sendObjectEvent(sink, type, id(), object, presence.changeTime, presence.changeBox);
}
