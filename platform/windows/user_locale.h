#pragma once

#include <string>

#include "platform/export.h"
#include "platform/text/c_locale.h"

namespace platform {

// The ISO 639 code of the user's language, such as "de"; "en" when the environment names none.
ZOR_EXPORT std::string userLanguage();

// The name of the calling thread's numeric locale.
ZOR_EXPORT std::string numericLocaleName();

// The way a named locale writes numbers. One that is not installed writes them as "C" does.
class ZOR_EXPORT NumericLocale {
 public:
  explicit NumericLocale(const std::string& name);
  ~NumericLocale();
  NumericLocale(const NumericLocale&) = delete;
  NumericLocale& operator=(const NumericLocale&) = delete;

  // Null when the locale is not installed.
  Locale handle() const { return m_handle; }
  char decimalPoint() const;

 private:
  Locale m_handle;
};

// While it lives, the thread that made it prints and reads numbers as the "C" locale does. The process's locale, which
// belongs to the host, and all other threads are left alone.
class ZOR_EXPORT ClassicNumbersScope {
 public:
  ClassicNumbersScope();
  // Gives the thread its former locale back. On another thread that is impossible, and nothing changes.
  ~ClassicNumbersScope();
  ClassicNumbersScope(const ClassicNumbersScope&) = delete;
  ClassicNumbersScope& operator=(const ClassicNumbersScope&) = delete;

 private:
  Locale m_former = nullptr;
  Locale m_classic = nullptr;
};

}  // namespace platform
