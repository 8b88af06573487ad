/*
 * Connects a detector's picture, settings and marked boxes with its training object. setImage()
 * prepares a full and a half-size grey picture, and m_config.halfResolution selects the one that
 * is worked on. Training turns relative boxes into pixels of that picture, cuts colour crops for
 * them and stores these as samples before the solver runs; detect() searches the same picture and
 * turns the hits back into relative boxes. The crops in m_samples and the patches in the training
 * object are separate lists in differing order, linked only by serial.
 */
#include "vcaPlugin/src/zor/zor_training.h"

#include <algorithm>
#include <atomic>

#include "vcaPlugin/src/zor/base/detector_log.h"
#include "vcaPlugin/src/zor/detection/fixed_point.h"
#include "vcaPlugin/src/zor/image/bitmap_conversion.h"
#include "vcaPlugin/src/zor/image/reduce_half.h"
#include "vcaPlugin/src/zor/relative_units.h"

namespace {

using QZBA::Status;
using QZOD::toPixels;
using QZOD::toRelative;

// Patches from this size on are worked on at half resolution.
constexpr int64_t kHalfResolutionPixels = 4160;

}  // namespace

// Whether a patch of this size is usable and survives setPatchSize() and getPatchSize() unchanged.
// 65 x 64 is 4160 pixels and so halved; the odd side becomes 32 and would come back as 64, hence
// false. Negative sides are refused before the cast would make them huge.
bool keepsPatchSize(int32_t width, int32_t height) {
  if (width < 0 || height < 0) return false;
  const bool half = ZORTraining::needsHalfResolution(width, height);
  const ZORSize patch = {static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
  return QZOD::isUsablePatch(ZORTraining::workingSize(patch, half)) && (!half || (width % 2 == 0 && height % 2 == 0));
}

ZORTrainingI* createZORTraining(uint32_t detectorId) { return new ZORTraining(detectorId); }

void destroyZORTraining(ZORTrainingI* training) { delete training; }

void setZORLogSink(std::ostream* stream, uint8_t mask) { detectorLog().setSink(stream, mask); }

ZORTraining::ZORTraining(uint32_t detectorId) : m_training(QZBA::create<QZOD::CHoGSVMTrainingBitmap>(QZBA_TAG)) {
  setDefaults(detectorId);
}

void ZORTraining::reset() {
  if (m_training) {
    // Rebuilding in place reuses the memory of this large object, so a reset needs no new block
    // for it.
    std::destroy_at(m_training.get());
    std::construct_at(m_training.get());
  }
  m_samples.clear();
  m_trained = false;
  // The id is passed by value, because setDefaults() overwrites the configuration that holds it.
  setDefaults(getDetectorId());
}

void ZORTraining::setDefaults(uint32_t detectorId) {
  m_config = {
      .enabled = true, .fullResolution = true, .groupingEnabled = true, .overlapRatio = 0.5f, .minimumGroupSize = 1};
  setDetectorId(detectorId);
}

void ZORTraining::setImage(const Gdiplus::Bitmap* picture, const Gdiplus::RectF& area) {
  // Cleared first, so that each early return below leaves the detector without a picture, which
  // detect() and the marking of samples check for.
  m_picture = {};
  const int32_t width = Gdiplus::roundCoordinate(area.width);
  const int32_t height = Gdiplus::roundCoordinate(area.height);
  if (area.width < 1 || area.height < 1 || !Gdiplus::Bitmap::isValidSize(width, height)) return;
  if (m_fullPicture.create(width, height) != Status::Ok) return;
  if (m_halfPicture.create(width / 2, height / 2) != Status::Ok) return;

  if (picture) m_picture = QZIM::opaqueClone(*picture, area);
  if (!m_picture.isEmpty()) {
    QZIM::convertToGrey(m_picture, m_fullPicture.plane());
    QZIM::reduceHalf(m_fullPicture.plane(), m_halfPicture);
  }

  // The region is snapped to whole cells in pixels of the working picture and stored as relative
  // units again. This happens without a picture too, as the grey planes have their size by then.
  const ZORSize working = workingPicture().size();
  m_config.region = toRelative(QZOD::snapToCells(toPixels(m_config.region, working)), working);
}

bool ZORTraining::train(std::span<const ZORRect> positives, std::span<const ZORRect> negatives) {
  std::vector<HoGBox> boxes;
  // The marked samples are stored by now and stay so when training is refused;
  // holdsUnlearntSamples() then reports them. Without any boxes this trains on the samples held
  // already.
  if (!storeMarkedBoxes(boxes, positives, negatives)) return false;
  // Weights that an earlier training left stay, and so does the flag that promises them.
  const bool learnt = m_training->workOnTraining(boxes, m_detector);
  m_trained = m_trained || learnt;
  if (learnt) m_learntSerial = m_lastSerial;
  return learnt;
}

bool ZORTraining::storeSamples(std::span<const ZORRect> positives, std::span<const ZORRect> negatives) {
  std::vector<HoGBox> boxes;
  return storeMarkedBoxes(boxes, positives, negatives);
}

bool ZORTraining::storeMarkedBoxes(std::vector<HoGBox>& boxes, std::span<const ZORRect> positives,
                                   std::span<const ZORRect> negatives) {
  if (!m_training) return false;
  if (positives.empty() && negatives.empty()) return true;
  if (m_picture.isEmpty()) {
    detectorLog().error("ZORTraining::storeSamples - No picture to cut the samples from");
    return false;
  }
  // The first box, a positive one if there is any, decides the resolution for all. It is passed on
  // as an argument because the configuration must stay as it is until every check has passed.
  const bool half = needsHalfResolution(positives.empty() ? negatives.front() : positives.front());
  appendBoxes(boxes, positives, half, HoGBox::kPositive);
  appendBoxes(boxes, negatives, half, HoGBox::kNegative);
  if (!m_training->admitBoxes(boxes)) return false;
  // All or none: a sample that finds no room would be lost without a trace.
  if (boxes.size() > m_training->samples().room()) {
    detectorLog().error("ZORTraining::storeSamples - No room for ", boxes.size(), " more samples beside ",
                        m_training->samples().size());
    return false;
  }

  // Has to precede the loop: addMarkedSample() takes its scale from the configuration.
  setResolution(half);
  for (const HoGBox& box : boxes) addMarkedSample(box);
  return true;
}

// The position is rounded in the working picture. The size is rounded in the full one and then reduced as
// setPatchSize() reduces it, so that both agree on odd sides.
void ZORTraining::appendBoxes(std::vector<HoGBox>& boxes, std::span<const ZORRect> rects, bool half,
                              int32_t value) const {
  for (const ZORRect& rect : rects) {
    HoGBox& box = boxes.emplace_back(toPixels(rect, greyPicture(half).size()));
    const ZORSize size = workingSize(toPixels(rect, m_fullPicture.size()).size(), half);
    box.width = static_cast<int32_t>(size.width);
    box.height = static_cast<int32_t>(size.height);
    box.value = value;
  }
}

// Goes back to pixels of the full picture, where the colour crop is cut. At half resolution a box
// at x = 10 with width 32 is cut at x = 20 with width 64, and the grey patch made from it is 32
// wide again.
void ZORTraining::addMarkedSample(const HoGBox& box) {
  const int32_t scale = resolutionScale();
  const Gdiplus::Rect area{box.x * scale, box.y * scale, box.width * scale, box.height * scale};
  addSample({.picture = QZIM::crop(m_picture, area),
             .positive = box.value == HoGBox::kPositive,
             .halfResolution = m_config.halfResolution,
             .marked = true});
}

bool ZORTraining::addSample(ZORSample sample) {
  // The serial is set before the training object copies it into its patch. A refused sample uses
  // one up, which does no harm, since serials are only compared and need not be consecutive.
  sample.serial = m_lastSerial = nextSerial();
  if (!m_training->addSample(sample)) return false;
  // Crops outlive their samples when a training buffer is restored, so this list can fill up first.
  if (!m_samples.full()) m_samples.append(std::move(sample));
  return true;
}

uint64_t ZORTraining::nextSerial() {
  static std::atomic<uint64_t> last{0};
  // Counts from 1, which leaves 0 for patches that were made without a ZORSample.
  return ++last;
}

bool ZORTraining::holdsUnlearntSamples() const {
  // Patches with serial 0, such as imported ones, are never above the learnt serial and so do not
  // count as unlearnt.
  return m_training && std::ranges::any_of(m_training->patches(), [this](const HoGStoredPatch& patch) {
           return patch.serial > m_learntSerial;
         });
}

void ZORTraining::withdrawSamples(uint64_t since, uint64_t until) {
  if (!m_training) return;
  // Withdraws the serials above `since` up to and including `until`: marks 5 and 8 take out 6, 7
  // and 8. It runs backwards because removePatch() moves later patches up, which would make a
  // forward loop skip one. Serial 0 is never in the range.
  for (size_t index = m_training->patches().size(); index-- > 0;) {
    const uint64_t serial = m_training->patches()[index].serial;
    if (serial <= since || serial > until) continue;
    // A patch may have no crop, as the crop list can be full when a sample is added.
    const ZORSample* crop = std::ranges::find(m_samples, serial, &ZORSample::serial);
    if (crop != m_samples.end()) m_samples.erase(crop - m_samples.begin());
    m_training->removePatch(index);
  }
}

uint32_t ZORTraining::detect(std::span<ZORRect> results) {
  if (!m_training || m_detector.patchSize().empty() || m_picture.isEmpty()) return 0;
  const QZIM::GreyImage& picture = workingPicture();
  if (m_training->init(picture.header().width, picture.header().height) != Status::Ok) return 0;
  m_training->setPicture(picture);

  QZOD::DetectionResults hits;
  // detectRegion() fills `hits` while the argument is evaluated, so acceptResults() sees the
  // complete list. Weak hits go before the list is cut to the caller's room and take up none of
  // it.
  acceptResults(hits, m_training->detectRegion(m_detector, m_config, hits, true));
  hits.truncate(results.size());
  std::ranges::transform(hits, results.begin(), [&](const HoGBox& hit) { return toRelative(hit, picture.size()); });
  return static_cast<uint32_t>(hits.size());
}

// The offset lets weak windows join a group, but the group's best window must stand on its own score.
void ZORTraining::acceptResults(QZOD::DetectionResults& hits, int32_t offset) {
  // With an offset of 20 a hit of 15 comes to -5 and is dropped, while one of 20 comes to 0 and
  // stays.
  const auto isWeak = [offset](const HoGBox& hit) { return QZOD::wrappingAdd(hit.value, -offset) < 0; };
  hits.truncate(std::remove_if(hits.begin(), hits.end(), isWeak) - hits.begin());
}

bool ZORTraining::condenseSamples() {
  QZOD::CHoGSVMTrainingBitmap::PatchFlags duplicates;
  if (!m_training || !m_training->findDuplicates(duplicates)) return false;

  // Backwards, so that the flags keep matching the positions still to be visited. With patches 0
  // to 4 and flags on 1 and 3, patch 4 first moves to 3 and then to 1, which leaves 0, 4, 2. A
  // forward loop could move a flagged patch to a place already passed.
  for (size_t index = m_training->patches().size(); index-- > 0;) {
    if (!duplicates[index]) continue;
    const ZORSample* crop = std::ranges::find(m_samples, m_training->patches()[index].serial, &ZORSample::serial);
    if (crop != m_samples.end()) m_samples.replaceWithLast(crop - m_samples.begin());
    m_training->replacePatchWithLast(index);
  }
  return true;
}

// 64 x 64 is 4096 pixels and stays at full resolution; 65 x 64 is 4160 and is halved. The 64-bit
// parameters keep the product of two 32-bit sides from overflowing.
bool ZORTraining::needsHalfResolution(int64_t width, int64_t height) { return width * height >= kHalfResolutionPixels; }

ZORSize ZORTraining::workingSize(ZORSize patch, bool half) {
  return half ? ZORSize{patch.width / 2, patch.height / 2} : patch;
}

bool ZORTraining::needsHalfResolution(const ZORRect& rect) const {
  // Measured in the full picture whatever the present resolution, so that an earlier choice does
  // not affect this one.
  const HoGBox box = toPixels(rect, m_fullPicture.size());
  return needsHalfResolution(box.width, box.height);
}

void ZORTraining::setResolution(bool half) {
  m_config.halfResolution = half;
  m_config.fullResolution = !half;
}

// In pixels of the full picture. A side set as 65 at half resolution is held as 32 and returned as
// 64.
ZORSize ZORTraining::getPatchSize() const {
  if (!m_training) return {};
  const uint32_t scale = resolutionScale();
  return {m_training->patchSize().width * scale, m_training->patchSize().height * scale};
}

void ZORTraining::setPatchSize(int32_t width, int32_t height) {
  // The resolution comes first, since resolutionScale() depends on it: 80 x 60 is 4800 pixels,
  // which gives a scale of 2 and a patch of 40 x 30.
  setResolution(needsHalfResolution(width, height));
  m_detector.width = width / resolutionScale();
  m_detector.height = height / resolutionScale();
  if (m_training) m_training->setPatchSize(m_detector.patchSize());
}

ZORSize ZORTraining::getRelativePatchSize() const {
  if (!m_training) return {};
  // Patch and picture are both measured at the working resolution, so the scale cancels out.
  const ZORSize patch = m_training->patchSize();
  const ZORSize picture = workingPicture().size();
  return {toRelative(patch.width, picture.width), toRelative(patch.height, picture.height)};
}

void ZORTraining::setScaledPatchSize(int32_t width, int32_t height) {
  const ZORSize picture = workingPicture().size();
  setPatchSize(toRelative(width, picture.width), toRelative(height, picture.height));
}

void ZORTraining::setDetectorId(uint32_t id) {
  m_detector.detectorId = id;
  m_config.detectorId = id;
}

void ZORTraining::setDetectorName(std::string_view name) {
  // A name needs one byte less than the array, so that a terminating zero remains for
  // getDetectorName(). A longer one is ignored and the present name stays.
  if (name.size() >= m_name.size()) return;
  // The view may point into the present name.
  decltype(m_name) copy{};
  std::ranges::copy(name, copy.begin());
  m_name = copy;
}
