/*
 * Owns the log stream of a plug-in object and funnels its lines through the one-argument
 * writeLine(), which does nothing until openLog() has run. Configuration dumps depend on the log
 * too: they need its stream to be open and take their names from its file.
 */
#include "vcaPlugin/src/common/logging/tab_info.h"

#include <fmt/core.h>

#include "platform/files/file_stream.h"

TabInfo::TabInfo(std::string_view moduleName, std::string_view resourceFolder, std::string_view language)
    : m_moduleName(moduleName), m_resourceFolder(resourceFolder), m_language(language) {}

// Defined here because deleting the stream needs the complete std::ostream, which the header only
// forward-declares.
TabInfo::~TabInfo() = default;

void TabInfo::openLog(platform::NewFile file) {
  m_logFile = std::move(file.name);
  m_logStream = std::make_unique<platform::FileStream>(std::move(file.file));
}

void TabInfo::writeLine(std::string_view text) const {
  // Flushed, since the last lines before a crash are the ones that matter.
  if (m_logStream) *m_logStream << text << '\n' << std::flush;
}

void TabInfo::writeLine(std::string_view sourceFile, int line, std::string_view text) const {
  // Without a separator, npos + 1 wraps to 0 and the whole name is kept.
  writeLine(fmt::format("{}:{} {}", sourceFile.substr(sourceFile.find_last_of("/\\") + 1), line, text));
}

void TabInfo::dumpConfiguration(std::string_view kind, std::span<const uint8_t> blob) {
  if (!logs(PluginLog::ConfigurationDumps)) return;
  // The counter moves on even when no file can be created. With a log "a.log" and the kind "x",
  // the first name is "a.log-x-0.qen".
  const std::string wanted = fmt::format("{}-{}-{}.qen", m_logFile, kind, m_dumpCounter++);
  std::optional<platform::NewFile> created = platform::createNewFile(wanted);
  if (!created) {
    writeLine("no new file can be created for the configuration: " + wanted);
  } else if (platform::writeAndClose(std::move(created->file), blob)) {
    writeLine(created->name + " written");
  } else {
    writeLine(created->name + " could not be written");
  }
}
