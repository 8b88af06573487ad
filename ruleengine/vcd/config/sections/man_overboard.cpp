/*
 * Converts the man-overboard detection and its camera settings to and from bits. The detection is
 * a header byte, an outline, polygons and a closing word, and its reader accepts input that ends
 * after the outline. The camera settings start with a flag byte that decides which of seven values
 * follow, then come up to three point pairs.
 */
#include "ruleengine/vcd/config/sections/man_overboard.h"

#include "ruleengine/vcd/config/sections/wire.h"

namespace {

// With the three points that are implied, a count beyond this one no longer fits a byte.
constexpr uint8_t kMostPointsMinus3 = 252;
constexpr std::array<uint8_t, 7> kFlagOfValue = {0x80, 0x40, 0x20, 0x10, 0x10, 0x08, 0x08};

bool headerLayout(auto& io, auto& s) { return wire::flags(io, s.flag) && wire::bits(io, s.value1, 7); }

bool cameraLayout(auto& io, auto& s) {
  if (!wire::fields(io, s.flags)) return false;
  for (size_t i = 0; i < s.values.size(); ++i) {
    // flags has to be read first, as it selects the values: 0x90 brings values[0] by bit 7, then
    // values[3] and values[4], which share bit 4.
    if (!wire::fieldsIf((s.flags & kFlagOfValue[i]) != 0, io, s.values[i])) return false;
  }
  if (!wire::count(io, s.count, 0, s.kMaxPairs)) return false;
  for (size_t i = 0; i < s.count; ++i) {
    if (!wire::fields(io, s.pointsA[i], s.pointsB[i])) return false;
  }
  return true;
}

}  // namespace

bool decodeVCAConfigManOverboardDetection(C_VCDBitReader& reader, VCAConfigManOverboardDetection& settings) {
  uint8_t pointsMinus3 = 0;
  if (!headerLayout(reader, settings) || !reader.readU8(pointsMinus3) || !settings.readPoints(reader, pointsMinus3))
    return false;
  // A failed read can leave part of a list behind, so it is emptied and decoding goes on.
  if (!decodeVCAConfigPolygonList(reader, settings.polygons)) settings.polygons.clear();
  settings.value2 = reader.takeU16();
  return true;
}
bool writeVCAConfigManOverboardDetection(C_VCDBitWriter& writer, const VCAConfigManOverboardDetection& settings) {
  // Counts above 252 are refused, but smaller ones are still cut: 40 goes out as 32, with 35
  // points.
  return settings.pointsMinus3 <= kMostPointsMinus3 && headerLayout(writer, settings) &&
         writer.putU8(settings.usedPointsMinus3()) && settings.writePoints(writer) &&
         writeVCAConfigPolygonList(writer, settings.polygons) && writer.putU16(settings.value2);
}

bool decodeVCAConfigManOverboardCameraSettings(C_VCDBitReader& reader, VCAConfigManOverboardCameraSettings& settings) {
  return cameraLayout(reader, settings);
}
bool writeVCAConfigManOverboardCameraSettings(C_VCDBitWriter& writer,
                                              const VCAConfigManOverboardCameraSettings& settings) {
  return cameraLayout(writer, settings);
}
