/*
 * Moves an image between a frame's planes and a stream as a chain of pieces: start() hands over
 * the header, and onStreamEvent() then answers each report of the stream with the next piece until
 * stop() returns nothing. Grey and planar data travel directly in the frame's memory, while chunky
 * layouts pass through a buffer that is packed before a write and unpacked after a read. stop()
 * merely records the result; end() tells the frame, once the stream has finished, aborted or
 * refused to start. loadAll() stands apart and reads a whole file in one call.
 */
#include "vcaPlugin/src/common/utils/tiff_format.h"

#include <algorithm>
#include <utility>

namespace {

// 2048 pixels or 1024 blocks, so that neither straddles two chunks.
constexpr uint32_t kChunkSize = 6144;

}  // namespace

bool C_Tiff_Format::allocateHeader() {
  if (!m_header) m_header = allocateArray<uint8_t>(kTiffHeaderSize);
  return m_header != nullptr;
}

bool C_Tiff_Format::setImage(uint32_t width, uint32_t height, TiffLayout layout) {
  const TiffImage image = {width, height, layout};
  if (m_transfer.state != State::Idle || !image.isValid()) return false;
  m_image = image;
  return true;
}

uint32_t C_Tiff_Format::imageFileSize() const {
  return m_transfer.headerPending ? 0 : kTiffHeaderSize + m_image.dataSize();
}

bool C_Tiff_Format::startEncode(TiffFrameIfc& frame) { return start(frame, State::Writing); }

bool C_Tiff_Format::startDecode(TiffFrameIfc& frame) { return start(frame, State::Reading); }

bool C_Tiff_Format::loadAll(const Source& source, uint32_t size) {
  if (m_transfer.state != State::Idle) return false;
  // The old view points into m_header, which a successful load replaces.
  m_grey = {};
  TrackedArray<uint8_t> buffer = size >= kTiffHeaderSize ? allocateArray<uint8_t>(size) : nullptr;
  if (!buffer) return false;
  const std::span<const uint8_t> file(buffer.get(), std::min<size_t>(source({buffer.get(), size}), size));
  if (file.size() < kTiffHeaderSize) return false;

  const std::optional<TiffHeader> parsed = parseTiffHeader(file.first<kTiffHeaderSize>());
  if (!parsed) return false;
  // The other layouts load as well, but sampleAt() gives 0 for them.
  if (parsed->image.layout == TiffLayout::Grey) {
    if (parsed->dataOffset + parsed->image.dataSize() > file.size()) return false;
    m_grey = file.subspan(parsed->dataOffset, parsed->image.dataSize());
  }
  m_image = parsed->image;
  m_header = std::move(buffer);
  return true;
}

uint8_t C_Tiff_Format::sampleAt(uint32_t x, uint32_t y) const {
  const uint64_t index = uint64_t{y} * m_image.width + x;
  return index < m_grey.size() ? m_grey[index] : 0;
}

std::span<uint8_t, kTiffHeaderSize> C_Tiff_Format::header() const {
  return std::span<uint8_t, kTiffHeaderSize>(m_header.get(), kTiffHeaderSize);
}

void C_Tiff_Format::buildHeader() { buildTiffHeader(m_image, header()); }

// A stream cannot seek, so the data must follow the header at once.
bool C_Tiff_Format::parseHeader() {
  const std::optional<TiffHeader> parsed = parseTiffHeader(header());
  if (!parsed || parsed->dataOffset != kTiffHeaderSize) return false;
  m_image = parsed->image;
  return true;
}

bool C_Tiff_Format::start(TiffFrameIfc& frame, State state) {
  if (!m_header || m_transfer.state != State::Idle) return false;
  const bool reading = state == State::Reading;
  // A decode learns its layout from the header, too late to return false, so it gets the buffer in
  // any case. Allocating before the state changes leaves the codec idle on failure.
  if (reading || isChunky()) {
    m_transfer.chunk = allocateArray<uint8_t>(kChunkSize);
    if (!m_transfer.chunk) return false;
  }
  m_grey = {};
  m_transfer.frame = &frame;
  m_transfer.state = state;
  m_transfer.outstanding = header();
  if (reading) {
    m_transfer.headerPending = true;
    m_transfer.savedImage = m_image;
  } else {
    buildHeader();
  }

  const auto completion = [this](uint32_t position, Event event) { return onStreamEvent(position, event); };
  // The stream may call back before read() or write() returns, so the transfer must be fully set
  // up by now. A refusal is reported through the frame, hence true below.
  if (!m_stream || !(reading ? m_stream->read(header(), completion) : m_stream->write(header(), completion)))
    end(false);
  return true;
}

void C_Tiff_Format::end(bool complete) {
  // The codec is idle again before the frame is told, so that transferEnded() can start the next
  // transfer.
  const Transfer ended = std::exchange(m_transfer, Transfer());
  m_image = ended.savedImage.value_or(m_image);
  if (ended.frame) ended.frame->transferEnded(complete);
}

C_Tiff_Format::NextPiece C_Tiff_Format::stop(State state) {
  m_transfer.state = state;
  return std::nullopt;
}

