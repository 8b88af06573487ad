/*
 * Decodes each input twice, through the memory stream and through C_Tiff_Format, and aborts when
 * the results contradict each other. A file that the stream decoder accepts is encoded again and
 * compared with the input. The seeds are encoded pictures in four layouts, each behind a zero
 * control byte.
 */
#include <cstdlib>

#include "fuzz/fuzz_target.h"
#include "tests/support/tiff_fakes.h"

// The first byte chooses how the stream and the frame cut their pieces; the rest is the file.
void fuzz::run(std::span<const uint8_t> input) {
  if (input.empty()) return;
  const std::span<const uint8_t> file = input.subspan(1);

  test::TiffMemoryStream stream;
  stream.file.assign(file.begin(), file.end());
  test::TiffMemoryFrame frame;
  // Bits 0 and 1 give the gap, bits 2 and 3 switch the two limits on, and the high half sets their
  // size: 0x24 means gap 0 and a readStep of 3.
  frame.gap = input[0] & 3;
  if (input[0] & 4) stream.readStep = 1 + (input[0] >> 4);
  if (input[0] & 8) frame.blockLimit = 1 + (input[0] >> 4);
  test::decodeTiff(stream, frame);
  if (frame.outcomes.size() != 1) std::abort();

  C_Tiff_Format codec(nullptr);
  const bool loaded = test::loadTiff(codec, file, file.size());
  const TiffImage image = codec.image();
  if (loaded) codec.sampleAt(image.width - 1, image.height - 1);
  if (!frame.succeeded()) return;
  // Only one direction is checked: the codec may load a file that the stream decoder refused.
  if (!loaded || codec.imageFileSize() > file.size()) std::abort();

  frame.outcomes.clear();
  test::encodeTiff(image, frame, stream);
  if (!frame.succeeded() || stream.file.size() != codec.imageFileSize()) std::abort();
  if (image.layout == TiffLayout::Rgb) return;

  // Half blocks at odd sides keep only the samples inside the image, so the frame is what must come back.
  const bool halfBlocks = image.layout == TiffLayout::ChunkyYCbCr && ((image.width | image.height) & 1) != 0;
  // Reading this far into file stays in range because the encoded size equals imageFileSize(),
  // which was found to be no more than file.size().
  if (!halfBlocks &&
      !std::equal(stream.file.begin() + kTiffHeaderSize, stream.file.end(), file.begin() + kTiffHeaderSize)) {
    std::abort();
  }
  test::TiffMemoryFrame again;
  again.gap = frame.gap;
  test::decodeTiff(stream, again);
  if (!again.succeeded() || again.planes != frame.planes) std::abort();
}

std::vector<test::Bytes> fuzz::seeds() {
  std::vector<test::Bytes> seeds;
  for (const TiffLayout layout :
       {TiffLayout::Grey, TiffLayout::PlanarYCbCr, TiffLayout::ChunkyYCbCr, TiffLayout::Rgb}) {
    for (const uint32_t side : {5U, 70U}) {
      test::TiffMemoryFrame frame;
      test::TiffMemoryStream stream;
      test::encodeTiff({side, side - 2, layout}, frame, stream);
      seeds.push_back(test::join(test::Bytes{0}, stream.file));
    }
  }
  return seeds;
}
