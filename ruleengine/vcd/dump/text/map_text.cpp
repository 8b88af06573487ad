#include "ruleengine/vcd/dump/text/map_text.h"

#include "ruleengine/base/log.h"
#include "ruleengine/vcd/dump/dump_printer.h"
#include "ruleengine/vcd/maps/map_coders.h"
#include "ruleengine/vcd/maps/map_payloads.h"

namespace {

uint32_t countMovingCells(const VCDMotionMap& map) {
  uint32_t count = 0;
  map.grid.forEachCell([&](uint32_t x, uint32_t y) { count += map.cell(x, y) != 0; });
  return count;
}

bool hasFlow(const VCDBlockTrackingMapPolar& map) {
  bool found = false;
  map.grid.forEachCell([&](uint32_t x, uint32_t y) { found = found || map.cell(x, y).isPresent(); });
  return found;
}

void printGrid(C_VCDDumpPrinter& out, const VCDBlockTrackingMapPolar& map) {
  std::string row(map.grid.columns, '0');
  for (uint32_t y = 0; y < map.grid.rows; ++y) {
    for (uint32_t x = 0; x < map.grid.columns; ++x) row[x] = map.cell(x, y).level() != 0 ? '1' : '0';
    out.print("{}\n", row);
  }
}

// The blank behind the state stands before the marks "alarm" and "longterm", which no compressed map can carry.
void printSummary(C_VCDDumpPrinter& out, uint32_t time, const VCDMapGrid& grid, std::string_view state) {
  out.print("\t ts:{} {}x{} {} ", time, grid.columns, grid.rows, state);
  if (out.test(DumpOption::MapTimes)) out.print(" {}", out.utcText(time));
  out.print("\n");
}

}  // namespace

void dumpMotionMap(C_VCDDumpPrinter& out, C_VCDBitReader payload) {
  VCDMotionMap map;
  if (!out.checkDecoded(decodeVCDMotionMap(payload, map), "VCD_MotionMapTag ")) return;
  const uint32_t cells = map.grid.cellCount();
  out.frame().motionPerMille = cells == 0 ? 0 : countMovingCells(map) * 1000 / cells;
}

void dumpPolarMap(C_VCDDumpPrinter& out, C_VCDBitReader payload) {
  if (!out.test(DumpOption::TagContent)) return;
  if (VCDBlockTrackingMapPolar map; decodeVCDBlockTrackingMapPolar(payload, map)) printGrid(out, map);
}

void dumpCompressedMotionMaps(C_VCDDumpPrinter& out, C_VCDBitReader payload) {
  VCDMotionMap map;
  if (!decodeVCDCompressedMotionMapHeader(payload, map.grid) || !map.grid.isWithinLimits()) return;
  C_VCDMotionMapCoder coder(map.grid);
  while (payload.bytesLeft() > 0) {
    uint32_t time = 0;
    if (!payload.readU32(time)) return out.print("\tpacket corrupt ts:{}\n", time);
    if (!coder.read(payload, map)) return out.print("error in decoding m_motion map\n");
    printSummary(out, time, map.grid, countMovingCells(map) == 0 ? "empty" : "m_motion");
  }
}

void dumpCompressedPolarMaps(C_VCDDumpPrinter& out, C_VCDBitReader payload) {
  VCDBlockTrackingMapPolar map;
  if (!decodeVCDCompressedPolarMapHeader(payload, map.grid)) return;
  if (!map.grid.isWithinLimits()) {
    if (vcaLogEnabled()) {
      vcaLog("CAnnot instantiate C_VCDBlockTrackingMapPolarCoder(%u,%u,...)\n", map.grid.columns, map.grid.rows);
    }
    return;
  }
  C_VCDBlockTrackingMapPolarCoder coder(map.grid);
  while (payload.bytesLeft() > 0) {
    uint32_t time = 0;
    if (!payload.readU32(time)) return out.print("\tpacket corrupt: {}\n", time);
    if (!coder.read(payload, map)) return out.print("error in decoding polar map\n");
    if (out.test(DumpOption::TagContent)) printGrid(out, map);
    printSummary(out, time, map.grid, hasFlow(map) ? "flow" : "empty");
  }
}
