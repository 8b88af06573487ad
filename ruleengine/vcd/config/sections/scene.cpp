/*
 * Reads and writes the frame size, the camera's view, the settings that combine them with a mask,
 * and reads the dome position. Layout functions that take either a reader or a writer describe the
 * formats once. The record keeps scales, so the first camera form converts to and from focal
 * lengths with the frame's extent, while the second form stores the scales directly in a block
 * that states its own length.
 */
#include "ruleengine/vcd/config/sections/scene.h"

#include <optional>

#include "ruleengine/base/log.h"
#include "ruleengine/base/saturate.h"
#include "ruleengine/vcd/config/config_units.h"
#include "ruleengine/vcd/config/sections/wire.h"

namespace {

// 2 for the length, 5 * 4 for the words from tilt to yScale and 1 for blockFlags.
constexpr uint16_t kCameraBlockSize = 23;  // with its own length field
// 2^32 / 36000, as one turn is 36000 hundredths of a degree.
constexpr float kTurnUnitsPerHundredth = 119304.65F;
constexpr float kQ16PerHundredth = 655.36F;

std::optional<uint32_t> toWord(float value) {
  // The test precedes the cast, which is undefined for a float that does not fit. NaN fails the
  // comparison too.
  return value < 0x1p32F ? std::optional(static_cast<uint32_t>(value)) : std::nullopt;
}

std::optional<uint32_t> scaleOf(uint16_t extent, uint32_t focalLength) {
  if (focalLength == 0) return std::nullopt;
  // An extent of 1920 over a focal length of 960 pixels is 2, stored as 2 * 2^24 = 33554432. From
  // a quotient of 256 on, the word is too small.
  return toWord(static_cast<float>(extent) / q16ToFloat(focalLength) * 0x1p24F);
}

bool focalLength(C_VCDBitReader& reader, uint32_t& scale, uint16_t extent) {
  const std::optional<uint32_t> read = scaleOf(extent, reader.takeU32());
  // A refused focal length leaves the old scale in place.
  scale = read.value_or(scale);
  return read.has_value();
}
bool focalLength(C_VCDBitWriter& writer, uint32_t scale, uint16_t extent) {
  if (scale == 0) return false;
  const std::optional<uint32_t> length = toWord(static_cast<float>(extent) / q24ToFloat(scale) * 0x1p16F);
  // The truncated length has to convert back, or the reader would refuse it. An extent of 0, for
  // example, gives the length 0, which has no scale.
  return length && scaleOf(extent, *length) && writer.putU32(*length);
}

bool cameraLayout(auto& io, auto& camera, VCAConfigFrameResolution frame) {
  return wire::fields(io, camera.tilt, camera.roll, camera.height) && focalLength(io, camera.xScale, frame.width) &&
         focalLength(io, camera.yScale, frame.height);
}

// 23 + 8 = 31 bytes, or 47 with the 16 bytes of the extended block.
uint16_t sizeUpToFirstPair(const VCAConfigCameraParameters& camera) {
  return kCameraBlockSize + (camera.hasExtendedBlock() ? sizeof camera.extendedBlock : 0) + sizeof camera.firstPair;
}
uint16_t sizeUpToSecondPair(const VCAConfigCameraParameters& camera) {
  return sizeUpToFirstPair(camera) + sizeof camera.secondPair;
}

// size is a local copy: a reader overwrites it with the length from the wire, a writer sends what
// the caller computed. blockFlags has to come before the conditional fields, because it decides on
// the extended block and shifts both thresholds. Without that block, a size of 31 brings the first
// pair and 39 brings both.
bool camera2Layout(auto& io, auto& camera, uint16_t size) {
  return wire::fields(io, size, camera.tilt, camera.roll, camera.height, camera.xScale, camera.yScale,
                      camera.blockFlags) &&
         wire::fieldsIf(camera.hasExtendedBlock(), io, camera.extendedBlock) &&
         wire::fieldsIf(size >= sizeUpToFirstPair(camera), io, camera.firstPair) &&
         wire::fieldsIf(size >= sizeUpToSecondPair(camera), io, camera.secondPair);
}

bool frameLayout(auto& io, auto& frame) { return wire::fields(io, frame.width, frame.height); }

bool headerLayout(auto& io, auto& s) { return frameLayout(io, s) && wire::fields(io, s.value1, s.value2); }

bool refuse(const char* message) {
  if (vcaLogEnabled()) vcaLogString(message);
  return false;
}

// Half a turn, 2^31, comes to about 18000. Even a whole turn fits 16 bits, but a Q16 zoom can
// exceed 655.35 and needs the saturation.
uint16_t hundredths(uint32_t value, float unitsPerHundredth) {
  return saturate<uint16_t>(static_cast<float>(value) / unitsPerHundredth);
}

}  // namespace

