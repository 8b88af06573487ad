#include "vcaPlugin/src/common/graphics/display/display_vcd.h"

#include <algorithm>
#include <cmath>

#include "ruleengine/vcd/stream/object_decoder.h"
#include "vcaPlugin/src/common/canvas.h"
#include "vcaPlugin/src/common/graphics/display/base/rescaling.h"
#include "vcaPlugin/src/common/graphics/display/objects/object_figures.h"
#include "vcaPlugin/src/common/graphics/size_factor.h"
#include "vcaPlugin/src/common/scene_graph/builder_proxy.h"
#include "vcaPlugin/src/common/style/style_sheet.h"

using Gdiplus::Rect;

namespace {

using ColourKind = VcdObjectRecord::ColourKind;

constexpr uint32_t kTicksPerAgeingStep = 8;
constexpr int32_t kTicksWhileStale = 2000;
constexpr size_t kIdColours = 10;

ColourKind colourKindOf(uint8_t objectFlags) {
  if (objectFlags & VCDObjectFlag::Alarm) return ColourKind::Alarm;
  return objectFlags & VCDObjectFlag::PostAlarm ? ColourKind::PostAlarm : ColourKind::Normal;
}

// Along one axis: the whole pixels that [start, start + length) covers once multiplied by the factor.
void scaleRange(int32_t& start, int32_t& length, float factor) {
  // Forgives the rounding error of the factor, which would otherwise widen an area by a pixel now and then.
  constexpr double kSlack = 1e-3;
  const double from = std::floor(start * double{factor} + kSlack);
  const double to = std::ceil((int64_t{start} + length) * double{factor} - kSlack);
  start = Gdiplus::truncateCoordinate(from);
  length = Gdiplus::truncateCoordinate(to - from);
}

Rect scaled(Rect area, float x, float y) {
  if (area.isEmpty()) return {};
  scaleRange(area.x, area.width, x);
  scaleRange(area.y, area.height, y);
  return area;
}

}  // namespace

uint32_t DisplayVCD::flags() const { return m_canvas ? m_canvas->displayFlags() : 0; }

Gdiplus::Size DisplayVCD::frameSize() const {
  if (m_frameWidth != 0) return {static_cast<int32_t>(m_frameWidth), static_cast<int32_t>(m_frameHeight)};
  if (!m_canvas) return {};
  return {Gdiplus::truncateCoordinate(m_canvas->frameWidth()), Gdiplus::truncateCoordinate(m_canvas->frameHeight())};
}

Gdiplus::PointF DisplayVCD::scale() const {
  const Gdiplus::Size frame = frameSize();
  if (!m_canvas || m_canvas->frameWidth() == 0 || m_canvas->frameHeight() == 0 || frame.width == 0 ||
      frame.height == 0) {
    return {1, 1};
  }
  return {static_cast<float>(m_canvas->frameWidth()) / static_cast<float>(frame.width),
          static_cast<float>(m_canvas->frameHeight()) / static_cast<float>(frame.height)};
}

Rect DisplayVCD::toCanvas(const Rect& area) const {
  const Gdiplus::PointF factor = scale();
  return scaled(area, factor.x, factor.y);
}

Rect DisplayVCD::fromCanvas(const Rect& area) const {
  const Gdiplus::PointF factor = scale();
  return scaled(area, 1 / factor.x, 1 / factor.y);
}

Rect DisplayVCD::wholeFrame() const {
  const Gdiplus::Size size = frameSize();
  return {0, 0, size.width, size.height};
}

void DisplayVCD::invalidateArea(const Rect& area) {
  if (!m_builder) m_areas.addChanged(area, wholeFrame());
}

// May paint, and so reach the host: it is the last thing that an operation does. While a frame is being decoded the
// areas wait for its end.
void DisplayVCD::requestPaint() {
  if (m_frameOpen) return;
  const Rect area = toCanvas(m_areas.takePending());
  if (m_canvas && !area.isEmpty()) m_canvas->invalidate(area);
}

void DisplayVCD::setBuilder(SGBuilderProxy* builder) {
  m_symbols.reset();
  m_builder.reset();
  if (!builder) return;
  BuilderSurface& surface = m_builder.emplace(*builder);
  m_flow.buildSymbols(surface, m_style);
  m_eye.buildSymbols(surface, m_style);
  m_symbols.emplace(surface, m_style);
  buildZones();
}

