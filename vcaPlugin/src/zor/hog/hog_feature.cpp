/*
 * Turns a grey picture into normalised gradient histograms, in three passes over whole grids. The
 * first sums gradients in 4 x 4 cells, the second merges them into 8 x 8 cells and notes each
 * cell's squared norm, and the third scales every cell by the norms around it. Each pass reads
 * what the one before it wrote, so their order is fixed. The output exists in one form only, float
 * or fixed point, as chosen in init(). Its view is emptied before any work starts, so a failed
 * call cannot expose old features.
 */
#include "vcaPlugin/src/zor/hog/hog_feature.h"

#include <algorithm>
#include <cmath>

#include "vcaPlugin/src/zor/base/detector_log.h"
#include "vcaPlugin/src/zor/base/simd.h"

namespace QZOD {
namespace {

using QZBA::Status;
using simd::U16x8;

// Keeps the factor of a block without gradients finite.
constexpr float kNormEpsilon = 0.0001f;

// An 8 x 8 cell gathers its own four 4 x 4 cells and the ring around them, with the weights 1/2, 1, 1, 1/2 on both
// axes. The weights add up to 9, so the sums fit 16 bits.
U16x8 gatherCell(QZIM::PlaneView<const GradientHistogram> gradients, uint32_t cellX, uint32_t cellY) {
  // The shifts of both axes add up: the four inner cells count fully, the eight at the sides half,
  // the four corners a quarter, which makes 4 + 4 + 1 = 9. The largest sum is 9 * 5088 = 45792,
  // which needs unsigned lanes. Cell 1 gathers the small cells 1 to 4 on each axis, of which 2 and
  // 3 are its own.
  constexpr std::array<int, 4> kShifts = {1, 0, 0, 1};
  U16x8 sum{};
  for (uint32_t row = 0; row < kShifts.size(); ++row) {
    for (uint32_t column = 0; column < kShifts.size(); ++column) {
      // Before the first row or column these wrap, and so lie outside as well.
      const uint32_t x = 2 * cellX + column - 1;
      const uint32_t y = 2 * cellY + row - 1;
      if (x >= gradients.width || y >= gradients.height) continue;
      sum += simd::load<U16x8>(&gradients.at(x, y)) >> (kShifts[row] + kShifts[column]);
    }
  }
  return sum;
}

float squaredNorm(const std::array<float, kBins>& histogram) {
  float sum = 0;
  for (const float bin : histogram) sum += bin * bin;
  return sum;
}

// At the edge of the grid a cell stands in for its missing neighbour.
std::array<float, kBlocks> blockFactors(QZIM::PlaneView<const float> norms, uint32_t x, uint32_t y) {
  const float* const up = norms.row(std::max(y, 1u) - 1);
  const float* const own = norms.row(y);
  const float* const down = norms.row(std::min(y + 1, norms.height - 1));
  const uint32_t left = std::max(x, 1u) - 1;
  const uint32_t right = std::min(x + 1, norms.width - 1);

  // The terms are written out in a fixed order because float sums depend on it; sorting them alike
  // in all four blocks could change the last bits of the features.
  std::array<float, kBlocks> blocks = {
      up[x] + up[left] + own[left] + own[x],
      up[x] + up[right] + own[x] + own[right],
      own[x] + own[left] + down[left] + down[x],
      own[right] + own[x] + down[x] + down[right],
  };
  // A block without gradients gets the factor 1 / sqrt(0.0001) = 100, which then multiplies bins
  // that are 0.
  for (float& block : blocks) block = 1.0f / std::sqrt(block + kNormEpsilon);
  return blocks;
}

// Writes the eight bins once per block, four lanes at a time. For i = 12 the factor is that of
// block 1 and the bins are 4 to 7. Values are clipped but not normalised again afterwards.
FeatureCell<float> normalizeCell(const std::array<float, kBins>& histogram, const std::array<float, kBlocks>& factors) {
  const simd::F32x4 clip = simd::F32x4{} + static_cast<float>(kFeatureClip);
  FeatureCell<float> cell;
  for (size_t i = 0; i < kCellValues; i += 4) {
    const simd::F32x4 values = factors[i / kBins] * simd::load<simd::F32x4>(&histogram[i % kBins]);
    simd::store(&cell[i], values < clip ? values : clip);
  }
  return cell;
}

// Truncates instead of rounding. The clip value 0.2 becomes 6553, from 6553.6, so every feature
// fits 16 bits easily.
FeatureCell<uint16_t> toFixedPoint(const FeatureCell<float>& cell) {
  FeatureCell<uint16_t> fixed;
  for (size_t i = 0; i < kCellValues; ++i) fixed[i] = static_cast<uint16_t>(cell[i] * kFeatureOne);
  return fixed;
}

}  // namespace

Status CHoGFeatureBase::init(int32_t width, int32_t height, bool fixedPoint) {
  if (m_initialized) {
    detectorLog().warning("CHoGFeatureBase::init: Already initialized !");
    release();
  }
  // Must be set before resizeGrids(), which reserves only the output of the chosen form.
  m_fixedPoint = fixedPoint;
  m_initialized = resizeGrids({static_cast<uint32_t>(width), static_cast<uint32_t>(height)});
  // resizeGrids() has just made a view of cells that nothing has filled. Dropping it keeps
  // features() empty until compute() succeeds.
  forgetFeatures();
  return m_initialized ? m_hog4x4.init() : Status::Failed;
}

bool CHoGFeatureBase::compute(QZIM::GreyView picture) {
  forgetFeatures();
  if (!m_initialized || !resizeGrids(picture.size())) return false;
  m_hog4x4.compute(picture, m_gradients.cells);
  cellHistograms({0, 0, m_gradients.cells.width, m_gradients.cells.height});
  // Needs the norms of the cells to the right and below as well, so it cannot be merged into the
  // loop of the previous pass.
  normalize({0, 0, m_histograms.cells.width, m_histograms.cells.height});
  return true;
}

void CHoGFeatureBase::release() {
  m_initialized = false;
  m_gradients = {};
  m_histograms = {};
  m_squaredNorms = {};
  m_floatOutput = {};
  m_fixedOutput = {};
}

// The region counts 4 x 4 cells, hence the halving. A picture 20 pixels wide has five small cells
// and 5 / 2 = 2 large ones; the fifth small cell has no large cell of its own but still adds to
// the ring of the second.
void CHoGFeatureBase::cellHistograms(const CellRegion& region) {
  for (uint32_t y = region.top / 2; y < region.bottom / 2; ++y) {
    for (uint32_t x = region.left / 2; x < region.right / 2; ++x) {
      const U16x8 sums = gatherCell(m_gradients.cells, x, y);
      const auto histogram = std::bit_cast<CellHistogram>(std::array{simd::lowToFloat(sums), simd::highToFloat(sums)});
      m_histograms.cells.at(x, y) = histogram;
      m_squaredNorms.cells.at(x, y) = squaredNorm(histogram);
    }
  }
}

// Reads the norms of the cells next to the region too, so these must be up to date when only a
// part is normalised.
void CHoGFeatureBase::normalize(const CellRegion& region) {
  for (uint32_t y = region.top; y < region.bottom; ++y) {
    for (uint32_t x = region.left; x < region.right; ++x) {
      const auto cell = normalizeCell(m_histograms.cells.at(x, y), blockFactors(m_squaredNorms.cells, x, y));
      if (m_fixedPoint) {
        m_fixedOutput.cells.at(x, y) = toFixedPoint(cell);
      } else {
        m_floatOutput.cells.at(x, y) = cell;
      }
    }
  }
}

bool CHoGFeatureBase::resizeGrids(ZORSize picture) {
  const auto failed = [](std::string_view buffer) {
    detectorLog().warning("CHogDetector::init: ", buffer, " allocation failed' !");
    return false;
  };
  const ZORSize smallCells{picture.width / CHoG4x4Feature::kSide, picture.height / CHoG4x4Feature::kSide};
  const ZORSize cells{picture.width / kCellSize, picture.height / kCellSize};

  if (!m_gradients.resize(smallCells, QZBA_TAG)) return failed("HOG image");
  if (!m_histograms.resize(cells, QZBA_TAG)) return failed("Second HOG image");
  if (!m_squaredNorms.resize(cells, QZBA_TAG)) return failed("L2 Norm sums");
  // failed() logs and returns false, so the expression is false exactly when the allocation fails.
  if (m_fixedPoint) return m_fixedOutput.resize(cells, QZBA_TAG) || failed("L2 HOG FixedPoint image");
  return m_floatOutput.resize(cells, QZBA_TAG) || failed("L2 HOG image");
}

// Clears the views only; the buffers stay reserved for the next picture.
void CHoGFeatureBase::forgetFeatures() {
  m_floatOutput.cells = {};
  m_fixedOutput.cells = {};
}

}  // namespace QZOD
