#include "ruleengine/vcd/config/sections/calibration.h"

#include <algorithm>

#include "ruleengine/vcd/config/config_units.h"
#include "ruleengine/vcd/config/sections/wire.h"

namespace {

using Item = VCAConfigCalibrationItem;
constexpr uint32_t kModeBits = 3;
constexpr uint32_t kLevelBits = 4;

bool itemLayout(auto& io, auto& item) {
  return wire::count(io, item.kind, Item::kFirstKind, Item::kLastKind) &&
         wire::items(io, item.points, item.kind < Item::kFixedAngleKind ? 2 : 3) &&
         wire::fieldsIf(item.kind != Item::kFixedAngleKind, io, item.value);
}

bool ownByte(auto& io, auto& value, uint32_t width) { return wire::bits(io, value, width) && wire::align(io); }

bool cameraLayout(auto& io, auto& s) {
  return wire::flags(io, s.calibrated, s.hasPair1, s.hasPair2, s.hasPair3, s.hasSeries, s.hasPoints, s.hasValue) &&
         wire::align(io) && ownByte(io, s.mode, kModeBits) && wire::fieldsIf(s.hasPair1, io, s.pair1, s.value) &&
         wire::fieldsIf(s.hasPair2, io, s.pair2) && wire::fieldsIf(s.hasPair3, io, s.pair3) &&
         wire::fieldsIf(s.hasSeries, io, s.pair4);
}

bool pointsLayout(auto& io, auto& list) {
  return wire::count(io, list.count, 0, list.points.size()) && wire::fields(io, list.extra) &&
         wire::items(io, list.points, list.count);
}

bool globalCameraLayout(auto& io, auto& s) {
  return wire::flags(io, s.calibrated, s.hasPair1, s.hasValue, s.hasPair2, s.hasPair3, s.hasSeries, s.hasPoints,
                     s.hasPair5, s.hasValue2, s.hasValue3) &&
         wire::align(io) && ownByte(io, s.mode, kModeBits) && wire::fieldsIf(s.hasPair1, io, s.pair1) &&
         wire::fieldsIf(s.hasValue, io, s.value) && wire::fieldsIf(s.hasPair2, io, s.pair2) &&
         wire::fieldsIf(s.hasPair3, io, s.pair3) && (!s.hasSeries || wire::list(io, s.seriesCount, s.series)) &&
         (!s.hasPoints || pointsLayout(io, s.points)) && wire::fieldsIf(s.hasPair5, io, s.pair5) &&
         wire::fieldsIf(s.hasValue2, io, s.value2) && wire::fieldsIf(s.hasValue3, io, s.value3);
}

bool worldSystemLayout(auto& io, auto& s) {
  return wire::flags(io, s.hasFirst, s.hasSecond, s.hasExtras) && wire::align(io) &&
         wire::fieldsIf(s.hasFirst, io, s.first) &&
         wire::fieldsIf(s.hasSecond, io, s.second1, s.second2, s.second3, s.second4) &&
         wire::fieldsIf(s.hasExtras && s.hasSecond, io, s.secondExtra) &&
         wire::fieldsIf(s.hasExtras && s.hasFirst, io, s.firstExtra);
}

bool interiorLayout(auto& io, auto& s) {
  return wire::flags(io, s.hasPair1, s.hasValue, s.hasMode, s.hasPair2, s.hasPair3, s.hasPoints, s.flag, s.hasLevel) &&
         (!s.hasMode || ownByte(io, s.mode, kModeBits)) && wire::fieldsIf(s.hasPair1, io, s.pair1) &&
         wire::fieldsIf(s.hasValue, io, s.value) && wire::fieldsIf(s.hasPair2, io, s.pair2) &&
         wire::fieldsIf(s.hasPair3, io, s.pair3) &&
         (!s.hasLevel || (ownByte(io, s.level, kLevelBits) && wire::fields(io, s.levelPair)));
}

}  // namespace

void VCAConfigCalibrationItem::setValueFromAngle(float radians) { value = radiansToTurnUnits(radians); }

bool decodeVCAConfigCalibrationItem(C_VCDBitReader& reader, VCAConfigCalibrationItem& item) {
  item = Item({}, {}, {});
  return itemLayout(reader, item);
}
bool writeVCAConfigCalibrationItem(C_VCDBitWriter& writer, const VCAConfigCalibrationItem& item) {
  return itemLayout(writer, item);
}

bool decodeVCAConfigAdditionalCalibration(C_VCDBitReader& reader, VCAConfigAdditionalCalibration& calibration) {
  uint8_t count = 0;
  if (!wire::fields(reader, calibration.first, count)) return false;
  calibration.resetItems(count);
  if (!std::ranges::all_of(calibration.items,
                           [&](Item& item) { return decodeVCAConfigCalibrationItem(reader, item); })) {
    calibration.resetItems(0);
    return false;
  }
  return reader.readU8(calibration.last);
}
bool writeVCAConfigAdditionalCalibration(C_VCDBitWriter& writer, const VCAConfigAdditionalCalibration& calibration) {
  return calibration.items.size() <= UINT8_MAX && writer.putU8(calibration.first) &&
         writer.putU8(calibration.items.size()) &&
         std::ranges::all_of(calibration.items, [&](const Item& item) { return itemLayout(writer, item); }) &&
         writer.putU8(calibration.last);
}

bool decodeVCAConfigCameraSettings(C_VCDBitReader& reader, VCAConfigCameraSettings& settings) {
  return cameraLayout(reader, settings);
}
bool writeVCAConfigCameraSettings(C_VCDBitWriter& writer, const VCAConfigCameraSettings& settings) {
  return cameraLayout(writer, settings);
}

bool decodeVCAConfigGlobalCameraSettings(C_VCDBitReader& reader, VCAConfigGlobalCameraSettings& settings) {
  return globalCameraLayout(reader, settings);
}
bool writeVCAConfigGlobalCameraSettings(C_VCDBitWriter& writer, const VCAConfigGlobalCameraSettings& settings) {
  return globalCameraLayout(writer, settings);
}

bool decodeVCAConfigCameraSettingsWorldSystem(C_VCDBitReader& reader, VCAConfigCameraSettingsWorldSystem& settings) {
  return worldSystemLayout(reader, settings);
}
bool writeVCAConfigCameraSettingsWorldSystem(C_VCDBitWriter& writer,
                                             const VCAConfigCameraSettingsWorldSystem& settings) {
  return worldSystemLayout(writer, settings);
}

bool decodeVCAConfigInteriorCameraCalibration(C_VCDBitReader& reader, VCAConfigInteriorCameraCalibration& settings) {
  return interiorLayout(reader, settings);
}
bool writeVCAConfigInteriorCameraCalibration(C_VCDBitWriter& writer,
                                             const VCAConfigInteriorCameraCalibration& settings) {
  return interiorLayout(writer, settings);
}