bool decodeVCAConfigFrameResolution(C_VCDBitReader& reader, VCAConfigFrameResolution& frame) {
  return frameLayout(reader, frame);
}
bool writeVCAConfigFrameResolution(C_VCDBitWriter& writer, const VCAConfigFrameResolution& frame) {
  return frameLayout(writer, frame);
}

bool decodeVCAConfigCameraParameters(C_VCDBitReader& reader, VCAConfigCameraParameters& camera,
                                     VCAConfigFrameResolution frame) {
  return cameraLayout(reader, camera, frame);
}
bool writeVCAConfigCameraParameters(C_VCDBitWriter& writer, const VCAConfigCameraParameters& camera,
                                    VCAConfigFrameResolution frame) {
  return cameraLayout(writer, camera, frame);
}

bool decodeVCAConfigCameraParameters2(C_VCDBitReader& reader, VCAConfigCameraParameters& camera) {
  return camera2Layout(reader, camera, 0);
}
bool writeVCAConfigCameraParameters2(C_VCDBitWriter& writer, const VCAConfigCameraParameters& camera) {
  // This length covers both pairs, so they are written even when they are zero.
  return camera2Layout(writer, camera, sizeUpToSecondPair(camera));
}

bool decodeVCAConfigSettingsObjectBasedVCA(C_VCDBitReader& reader, VCAConfigSettingsObjectBasedVCA& settings) {
  if (!headerLayout(reader, settings) || !cameraLayout(reader, settings.camera, {settings.width, settings.height}))
    return false;
  // The mask comes last, so failing to read one does not fail the section. This form has no flags
  // on the wire; setting the bit here lets the second form's writer pass the mask on.
  if (decodeVCAConfigSensitivityMask(reader, settings.mask, MaskForm::Plain)) {
    settings.flags |= VCAConfigSettingsObjectBasedVCA::kMaskPresent;
  }
  return true;
}
bool writeVCAConfigSettingsObjectBasedVCA(C_VCDBitWriter& writer, const VCAConfigSettingsObjectBasedVCA& settings) {
  return headerLayout(writer, settings) && cameraLayout(writer, settings.camera, {settings.width, settings.height}) &&
         writeVCAConfigSensitivityMask(writer, settings.mask, MaskForm::Extended);
}

bool decodeVCAConfigSettingsObjectBasedVCA2(C_VCDBitReader& reader, VCAConfigSettingsObjectBasedVCA& settings) {
  if (!headerLayout(reader, settings) || !reader.readU8(settings.flags)) return false;
  // Here a flag announces the mask and the camera block follows it, so a failed mask ends the
  // reading.
  if (settings.hasMask() && !decodeVCAConfigSensitivityMask(reader, settings.mask, MaskForm::Plain)) {
    return refuse("SensitivityMask failed\n");
  }
  return decodeVCAConfigCameraParameters2(reader, settings.camera) ||
         refuse("decodeVCAConfigCameraParameters2 failed\n");
}
bool writeVCAConfigSettingsObjectBasedVCA2(C_VCDBitWriter& writer, const VCAConfigSettingsObjectBasedVCA& settings) {
  return headerLayout(writer, settings) && writer.putU8(settings.flags) &&
         (!settings.hasMask() || writeVCAConfigSensitivityMask(writer, settings.mask, MaskForm::Plain)) &&
         writeVCAConfigCameraParameters2(writer, settings.camera);
}

bool decodeVCAConfigDomePTZPosition(C_VCDBitReader& reader, PTZPosition& position) {
  uint32_t pan = 0;
  uint32_t tilt = 0;
  uint32_t zoom = 0;
  // Read into locals, so that a short payload leaves position unchanged.
  if (!wire::fields(reader, pan, tilt, zoom)) return false;
  position.pan = hundredths(pan, kTurnUnitsPerHundredth);
  position.tilt = hundredths(tilt, kTurnUnitsPerHundredth);
  position.zoom = hundredths(zoom, kQ16PerHundredth);
  // The mirror bit is optional: a payload that ends after the three words has none, and its pan
  // stays as read.
  position.noMirrorBit = reader.bytesLeft() == 0 ? 1 : 0;
  if (!position.noMirrorBit && reader.takeBool()) position.pan = mirroredPan(position.pan);
  return wire::align(reader);
}
