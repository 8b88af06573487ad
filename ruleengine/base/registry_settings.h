#pragma once

#include <array>
#include <string_view>

#include "platform/registry/registry.h"
#include "ruleengine/base/smart_string.h"

// The registry keys that hold the installation's settings, in the order in which they are asked.
struct C_VcaRegistryKeys {
  struct Entry {
    platform::RegistryRoot root;
    std::string_view subKey;
  };

  std::array<Entry, 3> entries = {{{platform::RegistryRoot::CurrentUser, R"(Software\Talvo\VCA)"},
                                   {platform::RegistryRoot::LocalMachine, R"(Software\Talvo\Ostrak)"},
                                   {platform::RegistryRoot::LocalMachine, R"(Software\Talvo\Ostrak5)"}}};
};

// The value of the first key that holds it with the right type; 0 or empty when none does. A text of more than 1023
// bytes does not count. The allocator, if given, is asked for the text's block; std::length_error when memory runs out.
uint32_t readRegistryDword(const C_VcaRegistryKeys& keys, std::string_view name);
C_SmartString readRegistryString(const C_VcaRegistryKeys& keys, std::string_view name,
                                 MemoryManager* allocator = nullptr);

uint32_t readVcaLogLevel();
C_SmartString readVcaLogPath(MemoryManager* allocator = nullptr);
C_SmartString readVcaPluginPathOverride(MemoryManager* allocator = nullptr);
