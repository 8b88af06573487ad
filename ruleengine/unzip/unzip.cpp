/*
 * Gives the streaming gzip reader a memory buffer at each end, and compresses in the other
 * direction with a single deflate() call.
 */
#include "ruleengine/unzip/unzip.h"

#include <algorithm>

#include "ruleengine/unzip/gzip_reader.h"
#include "ruleengine/unzip/zlib_stream.h"

bool unzipBuffer(std::span<const uint8_t> source, std::span<uint8_t> destination, size_t& written) {
  written = 0;
  C_UnzipIoFuncGen io(source, [&](std::span<const uint8_t> bytes) {
    // Taking less than offered makes the reader ask again: of 15 bytes for 10 free ones it takes
    // 10, then 0, which ends the run with written at 10.
    const size_t count = std::min(bytes.size(), destination.size() - written);
    std::copy_n(bytes.begin(), count, destination.begin() + written);
    written += count;
    return static_cast<int>(count);
  });
  return UnzipGenIO(io);
}

GzipResult gzipBuffer(std::span<uint8_t> destination, size_t& written, std::span<const uint8_t> source) {
  // A 2 KB window and small hash tables keep the working memory low on both ends.
  constexpr int kGzipWrapper = 16;
  constexpr int kWindowBits = 11;
  constexpr int kMemoryLevel = 4;

  if (!destination.data() || source.size() > UINT32_MAX) return GzipResult::Failed;
  z_stream stream = makeZlibStream();
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWrapper + kWindowBits, kMemoryLevel,
                   Z_DEFAULT_STRATEGY) != Z_OK) {
    return GzipResult::Failed;
  }
  stream.next_in = source.data();
  stream.avail_in = source.size();
  stream.next_out = destination.data();
  stream.avail_out = std::min<size_t>(destination.size(), UINT32_MAX);
  const int outcome = deflate(&stream, Z_FINISH);
  const bool ended = deflateEnd(&stream) == Z_OK;

  // deflateEnd() can report an error for an unfinished stream, so a small destination has to be
  // recognised before ended is looked at.
  if (outcome == Z_OK || outcome == Z_BUF_ERROR) return GzipResult::DestinationTooSmall;
  if (outcome != Z_STREAM_END || !ended) return GzipResult::Failed;
  written = stream.total_out;
  return GzipResult::Done;
}
