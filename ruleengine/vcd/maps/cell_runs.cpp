/*
 * Turns a stream of set and clear cells into run lengths and codes these in groups of bits. A run
 * is held as its cells minus 1, and just the state of the first run is stored, since the states
 * alternate. codedBits() foretells the size of what write() emits, so a change to the group format
 * must reach writeRun(), readRun() and codedBits() together.
 */
#include "ruleengine/vcd/maps/cell_runs.h"

#include <optional>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"

namespace {

constexpr uint32_t kMaxRunBits = 16;

// The lowest group comes first; the bit behind each group tells whether another follows.
void writeRun(C_VCDBitWriter& writer, uint32_t run, uint32_t groupWidth) {
  // A run of one cell is held as 0 and still needs a group, hence the test at the end. With width
  // 3, a 9 takes two groups and two follow bits, 8 bits in all.
  do {
    writer.putBitsMasked(run, groupWidth);
    run >>= groupWidth;
    writer.putBit(run != 0);
  } while (run != 0);
}

std::optional<uint32_t> readRun(C_VCDBitReader& reader, uint32_t groupWidth) {
  uint32_t run = 0;
  // The bound makes a chain of groups that does not end fail, and keeps the shift below 16.
  for (uint32_t shift = 0; shift < kMaxRunBits; shift += groupWidth) {
    run |= reader.takeBits(groupWidth) << shift;
    const bool moreFollows = reader.takeBool();
    if (reader.hasError()) break;
    if (!moreFollows) return run;
  }
  return std::nullopt;
}

}  // namespace

void C_VCDCellRuns::clear() {
  m_runCount = 0;
  m_setCellCount = 0;
}

void C_VCDCellRuns::addCell(bool isSet) {
  if (m_runCount == 0) m_startsSet = isSet;
  if (m_runCount != 0 && isSetRun(m_runCount - 1) == isSet) {
    ++m_runs[m_runCount - 1];
  } else {
    m_runs[m_runCount++] = 0;
  }
  m_setCellCount += isSet;
}

uint32_t C_VCDCellRuns::codedBits(uint32_t parity, uint32_t groupWidth) const {
  uint32_t groups = 0;
  for (uint32_t run = parity; run < m_runCount; run += 2) {
    // The 1 makes a stored 0 count as one group, as writeRun() codes it.
    groups += (std::bit_width(m_runs[run] | 1u) + groupWidth - 1) / groupWidth;
  }
  return groups * (groupWidth + 1);
}

void C_VCDCellRuns::write(C_VCDBitWriter& writer, GroupWidths widths) const {
  writer.putBit(m_startsSet);
  for (uint32_t run = 0; run < m_runCount; ++run)
    writeRun(writer, m_runs[run], run % 2 == 0 ? widths.even : widths.odd);
}

bool C_VCDCellRuns::read(C_VCDBitReader& reader, const VCDMapGrid& grid, GroupWidths widths) {
  clear();
  m_startsSet = reader.takeBool();
  for (uint32_t cellsLeft = grid.cellCount(); cellsLeft != 0; ++m_runCount) {
    const auto run = readRun(reader, m_runCount % 2 == 0 ? widths.even : widths.odd);
    // The run covers *run + 1 cells, so equality already reaches past the grid.
    if (!run || *run >= cellsLeft) return false;
    m_runs[m_runCount] = static_cast<uint16_t>(*run);
    if (isSetRun(m_runCount)) m_setCellCount += *run + 1;
    cellsLeft -= *run + 1;
  }
  return reader.isOk();
}
