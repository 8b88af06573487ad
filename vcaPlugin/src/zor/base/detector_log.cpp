#include "vcaPlugin/src/zor/base/detector_log.h"

#include <fmt/core.h>

#include <iostream>

void DetectorLog::append(std::string& line, float number) { line += fmt::format("{:g}", number); }

void DetectorLog::write(std::string_view line) const { (m_stream ? *m_stream : std::cout) << line << std::endl; }

DetectorLog& detectorLog() {
  static constinit DetectorLog log;
  return log;
}
