#include "ruleengine/vcd/config/nerux_format.h"

#include <algorithm>
#include <array>

#include "ruleengine/base/geometry_math.h"
#include "ruleengine/base/log.h"
#include "ruleengine/base/saturate.h"
#include "ruleengine/vcd/config/algorithm_id.h"

namespace {

constexpr uint32_t kDefaultAlgorithmId = 0x00070003;
constexpr uint8_t kSmallCell = 5;
constexpr uint8_t kLargeCell = 8;
constexpr uint8_t kNarrowCellVariant = 6;
constexpr uint8_t kNarrowCell = 4;
constexpr int kNormalisedBits = 15;
constexpr uint8_t kKeep = 0;  // the margins stay as they are

struct Variant {
  uint32_t width;
  uint32_t height;
  CellGridLayout smallCells;
  CellGridLayout largeCells;
};

constexpr std::array<Variant, 6> kVariants = {{
    {176, 144, {33, 26, 5, 5, 5, 6}, {20, 16, 8, 8, 8, 8}},
    {176, 120, {33, 21, 5, 5, 5, 7}, {20, 14, 8, 8, 8, 8}},
    {160, 120, {29, 21, 5, 5, 7, 7}, {29, 21, 8, 8, 7, 7}},
    {320, 180, {38, 21, 5, 5, 7, 7}, {38, 21, 8, 8, 7, 7}},
    {320, 240, {38, 28, 5, 5, kKeep, kKeep}, {38, 28, 8, 8, 8, 8}},
    {160, 90, {29, 15, 5, 5, 7, 7}, {29, 15, 8, 8, 7, 7}},
}};
constexpr CellGridLayout kRuleEngineGrid = {33, 21, 8, 8, 8, 8};

bool hasLargeCells(uint32_t id) {
  if (isMotion(id)) return algorithmVersion(id) == 7 || algorithmVersion(id) > 8;
  return isGeneration5(id) || isAlgorithm(id, AlgorithmFamily::Generation4, 2) ||
         isAlgorithm(id, AlgorithmFamily::Flow, 2);
}

void setFrame(NeruxFormat& format, uint32_t width, uint32_t height, CellGridLayout grid) {
  if (grid.marginX == kKeep) {
    grid.marginX = format.marginX;
    grid.marginY = format.marginY;
  }
  static_cast<CellGridLayout&>(format) = grid;
  format.setResolution(width, height);
}

// For the variants that have no grid of their own.
void setCellSize(CellGridLayout& grid, bool large) {
  grid.cellWidth = grid.cellHeight = large ? kLargeCell : kSmallCell;
  if (large) grid.marginX = grid.marginY = kLargeCell;
}

int32_t toPixel(int64_t coordinate, uint32_t extent) {
  return saturate<int32_t>((coordinate * extent + geometry::kNormalizedSize / 2) >> kNormalisedBits);
}

int32_t toNormalised(int64_t pixel, uint32_t extent) {
  if (extent == 0) return 0;
  return static_cast<int32_t>(((std::clamp<int64_t>(pixel, 0, extent) << kNormalisedBits) + extent / 2) / extent);
}

}  // namespace

NeruxFormat::NeruxFormat() { setAlgorithm(kDefaultAlgorithmId); }

void NeruxFormat::setAlgorithm(uint32_t id) {
  const uint8_t variant = algorithmVariant(id);
  const bool large = hasLargeCells(id);
  normalised = false;

  if (isRuleEngine(id)) {
    setFrame(*this, geometry::kNormalizedSize, geometry::kNormalizedSize, kRuleEngineGrid);
  } else if (isAlgorithm(id, AlgorithmFamily::Calibration)) {
    normalised = true;
  } else if (variant < kVariants.size()) {
    const Variant& known = kVariants[variant];
    setFrame(*this, known.width, known.height, large ? known.largeCells : known.smallCells);
  } else if (variant == kNarrowCellVariant) {
    setCellSize(*this, large);
    setFrame(*this, kVariants[0].width, kVariants[0].height,
             {cols, rows, kNarrowCell, cellHeight, kNarrowCell, cellHeight});
  } else if (variant == kNormalisedVariant) {
    setCellSize(*this, large);
    if (width == 0) setResolution(geometry::kNormalizedSize, geometry::kNormalizedSize);
    normalised = true;
  } else {
    setFrame(*this, kVariants[0].width, kVariants[0].height, kVariants[0].smallCells);
    if (vcaLogEnabled()) vcaLog("Format of nerux id 0x%x not supported\n", id);
  }
}

void NeruxFormat::setResolution(uint32_t frameWidth, uint32_t frameHeight) {
  if (frameWidth == 0 || frameHeight == 0) return;
  width = frameWidth;
  height = frameHeight;
}

int32_t NeruxFormat::toPixelX(int32_t x) const { return toPixel(x, width); }
int32_t NeruxFormat::toPixelY(int32_t y) const { return toPixel(y, height); }
int32_t NeruxFormat::toNormalisedX(int32_t x) const { return toNormalised(x, width); }
int32_t NeruxFormat::toNormalisedY(int32_t y) const { return toNormalised(y, height); }
