/*
 * Hands what the stream and the host deliver to the layer that keeps it, and works out which area
 * has to be repainted. Setters that finish a change end in showChange; others only file their data
 * or mark an area, which waits for the next paint request. While a frame is being decoded,
 * requestPaint holds back and the areas add up until refresh. Whatever alters the zone geometry or
 * the view goes through buildZones first, so that the repaint finds the new layout.
 */
#include "ruleengine/vcd/ptz/homo_transform.h"
#include "ruleengine/vcd/stream/object_decoder.h"
#include "vcaPlugin/src/common/canvas.h"
#include "vcaPlugin/src/common/graphics/display/display_vcd.h"

// With a builder, the change shows in the next scene.
void DisplayVCD::showChange(const Gdiplus::Rect& area) {
  // The area has to be noted first, because requestPaint takes the pending areas and may reach the
  // host.
  invalidateArea(area);
  requestPaint();
}

void DisplayVCD::setMaps(const VCDBlockTrackingMapPolar& flow) {
  if (!flow.grid.isWithinLimits()) return;
  m_flow.set(flow);
  onObjectsChanged();
  showChange(wholeFrame());
}

void DisplayVCD::setCellMap(const VCDMotionMap& map) {
  const Gdiplus::Rect changed = m_cells.setCells(map);
  if (map.grid.isWithinLimits() && !map.hasByteCells) onObjectsChanged();
  showChange(changed);
}

void DisplayVCD::setOutlines(const GridTracer& tracer) { showChange(m_cells.setOutlines(tracer)); }

void DisplayVCD::decodeFaceObject(std::span<uint8_t> payload) {
  C_VCDFaceObjectDecoder decoder;
  if (!decoder.beginObject(payload)) return;
  const Gdiplus::RectF box = toRectF(decoder.getFaceHeader().box);
  // A second box for the same id replaces the first; beginFrame empties the map.
  m_faceBoxes[decoder.getObjectId()] = box;
  invalidateArea(areaAround(box));
}

void DisplayVCD::setFlameBoxes(const C_VCDFireDetectionInfo& boxes) {
  // While a frame is decoded, m_mediaTime still holds an earlier time, since refresh moves it on,
  // so the canvas's clock is preferred.
  m_flames.set(m_currentSlot, boxes, m_canvas ? m_canvas->mediaTime() : m_mediaTime);
}

void DisplayVCD::setSmokeBoxes(const C_VCDFireDetectionInfo& boxes) {
  m_smoke.set(m_currentSlot, boxes, m_canvas ? m_canvas->mediaTime() : m_mediaTime);
}

void DisplayVCD::buildZones() {
  if (!m_canvas) return;
  // Remembered so that paint can tell when the canvas has changed size and lay the zones out
  // again.
  m_zonesFrame = {static_cast<int32_t>(m_canvas->frameWidth()), static_cast<int32_t>(m_canvas->frameHeight())};
  m_tasks.build(*m_canvas, m_view, m_style, m_builder ? &*m_builder : nullptr);
  if (m_builder) m_zonePolygons.buildNode(*m_builder, m_style, *m_canvas);
}

void DisplayVCD::setZones(std::span<const VCAConfigRecord> records, std::span<const uint32_t> alarmWords) {
  // An empty list leaves the zones as they are; clearZones removes them.
  if (records.empty()) return;
  const TaskLayer::Change change = m_tasks.setRecords(records, alarmWords);
  if (change == TaskLayer::Change::Records) buildZones();
  if (change != TaskLayer::Change::None) showChange(wholeFrame());
}

void DisplayVCD::clearZones() {
  m_tasks.clear();
  showChange(wholeFrame());
}

void DisplayVCD::setPointTable(const PointTable& table) {
  m_tasks.setPointTable(table);
  buildZones();
  showChange(wholeFrame());
}

void DisplayVCD::setAlarmMask(uint32_t mask) {
  if (m_tasks.setAlarmMask(mask)) showChange(wholeFrame());
}

void DisplayVCD::setCounterValue(uint8_t counter, uint32_t value) {
  if (m_tasks.setCounterValue(counter, value)) showChange(wholeFrame());
}

void DisplayVCD::setZonePolygons(std::span<const VCAConfigPolygon> polygons) {
  m_zonePolygons.set(polygons);
  buildZones();
  showChange(wholeFrame());
}

void DisplayVCD::applySymbolState(const VCDDomeInfo& state) {
  const auto mode = static_cast<EyeSymbol::Mode>(state.mode);
  // Without a zoom there is no usable position: the view stays, and each mode except Off becomes
  // Hidden.
  if (state.zoom == 0) {
    m_eye.setMode(mode == EyeSymbol::Mode::Off ? mode : EyeSymbol::Mode::Hidden);
    return;
  }
  m_eye.setMode(mode);
  setViewPosition({.pan = state.pan, .tilt = state.tilt, .zoom = state.zoom});
}

void DisplayVCD::setViewPosition(const PTZPosition& position) {
  if (position == m_view) return;
  // Moves the trails to where the new view shows them. This needs the old position, so it must
  // come before m_view is overwritten, while buildZones must come after.
  if (m_view.hasZoom() && position.hasZoom()) {
    HomoTransform homography;
    homography.compute(m_frameWidth, m_frameHeight, m_view, position);
    invalidateArea(m_history.transform(homography, static_cast<float>(m_frameWidth)));
  }
  m_view = position;
  buildZones();
  // Even with an empty area this requests a paint, which the moved trails need.
  showChange(m_tasks.isEmpty() ? Gdiplus::Rect() : wholeFrame());
}

void DisplayVCD::setActivity(uint16_t word) {
  if (!hasFlag(DisplayFlag::ActivityBars)) return;
  invalidateArea(m_activity.setActivityWord(word, frameSize().width));
  invalidateArea(m_activity.updateActivityBits(frameSize().width));
  onObjectsChanged();
  requestPaint();
}

void DisplayVCD::setAttributeLines(const C_VCDAttributeList& list) {
  if (hasFlag(DisplayFlag::Attributes)) m_attributes.set(list);
}

void DisplayVCD::feedSampleObjects() {
  VcdObjectRecord sample;
  for (int32_t id = 1; id <= 9; ++id) {
    // Id 1 gives {40, 120, 60, 140} with the letter 1, id 9 gives {360, 120, 380, 140}.
    sample.m_shape.setBox({40 * id, 120, 40 * id + 20, 140});
    addMarker(sample, static_cast<char16_t>(u'0' + id));
  }
  requestPaint();
}
