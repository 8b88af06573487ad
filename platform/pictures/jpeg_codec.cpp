#include <csetjmp>
#include <cstdio>

// These need FILE and size_t to be known.
#include <jerror.h>
#include <jpeglib.h>

#include "platform/pictures/codecs.h"

namespace platform {
namespace {

using Gdiplus::Bitmap;

// Every scan of a progressive file is a pass over the whole picture, and a few bytes can ask for one.
constexpr int kMostScans = 100;

// libjpeg reports a failure by jumping out, so everything that needs cleaning up lives here and not on the stack.
class JpegReader {
 public:
  JpegReader() {
    m_jpeg.err = jpeg_std_error(&m_errors);
    m_jpeg.client_data = this;
    m_errors.error_exit = fail;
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
  static JpegReader& of(j_common_ptr jpeg) { return *static_cast<JpegReader*>(jpeg->client_data); }

  [[noreturn]] static void fail(j_common_ptr jpeg) { std::longjmp(of(jpeg).m_onFailure, 1); }

  // For cut or damaged data libjpeg only warns and makes pixels up. Two warnings are harmless, and common in pictures
  // from cameras: padding before a marker, and an unknown header version.
  static void onMessage(j_common_ptr jpeg, int level) {
    const int code = jpeg->err->msg_code;
    if (level < 0 && code != JWRN_EXTRANEOUS_DATA && code != JWRN_JFIF_MAJOR) fail(jpeg);
  }

  static void onProgress(j_common_ptr jpeg) {
    if (of(jpeg).m_jpeg.input_scan_number > kMostScans) fail(jpeg);
  }

  jpeg_decompress_struct m_jpeg{};
  jpeg_error_mgr m_errors{};
  jpeg_progress_mgr m_progress{};
  std::jmp_buf m_onFailure{};
};

}  // namespace

std::optional<Bitmap> decodeJpeg(std::span<const uint8_t> file) {
  Bitmap picture;
  if (!JpegReader().read(file, picture)) return std::nullopt;
  return picture;
}

}  // namespace platform
