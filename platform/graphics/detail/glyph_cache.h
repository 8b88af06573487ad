#pragma once

#include <unordered_map>

#include "platform/graphics/detail/painter.h"
#include "platform/graphics/detail/typeface.h"

namespace Gdiplus {

// The masks of upright glyphs, so that a letter is rasterised once and then only blended. Bounded in size.
class GlyphCache {
 public:
  // Whether glyphs with an em square of this many pixels belong here.
  static bool accepts(SizeF em);

  void paint(const Painter& painter, const Glyph& glyph, SizeF em, PointF origin);

 private:
  struct Key {
    const Glyph* glyph;
    SizeF em;
    int32_t phase;  // Where between two pixels the glyph starts.

    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };

  const Mask& maskOf(const Key& key);

  std::unordered_map<Key, Mask, KeyHash> m_masks;
};

}  // namespace Gdiplus
