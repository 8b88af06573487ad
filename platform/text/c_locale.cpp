#include "platform/text/c_locale.h"

#include <cstdlib>
#include <string>

namespace platform {
namespace {

Locale cLocale() {
  static const Locale kLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  return kLocale;
}

// Switches only the calling thread.
class LocaleScope {
 public:
  explicit LocaleScope(Locale locale) : m_previous(uselocale(locale)) {}
  ~LocaleScope() { uselocale(m_previous); }
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;

 private:
  Locale m_previous;
};

}  // namespace

int printTo(std::span<char> buffer, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int length = vprintTo(buffer, format, arguments);
  va_end(arguments);
  return length;
}

int vprintTo(std::span<char> buffer, const char* format, va_list arguments) {
  const LocaleScope scope(cLocale());
  va_list copy;
  va_copy(copy, arguments);
  const int length = std::vsnprintf(buffer.data(), buffer.size(), format, copy);
  va_end(copy);
  if (length < 0 && !buffer.empty()) buffer.front() = '\0';
  return length;
}

int vprintTo(std::FILE* file, const char* format, va_list arguments) {
  const LocaleScope scope(cLocale());
  va_list copy;
  va_copy(copy, arguments);
  const int length = std::vfprintf(file, format, copy);
  va_end(copy);
  return length;
}

double parseDouble(std::string_view text, Locale locale) {
  const LocaleScope scope(locale ? locale : cLocale());
  return std::strtod(std::string(text).c_str(), nullptr);
}

}  // namespace platform
