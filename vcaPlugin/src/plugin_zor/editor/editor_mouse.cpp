/*
 * Turns mouse and key messages into selecting, creating, sizing and dragging rectangles. A press
 * records its place on the grid in m_press and m_last, and then selects, settles a size or creates
 * a rectangle. Moves draw a selection box while Control is held, drag the selection, or only
 * update the hover state, depending on m_dragState and m_pressedOnObject. The release ends the
 * sizing and takes what the box has caught into the selection. Most steps branch on whether
 * samples or the region are being edited.
 */
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "vcaPlugin/src/plugin_zor/editor/graphic_editor_zor.h"

namespace {

namespace MouseKey = platform::MouseKey;
namespace Msg = platform::Msg;
using Gdiplus::PointF;

// Msg::Char delivers Ctrl with a letter as the letter's place in the alphabet: 1 for A, 24 for X.
constexpr uintptr_t kCtrlA = 0x01;
constexpr uintptr_t kCtrlX = 0x18;

constexpr int32_t kOnOutline = 2;  // a smaller distance is on it
constexpr int32_t kDragThreshold = 4;
constexpr PointF kNowhere = {-1000, -1000};

// Along one axis: where a new rectangle starts that is to stay between 0 and the limit.
int32_t placeWithin(int32_t wanted, int32_t length, int32_t limit) {
  // With a limit of 176 and a length of 32, a wanted 160 becomes 144 and a wanted -5 becomes 0.
  // The outer max comes last, so a rectangle longer than the limit starts at 0 and not at a
  // negative place.
  return std::max(0, std::min(wanted, limit - length));
}

}  // namespace

void GraphicEditorZOR::handleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, const PointF& where) {
  if (message == Msg::Command) return onCommand(static_cast<uint16_t>(wParam));
  if (message == Msg::RightButtonDown || message == Msg::RightButtonUp) return showContextMenu();
  // Commands and the context menu have been served by now, so they also work in a display that
  // cannot be edited.
  if (!isEditable()) return;
  switch (message) {
    case Msg::KeyDown:
      if (wParam == platform::Key::Delete) removeSelected();
      break;
    case Msg::Char:
      if (wParam == kCtrlA) selectAll();
      if (wParam == kCtrlX) removeSelected();
      break;
    case Msg::LeftButtonDown: return onLeftButtonDown(wParam, where, isOnPicture(lParam, where));
    case Msg::MouseMove: return onMouseMove(wParam, where);
    case Msg::LeftButtonUp: return onLeftButtonUp(where);
    case Msg::LeftButtonDoubleClick: return onDoubleClick(wParam & MouseKey::Shift);
    default: break;
  }
}

int32_t GraphicEditorZOR::snapToGrid(int32_t value) const {
  // Adds half a step away from zero, then cuts the remainder off towards zero, which rounds to the
  // nearest multiple. With a step of 8, 13 becomes 17 and then 16, and -13 becomes -16. The step
  // must not be 0.
  const int32_t shifted = value + (value > 0 ? m_gridStep / 2 : -m_gridStep / 2);
  return shifted - shifted % m_gridStep;
}

platform::Point GraphicEditorZOR::snapToGrid(PointF point) const {
  return {snapToGrid(Gdiplus::truncateCoordinate(point.x + 0.5)),
          snapToGrid(Gdiplus::truncateCoordinate(point.y + 0.5))};
}

// Large samples are learnt at half resolution, where a cell spans twice the pixels.
void GraphicEditorZOR::followGrid(const Rectangle* rectangle) {
  // Null leaves the step as it is, so a caller may pass the result of a search that found nothing.
  if (rectangle) m_gridStep = rectangle->isLargeEnough() ? kCoarseGrid : kFineGrid;
}

void GraphicEditorZOR::fixSize(Rectangle& rectangle) {
  // From here on dragSelection() no longer snaps this rectangle or takes the patch size from it.
  rectangle.setFixedSize(true);
  rectangle.invalidate();
  followGrid(&rectangle);
}

// An outline under the mouse comes before the inside of another rectangle, so that overlapping ones can all be reached.
GO_EditableRectangle* GraphicEditorZOR::objectAt(PointF point) const {
  struct Candidate {
    Rectangle* rectangle;
    int32_t distance;
  };
  // Starting at the limit lets only smaller distances win, so this stays null unless an outline is
  // really under the mouse.
  Candidate nearest = {nullptr, kOnOutline};
  Candidate around = {nullptr, INT32_MAX};
  for (const auto& rectangle : m_rectangles) {
    uint32_t hits = 0;
    const Candidate candidate = {rectangle.get(), rectangle->hitTest(point, hits)};
    if (hits != 0 && candidate.distance < around.distance) around = candidate;
    if (candidate.distance < nearest.distance) nearest = candidate;
  }
  // An outline at distance 1 wins over a rectangle that is hit at distance 10. At equal distances
  // the rectangle that was hit is taken, and if no outline is near, the result is that one or
  // null.
  return nearest.rectangle && nearest.distance != around.distance ? nearest.rectangle : around.rectangle;
}

