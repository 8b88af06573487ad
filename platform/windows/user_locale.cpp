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

struct ClassicNumbersScope::Locales {
  locale_t former = nullptr;
  locale_t classic = nullptr;
};

ClassicNumbersScope::ClassicNumbersScope() : m_locales(std::make_unique<Locales>()) {
  locale_t copy = duplocale(uselocale(nullptr));
  if (!copy) return;
  m_locales->classic = newlocale(LC_NUMERIC_MASK, "C", copy);
  if (m_locales->classic) {
    m_locales->former = uselocale(m_locales->classic);
  } else {
    freelocale(copy);
  }
}

ClassicNumbersScope::~ClassicNumbersScope() {
  // A locale that another thread may still be using must not be freed.
  if (!m_locales->classic || uselocale(nullptr) != m_locales->classic) return;
  uselocale(m_locales->former);
  freelocale(m_locales->classic);
}

}  // namespace platform
