#include "vcaPlugin/src/common/canvas.h"
#include "vcaPlugin/src/common/graphics/display/base/media_time.h"
#include "vcaPlugin/src/common/graphics/display/display_vcd.h"

void DisplayVCD::paint(const Gdiplus::Rect& dirty) {
  if (!m_canvas) return;
  noteSingleObject();
  if (m_builder) {
    paintWithBuilder();
  } else if (m_graphics) {
    paintGdiplus(dirty);
  }
}

void DisplayVCD::drawFaceBoxes(DisplaySurface& surface) const {
  for (const auto& [id, box] : m_faceBoxes) surface.drawSides(m_style.pen(ColorSlot::MarkerRectangle), box);
}

void DisplayVCD::paintGdiplus(const Gdiplus::Rect& dirty) {
  GdiplusSurface surface = gdiplusSurface();
  m_cells.paint(surface, m_style, *m_canvas, dirty);
  if (hasFlag(DisplayFlag::TaskGeometry)) m_tasks.paint(surface, m_style);
  if (hasFlag(DisplayFlag::Region)) m_zonePolygons.paint(surface, m_style, *m_canvas);
  drawFaceBoxes(surface);
  m_flow.paint(surface, m_style);
  if (hasFlag(DisplayFlag::ActivityBars)) m_activity.paint(surface, m_style);
  drawTrails(surface);

  for (VcdObjectRecord& record : currentSlot().records()) drawObject(dirty, record);
  if (isHighlightRunning()) drawLabels(false);

  m_flames.paint(surface, m_style, m_currentSlot);
  m_smoke.paint(surface, m_style, m_currentSlot);
  m_eye.paint(surface, m_style, m_frameWidth);
  if (hasFlag(kAnyOutlines)) m_markers.paint(surface, m_style);
  if (hasFlag(kAnyTrails)) m_paths.paint(surface, m_style);
  onPaintFinished();
}

void DisplayVCD::paintWithBuilder() {
  BuilderSurface& surface = *m_builder;
  m_mediaTime = m_canvas->mediaTime();
  // Outside the timed group: the task geometry stays when the stream stops.
  if (hasFlag(DisplayFlag::TaskGeometry)) {
    surface.add(surface.group([&] { m_tasks.paint(surface, m_style, m_mediaTime); }));
  }
  const SG::NodeRef frame = surface.group([&] { drawFrameWithBuilder(surface); });
  surface.add(surface.builder().timed(m_mediaTime, m_mediaTime + kSceneLifetime, frame));
}

void DisplayVCD::drawFrameWithBuilder(BuilderSurface& surface) {
  if (hasFlag(DisplayFlag::Region)) m_zonePolygons.paint(surface);
  drawFaceBoxes(surface);
  m_eye.paint(surface, m_frameWidth, m_mediaTime);
  m_cells.paint(surface, wholeFrame());
  m_flow.paint(surface);
  if (hasFlag(DisplayFlag::ActivityBars)) m_activity.paint(surface, m_style);

  for (VcdObjectRecord* record : currentSlot().drawOrder()) drawObjectWithBuilder(*record);
  if (isHighlightRunning()) drawLabels(true);

  m_paths.dropExpired(m_mediaTime);
  if (hasFlag(kAnyTrails)) m_paths.paint(surface, m_style);
  if (hasFlag(kAnyOutlines)) m_markers.paint(surface, m_style, *m_symbols, m_mediaTime);
  m_flames.paint(surface, m_style, m_currentSlot);
  m_smoke.paint(surface, m_style, m_currentSlot);
  onPaintFinished();
}
