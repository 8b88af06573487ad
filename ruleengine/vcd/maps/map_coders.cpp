/*
 * Compresses motion and flow maps into runs of set cells and, for flow, Huffman-coded differences
 * from a prediction. prepare() leaves the runs, group widths and residuals in the coder, and
 * write() emits them from there, looking at its map for the grid alone. read() recovers the runs
 * first, since they tell where the coded cells lie and how many symbols follow. Writer and reader
 * must predict alike, so a prediction rests on cells that come earlier in row order. A leading
 * width code of 0 stands for a map without set cells, which then takes one byte.
 */
#include "ruleengine/vcd/maps/map_coders.h"

#include <cstdlib>
#include <span>
#include <utility>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"
#include "ruleengine/vcd/huffman/huffman_codes.h"

namespace {

constexpr uint32_t kGroupWidthBits = 3;
constexpr uint32_t kMaxGroupWidthCode = (1u << kGroupWidthBits) - 1;
constexpr uint32_t kDirections = VCDPolarCell::kDirections;

// The value from `first` to `last` that costs least; the lowest among equals.
template <class Cost>
uint32_t cheapest(uint32_t first, uint32_t last, Cost cost) {
  std::pair<uint32_t, uint32_t> best(cost(first), first);
  for (uint32_t value = first + 1; value <= last; ++value) best = std::min(best, {cost(value), value});
  return best.second;
}

// Each of these also undoes itself: given the prediction and the residual, it yields the value.
uint32_t directionResidual(uint32_t predicted, uint32_t direction) {
  // Half a turn is added, so a correct prediction gives 16. For 3 and 30, (3 - 30 + 16) mod 32 is
  // 21, and (3 - 21 + 16) mod 32 is 30 again. The unsigned wrap does not disturb this, because 32
  // divides 2^32.
  return (predicted - direction + kDirections / 2) % kDirections;
}
// Levels 1 to 3 on both sides give 0 to 4, with 2 for a correct prediction. Undoing a residual
// that does not suit the prediction can leave the range: 1 - 4 + 2 wraps to a huge value, which
// readCells() refuses.
uint32_t levelResidual(uint32_t predicted, uint32_t level) { return predicted - level + 2; }

uint32_t codeLength(uint32_t code, uint32_t symbol) {
  return C_VCDHuffmanCodes::instance().codeLength(code, static_cast<uint8_t>(symbol));
}

uint32_t circularDistance(uint32_t a, uint32_t b) {
  // Directions 1 and 31 are 2 apart: the turn is 2 one way and 30 the other.
  const uint32_t turn = (a - b) % kDirections;
  return std::min(turn, kDirections - turn);
}

// The moving cells around a cell that a reader has met before it: left, and the three above.
class Neighbours {
 public:
  Neighbours(const VCDBlockTrackingMapPolar& map, uint32_t x, uint32_t y) {
    // A step over the left or the top border wraps, and so lands outside as well.
    for (const auto& [column, row] : {std::pair(x - 1, y), {x - 1, y - 1}, {x, y - 1}, {x + 1, y - 1}}) {
      // In the last column x + 1 equals the column count and drops out here too. Cells at rest do
      // not count, as their direction is not coded and the reader would not know it.
      if (column < map.grid.columns && row < map.grid.rows && map.cell(column, row).level() != 0) {
        m_cells[m_count++] = map.cell(column, row);
      }
    }
  }

  bool isEmpty() const { return m_count == 0; }

  // Their mean level, and the direction among theirs that is nearest to all.
  VCDPolarCell predict(VCDPolarCell whenEmpty) const {
    if (isEmpty()) return whenEmpty;
    uint32_t levelSum = 0;
    // Starts above any real distance. Equal distances go to the lower direction, so both sides
    // settle ties alike. Directions 31, 1 and 4 have the distances 7, 5 and 8, which gives 1.
    std::pair<uint32_t, uint32_t> nearest(UINT32_MAX, 0);
    for (const VCDPolarCell candidate : cells()) {
      levelSum += candidate.level();
      uint32_t distance = 0;
      for (const VCDPolarCell other : cells()) distance += circularDistance(candidate.direction(), other.direction());
      nearest = std::min(nearest, {distance, candidate.direction()});
    }
    // Adding half the count rounds the mean: levels 1 and 2 give (3 + 1) / 2 = 2.
    return {nearest.second, (levelSum + m_count / 2) / m_count};
  }

 private:
  std::span<const VCDPolarCell> cells() const { return {m_cells.data(), m_count}; }

  std::array<VCDPolarCell, 4> m_cells;
  uint32_t m_count = 0;
};

}  // namespace

