#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/files/files.h"
#include "vcaPlugin/src/common/logging/log_level.h"

// The log of one plug-in object, and where that object comes from. Not thread-safe: the plug-in lock guards it.
class TabInfo {
 public:
  // The texts are UTF-8.
  TabInfo(std::string_view moduleName, std::string_view resourceFolder, std::string_view language);
  virtual ~TabInfo();
  TabInfo(const TabInfo&) = delete;
  TabInfo& operator=(const TabInfo&) = delete;

  const std::string& moduleName() const { return m_moduleName; }
  const std::string& language() const { return m_language; }
  const std::string& resourceFolder() const { return m_resourceFolder; }

  // Replaces the log by the new file, which it writes through the file given and names by the name given.
  virtual void openLog(platform::NewFile file);

  void setLogLevel(uint32_t level) { m_logLevel = level; }
  uint32_t logLevel() const { return m_logLevel; }
  const std::string& logFile() const { return m_logFile; }
  // Null until openLog().
  std::ostream* logStream() const { return m_logStream.get(); }

  // Whether there is a log and its level has all these PluginLog bits.
  bool logs(uint32_t bits) const { return m_logStream && (m_logLevel & bits) == bits; }

  // Writes one line, whatever the level, if there is a log.
  void writeLine(std::string_view text) const;
  // The same behind "FILE:LINE ", the file without its folders.
  void writeLine(std::string_view sourceFile, int line, std::string_view text) const;

  // With PluginLog::ConfigurationDumps: writes the blob to "LOGFILE-KIND-N.qen", N counting the dumps, and logs that.
  // A file of that name is never replaced: the blob then goes to "LOGFILE-KIND-N-1.qen", or, when no new file can be
  // created, nowhere. The log says which.
  void dumpConfiguration(std::string_view kind, std::span<const uint8_t> blob);

 private:
  std::string m_moduleName;
  std::string m_resourceFolder;
  std::string m_language;
  std::string m_logFile;
  uint32_t m_logLevel = 0;
  std::unique_ptr<std::ostream> m_logStream;
  uint32_t m_dumpCounter = 0;
};
