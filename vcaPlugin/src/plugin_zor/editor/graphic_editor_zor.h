#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <span>
#include <vector>

#include "vcaPlugin/src/common/graphics/objects/editable_rectangle.h"
#include "vcaPlugin/src/plugin_zor/editor/callbacks.h"
#include "vcaPlugin/src/zor/geometry.h"

class DetectorSet;
class MainMenu;
class ZORTrainingI;

// Rectangles by their label.
struct SampleBoxes {
  static constexpr size_t kMaxPerKind = 128;

  std::vector<ZORRect> positives;
  std::vector<ZORRect> negatives;

  bool empty() const { return positives.empty() && negatives.empty(); }
  // There must be one.
  const ZORRect& first() const { return positives.empty() ? negatives.front() : positives.front(); }
  // False, and the box is left out, when there are kMaxPerKind of its kind.
  bool add(const ZORRect& box, bool positive);
};

// The plane on which the operator marks samples and the region to search, and sees the current detector's hits. Hits
// are shown as positive samples, so that the false ones can be turned negative and learnt.
//
// It must be attached to a canvas before any other use, and callers hold the plug-in lock. Whenever the host is told of
// something, or a menu is open, any rectangle may be deleted; no pointer to one is kept across those calls.
class GraphicEditorZOR : public GraphicEditorI, public SelectionCallback {
 public:
  // All three must outlive the editor.
  GraphicEditorZOR(DetectorSet& store, MainMenu& owner, ConfigurationCallback& configurationCallback)
      : m_store(store), m_owner(owner), m_configurationCallback(configurationCallback) {}