bool C_VCDMapCoder::isCoderOf(const VCDMapGrid& grid) const {
  // Cell size and origin may differ. The limits are tested because the constructor takes any grid,
  // while runs and planes have room for kMaxCells entries.
  return grid.columns == m_grid.columns && grid.rows == m_grid.rows && grid.isWithinLimits();
}

uint32_t C_VCDMotionMapCoder::prepare(const VCDMotionMap& map) {
  m_grid = map.grid;
  m_groupWidths = {};
  if (!m_grid.isWithinLimits()) return kUncodable;
  m_runs.build(m_grid, [&](uint32_t x, uint32_t y) { return map.cell(x, y) != 0; });
  // write() then emits just the width code 0, 3 bits filled up to a byte.
  if (m_runs.setCellCount() == 0) return 1;

  // Widths start at 1, as code 0 marks a map without motion. With a single run the odd side costs
  // 0 at any width and gets 1. The cells 0 1 1 0 become the stored runs 0, 1, 0 with both widths
  // 1: 6 + 1 + 4 + 2 = 13 bits, so 2 bytes.
  m_groupWidths.even = cheapest(1, kMaxGroupWidthCode, [&](uint32_t width) { return m_runs.codedBits(0, width); });
  m_groupWidths.odd = cheapest(1, kMaxGroupWidthCode, [&](uint32_t width) { return m_runs.codedBits(1, width); });
  const uint32_t bits =
      2 * kGroupWidthBits + 1 + m_runs.codedBits(0, m_groupWidths.even) + m_runs.codedBits(1, m_groupWidths.odd);
  return (bits + 7) / 8;
}

bool C_VCDMotionMapCoder::write(C_VCDBitWriter& writer, const VCDMotionMap& map) const {
  if (!isCoderOf(map.grid)) return false;
  writer.putBits(m_groupWidths.even, kGroupWidthBits);
  if (m_groupWidths.even != 0) {
    writer.putBits(m_groupWidths.odd, kGroupWidthBits);
    m_runs.write(writer, m_groupWidths);
  }
  writer.alignByte();
  return writer.isOk();
}

bool C_VCDMotionMapCoder::read(C_VCDBitReader& reader, VCDMotionMap& map) {
  // Clearing comes before the checks, so a refused payload leaves no earlier motion behind.
  map.cells.fill(0);
  if (!isCoderOf(map.grid)) return false;
  map.grid = m_grid;
  m_groupWidths.even = reader.takeBits(kGroupWidthBits);
  if (m_groupWidths.even != 0) {
    m_groupWidths.odd = reader.takeBits(kGroupWidthBits);
    if (!m_runs.read(reader, m_grid, m_groupWidths)) return false;
    m_runs.forEachSetCell(m_grid, [&](uint32_t x, uint32_t y) { map.cell(x, y) = 1; });
  }
  reader.alignByte();
  return reader.isOk();
}

// The one that codes the cells without neighbours in the fewest bits. The first cell has no say.
VCDPolarCell C_VCDBlockTrackingMapPolarCoder::chooseDefaultCell(const VCDBlockTrackingMapPolar& map) const {
  // Needs m_runs built from the same map. Direction and level are coded apart, so the cheapest of
  // each is found on its own. If no cell counts, all sums are 0 and the result is direction 0 with
  // level 1.
  std::array<uint32_t, kDirections> directionBits{};
  std::array<uint32_t, VCDPolarCell::kMaxLevel + 1> levelBits{};
  m_runs.forEachSetCell(m_grid, [&](uint32_t x, uint32_t y) {
    if ((x == 0 && y == 0) || !Neighbours(map, x, y).isEmpty()) return;
    const VCDPolarCell cell = map.cell(x, y);
    for (uint32_t direction = 0; direction < kDirections; ++direction) {
      directionBits[direction] +=
          codeLength(HuffmanIndex::DirectionResidual, directionResidual(direction, cell.direction()));
    }
    for (uint32_t level = 1; level <= VCDPolarCell::kMaxLevel; ++level) {
      levelBits[level] += codeLength(HuffmanIndex::LevelResidual, levelResidual(level, cell.level()));
    }
  });
  return {cheapest(0, kDirections - 1, [&](uint32_t direction) { return directionBits[direction]; }),
          cheapest(1, VCDPolarCell::kMaxLevel, [&](uint32_t level) { return levelBits[level]; })};
}

