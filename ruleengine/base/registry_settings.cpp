/*
 * Asks the keys in order and stops at the first usable value, so an earlier key overrides the
 * later ones. The VCA readers fix the keys and the value's name and leave the search to the two
 * general functions.
 */
#include "ruleengine/base/registry_settings.h"

namespace {

constexpr C_VcaRegistryKeys kVcaKeys;

// Includes the terminator.
constexpr uint32_t kMaxTextSize = 1024;

}  // namespace

uint32_t readRegistryDword(const C_VcaRegistryKeys& keys, std::string_view name) {
  for (const C_VcaRegistryKeys::Entry& key : keys.entries) {
    // Tests for presence, not for the number: a stored 0 ends the search too.
    if (const std::optional<uint32_t> value = platform::queryRegistryDword(key.root, key.subKey, name)) return *value;
  }
  return 0;
}

C_SmartString readRegistryString(const C_VcaRegistryKeys& keys, std::string_view name, MemoryManager* allocator) {
  C_SmartString text(kMaxTextSize, allocator);
  for (const C_VcaRegistryKeys::Entry& key : keys.entries) {
    const std::optional<std::string> value = platform::queryRegistryText(key.root, key.subKey, name);
    // A text that is too long does not end the search, but an empty one does.
    if (value && value->size() < kMaxTextSize) {
      text.addLength(value->copy(text.writableTail(kMaxTextSize), kMaxTextSize));
      break;
    }
  }
  return text;
}

uint32_t readVcaLogLevel() { return readRegistryDword(kVcaKeys, "VcaLogLevel"); }

C_SmartString readVcaLogPath(MemoryManager* allocator) { return readRegistryString(kVcaKeys, "VcaLogPath", allocator); }

C_SmartString readVcaPluginPathOverride(MemoryManager* allocator) {
  return readRegistryString(kVcaKeys, "VcaPluginPathOverride", allocator);
}
