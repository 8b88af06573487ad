/*
 * Connects the samples on show with the current detector: it settles the patch size, trains, tests
 * and fills the picture with random samples. The editor has its own copy of the patch size, which
 * notePatchSize() changes alone and setPatchSize() also passes on to the detector. Training hands
 * the samples to the detector and, once learnt, takes them off the editor; a test brings hits back
 * as positives, and m_hits records how they were shown. That record separates the hits from the
 * operator's marks, which are offered to the detector before setBoxes() replaces what is on show.
 */
#include <fmt/core.h>

#include <algorithm>

#include "vcaPlugin/src/common/graphics/objects/sample_limits.h"
#include "vcaPlugin/src/common/main_menu.h"
#include "vcaPlugin/src/plugin_zor/editor/graphic_editor_zor.h"
#include "vcaPlugin/src/plugin_zor/store/detector_set.h"

namespace {

constexpr int32_t kGeneratedAtOnce = 10;
constexpr int32_t kGenerationTries = 100;

ZORSize sizeOf(const GO_EditableRectangle& rectangle) {
  const Gdiplus::Rect pixels = rectangle.pixelRect();
  return {static_cast<uint32_t>(pixels.width), static_cast<uint32_t>(pixels.height)};
}

}  // namespace

void GraphicEditorZOR::notePatchSize(ZORSize size) {
  m_patchWidth = static_cast<int32_t>(std::min<uint32_t>(size.width, kMaxSampleWidth));
  m_patchHeight = static_cast<int32_t>(std::min<uint32_t>(size.height, kMaxSampleHeight));
}

void GraphicEditorZOR::setPatchSize(int32_t width, int32_t height) {
  // Noted first, because the detector is then given the limited values, not the ones passed in.
  notePatchSize({static_cast<uint32_t>(width), static_cast<uint32_t>(height)});
  ZORTrainingI* detector = m_store.current();
  if (!detector && width != 0 && height != 0) detector = m_store.addDetector(m_store.currentId());
  if (detector) detector->setPatchSize(m_patchWidth, m_patchHeight);
}

void GraphicEditorZOR::setPatchSize(const Rectangle& like) {
  setPatchSize(like.pixelRect().width, like.pixelRect().height);
}

bool GraphicEditorZOR::choosePatchSizeForClick(bool forSample) {
  const ZORTrainingI* detector = m_store.current();
  const bool isSettled = forSample && detector && hasSettledPatchSize(*detector);
  ZORSize size = detector ? detector->getPatchSize()
                          : ZORSize{static_cast<uint32_t>(m_patchWidth), static_cast<uint32_t>(m_patchHeight)};
  if (!isSettled && newest()) size = sizeOf(*newest());
  size = {std::min<uint32_t>(size.width, kMaxSampleWidth), std::min<uint32_t>(size.height, kMaxSampleHeight)};
  // Only a size still open is raised to the smallest side; a settled one belongs to what the
  // detector has learnt or holds.
  if (!isSettled) {
    size = {std::max<uint32_t>(size.width, kMinRectangleSide), std::max<uint32_t>(size.height, kMinRectangleSide)};
  }
  // Placed anywhere, it would reach beyond the picture, and be learnt with black pixels.
  if (size.width > m_canvas->frameWidth() || size.height > m_canvas->frameHeight()) return false;
  notePatchSize(size);
  if (forSample && !isSettled) setPatchSize(m_patchWidth, m_patchHeight);
  return true;
}

// Whether the patch size is settled, by the samples drawn so far or by the detector.
bool GraphicEditorZOR::hasModel() const {
  const ZORTrainingI* detector = m_store.current();
  // One sample on show leaves the size open while the detector is untrained and holds no samples;
  // from the second on, it counts as settled.
  return detector &&
         (hasSettledPatchSize(*detector) || (m_rectangles.size() >= 2 && !detector->getPatchSize().empty()));
}

// Its weights, and samples that it keeps from a training with one label, fit no other size.
bool GraphicEditorZOR::hasSettledPatchSize(const ZORTrainingI& detector) {
  return !detector.getPatchSize().empty() && (detector.isTrained() || detector.holdsSamples());
}

bool GraphicEditorZOR::acceptsSampleSize(int32_t width, int32_t height) const { return keepsPatchSize(width, height); }

