#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ruleengine/base/time64.h"
#include "vcaPlugin/src/common/logging/tab_info.h"

// What decides about the log files of a plug-in object.
struct LogSetup {
  uint32_t level = 0;
  std::string folder;
  std::string moduleName;
  bool isSearch = false;  // the object has no present callback: it only serves a search of recordings
  Time64 now;             // local time

  std::string logFileName() const;
  std::string streamDumpFileName() const;
};

// The name itself when no file has it yet, else the first free one with a number before the extension, created empty so
// that no other object or process takes it too (see platform::createNewFile()). The name itself when nothing can be
// created there.
std::string newFileName(const std::string& name);

// Gives the record its level and, when level and folder ask for a log, opens it under a new name (newFileName()) and
// writes its first lines. These name the resource folder, and the real path and version of the library that holds
// this code.
void startLog(TabInfo& log, const LogSetup& setup);

// The mask word of the stream dump for a log level; `mask` is what the dump starts with.
uint32_t streamDumpMask(uint32_t level, uint32_t mask);

// "1.0.0.0"; "devel" for a module without a version, and empty when the file is no readable module.
std::string moduleVersionText(std::string_view path);
std::string moduleVersionText(std::string_view folder, std::string_view fileName);
