#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/export.h"
#include "platform/graphics/geometry.h"

namespace Gdiplus {

class Typeface;

enum class StringAlignment { Near, Center, Far };

// Where text sits in its layout rectangle. Lines end at '\n' only: text is neither wrapped nor cut to the rectangle.
struct StringFormat {
  StringAlignment alignment = StringAlignment::Near;      // Of each line, from left to right.
  StringAlignment lineAlignment = StringAlignment::Near;  // Of all lines together, from top to bottom.
};

// A typeface at a size. Cheap to copy, and any number of threads may use one.
class ZOR_EXPORT Font {
 public:
  static constexpr int kRegular = 400;
  static constexpr int kBold = 700;

  // The family is UTF-8. For one that is empty or not installed the system's closest sans-serif family answers, as do
  // other families for characters that it lacks. The size is that of the em square, in world units.
  Font(std::string_view family, float size, int weight = kRegular);

  float size() const { return m_size; }
  // From one baseline to the next.
  float lineHeight() const;

  // The layout rectangle that just holds the text: its lines, with a margin of a sixth of the size left and right.
  // 0 x 0 for an empty text.
  SizeF measure(std::u16string_view text) const;
  // The same without the margins, rounded up to whole pixels.
  Size extent(std::u16string_view text) const;

  // For the graphics library itself.
  Typeface& typeface() const { return *m_typeface; }

 private:
  std::shared_ptr<Typeface> m_typeface;
  float m_size;
};

// Makes the families of a font file known to this process. False when it is no readable font.
ZOR_EXPORT bool addPrivateFont(const std::filesystem::path& file);

// The resolution that sizes in points are converted with.
inline constexpr int kScreenDotsPerInch = 96;

}  // namespace Gdiplus
