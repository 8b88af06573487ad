#include "vcaPlugin/src/zor/base/detector_log.h"

#include <fmt/core.h>

#include <ostream>

void DetectorLog::append(std::string& line, float number) { line += fmt::format("{:g}", number); }

void DetectorLog::write(std::string_view line) const {
  if (m_stream) *m_stream << line << std::endl;
}

DetectorLog& detectorLog() {
  static constinit DetectorLog log;
  return log;
}