void GraphicEditorZOR::setBoxes(const SampleBoxes& boxes) {
  keepMarkedSamples();
  showBoxes(boxes);
}

void GraphicEditorZOR::showBoxes(const SampleBoxes& boxes) {
  if (boxes.empty()) return;
  const auto pixelSize = [this](const ZORRect& box) {
    return ZORSize{static_cast<uint16_t>(m_canvas->toPixelX(box.width)),
                   static_cast<uint16_t>(m_canvas->toPixelY(box.height))};
  };
  const ZORTrainingI* detector = m_store.current();
  const ZORSize reference = detector ? detector->getPatchSize() : pixelSize(boxes.first());
  if (!detector || reference.empty()) setPatchSize(reference.width, reference.height);

  const auto show = [&](std::span<const ZORRect> list, RectangleKind kind) {
    for (const ZORRect& box : list) {
      // Sizes are compared in whole pixels and must match exactly: with a reference of 64 x 48, a
      // box that comes to 65 x 48 is left out.
      if (pixelSize(box) == reference) createRect(box, kind).setFixedSize(true);
    }
  };
  show(boxes.positives, RectangleKind::Positive);
  show(boxes.negatives, RectangleKind::Negative);
  followGrid(newest());
}

bool GraphicEditorZOR::trainCurrent() {
  ZORTrainingI* detector = m_store.current() ? m_store.current() : m_store.addDetector(0);
  if (!detector) return false;
  // With nothing on show, only samples that the detector still holds unlearnt can be trained; when
  // there are none, that is a success.
  if (!newest()) return !detector->holdsUnlearntSamples() || detector->train({}, {});

  if (detector->getPatchSize().empty()) {
    setPatchSize(*newest());
  } else if (detector->getPatchSize() != sizeOf(*newest())) {
    removeAll();
    return false;
  }
  SampleBoxes samples;
  if (!collectSamples(samples)) return false;
  // Read before train(), so that the range withdrawn on refusal covers just what this call added.
  const uint64_t mark = detector->sampleMark();
  if (!detector->train(samples.positives, samples.negatives)) {
    // Refused, they stay the editor's alone: whatever happens to them on show is what a later training gets.
    detector->withdrawSamples(mark, detector->sampleMark());
    return false;
  }
  removeAll();
  showRegionOfCurrent();
  return true;
}

SampleBoxes GraphicEditorZOR::markedSamples(size_t& count) const {
  SampleBoxes marked;
  count = 0;
  for (const auto& rectangle : m_rectangles) {
    if (isUnchangedHit(*rectangle)) continue;
    const NormalizedRect box = rectangle->toNormalizedRect();
    // A box that add() refuses is still counted below, so the callers can compare the count with
    // the boxes and find how many are missing.
    marked.add({box.x, box.y, box.width, box.height}, rectangle->kind() == RectangleKind::Positive);
    ++count;
  }
  return marked;
}

void GraphicEditorZOR::lendMarkedSamples(const std::function<void()>& use) {
  size_t count = 0;
  const SampleBoxes marked = markedSamples(count);
  ZORTrainingI* detector = m_store.current();
  const uint64_t mark = detector ? detector->sampleMark() : 0;
  // All or nothing: with 130 marked positives only 128 boxes exist, so none is lent. The mark is
  // read beforehand to bound what is withdrawn after use().
  const bool lent = count > 0 && detector && marked.positives.size() + marked.negatives.size() == count &&
                    detector->storeSamples(marked.positives, marked.negatives);
  if (count > 0 && !lent) {
    m_owner.writeLine(
        fmt::format("{} marked samples on show are left out, since detector {} could not take them (no "
                    "picture, another patch size, or no room)",
                    count, m_store.currentId()));
  }
  // Runs whether or not the samples were lent. It must leave the detector alive, as the pointer is
  // used again afterwards.
  use();
  if (lent) detector->withdrawSamples(mark, detector->sampleMark());
}

