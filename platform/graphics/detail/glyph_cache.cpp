/*
 * Paints glyphs from stored coverage masks, rasterising on a miss. Keys hold the glyph's address,
 * so a glyph must stay in place, unchanged, while its masks are cached.
 */
#include "platform/graphics/detail/glyph_cache.h"

#include <bit>

#include "platform/graphics/detail/rasterizer.h"

namespace Gdiplus {
namespace {

constexpr int32_t kLargestEm = 96;
constexpr size_t kMostMasks = 2048;
// Letters start at quarters of a pixel: whole pixels would space small text unevenly.
constexpr int32_t kPhaseBits = 2;
constexpr int32_t kPhases = 1 << kPhaseBits;

}  // namespace

bool GlyphCache::accepts(SizeF em) {
  return em.width > 0 && em.width <= kLargestEm && em.height > 0 && em.height <= kLargestEm;
}

void GlyphCache::paint(const Painter& painter, const Glyph& glyph, SizeF em, PointF origin) {
  // x counts quarter pixels. 10.3 gives 41: pixel 10, phase 1. To the left of zero, -0.25 gives
  // -1: pixel -1, phase 3.
  const int32_t x = roundCoordinate(origin.x * kPhases);
  painter.paintMask(maskOf({&glyph, em, x & (kPhases - 1)}), x >> kPhaseBits, roundCoordinate(origin.y));
}

const Mask& GlyphCache::maskOf(const Key& key) {
  if (const auto found = m_masks.find(key); found != m_masks.end()) return found->second;
  // Clearing invalidates references handed out earlier, so a mask must be used before the next
  // call.
  if (m_masks.size() >= kMostMasks) m_masks.clear();

  constexpr Rect kLimit{-2 * kLargestEm, -2 * kLargestEm, 6 * kLargestEm, 4 * kLargestEm};
  const Matrix toPixels = Matrix::scaling(key.em.width, key.em.height)
                              .then(Matrix::translation(static_cast<float>(key.phase) / kPhases, 0));
  return m_masks[key] = rasterizeFill(key.glyph->outline, toPixels, {kLimit, kLimit}, SmoothingMode::AntiAlias);
}

size_t GlyphCache::KeyHash::operator()(const Key& key) const {
  // Keys that differ only in em width share a hash; operator== tells them apart.
  return std::hash<const Glyph*>{}(key.glyph) + key.phase + 31 * size_t{std::bit_cast<uint32_t>(key.em.height)};
}

}  // namespace Gdiplus