  void paint(const Gdiplus::Rect& dirty) override;
  void handleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, const Gdiplus::PointF& where) override;
  std::vector<const GO_ID*> identities() const override;
  // Those that a detector keeps as its patch size.
  bool acceptsSampleSize(int32_t width, int32_t height) const override;

  // Everything is drawn through it from now on. It is not owned.
  void setBuilder(SGBuilderProxy* builder) { m_builder = builder; }

  // The newest first. False when there are none, or too many of one kind.
  bool collectSamples(SampleBoxes& samples) const;
  // Replaces the samples by those boxes that have the current detector's patch size. Without a detector the first box
  // decides the size, and a detector is made for it.
  void setBoxes(const SampleBoxes& boxes);
  // Adds up to ten samples of the patch size at random places that touch no other.
  void generateNegatives(RectangleKind kind);
  // False, changing nothing, for a kind other than the two labels.
  bool markAll(RectangleKind kind);
  // An alpha of 0 leaves the second colour as it is.
  void setGroupColor(uint8_t id, uint32_t argb);
  // The samples, for good; the region stays.
  void removeAll();
  // Takes the samples off the editor, as removeAll() does, but the current detector keeps those that the operator
  // marked (all but the hits on show as they were shown), cut from its picture and not yet learnt; the next training
  // learns them. Whatever is about to change that detector's picture, the frame's size, or which detector is current
  // calls this first, since the samples are the current detector's and fit only that picture. Those that the detector
  // cannot keep are lost, and the plug-in log says so.
  void keepMarkedSamples();
  // Lets the current detector hold the samples that the operator marked while `use` runs, so that what it writes of
  // its samples (an export) holds them too. They stay on show, and afterwards the detector holds none of them. Those
  // that it cannot take (no picture, another patch size, no room) are left out, and the plug-in log says so.
  void lendMarkedSamples(const std::function<void()>& use);
  // The samples, the region and the clipboard. No detector is touched.
  void clear();
  // The same, and the current detector loses its patch size.
  void resetAll();

  // The whole frame while there is no region.
  ZORRect regionRect() const;
  // Makes the region, or moves it. Null, with nothing changed, for a move to columns off the 8-pixel grid.
  GO_EditableRectangle* setRegionRect(const ZORRect& rect);
  // Switches between editing the region and editing the samples.
  void setRegionVisible(bool on);

  // Both 0 selects nothing; kAnyGroup matches every group. The panel is not told.
  static constexpr uint8_t kAnyGroup = 255;
  void selectGeometry(uint8_t id, uint8_t group);
  void moveSelection(int32_t dx, int32_t dy);
  // The first point on the way down and right from `start` that is no sample's centre; near the frame's edge, any.
  Gdiplus::PointF findFreeSpot(Gdiplus::PointF start);

  // In pixels, for the editor and the current detector. A size that is not empty makes that detector if need be.
  void setPatchSize(int32_t width, int32_t height);
  // Hands the samples over to the current detector, which is made if need be, and trains it on them and on those that
  // it keeps unlearnt. False when it had samples to learn and learnt nothing. Samples of a size that the detector
  // cannot take are removed; any other refusal (one label so far, too many, no room) leaves them on show, and the
  // detector holds none of them, to be completed and learnt again.
  bool trainCurrent();
  bool hasSamples() const { return !m_rectangles.empty(); }
  // How many of them the operator marked: all but the hits left as they were shown.
  size_t markedCount() const {
    size_t count = 0;
    markedSamples(count);
    return count;
  }
  // Replaces the samples by the current detector's hits, keeping the marked ones first. False when there are none.
  bool testCurrent();
  // After another detector has become current.
  bool showDetector();

 private:
  using Rectangle = GO_EditableRectangle;
  using State = GraphicObject::State;

  enum class DragState {
    Idle,
    Sizing,  // a rectangle that the button press has just made
    Dragging,
  };

  static constexpr ZORRect kWholeFrame = {0, 0, kZORUnit, kZORUnit};
  static constexpr int32_t kFineGrid = 8;
  static constexpr int32_t kCoarseGrid = 16;

  bool isEditable() const { return hasFlag(DisplayFlag::AnyEditing); }
  bool editsSamples() const { return hasFlag(DisplayFlag::EditSamples); }
  bool editsRegion() const { return hasFlag(DisplayFlag::EditRegion); }
  bool notifyConfigurationChanged() { return m_configurationCallback.onConfigurationChanged(); }

  // editor_rectangles.cpp
  Rectangle& createRect(const ZORRect& rect, RectangleKind kind);
  Rectangle& createRectPx(const Gdiplus::Rect& rect, RectangleKind kind);
  std::unique_ptr<Rectangle> makeRectangle(RectangleKind kind);
  Rectangle& adopt(std::unique_ptr<Rectangle> rectangle);
  void discard(std::unique_ptr<Rectangle> rectangle);
  Rectangle* newest() const { return m_rectangles.empty() ? nullptr : m_rectangles.front().get(); }
  int32_t freeSlots() const;
  Rectangle* firstSelected() const { return m_selection.empty() ? nullptr : m_selection.front(); }
  std::vector<Rectangle*> selectedSamples() const;
  void selectOnly(Rectangle* rectangle);
  void addToSelection(Rectangle& rectangle);
  void selectAll();
  void removeSelected();
  void markSelected(RectangleKind kind);
  void convertSelected();
  static void changeState(Rectangle& rectangle, State state);

  // editor_mouse.cpp
  platform::Point snapToGrid(Gdiplus::PointF point) const;
  int32_t snapToGrid(int32_t value) const;
  void followGrid(const Rectangle* rectangle);
  void fixSize(Rectangle& rectangle);
  Rectangle* objectAt(Gdiplus::PointF point) const;
  void selectAt(Gdiplus::PointF point, bool additive);
  void hover(Gdiplus::PointF point);
  void boxSelect(const Gdiplus::Rect& box);
  void onLeftButtonDown(uintptr_t keys, Gdiplus::PointF point, bool onPicture);
  void pressSelected(Rectangle& selected, bool shift);
  bool isOnPicture(intptr_t lParam, Gdiplus::PointF point) const;
  void createAtPress(bool shift);
  void onMouseMove(uintptr_t keys, Gdiplus::PointF point);
  void dragSelection(platform::Point to);
  void onLeftButtonUp(Gdiplus::PointF point);
  void onDoubleClick(bool shift);

  // editor_training.cpp
  bool hasModel() const;
  static bool hasSettledPatchSize(const ZORTrainingI& detector);
  void setPatchSize(const Rectangle& like);
  void notePatchSize(ZORSize size);
  // False, with nothing changed, when a rectangle of that size could not lie within the picture.
  bool choosePatchSizeForClick(bool forSample);
  void showRegionOfCurrent();
  void showBoxes(const SampleBoxes& boxes);
  bool isUnchangedHit(const Rectangle& rectangle) const;
  // Those that the operator marked: all on show but the hits left as they were shown. `count` gets how many there are,
  // with those for which SampleBoxes has no room.
  SampleBoxes markedSamples(size_t& count) const;
  void resetCurrent();

  // editor_commands.cpp
  static const char16_t* translate(const char16_t* text);
  void showContextMenu();
  void appendEditingEntries(platform::PopupMenu& menu) const;
  void onCommand(uint16_t command);
  void copySelection();
  void paste();

  DetectorSet& m_store;
  MainMenu& m_owner;
  ConfigurationCallback& m_configurationCallback;
  SGBuilderProxy* m_builder = nullptr;

  std::deque<std::unique_ptr<Rectangle>> m_rectangles;  // the samples, the newest first
  std::unique_ptr<Rectangle> m_region;
  std::unique_ptr<Rectangle> m_selectionBox;  // only while it is dragged out
  std::vector<std::unique_ptr<Rectangle>> m_clipboard;
  int32_t m_pasteCount = 0;

  // These point into the above; discard() keeps them sound.
  std::vector<Rectangle*> m_selection;
  Rectangle* m_hovered = nullptr;

  DragState m_dragState = DragState::Idle;
  bool m_pressedOnObject = false;
  platform::Point m_press;  // both on the grid
  platform::Point m_last;
  int32_t m_gridStep = kFineGrid;

  // The hits on show, as they were shown: they are the detector's, not the operator's, until the operator changes one.
  std::map<const Rectangle*, NormalizedRect> m_hits;

  int32_t m_patchWidth = 0;
  int32_t m_patchHeight = 0;
  // Never seeded: the same session gives the same samples.
  std::minstd_rand m_random;
};
