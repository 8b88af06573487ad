/*
 * Manages images made of one or more planes, which either own their pixels or borrow them from
 * another image. m_planes holds the views that readers use, while m_blocks holds the memory and
 * stays empty in a borrowing image. create() allocates, copyFrom() duplicates the pixels, and
 * share() takes over just the views. A borrowed image is therefore usable only as long as the
 * owner keeps its blocks.
 */
#include "vcaPlugin/src/zor/image/image.h"

#include <algorithm>
#include <utility>

namespace QZIM {
namespace {

using QZBA::Status;

// Rounds 13 up to 16 for a step of 8 and leaves 16 as it is. The step must not be 0, which
// create() ensures by raising the alignment to at least 1.
uint64_t roundUp(uint64_t value, uint64_t step) { return (value + step - 1) / step * step; }

// Gives 3 for 5. Unlike (value + 1) / 2 it cannot wrap at the largest value.
uint32_t halfRoundedUp(uint32_t value) { return value - value / 2; }

}  // namespace

// Goes row by row because the strides may differ. Only the common area is copied; the rest of a
// larger target keeps its content.
void copyPlane(GreyView source, PlaneView<uint8_t> target) {
  for (uint32_t y = 0; y < std::min(source.height, target.height); ++y) {
    std::copy_n(source.row(y), std::min(source.width, target.width), target.row(y));
  }
}

template <class T>
CCImage<T>::CCImage(CCImage&& other) noexcept {
  *this = std::move(other);
}

template <class T>
CCImage<T>& CCImage<T>::operator=(CCImage&& other) noexcept {
  // The source must lose its views along with its blocks, or it would go on pointing at memory
  // that now belongs to this image.
  m_header = std::exchange(other.m_header, {});
  m_planes = std::exchange(other.m_planes, {});
  m_valid = std::exchange(other.m_valid, false);
  m_copyOnShare = std::exchange(other.m_copyOnShare, false);
  m_blocks = std::move(other.m_blocks);
  return *this;
}

template <class T>
Status CCImage<T>::create(uint32_t width, uint32_t height, uint32_t format, Chroma chroma, uint32_t alignment) {
  const ImageHeader header{width, height, format, format == kFormatFullChroma ? Chroma::Full : chroma,
                           std::max(alignment, 1u)};
  // Only an image with a block of its own is reused. One that borrows its planes has none, so it
  // lets go of them and gets new memory, and later writes do not reach the owner's pixels. Reused
  // planes keep their old content.
  const bool reusable = m_blocks[0].data() && sameLayout(header, m_header);
  if (!reusable) release();
  // Set after release(), which clears the header, and before allocatePlane(), which takes the
  // plane sizes from it.
  m_header = header;
  if (reusable) return Status::Ok;

  for (uint32_t index = 0; index < planeCount(format); ++index) {
    if (!allocatePlane(index)) {
      // Planes that were already allocated go too, so a failure leaves an empty image, not a
      // partial one.
      release();
      return Status::Failed;
    }
  }
  m_valid = true;
  return Status::Ok;
}

template <class T>
bool CCImage<T>::allocatePlane(uint32_t index) {
  const uint32_t alignment = m_header.alignment;
  const uint64_t stride = roundUp(planeWidth(index), alignment);
  if (stride > UINT32_MAX) return false;
  // The spare alignment - 1 elements make room for moving the start of the plane to an aligned
  // position.
  if (!m_blocks[index].reserve(stride * planeHeight(index) + alignment - 1, QZBA_TAG)) return false;

  T* const block = m_blocks[index].data();
  // Counts in elements, not bytes. With alignment 16, a block at position 1002 starts its plane 6
  // elements later, at 1008.
  const uint64_t position = reinterpret_cast<uintptr_t>(block) / sizeof(T);
  m_planes[index] = {block + (roundUp(position, alignment) - position), planeWidth(index), planeHeight(index),
                     static_cast<uint32_t>(stride)};
  return true;
}

template <class T>
void CCImage<T>::release() {
  *this = CCImage();
}

template <class T>
Status CCImage<T>::copyFrom(const CCImage& other) {
  if (&other == this) return Status::Ok;
  // Copying an invalid image counts as success and leaves this one empty.
  if (!other.m_valid) {
    release();
    return Status::Ok;
  }
  const ImageHeader& header = other.m_header;
  if (create(header.width, header.height, header.format, header.chroma, header.alignment) != Status::Ok) {
    return Status::Failed;
  }
  for (uint32_t index = 0; index < planeCount(header.format); ++index) copyPlane(other.plane(index), plane(index));
  // Comes after create(), which may release the image and so reset the flag.
  m_copyOnShare = other.m_copyOnShare;
  return Status::Ok;
}

template <class T>
Status CCImage<T>::share(const CCImage& other) {
  // An image marked m_copyOnShare is duplicated instead of lent out, and the copy inherits the
  // mark. Sharing an image with itself changes nothing.
  if (&other == this || other.m_copyOnShare) return copyFrom(other);
  release();
  m_header = other.m_header;
  m_planes = other.m_planes;
  m_valid = other.m_valid;
  return Status::Ok;
}

// The first plane has the full size. With chroma halved both ways, a 5 x 5 image has further
// planes of 3 x 3. A plane that the format lacks has size 0.
template <class T>
uint32_t CCImage<T>::planeWidth(uint32_t index) const {
  if (index >= planeCount(m_header.format)) return 0;
  return index > 0 && m_header.chroma != Chroma::Full ? halfRoundedUp(m_header.width) : m_header.width;
}

template <class T>
uint32_t CCImage<T>::planeHeight(uint32_t index) const {
  if (index >= planeCount(m_header.format)) return 0;
  return index > 0 && m_header.chroma == Chroma::HalfWidthAndHeight ? halfRoundedUp(m_header.height) : m_header.height;
}

template <class T>
uint32_t CCImage<T>::planeCount(uint32_t format) {
  if (format == kFormatGrey) return 1;
  return format <= kLastFormat ? kMaxPlanes : 0;
}

template <class T>
bool CCImage<T>::sameLayout(const ImageHeader& a, const ImageHeader& b) {
  return a.width == b.width && a.height == b.height && a.format == b.format && a.chroma == b.chroma;
}

// The member templates are defined in this source file, so any other element type needs its own
// instantiation here to link.
template class CCImage<unsigned char>;

}  // namespace QZIM
