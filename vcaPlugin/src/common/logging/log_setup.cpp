/*
 * Decides from level and folder whether a plug-in object gets a log, and creates log and stream
 * dump under new names built from the same stem. startLog() should run before openStreamDump(),
 * whose failure message goes to the log and is lost while none is open. The level does double
 * duty: TabInfo keeps it to filter later output, and streamDumpMask() translates it for the dump.
 */
#include "vcaPlugin/src/common/logging/log_setup.h"

#include <fmt/format.h>

#include <array>
#include <iomanip>
#include <optional>
#include <ostream>
#include <sstream>

#include "platform/files/files.h"
#include "platform/files/process.h"
#include "platform/text/unicode.h"
#include "platform/windows/module_version.h"
#include "ruleengine/base/log.h"
#include "ruleengine/vcd/dump/dump.h"

namespace {

constexpr size_t kMaxLogFileName = 1024;

// With `replaces` the mask overwrites what was gathered so far; otherwise its bits are added.
struct DumpDetail {
  uint32_t levelBit;
  uint32_t mask;
  bool replaces;
};

// The order matters: the replacing entries come first, so the highest of their level bits wins and
// the bits added by the later entries survive.
constexpr std::array<DumpDetail, 7> kDumpDetails = {{
    {0x01, 0xFFFF0307, true},
    {0x02, 0xFFFF0F07, true},
    {0x04, 0xFFFF1F0F, true},
    {0x08, 0xFF, false},
    {0x10, 0x1000, false},
    {0x20, 0x2000, false},
    {0x40, 0x8000, false},
}};

std::string fileStem(const LogSetup& setup, const char* timeFormat) {
  std::array<char, 32> time = {};
  return fmt::format("{}-{}{}", setup.moduleName, setup.isSearch ? "search-" : "", setup.now.format(time, timeFormat));
}

// The library that is loaded, wherever it was found and by whatever link.
std::string loadedModulePath() {
  // This overload gives an empty path on failure instead of throwing a filesystem_error.
  std::error_code ignored;
  return std::filesystem::weakly_canonical(platform::modulePath(), ignored).string();
}

// Needs an open log, since the stream is used without a test. std::quoted doubles the backslashes
// of the resource folder; the module path below is written as it is.
void writeModuleLines(const TabInfo& log) {
  *log.logStream() << "plugin path: " << std::quoted(log.resourceFolder()) << '\n';
  const std::string module = loadedModulePath();
  log.writeLine(fmt::format("plugin path: {}, version: {}", module, moduleVersionText(module)));
}

}  // namespace

std::string LogSetup::logFileName() const {
  return fmt::format("{}\\{}.log", folder, fileStem(*this, "%04d-%02d-%02d-%02d-%02d-%02d")).substr(0, kMaxLogFileName);
}

std::string LogSetup::streamDumpFileName() const {
  return fmt::format("{}\\vcd-{}.log", folder, fileStem(*this, "%04d%02d%02dT%02d%02d%02d"));
}

void startLog(TabInfo& log, const LogSetup& setup) {
  // Without a folder the low byte is cleared, so 0x4048 becomes 0x4000: the test below then ends
  // the function, and the record keeps a level that names subjects but no detail.
  const uint32_t level = setup.folder.empty() ? setup.level & ~PluginLog::AnyDetail : setup.level;
  log.setLogLevel(level);
  if (!(level & PluginLog::AnyDetail) || !(level & PluginLog::AnySubject)) return;

  const std::string wanted = setup.logFileName();
  std::optional<platform::NewFile> created = platform::createNewFile(wanted);
  if (!created) {
    vcaLog("no new file can be created for the plug-in log, so it logs nothing: %s\n", wanted.c_str());
    return;
  }
  log.openLog(std::move(*created));
  // No line end follows, so the time stands in front of the file name on the first line.
  if (level & PluginLog::StartTime) writeTime(*log.logStream(), setup.now) << ' ';
  // The name really created, which may differ from the one wanted.
  log.writeLine(log.logFile());
  // StartTime lies outside this mask: a level of 0x100001 opens a log with time and name but
  // without the module lines.
  if (level & PluginLog::AnySubjectOfTheModule) writeModuleLines(log);
  if (!platform::listFolder(log.resourceFolder())) {
    std::ostringstream line;
    line << "resource folder " << std::quoted(log.resourceFolder())
         << " cannot be read, so there are no styles, translations and help from it";
    log.writeLine(line.str());
  }
}

std::unique_ptr<C_VCDDump> openStreamDump(const LogSetup& setup, const TabInfo& log, uint32_t bufferSize) {
  const std::string wanted = setup.streamDumpFileName();
  std::optional<platform::NewFile> created = platform::createNewFile(wanted);
  if (!created) {
    log.writeLine("no new file can be created for the stream dump, so there is none: " + wanted);
    return nullptr;
  }
  auto dump = std::make_unique<C_VCDDump>(bufferSize);
  dump->setFlags(streamDumpMask(setup.level, 0));
  dump->setOutputFile(std::move(*created));
  return dump;
}

// Without the StreamDump bit, `mask` comes back unchanged. Example: level 0x20012 with mask 0
// first takes 0xFFFF0F07 for bit 0x02, then adds 0x1000 for bit 0x10, which gives 0xFFFF1F07.
uint32_t streamDumpMask(uint32_t level, uint32_t mask) {
  if (!(level & PluginLog::StreamDump)) return mask;
  for (const DumpDetail& detail : kDumpDetails) {
    if (level & detail.levelBit) mask = detail.replaces ? detail.mask : mask | detail.mask;
  }
  return mask;
}

std::string moduleVersionText(std::string_view folder, std::string_view fileName) {
  return moduleVersionText(fmt::format("{}\\{}", folder, fileName));
}

std::string moduleVersionText(std::string_view path) {
  using Status = platform::ModuleVersion::Status;
  const auto version = platform::readModuleVersion(platform::toUtf16(path));
  if (version.status == Status::Stamped) return fmt::format("{}", fmt::join(version.parts, "."));
  return version.status == Status::Unstamped ? "devel" : "";
}
