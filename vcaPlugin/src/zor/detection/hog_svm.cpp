/*
 * Scores a detector's window at each cell step of a region, keeps the windows above 0, groups them
 * and appends them to a result list. The features must be computed first, since scoring only reads
 * them. scoreRegion() leaves the scores in m_scores and the top-left box in m_firstWindow, and
 * forEachWindow() rebuilds every box from these two. Because they outlive a detection,
 * repeatWithOffset() can run again with shifted scores at little cost. m_raw is scratch space that
 * each detection clears before it fills it.
 */
#include "vcaPlugin/src/zor/detection/hog_svm.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "vcaPlugin/src/zor/base/detector_log.h"
#include "vcaPlugin/src/zor/detection/fixed_point.h"
#include "vcaPlugin/src/zor/detection/grouping.h"
#include "vcaPlugin/src/zor/detection/score_histogram.h"

namespace QZOD {
namespace {

using QZBA::Status;

ZORSize patchOf(const CHoGDetectorIfc& detector) { return {detector.getWidth(), detector.getHeight()}; }

// The cells under the detector's window at pixel (x, y), if the grid has them all.
template <class Grid>
std::optional<Grid> windowAt(Grid grid, const CHoGDetectorIfc& detector, int32_t x, int32_t y) {
  // The pixel position is rounded down to a cell, so x = 13 reads from cell 1. The negative test
  // must come first: -3 / 8 is 0 in C++ and would pass for cell 0.
  const ZORSize patch = patchOf(detector);
  if (x < 0 || y < 0 || !isUsablePatch(patch)) return std::nullopt;
  const ZORSize cells{patch.width / kCellSize, patch.height / kCellSize};
  if (x / kCellSize + cells.width > grid.width || y / kCellSize + cells.height > grid.height) return std::nullopt;
  return grid.part(x / kCellSize, y / kCellSize, cells);
}

// How many windows fit along one axis of a region, once that is clipped to the grid.
uint32_t windowCount(int32_t regionStart, int32_t regionLength, uint32_t gridCells, uint32_t windowLength) {
  // 64 bits keep the sum of start and length from overflowing. Example: start -8, length 40, 10
  // cells and a window of 16 give end 32 and slack 32 - 0 - 16 = 16, so 16 / 8 + 1 = 3 windows, at
  // 0, 8 and 16.
  const int64_t end = std::min(int64_t{regionStart} + regionLength, int64_t{gridCells} * kCellSize);
  const int64_t slack = end - std::max(regionStart, 0) - windowLength;
  // A slack of 0 still leaves room for one window. A negative slack must be caught here, because
  // -1 / 8 + 1 would also give 1.
  return slack < 0 ? 0 : static_cast<uint32_t>(slack / kCellSize + 1);
}

void logHit(std::string_view event, const HoGBox& hit) {
  detectorLog().info(event, " with confidence: ", hit.value, " at position ", hit.x, ",", hit.y, " (", hit.width, "x",
                     hit.height, ")");
}

// Appends hits to their lists, and warns in the name of an operation about those that find no room.
struct HitKeeper {
  std::string_view operation;
  uint32_t detectorId;

  void keep(RawHits& hits, const HoGBox& hit) const { keep(hits, hit, "raw detector"); }
  void keep(DetectionResults& hits, const HoGBox& hit) const { keep(hits, hit, "detector"); }

