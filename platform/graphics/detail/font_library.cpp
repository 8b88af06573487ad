/*
 * Turns a family, weight and character into metrics or an outline measured in em squares. match()
 * has fontconfig choose a file and face index, open() loads that face through FreeType and keeps
 * it, and OutlineReader flattens its curves into lines. The public methods take m_mutex, which
 * match() and open() rely on but do not lock. It must stay held while a face is read, since the
 * next glyph loaded overwrites the face's only glyph slot.
 */
#include "platform/graphics/detail/font_library.h"

#include <freetype/ftoutln.h>

#include <algorithm>
#include <array>
#include <memory>

namespace Gdiplus {
namespace {

using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

const FcChar8* fcText(const char* text) { return reinterpret_cast<const FcChar8*>(text); }

// Collects the contours that FreeType walks through.
class OutlineReader {
 public:
  static GraphicsPath read(FT_Outline& outline) {
    static constexpr FT_Outline_Funcs kCallbacks{
        [](const FT_Vector* to, void* self) { return static_cast<OutlineReader*>(self)->moveTo(to); },
        [](const FT_Vector* to, void* self) { return static_cast<OutlineReader*>(self)->curveTo(std::array{to}); },
        [](const FT_Vector* control, const FT_Vector* to, void* self) {
          return static_cast<OutlineReader*>(self)->curveTo(std::array{control, to});
        },
        [](const FT_Vector* first, const FT_Vector* second, const FT_Vector* to, void* self) {
          return static_cast<OutlineReader*>(self)->curveTo(std::array{first, second, to});
        },
        0,
        0};
    OutlineReader reader;
    FT_Outline_Decompose(&outline, &kCallbacks, &reader);
    // moveTo closes a contour only when the next one starts, so the last is closed here.
    reader.m_path.closeFigure();
    return std::move(reader.m_path);
  }

 private:
  static PointF toPoint(const FT_Vector* vector) {
    return {static_cast<float>(vector->x), static_cast<float>(vector->y)};
  }

  int moveTo(const FT_Vector* to) {
    m_path.closeFigure();
    m_position = toPoint(to);
    return 0;
  }

  // A Bézier curve of any degree, by repeated interpolation.
  template <size_t kDegree>
  int curveTo(const std::array<const FT_Vector*, kDegree>& controls) {
    // A straight line takes 1 step, a quadratic curve 8 and a cubic one 12.
    constexpr int kSteps = kDegree == 1 ? 1 : 4 * kDegree;
    const PointF start = m_position;
    for (int step = 1; step <= kSteps; ++step) {
      const float t = static_cast<float>(step) / kSteps;
      std::array<PointF, kDegree + 1> points{start};
      std::transform(controls.begin(), controls.end(), points.begin() + 1, toPoint);
      // Each round replaces neighbouring points by the point between them until one is left. With
      // t = 0.5, (0,0), (10,20), (20,0) become (5,10), (15,10) and then (10,10). The rounds
      // overwrite the points, so each step fills them anew from start. The last step has t = 1 and
      // lands on the end point exactly.
      for (size_t count = kDegree; count > 0; --count) {
        for (size_t i = 0; i < count; ++i) points[i] = points[i] * (1 - t) + points[i + 1] * t;
      }
      m_path.addLine(m_position, points[0]);
      m_position = points[0];
    }
    return 0;
  }

  GraphicsPath m_path{FillMode::Winding};
  PointF m_position;
};

}  // namespace

FontLibrary::FontLibrary() : m_config(FcInitLoadConfigAndFonts()) {
  if (FT_Init_FreeType(&m_freeType) != 0) m_freeType = nullptr;
}

FontLibrary::~FontLibrary() {
  // This also frees the faces in m_faces, which therefore must not be released one by one.
  if (m_freeType) FT_Done_FreeType(m_freeType);
  if (m_config) FcConfigDestroy(m_config);
}

bool FontLibrary::addFile(const std::filesystem::path& file) {
  const std::lock_guard lock(m_mutex);
  // FreeType must be able to read the file before fontconfig may offer it to match().
  return m_config && open(file.string(), 0) && FcConfigAppFontAddFile(m_config, fcText(file.c_str()));
}

LineMetrics FontLibrary::loadMetrics(const std::string& family, int weight) {
  const std::lock_guard lock(m_mutex);
  FT_Face face = match(family, weight, U' ');
  if (!face) return {};
  // Only scalable faces come out of open(), and units_per_EM has a meaning only for those.
  const float unitsPerEm = face->units_per_EM;
  return {face->ascender / unitsPerEm, face->height / unitsPerEm};
}

Glyph FontLibrary::loadGlyph(const std::string& family, int weight, char32_t character) {
  const std::lock_guard lock(m_mutex);
  FT_Face face = match(family, weight, character);
  // FT_LOAD_NO_SCALE keeps outline and advance in font units. If the chosen face lacks the
  // character, FreeType loads glyph 0, the font's sign for a missing one.
  if (!face || FT_Load_Char(face, character, FT_LOAD_NO_SCALE) != 0) return {};
  const float unit = 1.0F / face->units_per_EM;
  Glyph glyph{OutlineReader::read(face->glyph->outline), face->glyph->advance.x * unit};
  // Font coordinates grow upwards and target rows downwards, hence the minus: at 1000 units per
  // em, (500, 700) becomes (0.5, -0.7).
  glyph.outline.transform(Matrix::scaling(unit, -unit));
  return glyph;
}

FT_Face FontLibrary::match(const std::string& family, int weight, char32_t character) {
  const Pattern wanted(FcPatternCreate(), FcPatternDestroy);
  const std::unique_ptr<FcCharSet, decltype(&FcCharSetDestroy)> characters(FcCharSetCreate(), FcCharSetDestroy);
  if (!m_config || !wanted || !characters) return nullptr;
  FcCharSetAddChar(characters.get(), character);
  FcPatternAddCharSet(wanted.get(), FC_CHARSET, characters.get());
  if (!family.empty()) FcPatternAddString(wanted.get(), FC_FAMILY, fcText(family.c_str()));
  FcPatternAddInteger(wanted.get(), FC_WEIGHT, FcWeightFromOpenType(std::clamp(weight, 1, 1000)));
  FcPatternAddBool(wanted.get(), FC_SCALABLE, FcTrue);
  // The configuration's rules and then the defaults must complete the pattern before FcFontMatch
  // compares it.
  FcConfigSubstitute(m_config, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());

  FcResult result = FcResultNoMatch;
  const Pattern found(FcFontMatch(m_config, wanted.get(), &result), FcPatternDestroy);
  FcChar8* file = nullptr;
  int index = 0;
  if (!found || FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch) return nullptr;
  FcPatternGetInteger(found.get(), FC_INDEX, 0, &index);
  // The file name belongs to found, so it is copied into open()'s string before found is
  // destroyed.
  return open(reinterpret_cast<const char*>(file), index);
}

FT_Face FontLibrary::open(const std::string& file, int index) {
  // The index is part of the key because one collection file holds several faces. A failed load
  // leaves a null entry, so the next call tries again.
  FT_Face& face = m_faces[{file, index}];
  if (!face && (!m_freeType || FT_New_Face(m_freeType, file.c_str(), index, &face) != 0)) face = nullptr;
  return face && FT_IS_SCALABLE(face) ? face : nullptr;
}

}  // namespace Gdiplus
