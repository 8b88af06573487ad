#include "ruleengine/base/log.h"

#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "platform/files/files.h"
#include "platform/text/c_locale.h"
#include "ruleengine/base/registry_settings.h"
#include "ruleengine/base/time64.h"

namespace {

constexpr uint32_t kLogToStandardOutput = 0x40;
constexpr uint32_t kLogToFile = 0x40000;

// The file stays open until the process ends, so that destructors of static objects can still write to it.
std::atomic<std::FILE*> g_file = nullptr;
std::atomic<bool> g_settled = false;
std::mutex g_settling;

template <class Open>
bool settleOnce(Open open) {
  if (!g_settled) {
    const std::lock_guard lock(g_settling);
    if (!g_settled) g_file = open();
    g_settled = true;
  }
  return g_file != nullptr;
}

std::FILE* openConfiguredFile() {
  if (!(readVcaLogLevel() & kLogToFile)) return nullptr;
  const C_SmartString folder = readVcaLogPath();
  if (folder.isEmpty()) return nullptr;
  std::array<char, 32> time;
  Time64::nowLocal().format(time, "/rule-%04d-%02d-%02d-%02d-%02d-%02d.log");
  // A name of its own, since another process may start in the same second.
  std::optional<platform::NewFile> created = platform::createNewFile(std::string(folder.view()) + time.data());
  return created ? created->file.release() : nullptr;
}

// Every line goes through here, so that the first one opens the log, whichever component writes it.
int writeToLog(const char* format, va_list arguments) {
  if (!vcaLogEnabled()) return 0;
  std::FILE* file = g_file;
  platform::vprintTo(file, format, arguments);
  // Each text at once, ended or not, so that what a process wrote before it died is there.
  std::fflush(file);
  return 1;
}

}  // namespace

bool vcaLogEnabled(uint32_t /*level*/) { return settleOnce(openConfiguredFile); }

bool setVcaLogLevel(uint32_t level) {
  return settleOnce([level] { return level & kLogToStandardOutput ? stdout : nullptr; });
}

int vcaLog(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int written = writeToLog(format, arguments);
  va_end(arguments);
  return written;
}

int vcaLogString(const char* text) { return vcaLog("%s", text ? text : ""); }

int vcaLogSnprintf(char* buffer, size_t size, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  writeToLog(format, arguments);
  const int length = platform::vprintTo(std::span(buffer, size), format, arguments);
  va_end(arguments);
  return length >= 0 && static_cast<size_t>(length) < size ? length : -1;
}
