/*
 * Fills one process-wide catalogue from the translation file of a language and looks texts up in
 * it. translate() hands out pointers into m_texts, which clear() therefore leaves alone while it
 * empties the contexts. Each method locks the mutex, and load() holds it while clear() and
 * readTsFile() lock it again, so it has to be recursive.
 */
#include "vcaPlugin/src/common/language/translations.h"

#include <fmt/core.h>

#include <cstdlib>

#include "platform/files/files.h"
#include "platform/text/unicode.h"
#include "platform/windows/user_locale.h"
#include "vcaPlugin/src/common/language/ts_file.h"

namespace {

constexpr size_t kMaxLanguageCode = 6;

bool isGiven(const char* text) { return text && *text; }

}  // namespace

TranslationCatalogue& translations() {
  static TranslationCatalogue catalogue;
  return catalogue;
}

// "de_DE.UTF-8" becomes "de_DE"; without a '.' the code is kept whole.
std::string getLanguageCode(const char* language) {
  if (!isGiven(language)) language = std::getenv("LANG");
  const std::string code = isGiven(language) ? language : platform::userLanguage();
  return code.substr(0, code.find('.'));
}

void TranslationCatalogue::load(const char* folder, std::string_view module, const char* language) {
  const std::string code = getLanguageCode(language);
  const std::string name = isGiven(language) ? language : code;
  const std::lock_guard guard(m_mutex);
  if (name == m_language) return;
  clear();
  // Recorded before the file is read, so languageCode() names the language even when its file is
  // missing.
  m_language = name.substr(0, kMaxLanguageCode);
  readTsFile(fmt::format("{}/{}_{}.ts", folder ? folder : ".", module, code));
}

bool TranslationCatalogue::readTsFile(std::string_view path) {
  const auto bytes = platform::readFile(path);
  if (!bytes) return false;
  const std::lock_guard guard(m_mutex);
  for (const TsEntry& entry : parseTsFile({reinterpret_cast<const char*>(bytes->data()), bytes->size()})) {
    // Equal translations share one element of the set. Its elements do not move on later
    // insertions, which keeps the pointer stored below valid. When a source text occurs twice in a
    // context, the later translation wins.
    const std::u16string& kept = *m_texts.insert(platform::toUtf16(entry.translation)).first;
    m_contexts[entry.context][platform::toUtf16(entry.source)] = kept.c_str();
  }
  return true;
}

void TranslationCatalogue::clear() {
  const std::lock_guard guard(m_mutex);
  m_contexts.clear();
  m_language.clear();
}

const char16_t* TranslationCatalogue::translate(std::string_view context, const char16_t* source) const {
  const std::lock_guard guard(m_mutex);
  const auto texts = m_contexts.find(context);
  if (!source || texts == m_contexts.end()) return source;
  const auto found = texts->second.find(std::u16string_view(source));
  return found == texts->second.end() ? source : found->second;
}

std::string TranslationCatalogue::languageCode() const {
  const std::lock_guard guard(m_mutex);
  return m_language;
}
