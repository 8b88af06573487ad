#include "ruleengine/rule_engine/detectors/geometric/track_detector.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "ruleengine/base/log.h"
#include "ruleengine/rule_engine/detectors/detector_support.h"

using geometry::Point2d;

namespace {

// The values of VCAConfigTrackSettings::direction that admit only one way.
constexpr uint8_t kForward = 1;
constexpr uint8_t kBackward = 2;

constexpr int32_t kWholeRoute = 100;
constexpr int32_t kWordBits = 32;

bool isCovered(const RouteProgress& state, int32_t percent) {
  return (state.covered[percent / kWordBits] >> percent % kWordBits & 1) != 0;
}

uint8_t coverageOf(const RouteProgress& state) {
  int count = 0;
  for (const uint32_t word : state.covered) count += std::popcount(word);
  return static_cast<uint8_t>(count);
}

void logProgress(uint16_t routeId, uint32_t objectId, const RouteProgress& state) {
  vcaLog("Track #%d objId #%d progress %d perc %d ", routeId, static_cast<int>(objectId), state.progress,
         state.coverage);
  for (int32_t percent = 0; percent < kWholeRoute; ++percent) vcaLog("%d", isCovered(state, percent) ? 1 : 0);
  vcaLogString("\n");
}

int32_t distanceTo(Point2d point, int32_t x, int32_t y) {
  return roundTo<int32_t>(std::hypot(point.x - x, point.y - y));
}

// Derives the route's work points and widths for the view.
void place(VCAConfigTrackSettings& route, const GeometryView& view, PTZ_TransformIfc* transform) {
  view.place(route, transform, false);
  // Clipping does not tell which points it has dropped or added, so the widths are spread over those that are left.
  for (size_t i = 0; i < route.workPointCount; ++i) {
    const uint16_t configured = route.distance[i * route.pointCount / route.workPointCount];
    route.workDistance[i] = geometry::scaleCoordU16(configured, geometry::kNormalizedSize, view.width);
  }
}

bool liesWithin(Point2d p, const VCDRectangle& bounds) {
  return (bounds.x1 < 1 || p.x >= bounds.x1) && (bounds.y1 < 1 || p.y >= bounds.y1) &&
         (bounds.x2 < 1 || p.x <= bounds.x2) && (bounds.y2 < 1 || p.y <= bounds.y2);
}

}  // namespace

bool C_VCDTrackDetector::configure(std::span<const uint8_t> payload) {
  if (!decodeSettings(payload, decodeVCAConfigTrackSettings, m_route)) return false;
  m_route.maxGap = std::min<uint8_t>(m_route.maxGap, kWholeRoute);
  m_view = {.position = m_route.position};
  return prepareRoute();
}

void C_VCDTrackDetector::setResolution(uint16_t width, uint16_t height, const PTZPosition& position,
                                       PTZ_TransformIfc* transform, bool force) {
  m_transform = transform;
  const GeometryView view{width, height, position};
  if (view == m_view && !force) return;
  m_view = view;
  place(m_route, m_view, transform);
  prepareRoute();
}

void C_VCDTrackDetector::rescaleExtState(std::byte* extState, const C_VCDObjectState& record, const FrameResize& resize,
                                         const CameraView& /*camera*/) const {
  RouteProgress& state = stateIn(extState);
  // A point kept at an earlier change has not been seen since, and still belongs to that frame.
  if (state.hasSeenPoint || record.m_historyCount == 0) return;
  const VCDHistoryEntry& newest = record.newestEntry();
  state.hasSeenPoint = true;
  state.seenPoint = testPixel(newest, m_route.options);
  state.seenWidth = resize.fromWidth;
  state.seenHeight = resize.fromHeight;
  state.seenTime = newest.time;
}

std::optional<RouteCorridor> C_VCDTrackDetector::corridorAt(uint16_t width, uint16_t height) const {
  VCAConfigTrackSettings route = m_route;
  place(route, {width, height, m_view.position}, m_transform);
  RouteCorridor corridor;
  if (!corridor.build(route) || corridor.gates().size() != m_corridor.gates().size()) return std::nullopt;
  return corridor;
}

