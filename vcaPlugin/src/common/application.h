#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/windows/user_locale.h"
#include "platform/windows/window.h"
#include "vcaPlugin/src/common/utils/mutex.h"

// The library's application object. While it lives, the thread that made it writes numbers with '.'; its destruction
// gives that thread its locale back and releases what the library holds process-wide. Thread-safe.
class CPlugin {
 public:
  CPlugin();
  virtual ~CPlugin();
  CPlugin(const CPlugin&) = delete;
  CPlugin& operator=(const CPlugin&) = delete;

  virtual bool InitInstance() { return true; }

  // Is offered the keyboard messages while the hook is installed; true swallows one.
  virtual bool PreTranslateMessage(const platform::Message& message);

  // The locale of the user interface: at first the numeric one found at construction, later the host's language.
  void setLocaleName(std::string_view name);
  std::string localeName() const;
  // Lives until the name changes.
  const platform::NumericLocale& locale();
  char decimalPoint();

  // Hooks the messages that the calling thread takes. There is one hook per process.
  void installKeyboardHook();
  void removeKeyboardHook();

 private:
  mutable lock::Mutex m_lock;
  std::string m_localeName;
  std::optional<platform::NumericLocale> m_locale;
  platform::ClassicNumbersScope m_classicNumbers;  // after m_localeName, which must see the locale from before
  platform::HookHandle m_hook = platform::HookHandle::None;
};

// The one that lives from the loading of the library to its unloading.
CPlugin& application();
