/*
 * Hands out shared typefaces and loads their glyphs on demand. One catalogue per process maps
 * family and weight to a typeface, and its typefaces share one font library. The catalogue's mutex
 * guards that map, while a mutex in the typeface guards its glyphs.
 */
#include "platform/graphics/detail/typeface.h"

#include <map>
#include <utility>

#include "platform/graphics/detail/font_library.h"

namespace Gdiplus {
namespace {

struct Catalogue {
  const std::shared_ptr<FontLibrary> library = std::make_shared<FontLibrary>();
  std::mutex mutex;
  std::map<std::pair<std::string, int>, std::shared_ptr<Typeface>> typefaces;
};

Catalogue& catalogue() {
  static Catalogue instance;
  return instance;
}

// Takes one character off the front. Half a surrogate pair stands for itself.
char32_t takeCharacter(std::u16string_view& text) {
  const bool isPair = text.size() >= 2 && (text[0] & 0xFC00) == 0xD800 && (text[1] & 0xFC00) == 0xDC00;
  // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF600 = 0x1F600.
  const char32_t character = isPair ? 0x10000 + ((text[0] & 0x3FF) << 10 | (text[1] & 0x3FF)) : text[0];
  text.remove_prefix(isPair ? 2 : 1);
  return character;
}

}  // namespace

std::shared_ptr<Typeface> Typeface::find(std::string_view family, int weight) {
  Catalogue& all = catalogue();
  const std::lock_guard lock(all.mutex);
  // A new key starts as a null pointer, filled in under the same lock so that two threads cannot
  // create the same typeface twice.
  std::shared_ptr<Typeface>& typeface = all.typefaces[{std::string(family), weight}];
  if (!typeface) typeface = std::make_shared<Typeface>(all.library, std::string(family), weight);
  return typeface;
}

bool Typeface::addFile(const std::filesystem::path& file) {
  std::error_code ignored;
  // With an error code, a failed file lookup gives false instead of throwing.
  return std::filesystem::is_regular_file(file, ignored) && catalogue().library->addFile(file);
}

// m_metrics must stay declared after m_library and m_family, since its initializer uses both.
Typeface::Typeface(std::shared_ptr<FontLibrary> library, std::string family, int weight)
    : m_library(std::move(library)),
      m_family(std::move(family)),
      m_weight(weight),
      m_metrics(m_library->loadMetrics(m_family, weight)) {}

std::vector<const Glyph*> Typeface::glyphsOf(std::u16string_view line) {
  std::vector<const Glyph*> glyphs;
  glyphs.reserve(line.size());
  const std::lock_guard lock(m_mutex);
  while (!line.empty()) {
    const char32_t character = takeCharacter(line);
    // Control characters such as tabs yield no glyph, so the result can be shorter than the line.
    if (character < U' ') continue;
    const auto [entry, isNew] = m_glyphs.try_emplace(character);
    if (isNew) entry->second = m_library->loadGlyph(m_family, m_weight, character);
    // The address stays valid because an unordered_map does not move its elements when it grows.
    glyphs.push_back(&entry->second);
  }
  return glyphs;
}

}  // namespace Gdiplus
