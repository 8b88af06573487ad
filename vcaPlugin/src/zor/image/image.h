#pragma once

#include <array>
#include <cstdint>

#include "vcaPlugin/src/zor/base/memory.h"
#include "vcaPlugin/src/zor/base/status.h"
#include "vcaPlugin/src/zor/image/plane_view.h"

namespace QZIM {

// Formats 1 to 4 have a luma and two chroma planes; higher ones have no planes.
inline constexpr uint32_t kFormatGrey = 0;
inline constexpr uint32_t kFormatFullChroma = 3;
inline constexpr uint32_t kLastFormat = 4;

inline constexpr uint32_t kDefaultAlignment = 1;

// The size of the chroma planes; halves are rounded up.
enum class Chroma : uint32_t { Full = 0, HalfWidthAndHeight = 1, HalfWidth = 2 };

struct ImageHeader {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t format = kFormatGrey;
  Chroma chroma = Chroma::Full;
  uint32_t alignment = kDefaultAlignment;  // of every row, in samples
};

// A planar picture that owns its planes or, after share(), refers to another's.
template <class T>
class CCImage {
 public:
  CCImage() = default;
  CCImage(CCImage&& other) noexcept;
  CCImage& operator=(CCImage&& other) noexcept;

  // Keeps its own planes when the layout is unchanged; new ones are not cleared. A failure leaves the picture empty.
  QZBA::Status create(uint32_t width, uint32_t height, uint32_t format = kFormatGrey, Chroma chroma = Chroma::Full,
                      uint32_t alignment = kDefaultAlignment);
  void release();
  QZBA::Status copyFrom(const CCImage& other);

  // Refers to the planes of `other`, which must outlive their use, or copies them when `other` asks for that.
  QZBA::Status share(const CCImage& other);
  void setCopyOnShare(bool copy) { m_copyOnShare = copy; }

  bool valid() const { return m_valid; }
  const ImageHeader& header() const { return m_header; }
  ZORSize size() const { return {m_header.width, m_header.height}; }

  PlaneView<T> plane(uint32_t index = 0) { return m_planes[index]; }
  PlaneView<const T> plane(uint32_t index = 0) const { return m_planes[index]; }
  uint32_t planeWidth(uint32_t index) const;
  uint32_t planeHeight(uint32_t index) const;

  static uint32_t planeCount(uint32_t format);
  static bool sameLayout(const ImageHeader& a, const ImageHeader& b);

 private:
  static constexpr uint32_t kMaxPlanes = 3;

  bool allocatePlane(uint32_t index);

  ImageHeader m_header;
  std::array<PlaneView<T>, kMaxPlanes> m_planes{};
  bool m_valid = false;
  bool m_copyOnShare = false;
  std::array<QZBA::Buffer<T>, kMaxPlanes> m_blocks;
};

extern template class CCImage<unsigned char>;
using GreyImage = CCImage<unsigned char>;

// Copies what both views have room for.
void copyPlane(GreyView source, PlaneView<uint8_t> target);

}  // namespace QZIM
