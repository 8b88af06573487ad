#include "ruleengine/base/wide_format.h"

#include <algorithm>
#include <cstdlib>

#include "platform/text/c_locale.h"
#include "platform/text/unicode.h"
#include "ruleengine/base/number_parsing.h"

namespace {

constexpr int kMaxWidth = UINT16_MAX;

struct Conversion {
  std::string flags;
  int width = 0;
  int precision = -1;
  std::string size;
  char16_t type = 0;
};

class WideFormatter {
 public:
  WideFormatter(std::u16string_view format, va_list arguments) : m_format(format) { va_copy(m_arguments, arguments); }
  ~WideFormatter() { va_end(m_arguments); }
  WideFormatter(const WideFormatter&) = delete;
  WideFormatter& operator=(const WideFormatter&) = delete;

  std::optional<std::u16string> run() {
    while (!m_format.empty()) {
      if (!take(u'%')) {
        m_text += takeUnit();
      } else if (!print(takeConversion())) {
        return std::nullopt;
      }
    }
    return std::move(m_text);
  }

 private:
  bool take(char16_t unit) { return m_format.starts_with(unit) && takeUnit() != 0; }

  char16_t takeUnit() {
    if (m_format.empty()) return 0;
    const char16_t unit = m_format.front();
    m_format.remove_prefix(1);
    return unit;
  }

  std::string takeRun(std::u16string_view set) {
    const std::u16string_view run = m_format.substr(0, m_format.find_first_not_of(set));
    m_format.remove_prefix(run.size());
    return platform::toUtf8(run);
  }

  int takeCount() { return take(u'*') ? va_arg(m_arguments, int) : parseLong(takeRun(u"0123456789")); }

  Conversion takeConversion() {
    Conversion conversion;
    conversion.flags = takeRun(u"-+ #0");
    conversion.width = takeCount();
    if (take(u'.')) conversion.precision = takeCount();
    conversion.size = takeRun(u"hlzjt");
    conversion.type = takeUnit();
    return conversion;
  }

  bool print(const Conversion& conversion) {
    if (conversion.width < -kMaxWidth || std::max(conversion.width, conversion.precision) > kMaxWidth) return false;
    const auto isOneOf = [&](std::u16string_view types) { return types.find(conversion.type) != types.npos; };
    const bool fitsInt = conversion.size.empty() || conversion.size.front() == 'h';

    if (isOneOf(u"diuoxX")) {
      return fitsInt ? printNumber<int>(conversion, conversion.size) : printNumber<long long>(conversion, "ll");
    }
    if (isOneOf(u"fFeEgGaA")) return printNumber<double>(conversion, "");
    if (isOneOf(u"p")) return printNumber<void*>(conversion, "");

    if (isOneOf(u"sS")) {
      pad(conversion, takeText(conversion));
    } else if (isOneOf(u"cC")) {
      pad(conversion, std::u16string(1, static_cast<char16_t>(va_arg(m_arguments, int))));
    } else if (isOneOf(u"%")) {
      m_text += u'%';
    } else {
      return false;
    }
    return true;
  }

  template <class Number>
  bool printNumber(const Conversion& conversion, const std::string& size) {
    const Number number = va_arg(m_arguments, Number);
    const std::string format = "%" + conversion.flags + "*.*" + size + static_cast<char>(conversion.type);
    const int length = platform::printTo({}, format.c_str(), conversion.width, conversion.precision, number);
    if (length < 0) return false;
    std::string digits(length + 1, '\0');
    platform::printTo(digits, format.c_str(), conversion.width, conversion.precision, number);
    m_text.append(digits.begin(), digits.end() - 1);
    return true;
  }

  std::u16string takeText(const Conversion& conversion) {
    const size_t limit = conversion.precision < 0 ? SIZE_MAX : conversion.precision;
    const bool narrow = conversion.size == "h" || (conversion.type == u'S' && conversion.size != "l");
    if (narrow) return platform::toUtf16(bounded(va_arg(m_arguments, const char*), "(null)", limit));
    return std::u16string(bounded(va_arg(m_arguments, const char16_t*), u"(null)", limit));
  }

  template <class Char>
  static std::basic_string_view<Char> bounded(const Char* text, const Char* whenNull, size_t limit) {
    if (!text) text = whenNull;
    size_t length = 0;
    while (length < limit && text[length] != 0) ++length;
    return {text, length};
  }

  void pad(const Conversion& conversion, const std::u16string& text) {
    const bool leftAligned = conversion.width < 0 || conversion.flags.find('-') != std::string::npos;
    const std::u16string blanks(std::max<size_t>(std::abs(conversion.width), text.size()) - text.size(), u' ');
    m_text += leftAligned ? text + blanks : blanks + text;
  }

  std::u16string_view m_format;
  va_list m_arguments;
  std::u16string m_text;
};

}  // namespace

std::optional<std::u16string> formatWide(const char16_t* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::optional<std::u16string> text = vformatWide(format, arguments);
  va_end(arguments);
  return text;
}

std::optional<std::u16string> vformatWide(std::u16string_view format, va_list arguments) {
  return WideFormatter(format, arguments).run();
}
