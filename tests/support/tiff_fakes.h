/*
 * Lets tests run the TIFF codec on memory. The codec hands the stream a first piece and a
 * completion; run() then moves bytes, reports the position reached to the completion and takes the
 * next piece from it until there is none. The frame supplies the plane memory on request and
 * records how each transfer ended. The functions at the end join codec, stream and frame for a
 * whole encode, decode or load.
 */
#pragma once

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "tests/support/bytes.h"
#include "vcaPlugin/src/common/utils/tiff_format.h"

namespace test {

// A file in memory. A transfer waits until run() is called.
struct TiffMemoryStream : TiffStreamIfc {
  Bytes file;
  size_t readStep = SIZE_MAX;    // The most bytes of image data that arrive at once.
  size_t writeLimit = SIZE_MAX;  // Writes come up short here.
  bool accepts = true;

  bool write(std::span<const uint8_t> bytes, Completion completion) override {
    file.clear();
    m_toWrite = bytes;
    // run() takes an empty read buffer as the sign of a write.
    m_toRead = {};
    m_completion = std::move(completion);
    return accepts;
  }

  bool read(std::span<uint8_t> buffer, Completion completion) override {
    m_toRead = buffer;
    m_completion = std::move(completion);
    return accepts;
  }

  void run(Event last = Event::Finished) {
    // A copy is called, so a completion that replaces the member does not destroy itself while it
    // runs.
    const Completion completion = m_completion;
    const bool reading = !m_toRead.empty();
    for (size_t position = 0;;) {
      const size_t count = reading ? readPiece(position) : writePiece();
      position += count;
      // Reading the last byte already counts as the end of input, with no further empty read.
      const bool dry = reading && position == file.size();
      const NextPiece next = completion(position, dry ? Event::EndOfInput : Event::Progress);
      if (!next) {
        // The last event comes in a call of its own at an unchanged position, and the piece it may
        // return is ignored.
        completion(position, last);
        return;
      }
      // Both spans are set, but the direction was fixed before the loop, so one of them is used.
      m_toWrite = m_toRead = *next;
    }
  }

 private:
  size_t readPiece(size_t position) {
    // The first piece ignores readStep. With a step of 100, a later request for 300 bytes gets
    // 100.
    const size_t count = std::min({m_toRead.size(), file.size() - position, position == 0 ? SIZE_MAX : readStep});
    std::copy_n(file.begin() + position, count, m_toRead.begin());
    return count;
  }

  size_t writePiece() {
    // With a limit of 10 and 8 bytes in the file, a piece of 5 is cut to 2. The limit must not be
    // set below the present file size, or the subtraction wraps.
    const size_t count = std::min(m_toWrite.size(), writeLimit - file.size());
    file.insert(file.end(), m_toWrite.begin(), m_toWrite.begin() + count);
    return count;
  }

  std::span<const uint8_t> m_toWrite;
  std::span<uint8_t> m_toRead;
  Completion m_completion;
};

// Planes that are made, all zero, when they are first asked for.
struct TiffMemoryFrame : TiffFrameIfc {
  std::array<Bytes, 3> planes;
  uint32_t gap = 0;  // Bytes after each row.
  size_t blockLimit = SIZE_MAX;
  size_t planeLimit = size_t{1} << 20;  // Larger planes are refused.
  std::vector<bool> outcomes;

  std::optional<TiffPlaneBlock> requestMemory(const Request& request, uint32_t column, uint32_t row) override {
    const uint32_t pitch = request.columns + gap;
    const size_t size = size_t{pitch} * request.rows;
    if (size > planeLimit) return std::nullopt;
    // The plane values count from 1, the array from 0; at() throws for a value outside the three
    // planes.
    Bytes& plane = planes.at(static_cast<size_t>(request.plane) - 1);
    if (plane.empty()) plane.resize(size);
    // With 16 columns, a gap of 4, row 2 and column 3, the block starts at byte 2 * 20 + 3 = 43.
    // It may run on over the following rows to the end of the plane unless blockLimit cuts it.
    const std::span<uint8_t> rest = std::span(plane).subspan(size_t{row} * pitch + column);
    return TiffPlaneBlock{rest.first(std::min(rest.size(), blockLimit)), pitch};
  }

  void transferEnded(bool complete) override { outcomes.push_back(complete); }
  // A transfer that reports its end twice counts neither as succeeded nor as failed.
  bool succeeded() const { return outcomes == std::vector{true}; }
  bool failed() const { return outcomes == std::vector{false}; }
};

inline void encodeTiff(const TiffImage& image, TiffMemoryFrame& frame, TiffMemoryStream& stream) {
  C_Tiff_Format codec(&stream);
  if (codec.allocateHeader() && codec.setImage(image.width, image.height, image.layout) && codec.startEncode(frame)) {
    stream.run();
  }
}

inline void decodeTiff(TiffMemoryStream& stream, TiffMemoryFrame& frame) {
  C_Tiff_Format codec(&stream);
  if (codec.allocateHeader() && codec.startDecode(frame)) stream.run();
}

inline bool loadTiff(C_Tiff_Format& codec, std::span<const uint8_t> file, uint32_t claimedSize) {
  const auto source = [file](std::span<uint8_t> buffer) {
    // The source reports what it really copied, so claimedSize may differ from the file's true
    // size.
    const size_t count = std::min(file.size(), buffer.size());
    std::copy_n(file.begin(), count, buffer.begin());
    return count;
  };
  return codec.loadAll(source, claimedSize);
}

}  // namespace test
