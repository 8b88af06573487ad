/*
 * Converts a device's description of itself between bit streams and plain records: capabilities,
 * tasks, byte lists, tracker details and detector ids. The decoders fill a record that the caller
 * passes in and return false when reading fails. Capabilities travel as differences from a default
 * set, so both sides must agree on kDefaultCapabilities.
 */
#include "ruleengine/vcd/config/sections/device.h"

#include <algorithm>

#include "ruleengine/vcd/config/sections/wire.h"

namespace {

constexpr std::array<uint8_t, 9> kDefaultCapabilities = {1, 2, 3, 6, 7, 11, 14, 15, 18};
constexpr uint8_t kLastKnownCapability = 25;

bool tasksLayout(auto& io, auto& s) { return wire::fields(io, s.value) && wire::list(io, s.count, s.tasks); }

// A count that is cut to the room; what lies behind the entries kept is not looked at.
bool readCutList(C_VCDBitReader& reader, uint8_t& count, auto room) {
  if (!reader.readU8(count)) return false;
  // The result fits a byte because count did. Entries cut off stay unread in the stream, so
  // nothing can be read after this list.
  count = static_cast<uint8_t>(std::min<size_t>(count, room.size()));
  return wire::items(reader, room, count);
}

}  // namespace

DeviceCapability DeviceCapability::defaults() {
  DeviceCapability capabilities;
  for (const uint8_t capability : kDefaultCapabilities) capabilities.set(capability);
  return capabilities;
}

bool decodeVCAConfigDeviceCapability(C_VCDBitReader& reader, DeviceCapability& capabilities) {
  uint8_t count = 0;
  if (!reader.readU8(count) || count > reader.bytesLeft()) return false;
  // Each byte holds the number in its upper seven bits and the new value in the lowest: 9 switches
  // capability 4 on, 8 switches it off.
  for (const uint8_t change : reader.takeBytes(count)) capabilities.set(change >> 1, (change & 1) != 0);
  return true;
}
bool writeVCAConfigDeviceCapability(C_VCDBitWriter& writer, const DeviceCapability& capabilities) {
  const DeviceCapability defaults = DeviceCapability::defaults();
  std::array<uint8_t, kLastKnownCapability> changes{};
  uint8_t count = 0;
  for (uint8_t capability = 1; capability <= kLastKnownCapability; ++capability) {
    const bool value = capabilities.has(capability);
    if (value != defaults.has(capability)) changes[count++] = capability << 1 | (value ? 1 : 0);
  }
  return wire::list(writer, count, changes);
}

bool decodeVCAConfigSupportedTasks(C_VCDBitReader& reader, VCAConfigSupportedTasks& supported) {
  return tasksLayout(reader, supported);
}
bool writeVCAConfigSupportedTasks(C_VCDBitWriter& writer, const VCAConfigSupportedTasks& supported) {
  return tasksLayout(writer, supported);
}

bool decodeVCAConfigByteList(C_VCDBitReader& reader, std::span<uint8_t> room, uint8_t& count) {
  return wire::list(reader, count, room);
}
bool writeVCAConfigByteList(C_VCDBitWriter& writer, std::span<const uint8_t> bytes) {
  // The size is checked before it is narrowed; 256 bytes would otherwise be announced as 0.
  return bytes.size() <= UINT8_MAX && writer.putU8(bytes.size()) && writer.putData(bytes);
}

bool decodeVCAConfigAutoTrackerInfo(C_VCDBitReader& reader, VCAConfigAutoTrackerInfo& info) {
  if (!wire::fields(reader, info.value1, info.value2)) return false;
  info.name = {};
  // One char is held back from the room, so the zeroed last one ends the text: an announced length
  // of 80 becomes 63.
  return readCutList(reader, info.nameLength, std::span(info.name).first(info.name.size() - 1));
}

bool decodeVCAConfigTrafficDetectorIds(C_VCDBitReader& reader, VCAConfigTrafficDetectorIds& list) {
  return readCutList(reader, list.count, std::span(list.ids));
}
