#pragma once

#include <fontconfig/fontconfig.h>
#include <freetype/freetype.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "platform/graphics/detail/typeface.h"

namespace Gdiplus {

// The installed fonts: fontconfig chooses a file and FreeType reads it. The configuration is a private one, so the
// host's own use of fontconfig is not disturbed and everything is given back at exit. Thread-safe, but slow.
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  bool addFile(const std::filesystem::path& file);
  LineMetrics loadMetrics(const std::string& family, int weight);
  Glyph loadGlyph(const std::string& family, int weight, char32_t character);

 private:
  // The face closest to the family among those that have the character, or null.
  FT_Face match(const std::string& family, int weight, char32_t character);
  FT_Face open(const std::string& file, int index);

  std::mutex m_mutex;
  FcConfig* m_config;
  FT_Library m_freeType = nullptr;
  std::map<std::pair<std::string, int>, FT_Face> m_faces;  // Owned by m_freeType.
};

}  // namespace Gdiplus