void GraphicEditorZOR::keepMarkedSamples() {
  size_t count = 0;
  const SampleBoxes marked = markedSamples(count);
  ZORTrainingI* detector = m_store.current();
  const size_t held = marked.positives.size() + marked.negatives.size();
  const bool stored = held == 0 || (detector && detector->storeSamples(marked.positives, marked.negatives));
  // Nothing else can hold them; the operator can at least learn that they are gone.
  if (const size_t lost = stored ? count - held : count; lost > 0) {
    m_owner.writeLine(
        fmt::format("{} marked samples left the editor, and detector {} could not keep them (no picture, "
                    "another patch size, or no room)",
                    lost, m_store.currentId()));
  }
  removeAll();
}

// Any change, of its place, size or label, makes a hit the operator's.
bool GraphicEditorZOR::isUnchangedHit(const Rectangle& rectangle) const {
  // Only the present state is compared, so a hit dragged away and put back exactly is again
  // unchanged.
  const auto hit = m_hits.find(&rectangle);
  return hit != m_hits.end() && rectangle.kind() == RectangleKind::Positive &&
         rectangle.toNormalizedRect() == hit->second;
}

bool GraphicEditorZOR::testCurrent() {
  SampleBoxes hits;
  if (ZORTrainingI* detector = m_store.current()) {
    hits.positives.resize(SampleBoxes::kMaxPerKind);
    hits.positives.resize(detector->detect(hits.positives));
  }
  setBoxes(hits);
  // Must follow setBoxes(), which has removed the earlier samples, so that all on show are hits.
  // The rectangle's own coordinates are recorded, since isUnchangedHit() compares with exactly
  // those.
  for (const auto& rectangle : m_rectangles) m_hits.emplace(rectangle.get(), rectangle->toNormalizedRect());
  showRegionOfCurrent();
  return !hits.empty();
}

bool GraphicEditorZOR::showDetector() {
  if (const ZORTrainingI* detector = m_store.current()) notePatchSize(detector->getPatchSize());
  return testCurrent();
}

void GraphicEditorZOR::showRegionOfCurrent() {
  const ZORTrainingI* detector = m_store.current();
  if (!detector) return;
  Rectangle* region = setRegionRect(detector->getRegion());
  if (region && editsRegion()) selectOnly(region);
}

void GraphicEditorZOR::resetCurrent() {
  // Reset before the region is read again, so that the one shown is the detector's after the
  // reset; the host is told last.
  if (ZORTrainingI* detector = m_store.current()) detector->reset();
  resetAll();
  showRegionOfCurrent();
  notifyConfigurationChanged();
}

void GraphicEditorZOR::generateNegatives(RectangleKind kind) {
  if (const ZORTrainingI* detector = m_store.current()) notePatchSize(detector->getPatchSize());
  if (m_patchWidth == 0 || m_patchHeight == 0) return;
  if (Rectangle* selected = firstSelected(); selected && selected->isSample()) {
    selected->setFixedSize(true);
    selectOnly(nullptr);
  }

  const int32_t roomX = static_cast<int32_t>(m_canvas->frameWidth()) - m_patchWidth;
  const int32_t roomY = static_cast<int32_t>(m_canvas->frameHeight()) - m_patchHeight;
  // Room of zero would mean a division by zero in anyOnGrid(); a patch as large as the frame thus
  // gets no samples.
  if (roomX < 1 || roomY < 1) return;
  // Rounded to the nearest column of the grid that leaves the sample inside the picture.
  const auto anyOnGrid = [this](int32_t room) {
    // A draw of 100 gives 108 / 16 = 6, hence column 96. With a room of 90, a draw of 89 would
    // round up to 96, beyond the room, and steps back to 80.
    const auto place = static_cast<int32_t>(m_random() % room + kCoarseGrid / 2) / kCoarseGrid * kCoarseGrid;
    return place <= room ? place : place - kCoarseGrid;
  };
  // The limit on tries ends the loop in a crowded picture, so fewer than ten may be made.
  for (int32_t tries = 0, made = 0; tries < kGenerationTries && made < kGeneratedAtOnce; ++tries) {
    const Gdiplus::Rect place = {anyOnGrid(roomX), anyOnGrid(roomY), m_patchWidth, m_patchHeight};
    if (std::ranges::any_of(m_rectangles, [&](const auto& other) { return other->intersects(place); })) continue;
    createRectPx(place, kind).setFixedSize(true);
    ++made;
  }
}
