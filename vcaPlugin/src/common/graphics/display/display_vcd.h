#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "ruleengine/vcd/stream/payloads/frame.h"
#include "vcaPlugin/src/common/graphic_plane.h"
#include "vcaPlugin/src/common/graphics/display/base/areas.h"
#include "vcaPlugin/src/common/graphics/display/layers/activity_layer.h"
#include "vcaPlugin/src/common/graphics/display/layers/attribute_lines.h"
#include "vcaPlugin/src/common/graphics/display/layers/cell_layer.h"
#include "vcaPlugin/src/common/graphics/display/layers/eye_symbol.h"
#include "vcaPlugin/src/common/graphics/display/layers/fire_layer.h"
#include "vcaPlugin/src/common/graphics/display/layers/flow_layer.h"
#include "vcaPlugin/src/common/graphics/display/layers/task_layer.h"
#include "vcaPlugin/src/common/graphics/display/layers/zone_polygons.h"
#include "vcaPlugin/src/common/graphics/display/objects/frame_slot.h"
#include "vcaPlugin/src/common/graphics/display/objects/marker_list.h"
#include "vcaPlugin/src/common/graphics/display/objects/path_map.h"
#include "vcaPlugin/src/common/graphics/display/objects/scene_symbols.h"
#include "vcaPlugin/src/common/graphics/display/objects/trail_history.h"

class SGBuilderProxy;

// The plane that draws the camera's metadata over the picture, with GDI+ or through a host's scene-graph builder. It
// takes its colours from the style sheet, so that must be loaded first. Its owner feeds it frame by frame:
//
//   display.beginFrame();
//   display.setFrameSize(info.skip, info.width, info.height);
//   display.decodeObjects(payload);      // for each object
//   display.refresh();
//
// Coordinates are pixels of the analysis frame, times are the canvas's media time. The canvas's frame is the picture's,
// which may be larger or smaller: the display scales what it draws into it, and until the first frame information
// takes the stream to have the canvas's size. When the stream's frame changes size, what earlier frames left (trails,
// paths, markers, fire boxes, where labels stood) moves into the new frame's pixels, so that it stays where it was in
// the picture; the activity bars keep to the frame's corner. Task geometry, which comes normalised, is laid out in the
// canvas's frame. Payloads are decoded in place. It has no lock: callers hold the plug-in's.
class DisplayVCD : public GraphicPlane {
 public:
  enum class ColourMode { ByState, ById };
  // The second word is the id of the object that a dome camera follows.
  using SymbolBlock = std::array<uint32_t, 19>;

  static constexpr uint32_t kAllObjects = VcdObjectRecord::kAllObjects;

