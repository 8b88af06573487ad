#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

// These need FILE and size_t to be known.
#include <jerror.h>
#include <jpeglib.h>

#include "platform/pictures/codecs.h"

namespace platform {
namespace {

using Gdiplus::Bitmap;

// Every scan of a progressive file is a pass over the whole picture, and a few bytes can ask for one.
constexpr int kMostScans = 100;

[[noreturn]] void jumpOut(j_common_ptr jpeg) { std::longjmp(*static_cast<std::jmp_buf*>(jpeg->client_data), 1); }

// libjpeg reports a failure by jumping out of the call, here to the setjmp() of `onFailure`. So everything that needs
// cleaning up lives in the codec's object, and not on the stack.
void jumpOnFailure(j_common_ptr jpeg, jpeg_error_mgr& errors, std::jmp_buf& onFailure) {
  jpeg->err = jpeg_std_error(&errors);
  jpeg->client_data = &onFailure;
  errors.error_exit = jumpOut;
}

class JpegReader {
 public:
  JpegReader() {
    jumpOnFailure(reinterpret_cast<j_common_ptr>(&m_jpeg), m_errors, m_onFailure);
    m_errors.emit_message = onMessage;
    m_progress.progress_monitor = onProgress;
  }
  ~JpegReader() { jpeg_destroy_decompress(&m_jpeg); }
  JpegReader(const JpegReader&) = delete;
  JpegReader& operator=(const JpegReader&) = delete;

  bool read(std::span<const uint8_t> file, Bitmap& picture) {
    if (setjmp(m_onFailure) != 0) return false;
    jpeg_create_decompress(&m_jpeg);
    m_jpeg.progress = &m_progress;
    jpeg_mem_src(&m_jpeg, file.data(), file.size());
    jpeg_read_header(&m_jpeg, TRUE);
    picture = Bitmap(m_jpeg.image_width, m_jpeg.image_height, Gdiplus::PixelFormat::Rgb32);
    if (picture.isEmpty()) return false;

    m_jpeg.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&m_jpeg);
    for (int32_t y = 0; y < picture.height(); ++y) {
      auto* row = reinterpret_cast<JSAMPROW>(picture.row(y).data());
      jpeg_read_scanlines(&m_jpeg, &row, 1);
    }
    return jpeg_finish_decompress(&m_jpeg);
  }

 private:
  // For cut or damaged data libjpeg only warns and makes pixels up. Two warnings are harmless, and common in pictures
  // from cameras: padding before a marker, and an unknown header version.
  static void onMessage(j_common_ptr jpeg, int level) {
    const int code = jpeg->err->msg_code;
    if (level < 0 && code != JWRN_EXTRANEOUS_DATA && code != JWRN_JFIF_MAJOR) jumpOut(jpeg);
  }

  static void onProgress(j_common_ptr jpeg) {
    if (reinterpret_cast<j_decompress_ptr>(jpeg)->input_scan_number > kMostScans) jumpOut(jpeg);
  }

  jpeg_decompress_struct m_jpeg{};
  jpeg_error_mgr m_errors{};
  jpeg_progress_mgr m_progress{};
  std::jmp_buf m_onFailure{};
};

class JpegWriter {
 public:
  JpegWriter() { jumpOnFailure(reinterpret_cast<j_common_ptr>(&m_jpeg), m_errors, m_onFailure); }
  ~JpegWriter() {
    jpeg_destroy_compress(&m_jpeg);
    std::free(m_data);
  }
  JpegWriter(const JpegWriter&) = delete;
  JpegWriter& operator=(const JpegWriter&) = delete;

  std::optional<std::vector<uint8_t>> write(const Bitmap& picture, int quality) {
    if (setjmp(m_onFailure) != 0) return std::nullopt;
    jpeg_create_compress(&m_jpeg);
    jpeg_mem_dest(&m_jpeg, &m_data, &m_size);
    m_jpeg.image_width = picture.width();
    m_jpeg.image_height = picture.height();
    m_jpeg.input_components = 4;
    m_jpeg.in_color_space = JCS_EXT_BGRX;  // the format has no alpha
    jpeg_set_defaults(&m_jpeg);
    jpeg_set_quality(&m_jpeg, quality, TRUE);
    // The defaults halve the chroma each way, which smears the colour of a line one or two pixels wide into its
    // surroundings; snapshots are mostly such lines.
    for (int component = 0; component < m_jpeg.num_components; ++component) {
      m_jpeg.comp_info[component].h_samp_factor = 1;
      m_jpeg.comp_info[component].v_samp_factor = 1;
    }
    jpeg_start_compress(&m_jpeg, TRUE);
    m_row.resize(picture.width());
    for (int32_t y = 0; y < picture.height(); ++y) {
      // libjpeg takes rows that it may write to.
      std::ranges::copy(picture.row(y), m_row.begin());
      auto* samples = reinterpret_cast<JSAMPROW>(m_row.data());
      jpeg_write_scanlines(&m_jpeg, &samples, 1);
    }
    jpeg_finish_compress(&m_jpeg);
    return std::vector<uint8_t>(m_data, m_data + m_size);
  }

 private:
  jpeg_compress_struct m_jpeg{};
  jpeg_error_mgr m_errors{};
  unsigned char* m_data = nullptr;
  unsigned long m_size = 0;  // the type that libjpeg asks for
  std::vector<Gdiplus::ARGB> m_row;
  std::jmp_buf m_onFailure{};
};

}  // namespace

std::optional<std::vector<uint8_t>> encodeJpeg(const Bitmap& picture, int quality) {
  return JpegWriter().write(picture, quality);
}

std::optional<Bitmap> decodeJpeg(std::span<const uint8_t> file) {
  Bitmap picture;
  if (!JpegReader().read(file, picture)) return std::nullopt;
  return picture;
}

}  // namespace platform
