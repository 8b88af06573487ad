#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/graphics/path.h"

namespace Gdiplus {

class FontLibrary;

// In ems, with the origin on the baseline.
struct Glyph {
  GraphicsPath outline{FillMode::Winding};
  float advance = 0;
};

// In ems.
struct LineMetrics {
  float ascent = 0.9F;
  float height = 1.15F;
};

// A family at one weight, and the glyphs of it that have been asked for. Thread-safe. On a system without any font its
// glyphs are blank.
class Typeface {
 public:
  // The process keeps every typeface, so a glyph's address identifies it for good.
  static std::shared_ptr<Typeface> find(std::string_view family, int weight);
  static bool addFile(const std::filesystem::path& file);

  Typeface(std::shared_ptr<FontLibrary> library, std::string family, int weight);

  const LineMetrics& metrics() const { return m_metrics; }
  std::vector<const Glyph*> glyphsOf(std::u16string_view line);

 private:
  const std::shared_ptr<FontLibrary> m_library;
  const std::string m_family;
  const int m_weight;
  const LineMetrics m_metrics;

  std::mutex m_mutex;
  std::unordered_map<char32_t, Glyph> m_glyphs;
};

}  // namespace Gdiplus
