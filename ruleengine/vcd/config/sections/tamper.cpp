/*
 * Reads and writes the four generations of the tamper section, each a common header followed by
 * the area to watch. The first two carry a grid of mask cells, the last two polygons or a whole
 * sensitive area. The header layouts accept the detection records directly, since these derive
 * from VCAConfigTamperHeader.
 */
#include "ruleengine/vcd/config/sections/tamper.h"

#include "ruleengine/vcd/config/sections/wire.h"

namespace {

// Cell width and height and the two margins, which TamperDetection2 leaves out when they are the usual ones.
using CellGeometry = std::array<uint8_t, 4>;
// The order must match the field lists in the reader and writer of TamperDetection2.
constexpr CellGeometry kUsualCells = {5, 5, 5, 6};

// The count is refused above 4, the size of the array. With two values this header takes 1 + 2 + 1
// + 2 = 6 bytes.
bool firstHeaderLayout(auto& io, auto& header) {
  return wire::list(io, header.valueCount, header.values) && wire::fields(io, header.value1, header.value2);
}

bool headerLayout(auto& io, auto& header) { return firstHeaderLayout(io, header) && wire::fields(io, header.value3); }

}  // namespace

bool decodeVCAConfigTamperHeader(C_VCDBitReader& reader, VCAConfigTamperHeader& header) {
  return headerLayout(reader, header);
}
bool writeVCAConfigTamperHeader(C_VCDBitWriter& writer, const VCAConfigTamperHeader& header) {
  return headerLayout(writer, header);
}

bool decodeVCAConfigTamperDetection(C_VCDBitReader& reader, VCAConfigTamperDetection& tamper) {
  return firstHeaderLayout(reader, tamper) && decodeMaskCells(reader, tamper.mask, tamper.mask.cols, tamper.mask.rows);
}
bool writeVCAConfigTamperDetection(C_VCDBitWriter& writer, const VCAConfigTamperDetection& tamper) {
  return firstHeaderLayout(writer, tamper) && writeMaskCells(writer, tamper.mask);
}

bool decodeVCAConfigTamperDetection2(C_VCDBitReader& reader, VCAConfigTamperDetection& tamper) {
  // Locals, so that a header cut short leaves the mask's own grid size as it was.
  uint8_t cols = 0;
  uint8_t rows = 0;
  VCAConfigSensitivityMask& mask = tamper.mask;
  if (!headerLayout(reader, tamper) || !wire::fields(reader, cols, rows) ||
      !decodeMaskCells(reader, mask, cols, rows)) {
    return false;
  }
  // With fewer than four bytes left, the same read below takes its values from the usual cells
  // instead, so the mask's old geometry does not survive.
  C_VCDBitReader usual(kUsualCells);
  C_VCDBitReader& source = reader.bytesLeft() >= kUsualCells.size() ? reader : usual;
  return wire::fields(source, mask.cellWidth, mask.cellHeight, mask.marginX, mask.marginY);
}
bool writeVCAConfigTamperDetection2(C_VCDBitWriter& writer, const VCAConfigTamperDetection& tamper) {
  const VCAConfigSensitivityMask& mask = tamper.mask;
  const CellGeometry cells = {mask.cellWidth, mask.cellHeight, mask.marginX, mask.marginY};
  // The four bytes travel together or not at all: {5, 5, 5, 5} differs in one margin and is
  // written whole.
  return headerLayout(writer, tamper) && wire::fields(writer, mask.cols, mask.rows) && writeMaskCells(writer, mask) &&
         wire::fieldsIf(cells != kUsualCells, writer, cells);
}

bool decodeVCAConfigTamperDetection3(C_VCDBitReader& reader, VCAConfigTamperDetection3& tamper) {
  // Only the polygons are passed on, so the rest of the area keeps what it held.
  return headerLayout(reader, tamper) && decodeVCAConfigPolygonList(reader, tamper.area.polygons);
}
bool writeVCAConfigTamperDetection3(C_VCDBitWriter& writer, const VCAConfigTamperDetection3& tamper) {
  return headerLayout(writer, tamper) && writeVCAConfigPolygonList(writer, tamper.area.polygons);
}

bool decodeVCAConfigTamperDetection4(C_VCDBitReader& reader, VCAConfigTamperDetection3& tamper) {
  return headerLayout(reader, tamper) && decodeVCAConfigSensitiveArea(reader, tamper.area);
}
bool writeVCAConfigTamperDetection4(C_VCDBitWriter& writer, const VCAConfigTamperDetection3& tamper) {
  return headerLayout(writer, tamper) && writeVCAConfigSensitiveArea(writer, tamper.area);
}
