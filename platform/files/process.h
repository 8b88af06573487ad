#pragma once

#include <cstdint>
#include <filesystem>

namespace platform {

uint32_t processId();

// The file that this code was loaded from: the plug-in's library, or the program that links it. Empty when unknown.
std::filesystem::path modulePath();

}  // namespace platform
