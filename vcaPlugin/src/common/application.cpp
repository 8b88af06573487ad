/*
 * Keeps the library's process-wide application object, the locale of its user interface and the
 * keyboard hook. The hook procedure is a plain function, so it finds its CPlugin through
 * g_hookOwner, which also lets only one object at a time hold the hook. The locale is built from
 * its name on first use and cached under m_lock.
 */
#include "vcaPlugin/src/common/application.h"

#include <atomic>

#include "vcaPlugin/src/common/style/style_sheet.h"

namespace {

std::atomic<CPlugin*> g_hookOwner = nullptr;

void keyboardHookProc(platform::Message& message, bool removed) {
  const bool isKeyboard = message.id >= platform::Msg::FirstKeyboard && message.id <= platform::Msg::LastKeyboard;
  CPlugin* owner = g_hookOwner;
  // The message has already left the queue, so a swallowed one is emptied in place.
  if (removed && isKeyboard && owner && owner->PreTranslateMessage(message)) message = {};
}

CPlugin g_application;

}  // namespace

CPlugin& application() { return g_application; }

CPlugin::CPlugin() : m_localeName(platform::numericLocaleName()) {
  // Made before this object, the style sheet goes after it.
  styleSheet();
}

CPlugin::~CPlugin() {
  styleSheet().releaseFonts();
  removeKeyboardHook();
}

bool CPlugin::PreTranslateMessage(const platform::Message& /*message*/) { return false; }

void CPlugin::setLocaleName(std::string_view name) {
  const std::lock_guard guard(m_lock);
  if (name == m_localeName) return;
  m_localeName = name;
  // Ends the life of references that locale() has handed out; its next call builds the new one.
  m_locale.reset();
}

std::string CPlugin::localeName() const {
  const std::lock_guard guard(m_lock);
  return m_localeName;
}

const platform::NumericLocale& CPlugin::locale() {
  const std::lock_guard guard(m_lock);
  return m_locale ? *m_locale : m_locale.emplace(m_localeName);
}

char CPlugin::decimalPoint() {
  const std::lock_guard guard(m_lock);
  // locale() takes m_lock again, so the mutex has to stay recursive.
  return locale().decimalPoint();
}

void CPlugin::installKeyboardHook() {
  const std::lock_guard guard(m_lock);
  CPlugin* none = nullptr;
  // Only the object that changes the owner from null to itself installs; a repeated call does
  // nothing.
  if (g_hookOwner.compare_exchange_strong(none, this)) m_hook = platform::installMessageHook(keyboardHookProc);
}

void CPlugin::removeKeyboardHook() {
  const std::lock_guard guard(m_lock);
  if (m_hook == platform::HookHandle::None) return;
  platform::removeMessageHook(m_hook);
  m_hook = platform::HookHandle::None;
  g_hookOwner = nullptr;
}
