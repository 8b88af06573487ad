#include "platform/windows/user_locale.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <string_view>

namespace platform {

std::string userLanguage() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANGUAGE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value) continue;
    const std::string_view name = value;
    const std::string_view language = name.substr(0, name.find_first_of("_.@:"));
    if (language.size() == 2 || language.size() == 3) return std::string(language);
  }
  return "en";
}

std::string numericLocaleName() { return nl_langinfo(_NL_LOCALE_NAME(LC_NUMERIC)); }

NumericLocale::NumericLocale(const std::string& name) : m_handle(newlocale(LC_NUMERIC_MASK, name.c_str(), nullptr)) {}

NumericLocale::~NumericLocale() {
  if (m_handle) freelocale(m_handle);
}

char NumericLocale::decimalPoint() const { return m_handle ? *nl_langinfo_l(RADIXCHAR, m_handle) : '.'; }

ClassicNumbersScope::ClassicNumbersScope() {
  locale_t copy = duplocale(uselocale(nullptr));
  if (!copy) return;
  m_classic = newlocale(LC_NUMERIC_MASK, "C", copy);
  if (m_classic) {
    m_former = uselocale(m_classic);
  } else {
    freelocale(copy);
  }
}

ClassicNumbersScope::~ClassicNumbersScope() {
  // A locale that another thread may still be using must not be freed.
  if (!m_classic || uselocale(nullptr) != m_classic) return;
  uselocale(m_former);
  freelocale(m_classic);
}

}  // namespace platform
