/*
 * Converts between PNG files and bitmaps through libpng's simplified interface, in which one
 * png_image describes the picture and carries the state from call to call. Reading takes two
 * steps: the first fills in the size and format, from which the bitmap is made, and the second
 * writes the pixels straight into it. Writing goes from the bitmap's pixels, or from a packed copy
 * without alpha, into a buffer of the largest possible size.
 */
#include <png.h>

#include <algorithm>
#include <array>
#include <memory>

#include "platform/pictures/codecs.h"

namespace platform {
namespace {

using Gdiplus::Bitmap;
using Gdiplus::PixelFormat;

// libpng stops reading after the last row and would not notice that the rest is missing.
bool hasEndChunk(std::span<const uint8_t> file) {
  constexpr std::array<uint8_t, 8> kEnd{'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  // Searches from the back, where the mark stands in a whole file. Bytes after it do no harm.
  return std::search(file.rbegin(), file.rend(), kEnd.rbegin(), kEnd.rend()) != file.rend();
}

std::vector<uint8_t> withoutAlpha(const Bitmap& picture) {
  std::vector<uint8_t> samples;
  samples.reserve(3 * picture.pixels().size());
  for (const Gdiplus::ARGB color : picture.pixels()) {
    samples.insert(samples.end(), {Gdiplus::redOf(color), Gdiplus::greenOf(color), Gdiplus::blueOf(color)});
  }
  return samples;
}

}  // namespace

std::optional<Bitmap> decodePng(std::span<const uint8_t> file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // Frees what libpng has attached to the image on every way out, including the early returns.
  const std::unique_ptr<png_image, decltype(&png_image_free)> release(&image, png_image_free);
  if (!hasEndChunk(file) || !png_image_begin_read_from_memory(&image, file.data(), file.size())) return std::nullopt;

  // Must be read before image.format is overwritten: until then it describes the file, afterwards
  // the samples wanted.
  const bool hasAlpha = image.format & PNG_FORMAT_FLAG_ALPHA;
  Bitmap picture(image.width, image.height, hasAlpha ? PixelFormat::Argb32 : PixelFormat::Rgb32);
  image.format = PNG_FORMAT_BGRA;
  // Files with 16 bits per channel and no gamma information are taken as sRGB; libpng would
  // otherwise treat them as linear.
  image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  if (picture.isEmpty() || !png_image_finish_read(&image, nullptr, picture.pixels().data(), 0, nullptr)) {
    return std::nullopt;
  }
  return picture;
}

std::optional<std::vector<uint8_t>> encodePng(const Bitmap& picture) {
  const bool hasAlpha = picture.format() == PixelFormat::Argb32;
  // Has to outlive the write below, since samples may point into it.
  const std::vector<uint8_t> opaque = hasAlpha ? std::vector<uint8_t>() : withoutAlpha(picture);
  const void* samples = hasAlpha ? static_cast<const void*>(picture.pixels().data()) : opaque.data();

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = picture.width();
  image.height = picture.height();
  image.format = hasAlpha ? PNG_FORMAT_BGRA : PNG_FORMAT_RGB;
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  std::vector<uint8_t> file(size);
  if (!png_image_write_to_memory(&image, file.data(), &size, 0, samples, 0, nullptr)) return std::nullopt;
  // libpng has replaced the upper bound in size with the number of bytes written.
  file.resize(size);
  return file;
}

}  // namespace platform
