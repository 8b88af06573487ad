/*
 * Draws composite figures with the simpler operations of a Builder2. Most of the public functions
 * open a group, add lines, polygons or text to it and return the node from endGroup(); flowArrow()
 * returns a single polygon instead. The add... helpers return nothing and put their parts into
 * whichever group is open, so they may run only between beginGroup() and endGroup(). The builder's
 * group and style stacks are the shared state, and each function leaves them as deep as it found
 * them.
 */
#include "vcaPlugin/src/common/scene_graph/emulated_figures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace emulated {
namespace {

using SG::Point;

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kGrey = 0xFF808080;
constexpr uint32_t kActiveGreen = 0xFF00C814;
constexpr uint32_t kTrailGreen = 0xFF00FF00;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kAmber = 0xFFFCAB00;
constexpr uint32_t kOrange = 0xFFFF6400;
constexpr uint32_t kYellow = 0xFFFFFF00;

constexpr float kOutlineWidth = 0.7F;
constexpr float kObjectWidth = 0.3F;
constexpr float kArrowHeadSize = 3.0F;
constexpr float kLetterSize = 6.0F;
constexpr size_t kMax3DPoints = 1024;

// Tests the kActive bit alone; other bits in flags do not affect the colour.
uint32_t flagColor(uint8_t flags) { return flags & SG::kActive ? kActiveGreen : kGrey; }

// Normal falls under default, and so does a value outside the enum, which is then drawn yellow.
uint32_t stateColor(SG::ObjectState state) {
  switch (state) {
    case SG::ObjectState::Alarm: return kRed;
    case SG::ObjectState::PostAlarm: return kAmber;
    case SG::ObjectState::Highlighted: return kOrange;
    default: return kYellow;
  }
}

// An empty view means that no letter is drawn. The alarm variants share the letter of their plain
// forms.
std::u16string_view markerLetter(SG::ObjectMarker marker) {
  switch (marker) {
    case SG::ObjectMarker::Idle:
    case SG::ObjectMarker::IdleAlarm: return u"I";
    case SG::ObjectMarker::Removed:
    case SG::ObjectMarker::RemovedAlarm: return u"X";
    default: return {};
  }
}

Point between(Point from, Point to, float share) { return from + (to - from) * share; }

// Dashes of 3 with gaps of 3. Callers lay them over a solid white line of the same width, which
// shows through the gaps.
SG::StyleRef dashes(SG::Builder2& builder, uint8_t flags) {
  constexpr std::array kPattern = {3.0F, 3.0F};
  return builder.dashPattern(0, kPattern, builder.stroke(flagColor(flags), kOutlineWidth));
}

// The length of ahead sets the size of the head, and across is ahead turned by a quarter. With at
// (10, 10) and ahead (3, 0) the corners are (10, 7), (13, 10) and (10, 13). The fourth point
// repeats the first to close the white border; the filled strip takes just the first three.
void addArrowHead(SG::Builder2& builder, Point at, Point ahead, uint32_t color) {
  const Point across = {ahead.y, -ahead.x};
  const std::array closed = {at + across, at + ahead, at - across, at + across};
  builder.add(builder.triangleStrip(SG::Points(closed).first(3), builder.fillColor(color)));
  builder.add(builder.polyline(closed, builder.stroke(kWhite, kOutlineWidth)));
}

void addMarkedBox(SG::Builder2& builder, const SG::ObjectFigure& figure) {
  // Returns before pushStyle(), so the style stack stays balanced. Points after the fourth are
  // ignored.
  if (figure.outline.size() < 4) return;
  const SG::Points corners = figure.outline;
  builder.pushStyle(builder.stroke(stateColor(figure.state), kObjectWidth));
  for (size_t i = 0; i < 4; ++i) {
    // Two short arms meeting at the corner, each a quarter of its side. For corners (0, 0), (8,
    // 0), (8, 8), (0, 8) and i = 0 this gives (0, 2), (0, 0), (2, 0). Adding 3 reaches the
    // previous corner without taking the unsigned index below zero.
    const std::array mark = {between(corners[i], corners[(i + 3) % 4], 0.25F), corners[i],
                             between(corners[i], corners[(i + 1) % 4], 0.25F)};
    builder.add(builder.polyline(mark));
  }
  if (const std::u16string_view letter = markerLetter(figure.marker); !letter.empty()) {
    // The place depends on the order of the corners: with corners[2] at (40, 30) the letter is
    // moved to (37, 21).
    const Point inside = corners[2] - Point{3, 9};
    builder.add(builder.move(builder.text(letter, builder.fontSize(kLetterSize)), inside));
  }
  builder.popStyle();
}

void addOutlineAndTrail(SG::Builder2& builder, const SG::ObjectFigure& figure) {
  if (!figure.outline.empty()) {
    builder.add(builder.polyline(figure.outline, builder.stroke(stateColor(figure.state), kObjectWidth)));
  }
  // Both ends must be present before they are dereferenced, and equal ends give no trail.
  if (figure.trailFrom && figure.trailTo && figure.trailFrom != figure.trailTo) {
    builder.add(builder.line(*figure.trailFrom, *figure.trailTo, builder.stroke(kTrailGreen, kObjectWidth)));
  }
}

}  // namespace