  void keep(auto& hits, const HoGBox& hit, std::string_view kind) const {
    // A full list drops the new hit, whatever its score. Raw hits arrive in scan order, so it is
    // the lower windows of a region that get lost. After grouping the best hits come first and the
    // weakest are lost.
    if (!hits.full()) return hits.append(hit);
    detectorLog().warning("QZOD::CHoGSVMBase::", operation, ": Too many ", kind,
                          " results: detection lost ID: ", detectorId);
  }
};

}  // namespace

Status CHoGSVMBase::init(int32_t width, int32_t height, bool fixedPoint) {
  if (m_initialized) {
    detectorLog().warning("CHogDetector::init: Already initialized !");
    // Releasing here also resets m_features, so its own init() does not warn a second time.
    releaseFeatures();
  }
  m_fixedPoint = fixedPoint;
  const Status status = m_features.init(width, height, fixedPoint);
  m_initialized = status == Status::Ok;
  return status;
}

// Leaves m_scores alone, so the scores of the last detection can still be repeated with another
// offset.
void CHoGSVMBase::releaseFeatures() {
  m_features.release();
  m_initialized = false;
}

// Walks the scores row by row in the same steps of kCellSize as scoreRegion(); the two must agree,
// or scores end up on the wrong boxes. An empty m_scores has height 0 and nothing is visited.
void CHoGSVMBase::forEachWindow(int32_t offset, auto visit) const {
  HoGBox window = m_firstWindow;
  for (uint32_t row = 0; row < m_scores.height; ++row, window.y += kCellSize) {
    window.x = m_firstWindow.x;
    for (uint32_t column = 0; column < m_scores.width; ++column, window.x += kCellSize) {
      // The offset goes into the box only. m_scores keeps the plain scores, so offsets of repeated
      // passes do not add up.
      window.value = wrappingAdd(m_scores.at(column, row), offset);
      visit(window);
    }
  }
}

void CHoGSVMBase::svmDetectRegion(const CHoGDetectorDescriptor& detector, const HoGBox& region,
                                  DetectionResults& results) {
  const HitKeeper keeper{"svmDetectRegion", detector.getDetectorId()};
  scoreRegion(detector, region);
  // m_raw still holds the hits of the previous detection. The results, in contrast, are not
  // cleared, so hits of several regions or detectors can gather in one list.
  m_raw.clear();
  forEachWindow(0, [&](const HoGBox& window) {
    if (window.value > 0) keeper.keep(m_raw, window);
  });
  groupRawHits(detector.getConfig());
  for (const HoGBox& hit : m_raw) keeper.keep(results, hit);
}

void CHoGSVMBase::svmDetectRegion(CHoGDetectorDescriptor& detector, const HoGBox& region) {
  svmDetectRegion(detector, region, detector.getResults());
}

int32_t CHoGSVMBase::svmDetectRegionFixedPointWithHistogram(CHoGDetectorDescriptor& detector, const HoGBox& region,
                                                            int32_t offset) {
  // Scores in the form that init() chose; this call does not switch it.
  scoreRegion(detector, region);
  return repeatWithOffset(detector, offset);
}

// Boxes and scores come from the last scoreRegion(), but the grouping rules, the ID and the result
// list come from the detector passed in, so both must belong together.
int32_t CHoGSVMBase::repeatWithOffset(CHoGDetectorDescriptor& detector, int32_t offset) {
  const HitKeeper keeper{"svmDetectRegionFixedPointWithHistogram", detector.getDetectorId()};
  ScoreHistogram histogram;
  m_raw.clear();
  forEachWindow(offset, [&](const HoGBox& window) {
    // Counted before the test for hits, as the histogram needs the background windows too, and
    // most of its use lies in scores that are not above 0.
    histogram.add(window.value);
    if (window.value <= 0) return;
    logHit("Found", window);
    keeper.keep(m_raw, window);
  });
  groupRawHits(detector.getConfig());
  for (const HoGBox& hit : m_raw) {
    logHit("Add", hit);
    keeper.keep(detector.getResults(), hit);
  }
  // The histogram saw scores with `offset` already added, so the returned value is relative to
  // those, and equals an offset for the plain scores only if `offset` was 0.
  return histogram.secondPassOffset();
}

float CHoGSVMBase::scoreWindow(const CHoGDetectorIfc& detector, int32_t x, int32_t y) const {
  const float* weights = detector.getFloatWeights();
  const auto window = windowAt(m_features.floatFeatures(), detector, x, y);
  // A window that cannot be scored gives 0 without the bias, and so never counts as a hit by
  // itself. This is also the result when init() chose fixed point, because the float grid is then
  // empty.
  if (!weights || !window) return 0;

  float score = 0;
  for (uint32_t row = 0; row < window->height; ++row) {
    for (const FeatureCell<float>& cell : std::span(window->row(row), window->width)) {
      // The weights lie in descriptor order, cell row by cell row with 32 values per cell, so one
      // running pointer is enough. A patch of 16 x 16 pixels uses 2 * 2 * 32 = 128 of them.
      for (const float feature : cell) score += feature * *weights++;
    }
  }
  return score + detector.getFloatBias();
}

int32_t CHoGSVMBase::scoreWindowFixedPoint(const CHoGDetectorIfc& detector, int32_t x, int32_t y) const {
  const auto window = windowAt(m_features.features(), detector, x, y);
  return window ? fixedPointScore(*window, detector.getFixedWeights(), detector.getFixedBias()) : 0;
}

void CHoGSVMBase::scoreRegion(const CHoGDetectorIfc& detector, const HoGBox& region) {
  // Cleared first, so that each early return below leaves no windows rather than those of an
  // earlier detection.
  m_scores = {};
  const ZORSize patch = patchOf(detector);
  if (!isUsablePatch(patch)) return;

  const ZORSize grid = m_fixedPoint ? m_features.features().size() : m_features.floatFeatures().size();
  const ZORSize windows{windowCount(region.x, region.width, grid.width, patch.width),
                        windowCount(region.y, region.height, grid.height, patch.height)};
  if (windows.empty() || !m_scoreBuffer.reserve(windows.area(), QZBA_TAG)) return;
  m_scores = {m_scoreBuffer.data(), windows.width, windows.height, windows.width};
  // The start is clipped to 0 just as in windowCount(), otherwise the count would not fit the
  // positions.
  m_firstWindow = {std::max(region.x, 0), std::max(region.y, 0), static_cast<int32_t>(patch.width),
                   static_cast<int32_t>(patch.height)};

  // The plane's stride equals its width, so a single pointer can run through all rows. Float
  // scores are rounded to integers: 0.4 becomes 0 and is no hit, 0.5 becomes 1 and is one.
  int32_t* score = m_scores.data;
  for (uint32_t row = 0; row < windows.height; ++row) {
    for (uint32_t column = 0; column < windows.width; ++column) {
      const int32_t x = m_firstWindow.x + static_cast<int32_t>(column) * kCellSize;
      const int32_t y = m_firstWindow.y + static_cast<int32_t>(row) * kCellSize;
      *score++ = m_fixedPoint ? scoreWindowFixedPoint(detector, x, y)
                              : static_cast<int32_t>(std::lround(scoreWindow(detector, x, y)));
    }
  }
}

// With grouping off, the raw hits stay as they are, in scan order, and the minimum score is not
// applied either.
void CHoGSVMBase::groupRawHits(const ZORDetectorConfig& config) {
  if (config.groupingEnabled) groupDetections(m_raw, config.minimumScore, config.minimumGroupSize, config.overlapRatio);
}

}  // namespace QZOD