uint32_t C_VCDBlockTrackingMapPolarCoder::prepare(const VCDBlockTrackingMapPolar& map) {
  m_grid = map.grid;
  m_groupWidthCode = 0;
  if (!m_grid.isWithinLimits()) return kUncodable;
  m_runs.build(m_grid, [&](uint32_t x, uint32_t y) { return map.cell(x, y).level() != 0; });
  if (m_runs.setCellCount() == 0) return 1;

  // Codes 1 to 7 mean widths 2 to 8, shared by the even and the odd runs.
  const auto runBits = [&](uint32_t code) { return m_runs.codedBits(0, code + 1) + m_runs.codedBits(1, code + 1); };
  m_groupWidthCode = cheapest(1, kMaxGroupWidthCode, runBits);
  // Must come after the runs, which it walks, and before the residuals, which are taken against
  // it.
  m_defaultCell = chooseDefaultCell(map);

  uint32_t bits =
      kGroupWidthBits + 1 + runBits(m_groupWidthCode) + VCDPolarCell::kDirectionBits + VCDPolarCell::kLevelBits;
  uint32_t i = 0;
  m_runs.forEachSetCell(m_grid, [&](uint32_t x, uint32_t y) {
    const VCDPolarCell predicted = Neighbours(map, x, y).predict(m_defaultCell);
    // Entry i belongs to the i-th moving cell in row order. readCells() walks the same runs and so
    // pairs it with the same cell.
    m_directionResiduals[i] = directionResidual(predicted.direction(), map.cell(x, y).direction());
    m_levelResiduals[i] = levelResidual(predicted.level(), map.cell(x, y).level());
    bits += codeLength(HuffmanIndex::DirectionResidual, m_directionResiduals[i]);
    bits += codeLength(HuffmanIndex::LevelResidual, m_levelResiduals[i]);
    ++i;
  });
  return (bits + 7) / 8;
}

bool C_VCDBlockTrackingMapPolarCoder::write(C_VCDBitWriter& writer, const VCDBlockTrackingMapPolar& map) const {
  if (!isCoderOf(map.grid)) return false;
  writer.putBits(m_groupWidthCode, kGroupWidthBits);
  if (m_groupWidthCode != 0) {
    const uint32_t count = m_runs.setCellCount();
    m_runs.write(writer, groupWidths());
    writer.putBits(m_defaultCell.direction(), VCDPolarCell::kDirectionBits);
    writer.putBits(m_defaultCell.level(), VCDPolarCell::kLevelBits);
    // All directions go before all levels, the order in which readCells() takes them.
    if (!writeHuffmanSymbols(writer, HuffmanIndex::DirectionResidual, {m_directionResiduals.data(), count}) ||
        !writeHuffmanSymbols(writer, HuffmanIndex::LevelResidual, {m_levelResiduals.data(), count})) {
      return false;
    }
  }
  writer.alignByte();
  return writer.isOk();
}

bool C_VCDBlockTrackingMapPolarCoder::read(C_VCDBitReader& reader, VCDBlockTrackingMapPolar& map) {
  // Decoding depends on this: Neighbours looks at earlier cells, and leftovers there would change
  // the prediction.
  map.cells.fill({});
  map.clearAlarms();
  if (!isCoderOf(map.grid)) return false;
  map.grid = m_grid;
  m_groupWidthCode = reader.takeBits(kGroupWidthBits);
  if (m_groupWidthCode != 0) {
    if (!m_runs.read(reader, m_grid, groupWidths())) return false;
    // When the runs hold no set cell, neither a default cell nor symbols are read.
    if (m_runs.setCellCount() != 0 && !readCells(reader, map)) return false;
  }
  reader.alignByte();
  return reader.isOk();
}

bool C_VCDBlockTrackingMapPolarCoder::readCells(C_VCDBitReader& reader, VCDBlockTrackingMapPolar& map) {
  const uint32_t count = m_runs.setCellCount();
  const uint32_t defaultDirection = reader.takeBits(VCDPolarCell::kDirectionBits);
  m_defaultCell = {defaultDirection, reader.takeBits(VCDPolarCell::kLevelBits)};
  if (reader.hasError() ||
      !readHuffmanSymbols(reader, HuffmanIndex::DirectionResidual, {m_directionResiduals.data(), count}) ||
      !readHuffmanSymbols(reader, HuffmanIndex::LevelResidual, {m_levelResiduals.data(), count})) {
    return false;
  }

  bool levelsFit = true;
  uint32_t i = 0;
  m_runs.forEachSetCell(m_grid, [&](uint32_t x, uint32_t y) {
    // Cells decoded so far are already in the map, so the prediction matches the one made in
    // prepare(). Storing them after the walk instead would break that.
    const VCDPolarCell predicted = Neighbours(map, x, y).predict(m_defaultCell);
    const uint32_t level = levelResidual(predicted.level(), m_levelResiduals[i]);
    // The walk cannot be stopped from here, so after the first level out of range the remaining
    // cells are passed over.
    levelsFit = levelsFit && level <= VCDPolarCell::kMaxLevel;
    if (levelsFit) map.cell(x, y) = {directionResidual(predicted.direction(), m_directionResiduals[i]), level};
    ++i;
  });
  return levelsFit;
}
