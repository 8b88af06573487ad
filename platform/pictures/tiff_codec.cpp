/*
 * Reads and writes TIFF files through libtiff, which sees a MemoryFile as if it were a file on
 * disk. open() ties the two together and directs libtiff's errors into MemoryFile::failed.
 * Decoding lets libtiff produce 32-bit pixels inside the bitmap and then rearranges them in place;
 * encoding sets the tags with describe() and then writes line by line. The MemoryFile must outlive
 * the Tiff that points to it, so both functions declare it first.
 */
#include <tiffio.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include "platform/pictures/codecs.h"

namespace platform {
namespace {

using Gdiplus::ARGB;
using Gdiplus::Bitmap;
using Gdiplus::PixelFormat;

// The most that libtiff may allocate in one piece: the pixels of the largest Bitmap. A corrupt
// size in a file cannot make it ask for more.
constexpr tmsize_t kLargestAllocation = Bitmap::kMaxPixels * sizeof(ARGB);

// A file in memory, as libtiff reads and writes it.
struct MemoryFile {
  std::vector<uint8_t> bytes;
  // May lie beyond the end after a seek; read() then finds nothing, and write() fills the gap with
  // zeros.
  uint64_t position = 0;
  bool failed = false;  // libtiff has reported an error, or has asked for bytes beyond the end.

  static MemoryFile& of(thandle_t handle) { return *static_cast<MemoryFile*>(handle); }

  static tmsize_t read(thandle_t handle, void* buffer, tmsize_t size) {
    MemoryFile& file = of(handle);
    const uint64_t start = std::min<uint64_t>(file.position, file.bytes.size());
    const auto count = static_cast<tmsize_t>(std::min<uint64_t>(size, file.bytes.size() - start));
    std::copy_n(file.bytes.data() + start, count, static_cast<uint8_t*>(buffer));
    file.position += count;
    // With 10 bytes, position 8 and size 4, two bytes are copied and the file is marked as failed.
    // This catches files that have been cut short.
    file.failed |= count < size;
    return count;
  }

  static tmsize_t write(thandle_t handle, void* buffer, tmsize_t size) {
    MemoryFile& file = of(handle);
    // Grows the file but never shrinks it, because libtiff also goes back to fill in bytes that it
    // wrote earlier.
    file.bytes.resize(std::max<uint64_t>(file.bytes.size(), file.position + size));
    std::copy_n(static_cast<const uint8_t*>(buffer), size, file.bytes.data() + file.position);
    file.position += size;
    return size;
  }

  static toff_t seek(thandle_t handle, toff_t offset, int origin) {
    MemoryFile& file = of(handle);
    // A negative offset arrives as a huge unsigned number, and the addition wraps round to the
    // right position.
    if (origin == SEEK_CUR) offset += file.position;
    if (origin == SEEK_END) offset += file.bytes.size();
    return file.position = offset;
  }
};

using Tiff = std::unique_ptr<TIFF, decltype(&TIFFClose)>;

Tiff open(MemoryFile& file, const char* mode) {
  const std::unique_ptr<TIFFOpenOptions, decltype(&TIFFOpenOptionsFree)> options(TIFFOpenOptionsAlloc(),
                                                                                 TIFFOpenOptionsFree);
  if (!options) return {nullptr, TIFFClose};
  // Answering 1 keeps a message from the process-wide handlers, which print it.
  const auto onError = [](TIFF*, void* handle, const char*, const char*, va_list) {
    MemoryFile::of(handle).failed = true;
    return 1;
  };
  const auto onWarning = [](TIFF*, void*, const char*, const char*, va_list) { return 1; };
  TIFFOpenOptionsSetErrorHandlerExtR(options.get(), onError, &file);
  TIFFOpenOptionsSetWarningHandlerExtR(options.get(), onWarning, nullptr);
  TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kLargestAllocation);
  // Nothing to close: the bytes belong to the caller's MemoryFile.
  const auto close = [](thandle_t) { return 0; };
  const auto size = [](thandle_t handle) -> toff_t { return MemoryFile::of(handle).bytes.size(); };
  return {TIFFClientOpenExt("picture", mode, &file, MemoryFile::read, MemoryFile::write, MemoryFile::seek, close, size,
                            nullptr, nullptr, options.get()),
          TIFFClose};
}

// libtiff multiplies plain alpha into the colours, which loses them. Told that this has been done already, it hands the
// samples over as they are. Returns whether the colours will be multiplied ones all the same.
bool keepPlainAlpha(TIFF* tiff, std::span<const uint16_t> extraSamples) {
  // The list must not be empty. Alpha of the other kind is multiplied into the colours in the file
  // already.
  if (extraSamples[0] != EXTRASAMPLE_UNASSALPHA) return true;
  // The list belongs to libtiff, so a changed copy is handed back.
  std::vector<uint16_t> kinds(extraSamples.begin(), extraSamples.end());
  kinds[0] = EXTRASAMPLE_ASSOCALPHA;
  // If the tag cannot be set, libtiff still sees plain alpha and multiplies, so the answer is then
  // true.
  return !TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, static_cast<int>(kinds.size()), kinds.data());
}