  void paint(const Gdiplus::Rect& dirty) override;
  void handleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, const Gdiplus::PointF& where) override;

  // From now on everything is drawn through the builder, which is not owned and must outlive the display.
  void setBuilder(SGBuilderProxy* builder);
  // As VcdObjectRecord::passesFilter() takes it.
  void setObjectFilter(uint32_t filter) { m_objectFilter = filter; }
  // For the objects decoded from now on.
  void setColourMode(ColourMode mode) { m_colourMode = mode; }
  // While the stream is paused, what it showed last stays when it falls silent.
  void setStreamPaused(bool paused);
  // Shows this object's label and no other, until the object has been gone for ten ticks or paints. 0 ends that.
  void highlightObject(uint32_t id);

  void beginFrame();
  // An empty size means 176 x 144.
  virtual void setFrameSize(uint16_t skip, uint16_t width, uint16_t height);
  // Adds one object record. It gets the colour of its alarm state or, without one or with `keepColour`, the given
  // colour; 0 is that of the style sheet. Damaged records, and those beyond FrameSlot::kMaxObjects, are skipped.
  void decodeObjects(std::span<uint8_t> payload, uint32_t colour = 0, bool keepColour = false);
  // Amends an object of the current frame by an extension record.
  void updateObject(std::span<uint8_t> payload);
  // The frame is complete. Until then the display asks for no repaint, so that no paint shows half a frame.
  void refresh();
  // After a gap in the stream: forgets the trails, but neither the objects nor their paths.
  void reset();

  // Of the stream; the canvas's until its first frame information.
  Gdiplus::Size frameSize() const;

  FrameSlot& currentSlot() { return m_slots[m_currentSlot]; }
  FrameSlot& previousSlot() { return m_slots[1 - m_currentSlot]; }
  const TrailHistory& history() const { return m_history; }

  // Layers that last until the next frame begins. A map above 128 columns or rows is ignored.
  void setMaps(const VCDBlockTrackingMapPolar& flow);
  void setCellMap(const VCDMotionMap& map);
  void setOutlines(const GridTracer& tracer);
  void decodeFaceObject(std::span<uint8_t> payload);

  // These belong to the current frame slot, and last 4.8 seconds.
  void setFlameBoxes(const C_VCDFireDetectionInfo& boxes);
  void setSmokeBoxes(const C_VCDFireDetectionInfo& boxes);

  // The task geometry, as TaskLayer describes it. An empty list changes nothing; clearZones() removes all.
  void setZones(std::span<const VCAConfigRecord> records, std::span<const uint32_t> alarmWords);
  void clearZones();
  void setPointTable(const PointTable& table);
  void setAlarmMask(uint32_t mask);
  void setCounterValue(uint8_t counter, uint32_t value);
  void setZonePolygons(std::span<const VCAConfigPolygon> polygons);

  // What a dome camera reports: the mode of the eye symbol and, unless the zoom is 0, where it looks.
  void applySymbolState(const VCDDomeInfo& state);
  // Trails and task geometry follow the camera.
  void setViewPosition(const PTZPosition& position);
  void setSymbolBlock(const SymbolBlock& block) { m_singleObjectId = block[1]; }

  // Each of these two counts only while its display flag is set.
  void setActivity(uint16_t word);
  void setAttributeLines(const C_VCDAttributeList& list);
  void setAttributeModel(uint8_t kind) { m_attributes.setModel(kind); }
  void setLevel(uint8_t level, uint32_t value) { m_levels[level] = value; }
  const std::map<uint8_t, uint32_t>& levels() const { return m_levels; }

  // Shows a row of nine numbered markers, to try the display without a camera.
  void feedSampleObjects();

 protected:
  virtual void onPaintFinished() {}
  virtual void onObjectsChanged() {}
  // With GDI+.
  virtual void drawObject(const Gdiplus::Rect& dirty, VcdObjectRecord& record);
  // Makes the markers of a complete frame, and has what moved repainted.
  virtual void rebuildLists();

 private:
  static constexpr int32_t kTicksUntilStale = 20;
  static constexpr uint32_t kAnyTrails = DisplayFlag::Trajectories | DisplayFlag::BaseTrajectories;
  static constexpr uint32_t kAnyOutlines = DisplayFlag::Shapes | DisplayFlag::Boxes;

  // display_vcd.cpp
  uint32_t flags() const;
  Gdiplus::Rect wholeFrame() const;
  // From the stream's pixels to the canvas's.
  Gdiplus::PointF scale() const;
  bool isScaled() const { return scale() != Gdiplus::PointF{1, 1}; }
  // The whole pixels that a rectangle covers in the other frame.
  Gdiplus::Rect toCanvas(const Gdiplus::Rect& area) const;
  Gdiplus::Rect fromCanvas(const Gdiplus::Rect& area) const;
  void invalidateArea(const Gdiplus::Rect& area);
  void requestPaint();
  void followFrameSize(Gdiplus::PointF factor);
  void notePath(const VcdObjectRecord& record);
  void addMarker(const VcdObjectRecord& record, char16_t letter);
  void rebuildHistory();
  void tick();
  void agePathsAndMarkers();
  void endStaleFrame();
  void forgetFrame();

  // display_objects.cpp
  void noteSingleObject();
  Gdiplus::Pen shapePen(const VcdObjectRecord& record, float width) const;
  bool drawMarkerRectangle(DisplaySurface& surface, const VcdObjectRecord& record) const;
  void drawShape(DisplaySurface& surface, const VcdObjectRecord& record, float width);
  void drawObjectWithBuilder(VcdObjectRecord& record);
  void drawTrails(GdiplusSurface& surface) const;
  void drawTrailsWithBuilder(const VcdObjectRecord& record);

  // display_labels.cpp
  bool isHighlightRunning() const { return m_highlightCountdown >= 0 && m_highlightedId != 0; }
  bool objectHasLabel(VcdObjectRecord& record);
  ObjectLabel prepareLabel(VcdObjectRecord& record);
  void formatObjectLabel(VcdObjectRecord& record, bool immediate);
  void drawOwnLabel(VcdObjectRecord& record);
  void countHighlightDown();
  void drawLabels(bool immediate);
  void invalidateLabelAreas();

  // display_painting.cpp
  GdiplusSurface gdiplusSurface() const { return {*m_graphics, m_style.font()}; }
  void paintGdiplus(const Gdiplus::Rect& dirty);
  void paintWithBuilder();
  void drawFrameWithBuilder(BuilderSurface& surface);
  void drawFaceBoxes(DisplaySurface& surface) const;

  // display_layers.cpp
  void showChange(const Gdiplus::Rect& area);
  void buildZones();

  DisplayStyle m_style;
  uint32_t m_frameWidth = 0;
  uint32_t m_frameHeight = 0;
  uint64_t m_mediaTime = 0;  // of the last refresh
  uint32_t m_objectFilter = kAllObjects;
  ColourMode m_colourMode = ColourMode::ByState;

  // Both are there with a builder, and only then.
  std::optional<BuilderSurface> m_builder;
  std::optional<SceneSymbols> m_symbols;

  RepaintAreas m_areas;
  uint32_t m_tickCounter = 0;
  int32_t m_staleCountdown = kTicksUntilStale;
  bool m_streamPaused = false;
  bool m_frameOpen = false;  // from beginFrame() to refresh()

  std::array<FrameSlot, 2> m_slots;
  size_t m_currentSlot = 0;
  TrailHistory m_history;
  PathMap m_paths;
  MarkerList m_markers;
  int32_t m_highlightCountdown = -1;
  uint32_t m_highlightedId = 0;
  uint32_t m_singleObjectId = 0;
  std::vector<Gdiplus::PointF> m_outline;  // of the shape being drawn

  CellLayer m_cells{m_style};
  FlowLayer m_flow;
  std::map<uint32_t, Gdiplus::RectF> m_faceBoxes;
  FireLayer m_flames{u"Flames", ColorSlot::FlameCandidate, ColorSlot::Flame};
  FireLayer m_smoke{u"Smoke", ColorSlot::SmokeCandidate, ColorSlot::Smoke};
  TaskLayer m_tasks;
  Gdiplus::Size m_zonesFrame;  // the canvas's frame, for which the task geometry was laid out
  ZonePolygons m_zonePolygons;
  PTZPosition m_view;
  EyeSymbol m_eye;
  ActivityLayer m_activity;
  AttributeLines m_attributes;
  std::map<uint8_t, uint32_t> m_levels;
};
