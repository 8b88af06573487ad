/*
 * Owns the editor's rectangles: it makes, draws, selects, labels and deletes the samples, the
 * region and the selection box. A new rectangle goes from makeRectangle() to adopt(), which names
 * it and puts it in its place; a removed one is first taken out of its place and then handed to
 * discard(). The selection, the hovered rectangle and the recorded hits are plain pointers to
 * these objects, so a deletion that went around discard() would leave them dangling. The Selected
 * state and m_selection change together, in selectOnly() and addToSelection().
 */
#include <algorithm>
#include <utility>

#include "platform/graphics/graphics.h"
#include "vcaPlugin/src/common/scene_graph/builder_proxy.h"
#include "vcaPlugin/src/plugin_zor/editor/graphic_editor_zor.h"

namespace {

constexpr int32_t kMaxHandMadeSamples = 128;
constexpr uint32_t kRectangleGroup = 1;
constexpr float kFrameWidthPerPenWidth = 251.43F;

NormalizedRect toNormalized(const ZORRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

ZORRect boxOf(const GO_EditableRectangle& rectangle) {
  const NormalizedRect rect = rectangle.toNormalizedRect();
  return {rect.x, rect.y, rect.width, rect.height};
}

}  // namespace

bool SampleBoxes::add(const ZORRect& box, bool positive) {
  std::vector<ZORRect>& boxes = positive ? positives : negatives;
  if (boxes.size() == kMaxPerKind) return false;
  boxes.push_back(box);
  return true;
}

void GraphicEditorZOR::paint(const Gdiplus::Rect& /*dirty*/) {
  // Either target will do, but one must be set: with a builder m_graphics may be null, which is
  // why the end of this method touches it only when there is no builder.
  if (!isEditable() || (!m_builder && !m_graphics)) return;
  const auto draw = [this](Rectangle* rectangle) {
    if (rectangle) rectangle->draw(m_graphics, m_builder, nullptr);
  };
  const auto drawUnselected = [&](Rectangle* rectangle) {
    if (rectangle && rectangle->state() != State::Selected) draw(rectangle);
  };
  drawUnselected(m_region.get());
  for (const auto& rectangle : m_rectangles) drawUnselected(rectangle.get());
  std::ranges::for_each(m_selection, draw);
  draw(m_selectionBox.get());
  if (!m_builder) m_graphics->setCompositingMode(Gdiplus::CompositingMode::SourceCopy);
}

std::vector<const GO_ID*> GraphicEditorZOR::identities() const {
  std::vector<const GO_ID*> identities(m_rectangles.size());
  std::ranges::transform(m_rectangles, identities.begin(), [](const auto& rectangle) { return rectangle.get(); });
  return identities;
}

GO_EditableRectangle& GraphicEditorZOR::createRect(const ZORRect& rect, RectangleKind kind) {
  auto rectangle = makeRectangle(kind);
  const uint32_t right = rect.x + rect.width;
  const uint32_t bottom = rect.y + rect.height;
  rectangle->setVertices({{{rect.x, rect.y}, {right, rect.y}, {right, bottom}, {rect.x, bottom}}});
  return adopt(std::move(rectangle));
}

GO_EditableRectangle& GraphicEditorZOR::createRectPx(const Gdiplus::Rect& rect, RectangleKind kind) {
  auto rectangle = makeRectangle(kind);
  const Gdiplus::RectF area = Gdiplus::toRectF(rect);
  // The two x edges come first, then the two y edges.
  rectangle->setRect(area.x, area.right(), area.y, area.bottom());
  return adopt(std::move(rectangle));
}

std::unique_ptr<GO_EditableRectangle> GraphicEditorZOR::makeRectangle(RectangleKind kind) {
  auto rectangle = std::make_unique<Rectangle>(kind);
  rectangle->setHoveredCorner(Rectangle::kBottomRight);
  rectangle->setEditor(this);
  return rectangle;
}

// New and pasted rectangles alike get a name by which the host can reach them.
GO_EditableRectangle& GraphicEditorZOR::adopt(std::unique_ptr<Rectangle> rectangle) {
  Rectangle& adopted = *rectangle;
  adopted.group = kRectangleGroup;
  adopted.id = lowestFreeId(kRectangleGroup);
  // The pen grows with the frame: 1920 columns give about 7.6.
  adopted.setPenWidth(static_cast<float>(m_canvas->frameWidth()) / kFrameWidthPerPenWidth);
  switch (adopted.kind()) {
    case RectangleKind::Region: discard(std::exchange(m_region, std::move(rectangle))); break;
    case RectangleKind::SelectionBox: discard(std::exchange(m_selectionBox, std::move(rectangle))); break;
    default: m_rectangles.push_front(std::move(rectangle));
  }
  adopted.invalidate();
  return adopted;
}

// The rectangle has left its place already, because a canvas without a window paints at once.
void GraphicEditorZOR::discard(std::unique_ptr<Rectangle> rectangle) {
  if (!rectangle) return;
  // The pointers to the rectangle go before invalidate(), since a paint at once walks m_selection.
  // The parameter owns the rectangle, which dies when the call is over.
  std::erase(m_selection, rectangle.get());
  m_hits.erase(rectangle.get());
  if (m_hovered == rectangle.get()) m_hovered = nullptr;
  rectangle->invalidate();
}

// Signed, since both labels together can exceed the limit: 130 samples give -2, not a huge number.
int32_t GraphicEditorZOR::freeSlots() const { return kMaxHandMadeSamples - static_cast<int32_t>(m_rectangles.size()); }

bool GraphicEditorZOR::collectSamples(SampleBoxes& samples) const {
  samples = {};
  bool complete = !m_rectangles.empty();
  for (const auto& rectangle : m_rectangles) {
    // No early exit, so one full label does not keep the other from being gathered: 130 positives
    // and 5 negatives yield 128 and 5, without the two oldest positives, and false.
    complete &= samples.add(boxOf(*rectangle), rectangle->kind() == RectangleKind::Positive);
  }
  return complete;
}

void GraphicEditorZOR::changeState(Rectangle& rectangle, State state) {
  if (rectangle.state() == state) return;
  rectangle.setState(state);
  rectangle.invalidate();
}

std::vector<GO_EditableRectangle*> GraphicEditorZOR::selectedSamples() const {
  std::vector<Rectangle*> samples = m_selection;
  std::erase_if(samples, [](const Rectangle* rectangle) { return !rectangle->isSample(); });
  return samples;
}

void GraphicEditorZOR::selectOnly(Rectangle* rectangle) {
  // The list is emptied and each state set back before the new choice is added. Otherwise
  // addToSelection() would return early for a rectangle that was selected already, and it would be
  // missing from m_selection.
  for (Rectangle* selected : std::exchange(m_selection, {})) changeState(*selected, State::Normal);
  if (rectangle) addToSelection(*rectangle);
}

void GraphicEditorZOR::addToSelection(Rectangle& rectangle) {
  if (rectangle.state() == State::Selected) return;
  m_selection.push_back(&rectangle);
  changeState(rectangle, State::Selected);
}

void GraphicEditorZOR::selectAll() {
  // Also drops a selected region, so that only samples are selected afterwards.
  selectOnly(nullptr);
  for (const auto& rectangle : m_rectangles) addToSelection(*rectangle);
}

void GraphicEditorZOR::selectGeometry(uint8_t id, uint8_t group) {
  if (id == 0 && group == 0) return selectOnly(nullptr);
  const auto found = std::ranges::find_if(m_rectangles, [&](const auto& rectangle) {
    return rectangle->id == id && (group == kAnyGroup || rectangle->group == group);
  });
  if (found != m_rectangles.end()) selectOnly(found->get());
}

void GraphicEditorZOR::moveSelection(int32_t dx, int32_t dy) {
  for (Rectangle* selected : m_selection) selected->move(dx, dy);
}

Gdiplus::PointF GraphicEditorZOR::findFreeSpot(Gdiplus::PointF start) {
  constexpr int32_t kMargin = 30;
  constexpr Gdiplus::PointF kStep = {4, 4};
  const int32_t right = static_cast<int32_t>(m_canvas->frameWidth()) - kMargin;
  const int32_t bottom = static_cast<int32_t>(m_canvas->frameHeight()) - kMargin;
  const auto anyUpTo = [&](int32_t limit) {
    // For a frame 1920 wide this gives 30 to 1889. The lower bound of 1 keeps the modulus from
    // being zero or negative in a frame of 60 pixels or less.
    return static_cast<float>(kMargin + m_random() % std::max(limit - kMargin, 1));
  };

  Gdiplus::PointF spot = start;
  // With samples centred at (100, 100) and (104, 104), a start of (100, 100) ends at (108, 108) in
  // a large frame. A free start is returned even near the edge, and the random point is not
  // compared with the samples.
  while (std::ranges::any_of(m_rectangles, [&](const auto& rectangle) { return rectangle->centroid() == spot; })) {
    spot = spot + kStep;
    if (spot.x > right || spot.y > bottom) return {anyUpTo(right), anyUpTo(bottom)};
  }
  return spot;
}

bool GraphicEditorZOR::markAll(RectangleKind kind) {
  if (kind != RectangleKind::Negative && kind != RectangleKind::Positive) return false;
  for (const auto& rectangle : m_rectangles) rectangle->setKind(kind);
  return true;
}

void GraphicEditorZOR::markSelected(RectangleKind kind) {
  for (Rectangle* sample : selectedSamples()) {
    if (sample->kind() != kind) sample->setKind(kind);
  }
}

void GraphicEditorZOR::convertSelected() {
  for (Rectangle* sample : selectedSamples()) sample->doAction(GraphicAction::ToggleKind, 0, 0);
}

void GraphicEditorZOR::setGroupColor(uint8_t id, uint32_t argb) {
  for (const auto& rectangle : m_rectangles) {
    if (rectangle->id != id) continue;
    if (argb & Gdiplus::kAlphaMask) rectangle->setSecondColor(argb);
    rectangle->setColor(argb | Gdiplus::kAlphaMask);
    rectangle->invalidate();
  }
}

void GraphicEditorZOR::removeSelected() {
  m_clipboard.clear();
  m_pasteCount = 0;
  // The loop ends because discard() takes the rectangle out of m_selection, so that the next one
  // moves to the front.
  while (const Rectangle* selected = firstSelected()) {
    const auto place = std::ranges::find(m_rectangles, selected, &std::unique_ptr<Rectangle>::get);
    // A selected rectangle that is no sample is taken to be the region. The emptied slot is erased
    // before discard(), as other loops over m_rectangles dereference each entry.
    std::unique_ptr<Rectangle> removed = std::move(place == m_rectangles.end() ? m_region : *place);
    if (place != m_rectangles.end()) m_rectangles.erase(place);
    discard(std::move(removed));
  }
  // The last sample left decides the patch size again.
  if (newest() && !hasModel()) newest()->setFixedSize(false);
  notifyConfigurationChanged();
}

void GraphicEditorZOR::removeAll() {
  selectOnly(nullptr);
  m_pasteCount = 0;
  // The list is already empty when the first rectangle is discarded, so a paint at once meets no
  // half-emptied one.
  for (auto& rectangle : std::exchange(m_rectangles, {})) discard(std::move(rectangle));
}

void GraphicEditorZOR::clear() {
  removeAll();
  discard(std::move(m_region));
  m_clipboard.clear();
  notePatchSize({});
}

void GraphicEditorZOR::resetAll() {
  clear();
  setPatchSize(0, 0);
}

ZORRect GraphicEditorZOR::regionRect() const { return m_region ? boxOf(*m_region) : kWholeFrame; }

GO_EditableRectangle* GraphicEditorZOR::setRegionRect(const ZORRect& rect) {
  // A first region is taken as it is; the grid test below applies to moves only.
  if (!m_region) return &createRect(rect, RectangleKind::Region);
  // Rounded, since relative units put most columns a hair beside their pixel.
  const auto isOnGrid = [this](uint32_t x) {
    // A column at 639.97 counts as 640 and passes; cut to 639 it would be refused.
    return Gdiplus::roundCoordinate(m_canvas->toPixelPoint({x, 0}).x) % kFineGrid == 0;
  };
  // Both side edges must lie on the grid, while the rows may be anything.
  if (!isOnGrid(rect.x) || !isOnGrid(rect.x + rect.width)) return nullptr;
  // Every new picture comes here, and repainting the region mostly means repainting the whole frame.
  if (rect != regionRect()) m_region->setNormalizedRect(toNormalized(rect));
  return m_region.get();
}

void GraphicEditorZOR::setRegionVisible(bool on) {
  if (!isEditable()) return;
  // Both editing flags are cleared and one is set, so the two modes exclude each other and the
  // other display flags stay as they are.
  const uint32_t others = m_canvas->displayFlags() & ~(DisplayFlag::EditRegion | DisplayFlag::EditSamples);
  m_canvas->setFlagsSilently(others | (on ? DisplayFlag::EditRegion : DisplayFlag::EditSamples));
  if (m_region) selectOnly(on ? m_region.get() : nullptr);
  m_canvas->invalidateAll();
}