ARGB toColor(uint32_t abgr, bool multiplied) {
  const uint32_t alpha = TIFFGetA(abgr);
  const auto plain = [&](uint32_t channel) {
    // Divides the alpha out again, rounding to the nearest: channel 64 at alpha 128 gives (16320 +
    // 64) / 128 = 128. The cap is for a channel greater than its alpha, and alpha 0 would divide
    // by zero.
    return multiplied && alpha != 0 ? std::min(255U, (channel * 255 + alpha / 2) / alpha) : channel;
  };
  return Gdiplus::makeColor(alpha, plain(TIFFGetR(abgr)), plain(TIFFGetG(abgr)), plain(TIFFGetB(abgr)));
}

void describe(TIFF* tiff, const Bitmap& picture, int samplesPerPixel) {
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, picture.width());
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, picture.height());
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samplesPerPixel);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  // The predictor tag belongs to the LZW codec, so libtiff accepts it only once the compression is
  // set.
  TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
  // The default is worked out from the length of a line, so the width and the sample layout have
  // to be set before.
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
  const uint16_t alphaKind = EXTRASAMPLE_UNASSALPHA;
  // Declares the fourth sample as alpha that is not multiplied in. It follows the sample count,
  // against which libtiff checks it.
  if (picture.format() == PixelFormat::Argb32) TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &alphaKind);
}

}  // namespace

std::optional<Bitmap> decodeTiff(std::span<const uint8_t> file) {
  MemoryFile memory{{file.begin(), file.end()}};
  const Tiff tiff = open(memory, "rm");
  if (!tiff) return std::nullopt;

  uint32_t width = 0;
  uint32_t height = 0;
  uint16_t extraCount = 0;
  const uint16_t* extraSamples = nullptr;
  TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
  TIFFGetField(tiff.get(), TIFFTAG_EXTRASAMPLES, &extraCount, &extraSamples);
  // An extra sample of unspecified kind does not count as alpha, and such a picture becomes
  // opaque.
  const bool hasAlpha = extraCount > 0 && extraSamples[0] != EXTRASAMPLE_UNSPECIFIED;
  // Has to happen before the pixels are read, since the tag decides whether libtiff multiplies.
  const bool multiplied = hasAlpha && keepPlainAlpha(tiff.get(), {extraSamples, extraCount});

  Bitmap picture(width, height, hasAlpha ? PixelFormat::Argb32 : PixelFormat::Rgb32);
  constexpr int kStopOnError = 1;
  // The first look at failed catches errors from opening the file and reading its tags. The second
  // catches those met while decoding, even if libtiff reports success.
  if (picture.isEmpty() || memory.failed ||
      !TIFFReadRGBAImageOriented(tiff.get(), width, height, picture.pixels().data(), ORIENTATION_TOPLEFT,
                                 kStopOnError) ||
      memory.failed) {
    return std::nullopt;
  }
  // libtiff delivers red in the lowest byte, so each pixel is reordered, and without alpha its
  // alpha bits are all set.
  for (ARGB& pixel : picture.pixels()) pixel = toColor(pixel, multiplied) | (hasAlpha ? 0 : Gdiplus::kAlphaMask);
  return picture;
}

std::optional<std::vector<uint8_t>> encodeTiff(const Bitmap& picture) {
  MemoryFile memory;
  Tiff tiff = open(memory, "w");
  if (!tiff) return std::nullopt;
  const int samplesPerPixel = picture.format() == PixelFormat::Argb32 ? 4 : 3;
  describe(tiff.get(), picture, samplesPerPixel);

  std::vector<uint8_t> line(static_cast<size_t>(picture.width()) * samplesPerPixel);
  for (int32_t y = 0; y < picture.height(); ++y) {
    auto next = line.begin();
    for (const ARGB color : picture.row(y)) {
      const std::array samples{Gdiplus::redOf(color), Gdiplus::greenOf(color), Gdiplus::blueOf(color),
                               Gdiplus::alphaOf(color)};
      // Alpha comes last in samples, so copying only three leaves it out.
      next = std::copy_n(samples.begin(), samplesPerPixel, next);
    }
    if (TIFFWriteScanline(tiff.get(), line.data(), y, 0) < 0) return std::nullopt;
  }
  // Closing reports no failure, so the remaining data and the directory are written here, where
  // the result can be checked.
  if (!TIFFFlush(tiff.get())) return std::nullopt;
  // Closes the file before its bytes are moved away, as libtiff may use them until then.
  tiff.reset();
  return std::move(memory.bytes);
}

}  // namespace platform
