/*
 * Paints one complete picture, either into the GDI+ graphics or as a new scene for the builder.
 * Each way runs through the layers in a fixed order, in which later ones cover earlier ones, so
 * moving a call changes what hides what. Most layers work in stream pixels but the zones in canvas
 * pixels: GDI+ switches its transform between the two, while the builder wraps the stream's part
 * in a scaling node.
 */
#include "vcaPlugin/src/common/canvas.h"
#include "vcaPlugin/src/common/graphics/display/base/media_time.h"
#include "vcaPlugin/src/common/graphics/display/display_vcd.h"

namespace {

// Has the graphics draw in pixels of the stream or of the canvas, and gives them back as they were found.
class FrameTransform {
 public:
  // With a stream 400 pixels wide on a canvas of 800 the scale is 2: x = 100 becomes 200, and then
  // the transform found in the graphics applies.
  FrameTransform(Gdiplus::Graphics& graphics, Gdiplus::PointF streamScale)
      : m_graphics(graphics),
        m_canvas(graphics.transform()),
        m_stream(Gdiplus::Matrix::scaling(streamScale.x, streamScale.y).then(m_canvas)) {}
  ~FrameTransform() { toCanvas(); }
  FrameTransform(const FrameTransform&) = delete;
  FrameTransform& operator=(const FrameTransform&) = delete;

  void toStream() { m_graphics.setTransform(m_stream); }
  void toCanvas() { m_graphics.setTransform(m_canvas); }

 private:
  Gdiplus::Graphics& m_graphics;
  // Must stay declared before m_stream, whose initializer reads it.
  Gdiplus::Matrix m_canvas;
  Gdiplus::Matrix m_stream;
};

}  // namespace

void DisplayVCD::paint(const Gdiplus::Rect& dirty) {
  if (!m_canvas) return;
  // The picture, and with it the canvas's frame, may have changed size since the task geometry was laid out.
  if (m_zonesFrame !=
      Gdiplus::Size{static_cast<int32_t>(m_canvas->frameWidth()), static_cast<int32_t>(m_canvas->frameHeight())}) {
    buildZones();
  }
  // Has to precede the drawing, since shapePen looks at the id noted here.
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

void DisplayVCD::paintGdiplus(const Gdiplus::Rect& canvasDirty) {
  // Objects are tested in stream pixels. At a scale of 2, {101, 50, 200, 100} becomes {50, 25,
  // 101, 50}, rounded outwards so that no touched pixel is missed.
  const Gdiplus::Rect dirty = fromCanvas(canvasDirty);
  FrameTransform transform(*m_graphics, scale());
  GdiplusSurface surface = gdiplusSurface();
  transform.toStream();
  m_cells.paint(surface, m_style, *m_canvas, dirty);
  // buildZones lays out tasks and zone polygons for the canvas's own size, so the stream scale
  // must not apply to them.
  transform.toCanvas();
  if (hasFlag(DisplayFlag::TaskGeometry)) m_tasks.paint(surface, m_style);
  if (hasFlag(DisplayFlag::Region)) m_zonePolygons.paint(surface, m_style, *m_canvas);
  transform.toStream();
  drawFaceBoxes(surface);
  m_flow.paint(surface, m_style);
  if (hasFlag(DisplayFlag::ActivityBars)) m_activity.paint(surface, m_style);
  drawTrails(surface);

  for (VcdObjectRecord& record : currentSlot().records()) drawObject(dirty, record);
  // During a highlight drawOwnLabel draws nothing but restarts the countdown when it meets the
  // highlighted object; the labels follow here, above all objects.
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
  const SG::NodeRef frame = surface.group([&] {
    // Stays outside the scaling below, because the polygons are already in canvas pixels.
    if (hasFlag(DisplayFlag::Region)) m_zonePolygons.paint(surface);
    if (!isScaled()) {
      drawFrameWithBuilder(surface);
      return;
    }
    SG::Builder4& builder = surface.builder();
    const Gdiplus::PointF factor = scale();
    const SG::NodeRef streamPixels = surface.group([&] { drawFrameWithBuilder(surface); });
    surface.add(builder.move(streamPixels, {0, 0}, builder.scaling({}, factor.x, factor.y)));
  });
  // The frame's content runs out after kSceneLifetime unless a later scene follows.
  surface.add(surface.builder().timed(m_mediaTime, m_mediaTime + kSceneLifetime, frame));
}

void DisplayVCD::drawFrameWithBuilder(BuilderSurface& surface) {
  drawFaceBoxes(surface);
  m_eye.paint(surface, m_frameWidth, m_mediaTime);
  m_cells.paint(surface, wholeFrame());
  m_flow.paint(surface);
  if (hasFlag(DisplayFlag::ActivityBars)) m_activity.paint(surface, m_style);

  for (VcdObjectRecord* record : currentSlot().drawOrder()) drawObjectWithBuilder(*record);
  // Labels go straight to their targets, as no tick would carry a glide on.
  if (isHighlightRunning()) drawLabels(true);

  // Done even when trails are switched off, so that expired paths do not pile up.
  m_paths.dropExpired(m_mediaTime);
  if (hasFlag(kAnyTrails)) m_paths.paint(surface, m_style);
  if (hasFlag(kAnyOutlines)) m_markers.paint(surface, m_style, *m_symbols, m_mediaTime);
  m_flames.paint(surface, m_style, m_currentSlot);
  m_smoke.paint(surface, m_style, m_currentSlot);
  onPaintFinished();
}
