#pragma once

#include <memory>
#include <string>

#include "platform/export.h"

namespace platform {

// The ISO 639 code of the user's language, such as "de"; "en" when the environment names none.
ZOR_EXPORT std::string userLanguage();

// The name of the calling thread's numeric locale.
ZOR_EXPORT std::string numericLocaleName();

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
  struct Locales;
  std::unique_ptr<Locales> m_locales;
};

}  // namespace platform