SG::NodeRef timedStyles(SG::Builder2& builder, uint64_t start, std::span<const uint64_t> durations,
                        std::span<const SG::StyleRef> styles, const SG::NodeRef& node) {
  builder.beginGroup();
  // Surplus entries of the longer list are ignored. The node is added once per pair, under that
  // pair's style.
  for (size_t i = 0; i < std::min(styles.size(), durations.size()); ++i) {
    builder.pushStyle(styles[i]);
    builder.add(builder.timed(start, start + durations[i], node));
    builder.popStyle();
  }
  return builder.endGroup();
}

SG::NodeRef outline(SG::Builder2& builder, SG::Points points, uint8_t flags) {
  builder.beginGroup();
  // The solid line goes in first; added after the dashes, it would cover them.
  builder.add(builder.polyline(points, builder.stroke(kWhite, kOutlineWidth)));
  builder.add(builder.polyline(points, dashes(builder, flags)));
  return builder.endGroup();
}

SG::NodeRef directedLine(SG::Builder2& builder, Point from, Point to, SG::LineDirection direction, uint8_t flags) {
  const bool forward = direction == SG::LineDirection::Forward;
  const float length = std::hypot(to.x - from.x, to.y - from.y);
  builder.beginGroup();
  // Other directions, and ends that coincide, give an empty group. The length test also keeps size
  // / length from dividing by zero.
  if ((forward || direction == SG::LineDirection::Backward) && length > 0) {
    builder.add(builder.line(from, to, builder.stroke(kWhite, kOutlineWidth)));
    builder.add(builder.line(from, to, dashes(builder, flags)));
    // The sign turns the head around. From (0, 0) to (10, 0) the head sits at (5, 0), with its tip
    // at (8, 0) when forward and at (2, 0) when backward.
    const float size = forward ? kArrowHeadSize : -kArrowHeadSize;
    addArrowHead(builder, between(from, to, 0.5F), (to - from) * (size / length), flagColor(flags));
  }
  return builder.endGroup();
}

SG::NodeRef object(SG::Builder2& builder, const SG::ObjectFigure& figure) {
  builder.beginGroup();
  // Marker values past RemovedAlarm are drawn like None, as outline and trail.
  if (figure.marker == SG::ObjectMarker::None || figure.marker > SG::ObjectMarker::RemovedAlarm) {
    addOutlineAndTrail(builder, figure);
  } else {
    addMarkedBox(builder, figure);
  }
  return builder.endGroup();
}

SG::NodeRef flowArrow(SG::Builder2& builder, bool highlighted, uint8_t level) {
  // Shifting by an unchecked level could overflow, so anything but 1 to 3 yields a default
  // NodeRef, not an empty group.
  if (level < 1 || level > 3) return {};
  // The tip lies at neck + 2, so the whole arrow is (4 << level) / 3 long and doubles with each
  // level: about 2.67, 5.33 and 10.67.
  const float neck = static_cast<float>(4 << level) / 3 - 2;
  const std::array<Point, 8> arrow = {
      {{0, -0.5F}, {neck, -0.5F}, {neck, -2}, {neck + 2, 0}, {neck, 2}, {neck, 0.5F}, {0, 0.5F}, {0, -0.5F}}};
  const SG::StyleRef fill = builder.fillColor(highlighted ? kYellow : kRed);
  return builder.polygon(arrow, builder.strokeWidth(0.5F, builder.strokeColor(0, fill)));
}

SG::NodeRef object3D(SG::Builder2& builder, std::span<const SG::Point3> outline, bool alarm) {
  std::vector<Point> flat(std::min(outline.size(), kMax3DPoints));
  // Drops the depth: (2, 5, 9) becomes (2, 5).
  for (size_t i = 0; i < flat.size(); ++i) flat[i] = {outline[i].x, outline[i].y};
  SG::ObjectFigure figure;
  figure.outline = flat;
  figure.state = alarm ? SG::ObjectState::Alarm : SG::ObjectState::Normal;
  return object(builder, figure);
}

}  // namespace emulated
