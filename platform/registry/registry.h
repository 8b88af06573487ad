#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The installation's settings, kept in the text file that the environment variable ZOR_REGISTRY names:
//
//   [HKEY_CURRENT_USER\Software\Talvo\VCA]
//   VcaLogLevel=dword:0002000c
//   VcaLogPath=/tmp/zor-logs
//
// Keys and value names ignore case, blanks around them and around values do not count, and the last of two equal names
// wins. Every query reads the file afresh; without the file no value exists.
namespace platform {

enum class RegistryRoot { CurrentUser, LocalMachine };

// Nothing when the value is absent, of the other type, or a "dword:" that is no 32-bit hexadecimal number.
std::optional<uint32_t> queryRegistryDword(RegistryRoot root, std::string_view subKey, std::string_view name);
std::optional<std::string> queryRegistryText(RegistryRoot root, std::string_view subKey, std::string_view name);

}  // namespace platform
