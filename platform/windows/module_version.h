#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/export.h"

// Stamps the library or program that this source is linked into with a version. Once per module, outside any function.
#define ZOR_MODULE_VERSION(...)                                                                     \
  [[gnu::used, gnu::section(".zor_version")]] static const platform::VersionStamp kVersionStamp = { \
      .parts = {__VA_ARGS__}}

namespace platform {

inline constexpr uint32_t kVersionSignature = 0xFEEF04BD;

struct VersionStamp {
  uint32_t signature = kVersionSignature;
  std::array<uint16_t, 4> parts = {};  // major, minor, build, revision
};

struct ModuleVersion {
  enum class Status { Unreadable, Unstamped, Stamped };
  Status status = Status::Unreadable;
  std::array<uint16_t, 4> parts = {};
};

// Reads the stamp from a module's file without loading it. A missing "NAME.dll" is looked for as "NAME.so", which is
// what modules are called here.
ZOR_EXPORT ModuleVersion readModuleVersion(std::u16string_view path);

}  // namespace platform