void DisplayVCD::setFrameSize(uint16_t /*skip*/, uint16_t width, uint16_t height) {
  if (width == 0 || height == 0) {
    width = kUnitFrameWidth;
    height = kUnitFrameHeight;
  }
  if (width == m_frameWidth && height == m_frameHeight) return;
  const Gdiplus::Size before = frameSize();
  m_frameWidth = width;
  m_frameHeight = height;
  followFrameSize(rescaleFactor(before, frameSize()));
  m_style.setFrameSize(width, height);
  if (m_builder) m_symbols.emplace(*m_builder, m_style);
  buildZones();
  // All that is on screen was drawn at another scale.
  invalidateArea(wholeFrame());
}

// What earlier frames left keeps its place in the picture. The objects of the frame that has just begun come in the new
// size; those of the one before are only looked at for where their labels stood.
void DisplayVCD::followFrameSize(Gdiplus::PointF factor) {
  m_history.rescale(factor);
  m_paths.rescale(factor);
  m_markers.rescale(factor);
  m_flames.rescale(factor);
  m_smoke.rescale(factor);
  m_activity.followFrame(static_cast<int32_t>(m_frameWidth));
  for (VcdObjectRecord& record : previousSlot().records()) rescaleLabel(record, factor);
}

void DisplayVCD::beginFrame() {
  m_staleCountdown = kTicksUntilStale;
  m_frameOpen = true;
  m_areas.beginFrame();

  m_currentSlot = 1 - m_currentSlot;
  currentSlot().clear();
  m_cells.clearCells();
  m_cells.clearOutlines();
  m_flow.clear();
  m_faceBoxes.clear();
  m_flames.dropExpired(m_mediaTime);
  m_smoke.dropExpired(m_mediaTime);
}

void DisplayVCD::decodeObjects(std::span<uint8_t> payload, uint32_t colour, bool keepColour) {
  C_VCDObjectDecoder decoder;
  if (!m_canvas || !decoder.beginObject(payload)) return;
  VcdObjectRecord* record = currentSlot().add(decoder.getObjectId());
  if (!record) return;

  record->m_flags = decoder.getObjectFlags();
  record->m_extraValue = decoder.getExtraValue();
  record->m_colourKind = keepColour ? ColourKind::Normal : colourKindOf(record->m_flags);
  if (m_colourMode == ColourMode::ById) {
    record->m_colour = kBadgeColours[record->m_id % kIdColours];
  } else if (record->m_colourKind != ColourKind::Normal) {
    record->m_colour =
        m_style.colour(record->m_colourKind == ColourKind::Alarm ? ColorSlot::Alarm : ColorSlot::PostAlarm);
  } else {
    record->m_colour = colour != 0 ? colour : styleColor(ColorSlot::Object);
  }

  for (; decoder.hasProperty(); decoder.nextProperty()) record->readProperty(decoder, frameSize());
  notePath(*record);
  if (flags() != 0) onObjectsChanged();
}

void DisplayVCD::notePath(const VcdObjectRecord& record) {
  const bool hadPath = m_paths.contains(record.m_id);
  const Rect changed = m_paths.set(record.m_id, record.m_path.usedPoints(), m_canvas->mediaTime());
  if (changed.isEmpty() || !hasFlag(kAnyTrails)) return;
  invalidateArea(changed);
  // The path hides the object's trail from now on.
  if (const Trail* trail = hadPath ? nullptr : m_history.find(record.m_id)) invalidateArea(trail->area());
}

void DisplayVCD::updateObject(std::span<uint8_t> payload) {
  C_VCDObjectExtensionDecoder decoder;
  if (!decoder.beginObject(payload)) return;
  if (VcdObjectRecord* record = currentSlot().find(decoder.getObjectId())) record->readExtension(decoder);
}

void DisplayVCD::refresh() {
  if (!m_canvas) return;
  m_frameOpen = false;
  const uint64_t sinceLastFrame = m_canvas->mediaTime() - m_mediaTime;
  m_mediaTime = m_canvas->mediaTime();
  for (VcdObjectRecord& record : previousSlot().records()) catchUpLabel(record, sinceLastFrame);
  if (m_builder) {
    m_markers.dropExpired(m_mediaTime);
    m_paths.dropExpired(m_mediaTime);
  }
  if (hasFlag(kAnyTrails)) rebuildHistory();
  if (flags() != 0) {
    m_areas.repaintChanged();
    rebuildLists();
  }
  m_builder ? m_canvas->invalidateAll() : requestPaint();
}

