#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

// The texts of the user interface in the operator's language, by context and English source text. Thread-safe.
class TranslationCatalogue {
 public:
  // Replaces the catalogue by "FOLDER/MODULE_CODE.ts", unless that language is loaded already. CODE is
  // getLanguageCode(language); a null folder is the working folder. A missing file leaves the catalogue empty.
  void load(const char* folder, std::string_view module, const char* language);

  // Adds the entries of a translation file. False when it cannot be opened.
  bool readTsFile(std::string_view path);

  void clear();

  // The translation, or `source` itself when there is none. A translation stays valid as long as the catalogue, even
  // when another language is loaded.
  const char16_t* translate(std::string_view context, const char16_t* source) const;

  // At most 6 characters; empty while nothing is loaded.
  std::string languageCode() const;

 private:
  using Context = std::map<std::u16string, const char16_t*, std::less<>>;

  mutable std::recursive_mutex m_mutex;
  std::string m_language;
  std::map<std::string, Context, std::less<>> m_contexts;
  std::set<std::u16string> m_texts;  // every translation ever read, once
};

// The catalogue that all plug-in objects of the process share.
TranslationCatalogue& translations();

inline void loadTranslations(const char* folder, std::string_view module, const char* language) {
  translations().load(folder, module, language);
}

inline void clearTranslations() { translations().clear(); }

// The contexts in use are "Display" and "Menu".
inline const char16_t* translate(std::string_view context, const char16_t* source) {
  return translations().translate(context, source);
}

// The language, or without one (null or empty) that of LANG, or the user's; cut at its first '.'.
std::string getLanguageCode(const char* language);
