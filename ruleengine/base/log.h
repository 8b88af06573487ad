#pragma once

#include <cstddef>
#include <cstdint>

// The analysis log: one text file for the whole process, opened at its first use (vcaLogEnabled() or any of the writers
// below) when the registry asks for it. Texts are written as they are, and reach the file before the call returns;
// callers end their own lines. A log never replaces another: a name taken, by a process started in the same second,
// gets a number (rule-TIME-1.log).

// Whether the log is open. Cheap after the first call, so ask before formatting. `level` names the kind of message
// and does not change the answer.
bool vcaLogEnabled(uint32_t level = 0);

// These give 1 when the log is open, else 0. Arguments are formatted only then.
[[gnu::format(printf, 1, 2)]] int vcaLog(const char* format, ...);
int vcaLogString(const char* text);

// Formats into the buffer, always terminated, and writes the whole text to the log as well. Gives the text's length, or
// -1 when it had to be cut.
[[gnu::format(printf, 3, 4)]] int vcaLogSnprintf(char* buffer, size_t size, const char* format, ...);

// Only before the log's first use: ignores the registry and, with bit 0x40, logs to standard output. Gives whether the
// log is open.
bool setVcaLogLevel(uint32_t level);

// The formatter of status texts, which this library does not produce: it writes nothing and gives 0.
[[gnu::format(printf, 3, 4)]] inline int statusPrintf(char* /*buffer*/, size_t /*size*/, const char* /*format*/, ...) {
  return 0;
}