void DisplayVCD::reset() {
  if (!m_canvas) return;
  if (hasFlag(kAnyTrails)) invalidateArea(m_cells.clearCells());
  invalidateArea(m_cells.clearOutlines());
  invalidateArea(m_history.clear());
  m_faceBoxes.clear();
  m_attributes.clear();
  requestPaint();
}

void DisplayVCD::rebuildLists() {
  for (const VcdObjectRecord& record : currentSlot().records()) {
    if (!record.hasValidShape()) continue;
    if (VCDObjectFlag::isRemoved(record.m_flags)) addMarker(record, Marker::kRemoved);
    if (VCDObjectFlag::isIdle(record.m_flags)) addMarker(record, Marker::kIdle);
    if (!m_builder) invalidateArea(figureArea(record, frameSize()));
  }
  if (m_builder) return;
  for (const VcdObjectRecord& record : previousSlot().records()) {
    if (record.hasValidShape()) invalidateArea(boxRect(record.m_shape));
  }
  if (!m_flames.isEmpty(m_currentSlot) || !m_smoke.isEmpty(m_currentSlot)) invalidateArea(wholeFrame());
  invalidateLabelAreas();
}

void DisplayVCD::addMarker(const VcdObjectRecord& record, char16_t letter) {
  const ColorSlot calm = m_builder ? ColorSlot::Object : ColorSlot::GraphicText;
  const Marker marker = {.m_rect = Gdiplus::toRectF(boxRect(record.m_shape)),
                         .m_colour = m_style.colour(record.m_flags & VCDObjectFlag::Alarm ? ColorSlot::Alarm : calm),
                         .m_text = letter,
                         .m_sceneTime = m_builder ? m_mediaTime : 0};
  m_markers.add(marker);
  invalidateArea(marker.area());
}

void DisplayVCD::rebuildHistory() {
  invalidateArea(m_history.rebuild(currentSlot().records(), m_mediaTime, [this](uint32_t id) {
    if (hasFlag(DisplayFlag::Attributes)) m_attributes.erase(id);
  }));
}

void DisplayVCD::handleMessage(uint32_t message, uintptr_t /*wParam*/, intptr_t /*lParam*/,
                               const Gdiplus::PointF& /*where*/) {
  if (!m_canvas) return;
  if (message == PlaneNotification::Attached) buildZones();
  if (message == PlaneNotification::Tick && !m_builder) tick();
}

// Draws nothing itself: the paint that it asks for moves the labels on.
void DisplayVCD::tick() {
  if (hasFlag(kAnyTrails)) rebuildHistory();
  if (m_eye.tick(m_tickCounter)) invalidateArea(EyeSymbol::area(m_frameWidth));
  countHighlightDown();
  invalidateLabelAreas();
  if (++m_tickCounter % kTicksPerAgeingStep == 0) agePathsAndMarkers();
  if (--m_staleCountdown < 0) endStaleFrame();
  requestPaint();
}

void DisplayVCD::agePathsAndMarkers() {
  invalidateArea(m_markers.age());
  // A path that goes uncovers its object's trail.
  if (const Rect gone = m_paths.age(); !gone.isEmpty()) invalidateArea(united(gone, m_history.area()));
}

void DisplayVCD::setStreamPaused(bool paused) {
  // A stream that is still silent when the pause ends is soon given up.
  if (m_streamPaused && !paused) m_staleCountdown = std::min(m_staleCountdown, kTicksUntilStale);
  m_streamPaused = paused;
}

// What a paused stream showed stays, since the operator has stopped it to look at that.
void DisplayVCD::endStaleFrame() {
  // A frame whose end never came is not being decoded any more.
  m_frameOpen = false;
  invalidateArea(m_activity.clearBits());
  invalidateArea(m_cells.clearCells());
  if (!m_streamPaused) forgetFrame();
  m_areas.repaintChanged();
  m_staleCountdown = kTicksWhileStale;
}

// The objects of the last frame, with their labels and trails, as if the stream had shown an empty frame. Paths and
// markers age on by themselves.
void DisplayVCD::forgetFrame() {
  invalidateLabelAreas();
  for (const VcdObjectRecord& record : currentSlot().records()) {
    if (record.hasValidShape()) invalidateArea(figureArea(record, frameSize()));
  }
  currentSlot().clear();
  invalidateArea(m_history.clear());
  m_attributes.clear();
}