// Gives whether the segment counts as met.
bool C_VCDTrackDetector::follow(RouteCorridor::Passage passage, RouteProgress& state, int32_t& progress) const {
  const int32_t maxGap = m_route.maxGap;
  const bool isOneWay = m_route.direction == kForward || m_route.direction == kBackward;
  if (m_route.direction == kBackward) passage = {kWholeRoute - passage.from, kWholeRoute - passage.to};
  if (isOneWay) {
    if (passage.to <= passage.from || passage.from > progress) return false;
    progress = std::max(progress, passage.to + maxGap);
  } else if (passage.from > passage.to) {
    std::swap(passage.from, passage.to);
  }

  for (int32_t percent = passage.from; percent < passage.to; ++percent) {
    state.covered[percent / kWordBits] |= 1U << percent % kWordBits;
  }
  // Coarse, but it decides when existing routes fire: any covered bit in the word at the passage's end will do.
  if (state.covered[passage.to / kWordBits] == 0) return false;

  for (int32_t percent = progress - maxGap; !isOneWay && percent <= progress; ++percent) {
    if (isCovered(state, percent)) progress = std::min(percent + maxGap + 1, kWholeRoute);
  }
  return true;
}

void C_VCDTrackDetector::processObject(const C_VCDObjectState& object, std::byte* extState, C_EventSink& sink) {
  if (object.m_historyCount < 2) return;
  RouteProgress& state = stateIn(extState);
  const VCDHistoryEntry& entry = object.newestEntry();
  const VCDHistoryEntry& previous = object.historyEntry(1);
  const Point2d from = testPoint(previous, m_route.options);
  const Point2d to = testPoint(entry, m_route.options);

  // A previous point seen in a frame of another size is judged in that frame, with the movement's line in its pixels.
  std::optional<RouteCorridor> before;
  Point2d seenFrom;
  Point2d toBefore;
  if (std::exchange(state.hasSeenPoint, false) && state.seenTime == previous.time) {
    before = corridorAt(state.seenWidth, state.seenHeight);
    seenFrom = geometry::toDouble2(geometry::Point2i{state.seenPoint.x, state.seenPoint.y});
    const FrameResize back = {m_view.width, m_view.height, state.seenWidth, state.seenHeight};
    const VCDPointT<int16_t> seenTo = back(testPixel(entry, m_route.options));
    toBefore = geometry::toDouble2(geometry::Point2i{seenTo.x, seenTo.y});
  }

  int32_t progress = std::max(state.progress, m_route.maxGap);
  bool isMet = false;
  // A route taken backwards is walked from its last segment, so that a step round a corner meets the segment that it
  // leaves before the one that it enters, as a step forwards does: the second then starts from the progress made.
  const size_t segments = m_corridor.gates().size() - std::min<size_t>(m_corridor.gates().size(), 1);
  for (size_t i = 0; i < segments; ++i) {
    const size_t segment = m_route.direction == kBackward ? segments - 1 - i : i;
    const auto passage = before ? m_corridor.passageFrom(*before, segment, seenFrom, toBefore, to)
                                : m_corridor.passage(segment, from, to);
    if (passage) isMet |= follow(*passage, state, progress);
  }
  // A one-way route keeps how far it has been followed in order, also after a step that the coarse test of the mask
  // does not take for met: a step that ends on a multiple of 32 percent. Else the next step would start beyond it, and
  // without a gap to bridge that, no later step would count.
  state.progress = static_cast<uint8_t>(progress);
  if (!isMet) return;

  if (state.startPending) state.startTime = entry.time;
  state.startPending = false;
  state.coverage = coverageOf(state);
  if (vcaLogEnabled()) logProgress(id(), object.m_id, state);
  if (progress < kWholeRoute || state.coverage < m_route.minPercentage) return;

  C_EventVCA event(makeEventId(VCAEventType::FollowedRoute, id()), entry.time, object.m_id, 0, object.m_box,
                   object.m_videoSource);
  event.m_eventTime = state.startTime;
  sink.receive(event);
  state = {};
}

int32_t C_VCDTrackDetector::corridorWidthAt(size_t point, int32_t x, int32_t y) const {
  return point < m_corridor.gates().size() ? distanceTo(m_corridor.gates()[point].left, x, y) : 0;
}

bool C_VCDTrackDetector::setCorridorWidth(size_t point, int32_t x, int32_t y, const VCDRectangle& bounds) {
  if (point >= m_route.workPointCount) return false;
  VCAConfigTrackSettings route = m_route;
  route.workDistance[point] = saturate<uint16_t>(std::max(distanceTo(workPoint(route, point), x, y), 1));

  RouteCorridor corridor;
  if (!corridor.build(route)) {
    vcaLogString("Quad is not convex!\n");
    return false;
  }
  for (const RouteCorridor::Gate& gate : corridor.gates()) {
    if (!liesWithin(gate.left, bounds) || !liesWithin(gate.right, bounds)) return false;
  }

  // So that the width outlasts the next setResolution().
  route.distance[point * route.pointCount / route.workPointCount] =
      geometry::scaleCoordU16(route.workDistance[point], m_view.width, geometry::kNormalizedSize);
  m_route = route;
  m_corridor = corridor;
  return true;
}