void GraphicEditorZOR::selectAt(PointF point, bool additive) {
  // While the region is edited it is the target wherever the click lands, and samples are not
  // looked at.
  Rectangle* target = editsRegion() ? m_region.get() : objectAt(point);
  if (additive) {
    // Adding never clears: a click beside everything leaves the selection as it was.
    if (target) addToSelection(*target);
    return;
  }
  // A click beside the sample that was being sized settles its size.
  Rectangle* previous = firstSelected();
  // Has to come before selectOnly(), which replaces the selection that previous was read from.
  if (!target && previous && previous != m_region.get()) fixSize(*previous);
  selectOnly(target);
  // Comes last, when the selection is complete, because the panel may call back from within it.
  notifySelection(target ? target->id : 0, target ? target->group : 0);
}

void GraphicEditorZOR::hover(PointF point) {
  Rectangle* target = editsSamples() ? objectAt(point) : m_region.get();
  // A point far outside the picture tells the rectangle that the mouse has left it.
  if (m_hovered && m_hovered != target) m_hovered->hover(kNowhere);
  m_hovered = target;

  const auto update = [&](Rectangle& rectangle) {
    // Selected rectangles keep their state here and only learn the mouse position; the others
    // switch between Hover and Normal.
    if (rectangle.state() != State::Selected) {
      changeState(rectangle, &rectangle == target ? State::Hover : State::Normal);
    } else if (&rectangle == target) {
      rectangle.hover(point);
    }
  };
  if (m_region) update(*m_region);
  for (const auto& rectangle : m_rectangles) update(*rectangle);
}

void GraphicEditorZOR::boxSelect(const Gdiplus::Rect& box) {
  const auto update = [](Rectangle& rectangle, bool caught) {
    // Hover serves as the mark for "caught", which onLeftButtonUp() collects. It is set anew with
    // each move, so a box that shrinks lets rectangles go again.
    if (rectangle.state() != State::Selected) changeState(rectangle, caught ? State::Hover : State::Normal);
  };
  // While the region is edited, it is caught by any box, wherever that lies.
  if (m_region) update(*m_region, !editsSamples());
  for (const auto& rectangle : m_rectangles) update(*rectangle, editsSamples() && rectangle->intersects(box));
}

void GraphicEditorZOR::onLeftButtonDown(uintptr_t keys, PointF point, bool onPicture) {
  m_press = m_last = snapToGrid(point);
  if (keys & MouseKey::Control) return selectAt(point, true);
  // A press during sizing settles the size in pressSelected(), so it must neither change the
  // selection nor clear the state that tells so.
  if (m_dragState != DragState::Sizing) {
    selectAt(point, false);
    m_dragState = DragState::Idle;
  }
  m_pressedOnObject = false;

  const bool shift = keys & MouseKey::Shift;
  Rectangle* selected = firstSelected();
  if (!selected) {
    m_dragState = DragState::Idle;
  } else if (editsSamples() || selected != m_region.get() || regionRect() != kWholeFrame) {
    return pressSelected(*selected, shift);
  } else {
    // A region of the whole frame is as good as none, and makes way for a new one.
    discard(std::move(m_region));
    selectOnly(nullptr);
  }
  // Beside the picture, a new rectangle would land at its nearest edge, where the operator did not point.
  if (m_dragState == DragState::Idle && freeSlots() > 0 && onPicture) createAtPress(shift);
}

// The canvas raises a negative position in the target to 0, so only the message itself tells a press left of or above
// the picture from one on its edge.
bool GraphicEditorZOR::isOnPicture(intptr_t lParam, PointF point) const {
  const platform::Point target = platform::unpackPoint(static_cast<uint32_t>(lParam));
  return target.x >= 0 && target.y >= 0 && point.x >= 0 && point.y >= 0 &&
         point.x < static_cast<float>(m_canvas->frameWidth()) && point.y < static_cast<float>(m_canvas->frameHeight());
}

void GraphicEditorZOR::pressSelected(Rectangle& selected, bool shift) {
  // The region can be selected while samples are edited, but this keeps it from being dragged
  // then.
  if (editsSamples() && &selected == m_region.get()) return;
  m_pressedOnObject = true;
  // Read before the reset below, since it decides whether this press settles a size.
  const bool wasSizing = m_dragState == DragState::Sizing;
  m_dragState = DragState::Idle;
  // For the region, m_pressedOnObject is all that the following moves need.
  if (!editsSamples()) return;
  if (wasSizing) {
    setPatchSize(selected);
    notifyConfigurationChanged();
  } else if (shift) {
    convertSelected();
  }
}

