#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ruleengine/base/time64.h"
#include "vcaPlugin/src/common/logging/tab_info.h"

class C_VCDDump;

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

// Gives the record its level and, when level and folder ask for a log, opens it under a name of its own (see
// platform::createNewFile()) and writes its first lines. These name the resource folder, and the real path and version
// of the library that holds this code. When no such name can be created, as in a read-only or full folder, the record
// gets no log, since another object's or process's would be the only one there: the analysis log says so, when it is
// open.
void startLog(TabInfo& log, const LogSetup& setup);

// A stream dump under a name of its own, with the mask word of the log level, its decoders taking tags of up to
// `bufferSize` bytes. Null when no such name can be created, which the log then says.
std::unique_ptr<C_VCDDump> openStreamDump(const LogSetup& setup, const TabInfo& log, uint32_t bufferSize);

// The mask word of the stream dump for a log level; `mask` is what the dump starts with.
uint32_t streamDumpMask(uint32_t level, uint32_t mask);

// "1.0.0.0"; "devel" for a module without a version, and empty when the file is no readable module.
std::string moduleVersionText(std::string_view path);
std::string moduleVersionText(std::string_view folder, std::string_view fileName);