C_Tiff_Format::NextPiece C_Tiff_Format::onStreamEvent(uint32_t position, Event event) {
  if (event == Event::Finished || event == Event::Aborted) {
    end(event == Event::Finished && m_transfer.state == State::Complete);
    return std::nullopt;
  }
  if (m_transfer.state != State::Writing && m_transfer.state != State::Reading) return std::nullopt;

  const uint32_t count = position - m_transfer.position;
  if (position < m_transfer.position || count > m_transfer.outstanding.size()) return stop(State::Failed);
  m_transfer.position = position;
  m_transfer.outstanding = m_transfer.outstanding.subspan(count);

  const NextPiece next =
      m_transfer.state == State::Writing ? afterWrite() : afterRead(count, event == Event::EndOfInput);
  if (next) m_transfer.outstanding = *next;
  return next;
}

C_Tiff_Format::NextPiece C_Tiff_Format::afterWrite() {
  return m_transfer.outstanding.empty() ? nextPiece() : stop(State::Failed);
}

C_Tiff_Format::NextPiece C_Tiff_Format::afterRead(uint32_t count, bool endOfInput) {
  const size_t missing = m_transfer.outstanding.size();
  // Clearing the flag makes imageFileSize() count from here on, with the image that parseHeader()
  // sets.
  if (std::exchange(m_transfer.headerPending, false)) {
    if (missing != 0 || !parseHeader()) return stop(State::Failed);
  } else if (missing != 0 && !endOfInput) {
    // A short read gets the rest of the same piece; one that brought nothing could repeat for
    // ever.
    return count != 0 ? m_transfer.outstanding : stop(State::Failed);
  } else if (isChunky()) {
    // done was advanced when the chunk was handed out, so the chunk starts chunkSize before it. At
    // a cut end the whole pixels or blocks that did arrive are still unpacked.
    unpackTiffPiece(m_image, m_transfer.planes, m_transfer.done - m_transfer.chunkSize,
                    {m_transfer.chunk.get(), m_transfer.chunkSize - missing});
  }
  if (endOfInput) return stop(m_transfer.position == imageFileSize() ? State::Complete : State::Failed);
  return nextPiece();
}

C_Tiff_Format::NextPiece C_Tiff_Format::nextPiece() {
  if (m_transfer.position == imageFileSize()) return stop(State::Complete);
  return isChunky() ? nextChunk() : nextPlanarPiece();
}

// The stream works on the frame's own memory, in runs that are contiguous there.
C_Tiff_Format::NextPiece C_Tiff_Format::nextPlanarPiece() {
  const TiffFrameIfc::Request request = planeRequest(m_transfer.plane);
  TiffPlaneBlock& block = m_transfer.block;
  const uint32_t leftOfPlane = request.rows * request.columns - m_transfer.done;
  // The empty piece makes the stream call back at the same position, now for the next plane.
  // Testing this first also keeps a plane without columns away from the division below.
  if (leftOfPlane == 0) {
    ++m_transfer.plane;
    m_transfer.done = 0;
    block = {};
    return std::span<uint8_t>();
  }

  const uint32_t column = m_transfer.done % request.columns;
  if (block.bytes.empty()) {
    block =
        m_transfer.frame->requestMemory(request, column, m_transfer.done / request.columns).value_or(TiffPlaneBlock());
    if (block.bytes.empty() || block.pitch < request.columns) return stop(State::Failed);
  }
  // With 100 columns and a pitch of 128, a run ends with its row and 28 bytes are skipped; without
  // a gap the whole rest of the plane is one run. A block may end anywhere, even within a row, and
  // the next request starts at that sample.
  const size_t gap = block.pitch - request.columns;
  const size_t run = gap == 0 ? leftOfPlane : request.columns - column;
  const std::span<uint8_t> piece = block.bytes.first(std::min(run, block.bytes.size()));
  block.bytes = block.bytes.subspan(std::min(run + gap, block.bytes.size()));
  m_transfer.done += piece.size();
  return piece;
}

C_Tiff_Format::NextPiece C_Tiff_Format::nextChunk() {
  if (m_transfer.done == 0 && !fetchPlanes()) return stop(State::Failed);
  // A 100 x 100 RGB image has 30000 bytes: four chunks of 6144 and one of 5424.
  m_transfer.chunkSize = std::min<uint64_t>(kChunkSize, m_image.dataSize() - m_transfer.done);
  const std::span<uint8_t> piece(m_transfer.chunk.get(), m_transfer.chunkSize);
  if (m_transfer.state == State::Writing) packTiffPiece(m_image, m_transfer.planes, m_transfer.done, piece);
  m_transfer.done += piece.size();
  return piece;
}

bool C_Tiff_Format::fetchPlanes() {
  for (size_t plane = 0; plane < m_transfer.planes.size(); ++plane) {
    const TiffFrameIfc::Request request = planeRequest(plane);
    // An image one pixel wide or high has no chroma samples; the entries stay empty and the pixel
    // code does without them.
    if (request.rows == 0 || request.columns == 0) continue;
    const std::optional<TiffPlaneBlock> block = m_transfer.frame->requestMemory(request, 0, 0);
    if (!block || block->pitch < request.columns || block->bytes.size() < uint64_t{block->pitch} * request.rows) {
      return false;
    }
    m_transfer.planes[plane] = *block;
  }
  return true;
}

bool C_Tiff_Format::isChunky() const {
  return m_image.layout == TiffLayout::ChunkyYCbCr || m_image.layout == TiffLayout::Rgb;
}

TiffFrameIfc::Request C_Tiff_Format::planeRequest(size_t plane) const {
  const uint32_t divisor = plane == 0 ? 1 : 2;
  return {static_cast<TiffFrameIfc::Plane>(plane + 1), m_image.height / divisor, m_image.width / divisor};
}