void GraphicEditorZOR::createAtPress(bool shift) {
  const bool isSample = editsSamples();
  // There is one region at most, so a second is not begun while one exists.
  if ((!isSample && m_region) || !choosePatchSizeForClick(isSample)) return;

  const auto frameWidth = static_cast<int32_t>(m_canvas->frameWidth());
  // Rounds the height down to whole coarse cells. If a cell were 16 high, a frame of 1080 would
  // count as 1072.
  const auto frameHeight = static_cast<int32_t>(m_canvas->frameHeight() / kCoarseGrid * kCoarseGrid);
  // Centres the rectangle on the press. Half the size is snapped too, so that the corner stays on
  // the grid of m_press unless placeWithin() has to move it.
  const Gdiplus::Rect place = {placeWithin(m_press.x - snapToGrid(m_patchWidth / 2), m_patchWidth, frameWidth),
                               placeWithin(m_press.y - snapToGrid(m_patchHeight / 2), m_patchHeight, frameHeight),
                               m_patchWidth, m_patchHeight};
  const RectangleKind label = shift ? RectangleKind::Negative : RectangleKind::Positive;
  Rectangle& created = createRectPx(place, isSample ? label : RectangleKind::Region);
  // With a model a new sample has its final size at once. Otherwise it stays in Sizing, and the
  // moves that follow change its size.
  if (isSample && hasModel()) {
    created.setFixedSize(true);
  } else {
    m_dragState = DragState::Sizing;
  }
  selectOnly(&created);
}

void GraphicEditorZOR::onMouseMove(uintptr_t keys, PointF point) {
  const bool isButtonDown = keys & MouseKey::LeftButton;
  if (isButtonDown && (keys & MouseKey::Control)) {
    m_last = snapToGrid(point);
    // Puts the corner at the smaller coordinates, so the box may be drawn in any direction: from
    // (40, 40) to (10, 60) gives x 10, y 40, width 30 and height 20.
    const Gdiplus::Rect box = {std::min(m_press.x, m_last.x), std::min(m_press.y, m_last.y),
                               std::abs(m_last.x - m_press.x), std::abs(m_last.y - m_press.y)};
    createRectPx(box, RectangleKind::SelectionBox);
    boxSelect(box);
  } else if (m_dragState == DragState::Sizing || (m_pressedOnObject && isButtonDown)) {
    dragSelection(snapToGrid(point));
  } else {
    hover(point);
  }
}

void GraphicEditorZOR::dragSelection(platform::Point to) {
  followGrid(newest());
  const int32_t dx = to.x - m_last.x;
  const int32_t dy = to.y - m_last.y;
  if (m_dragState == DragState::Idle) {
    // Returns without touching m_last, so small moves add up: after a first move of 2, another 2
    // reaches the threshold, and the selection then moves by the whole 4.
    if (std::max(std::abs(dx), std::abs(dy)) < kDragThreshold) return;
    m_dragState = DragState::Dragging;
  }
  // The next move is measured from here. The differences above must already have been taken.
  m_last = to;
  moveSelection(dx, dy);
  for (Rectangle* selected : m_selection) {
    selected->dragTo(to.x, to.y);
    // The region and samples of settled size need no more than the drag itself.
    if (!selected->isSample() || selected->isFixedSize()) continue;
    selected->snapToGrid(selected->isLargeEnough() ? kCoarseGrid : m_gridStep);
    // Remembers the size reached so far as the patch size, which createAtPress() uses for new
    // rectangles.
    setPatchSize(*selected);
  }
}

void GraphicEditorZOR::onLeftButtonUp(PointF point) {
  if (m_dragState == DragState::Sizing) m_dragState = DragState::Idle;
  m_last = snapToGrid(point);
  // A plain click on the region changes nothing to store, so the host is told only if the release
  // lies on another grid point than the press.
  if (m_region && firstSelected() == m_region.get() && m_last != m_press) notifyConfigurationChanged();
  if (!m_selectionBox) return;

  const auto takeIfCaught = [this](Rectangle& rectangle) {
    // boxSelect() has left this state on whatever the box caught.
    if (rectangle.state() == State::Hover) addToSelection(rectangle);
  };
  for (const auto& rectangle : m_rectangles) takeIfCaught(*rectangle);
  if (m_region) takeIfCaught(*m_region);
  discard(std::move(m_selectionBox));
}

void GraphicEditorZOR::onDoubleClick(bool shift) {
  Rectangle* selected = firstSelected();
  if (!selected) return;
  const bool wasSizing = m_dragState == DragState::Sizing;
  m_dragState = DragState::Idle;
  if (selected == m_region.get()) {
    notifyConfigurationChanged();
  } else if (wasSizing) {
    // The size is taken over as the patch size before the rectangle is fixed, as at a press that
    // ends the sizing.
    setPatchSize(*selected);
    fixSize(*selected);
  } else if (shift) {
    // With Shift the whole selection becomes negative, whatever kinds it holds; without it the
    // samples are converted.
    markSelected(RectangleKind::Negative);
  } else {
    convertSelected();
  }
}
