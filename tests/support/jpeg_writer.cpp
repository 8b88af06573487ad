#include "tests/support/jpeg_writer.h"

#include <cstdio>
#include <cstdlib>

// This needs FILE and size_t to be known.
#include <jpeglib.h>

namespace test {

Bytes encodeJpeg(const Gdiplus::Bitmap& picture, int quality) {
  jpeg_compress_struct jpeg{};
  jpeg_error_mgr errors{};
  jpeg.err = jpeg_std_error(&errors);
  jpeg_create_compress(&jpeg);
  unsigned char* data = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&jpeg, &data, &size);
  jpeg.image_width = picture.width();
  jpeg.image_height = picture.height();
  jpeg.input_components = 4;
  jpeg.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&jpeg);
  jpeg_set_quality(&jpeg, quality, TRUE);
  jpeg_start_compress(&jpeg, TRUE);
  for (int32_t y = 0; y < picture.height(); ++y) {
    std::vector<Gdiplus::ARGB> pixels(picture.row(y).begin(), picture.row(y).end());
    auto* row = reinterpret_cast<JSAMPROW>(pixels.data());
    jpeg_write_scanlines(&jpeg, &row, 1);
  }
  jpeg_finish_compress(&jpeg);
  Bytes file(data, data + size);
  jpeg_destroy_compress(&jpeg);
  std::free(data);
  return file;
}

}  // namespace test
