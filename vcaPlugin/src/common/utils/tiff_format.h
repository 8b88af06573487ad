#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "ruleengine/base/allocation.h"
#include "vcaPlugin/src/common/utils/tiff_header.h"
#include "vcaPlugin/src/common/utils/tiff_pixels.h"

// Carries a file piece by piece, inside the starting call or later.
class TiffStreamIfc {
 public:
  enum class Event { Progress, EndOfInput, Finished, Aborted };

  // The next bytes to write or the next place to read into, possibly empty; nothing means stop.
  using NextPiece = std::optional<std::span<uint8_t>>;

  // To be called after each piece with the bytes of the file transferred so far, and once at the end with Finished or
  // Aborted. Only a read of image data may report part of a piece; it is then given the rest.
  using Completion = std::function<NextPiece(uint32_t position, Event event)>;

  virtual ~TiffStreamIfc() = default;

  // Start a transfer with its first piece. False when it is not under way.
  virtual bool write(std::span<const uint8_t> bytes, Completion completion) = 0;
  virtual bool read(std::span<uint8_t> buffer, Completion completion) = 0;
};

// The owner of the frame that is written or read. Its memory must stay valid until the transfer has ended.
class TiffFrameIfc {
 public:
  enum class Plane { Y = 1, Cb = 2, Cr = 3 };

  // The whole plane's size; every sample is one byte.
  struct Request {
    Plane plane;
    uint32_t rows;
    uint32_t columns;
  };

  virtual ~TiffFrameIfc() = default;

  // The plane's memory from that sample on; nothing refuses. Grey and planar images take blocks of any size and ask
  // again; the others need pitch x rows bytes at once. The pitch is at least the columns.
  virtual std::optional<TiffPlaneBlock> requestMemory(const Request& request, uint32_t column, uint32_t row) = 0;

  // Once for each transfer; complete only when all image bytes were transferred. The next one may be started from here.
  virtual void transferEnded(bool complete) = 0;
};

// Converts between a frame of Y, Cb and Cr planes and a TIFF file on a stream. The codec, the stream and the frame must
// outlive a transfer. Not thread-safe.
class C_Tiff_Format {
 public:
  // Fills the buffer with the start of a file and gives the number of bytes.
  using Source = std::function<size_t(std::span<uint8_t> buffer)>;

  // Without a stream every transfer fails.
  explicit C_Tiff_Format(TiffStreamIfc* stream) : m_stream(stream) {}
  C_Tiff_Format(const C_Tiff_Format&) = delete;
  C_Tiff_Format& operator=(const C_Tiff_Format&) = delete;

  // Needed once before any transfer.
  bool allocateHeader();

  // What the next encode writes. False during a transfer and for an image that is not valid.
  bool setImage(uint32_t width, uint32_t height, TiffLayout layout);

  // While a decode runs, this is the file's image; afterwards it is the one from before again.
  const TiffImage& image() const { return m_image; }

  // 0 while a decode waits for its header.
  uint32_t imageFileSize() const;

  // False without a header buffer, during a transfer and when memory runs out. After true the frame hears the outcome.
  bool startEncode(TiffFrameIfc& frame);
  bool startDecode(TiffFrameIfc& frame);

  // Reads a file of up to size bytes at once, for sampleAt(). False during a transfer and for a bad or cut file.
  bool loadAll(const Source& source, uint32_t size);

  // A pixel of the grey file that was loaded; 0 when there is none. The next transfer drops the file.
  uint8_t sampleAt(uint32_t x, uint32_t y) const;

 private:
  using Event = TiffStreamIfc::Event;
  using NextPiece = TiffStreamIfc::NextPiece;

  enum class State { Idle, Writing, Reading, Complete, Failed };

  struct Transfer {
    TiffFrameIfc* frame = nullptr;
    State state = State::Idle;
    bool headerPending = false;
    std::optional<TiffImage> savedImage;
    uint32_t position = 0;
    std::span<uint8_t> outstanding;  // What the stream still has to transfer of the last piece.
    uint32_t done = 0;               // Bytes handed out: of the current plane, or of all data of a chunky image.

    size_t plane = 0;
    TiffPlaneBlock block;

    TiffPlanes planes;
    uint32_t chunkSize = 0;
    TrackedArray<uint8_t> chunk;
  };

  std::span<uint8_t, kTiffHeaderSize> header() const;
  void buildHeader();
  bool parseHeader();

  bool start(TiffFrameIfc& frame, State state);
  void end(bool complete);
  NextPiece stop(State state);
  NextPiece onStreamEvent(uint32_t position, Event event);
  NextPiece afterWrite();
  NextPiece afterRead(uint32_t count, bool endOfInput);
  NextPiece nextPiece();
  NextPiece nextPlanarPiece();
  NextPiece nextChunk();
  bool fetchPlanes();
  bool isChunky() const;
  TiffFrameIfc::Request planeRequest(size_t plane) const;

  TiffStreamIfc* m_stream;
  TiffImage m_image;
  TrackedArray<uint8_t> m_header;  // After loadAll() the whole file.
  std::span<const uint8_t> m_grey;
  Transfer m_transfer;
};
