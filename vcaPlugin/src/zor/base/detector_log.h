#pragma once

#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

// The log of training and detection. A line is its pieces, texts and numbers, one after the other; nothing is
// formatted for a level that the mask leaves out.
class DetectorLog {
 public:
  static constexpr uint8_t kErrors = 2;
  static constexpr uint8_t kWarnings = 4;
  static constexpr uint8_t kInformation = 16;

  // Without a stream (null) nothing is written: the host's standard streams are its own.
  void setSink(std::ostream* stream, uint8_t mask) {
    m_stream = stream;
    m_mask = mask;
  }

  void error(const auto&... pieces) const { log(kErrors, "Error: ", pieces...); }
  void warning(const auto&... pieces) const { log(kWarnings, "Warn: ", pieces...); }
  void info(const auto&... pieces) const { log(kInformation, "Info: ", pieces...); }

 private:
  void log(uint8_t level, const auto&... pieces) const {
    if (!(m_mask & level)) return;
    std::string line;
    (append(line, pieces), ...);
    write(line);
  }

  static void append(std::string& line, std::string_view text) { line += text; }
  static void append(std::string& line, std::integral auto number) { line += std::to_string(number); }
  static void append(std::string& line, float number);
  void write(std::string_view line) const;

  uint8_t m_mask = kInformation;
  std::ostream* m_stream = nullptr;
};

DetectorLog& detectorLog();
