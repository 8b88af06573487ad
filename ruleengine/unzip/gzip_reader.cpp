/*
 * Decompresses gzip input piece by piece between callbacks. UnzipGenIO() builds a MemberReader,
 * whose run() takes a member through header, deflate data and trailer, in that order. The three
 * stages draw on the same m_pending, refilled by fetch(), so each begins at the byte where the one
 * before stopped. Output leaves through deliver(), which also keeps the checksum and length that
 * the trailer is compared with.
 */
#include "ruleengine/unzip/gzip_reader.h"

#include <algorithm>
#include <array>
#include <memory>

#include "ruleengine/base/allocation.h"
#include "ruleengine/base/log.h"
#include "ruleengine/unzip/zlib_stream.h"

namespace {

constexpr int kLogLevel = 48;
// Negative window bits make zlib expect bare deflate data, since readHeader() and checkTrailer()
// deal with the gzip wrapping.
constexpr int kRawDeflate = -MAX_WBITS;
constexpr uint32_t kInputSize = 4096;
constexpr uint32_t kOutputSize = 32768;

constexpr int kMagic1 = 0x1F;
constexpr int kMagic2 = 0x8B;
constexpr int kLzwMagic2 = 0x9D;
constexpr size_t kTimeAndSystemSize = 6;

constexpr int kHasHeaderCrc = 0x02;
constexpr int kHasExtraField = 0x04;
constexpr int kHasName = 0x08;
constexpr int kHasComment = 0x10;
constexpr int kReservedFlags = 0xE0;

class MemberReader : public TrackedObject {
 public:
  explicit MemberReader(C_UnzipIoFunc& io) : m_io(io) {}
  // Also right after a failed inflateInit2(): the stream then has no state, and inflateEnd()
  // merely returns an error.
  ~MemberReader() { inflateEnd(&m_stream); }
  MemberReader(const MemberReader&) = delete;
  MemberReader& operator=(const MemberReader&) = delete;

  bool run(GzipMembers members) {
    if (inflateInit2(&m_stream, kRawDeflate) != Z_OK) return false;
    while (hasInput()) {
      if (!readHeader() || !inflateMember() || !checkTrailer()) return false;
      if (members == GzipMembers::First) break;
      // checkTrailer() lets a cut trailer pass, so All rejects it here; First has already left the
      // loop.
      if (m_cutShort) return false;
    }
    return true;
  }

  const char* message() const { return m_message ? m_message : ""; }

 private:
  static constexpr int kEndOfInput = -1;

  bool fail(const char* message) {
    m_message = message;
    return false;
  }

  bool readHeader() {
    const int magic2 = nextByte() == kMagic1 ? nextByte() : kEndOfInput;
    if (magic2 == kLzwMagic2) return false;
    if (magic2 != kMagic2) return fail("incorrect header check");

    const int method = nextByte();
    if (m_cutShort) return false;
    if (method != Z_DEFLATED) return fail("unknown compression method");

    const int flags = nextByte();
    skip(kTimeAndSystemSize);
    if (m_cutShort) return false;
    if (flags & kReservedFlags) return fail("unknown header flags set");

    if (flags & kHasExtraField) {
      // Little-endian length: 02 01 gives 0x0102, or 258 bytes. A byte missing at the end of the
      // input becomes 0xFF, but skip() then stops at once because m_cutShort is set.
      const uint8_t low = nextByte();
      const uint8_t high = nextByte();
      skip(high << 8 | low);
    }
    if (flags & kHasName) skipText();
    if (flags & kHasComment) skipText();
    if (flags & kHasHeaderCrc) skip(2);
    return !m_cutShort;
  }

  // Not inflateBack(): in zlib 1.2.13 it lets a match reach behind the start of the output, into stale heap memory.
  bool inflateMember() {
    m_crc = 0;
    m_outputSize = 0;
    inflateReset(&m_stream);
    do {
      m_stream.next_in = m_pending.data();
      m_stream.avail_in = m_pending.size();
      m_stream.next_out = m_output.data();
      m_stream.avail_out = m_output.size();
      // Z_FINISH spares a small member the window; Z_BUF_ERROR then asks for more input or more room.
      const int outcome = inflate(&m_stream, Z_FINISH);
      // What inflate() left unread stays pending; after the last block it begins with the trailer.
      m_pending = m_pending.last(m_stream.avail_in);
      if (!deliver({m_output.data(), m_stream.next_out})) return false;
      if (outcome != Z_BUF_ERROR) return outcome == Z_STREAM_END || fail(m_stream.msg);
    } while (m_stream.avail_out == 0 || hasInput());
    return false;
  }

  bool checkTrailer() {
    if (!agreesWithInput(m_crc)) return fail("incorrect data check");
    if (!agreesWithInput(m_outputSize)) return fail("incorrect length check");
    return true;
  }

  // Compares a little-endian word as far as the input goes.
  bool agreesWithInput(uint32_t word) {
    // For 0x12345678 the input must read 78 56 34 12; if it ends after 56, the other two bytes
    // count as equal.
    for (int i = 0; i < 4; ++i, word >>= 8) {
      const int byte = nextByte();
      if (byte != kEndOfInput && byte != static_cast<uint8_t>(word)) return false;
    }
    return true;
  }

  // Called only when m_pending is used up, since a further read() or chunk() may invalidate the
  // bytes handed out before. A negative count, or one from read() above the buffer size, becomes
  // an empty span, which callers take as the end of input.
  std::span<const uint8_t> fetch() {
    const uint8_t* bytes = m_input.data();
    int count = m_io.read(m_input);
    if (count == C_UnzipIoFunc::kUseChunk) {
      count = m_io.chunk(bytes, kInputSize);
    } else if (count > static_cast<int>(kInputSize)) {
      return {};
    }
    return {bytes, static_cast<size_t>(std::max(count, 0))};
  }

  // Offers the piece to write() until it is used up: if 60 of 100 bytes are taken, the next call
  // gets 40. m_outputSize wraps at 32 bits, as the length field of gzip does.
  bool deliver(std::span<const uint8_t> bytes) {
    m_crc = crc32(m_crc, bytes.data(), bytes.size());
    m_outputSize += bytes.size();
    while (!bytes.empty()) {
      const int taken = m_io.write(bytes);
      if (taken <= 0 || static_cast<size_t>(taken) > bytes.size()) return false;
      bytes = bytes.subspan(taken);
    }
    return true;
  }

  bool hasInput() {
    if (m_pending.empty()) m_pending = fetch();
    return !m_pending.empty();
  }

  // Once the input has run out this keeps answering kEndOfInput without fetching again, so a
  // caller may read several fields and test m_cutShort once.
  int nextByte() {
    m_cutShort = m_cutShort || !hasInput();
    if (m_cutShort) return kEndOfInput;
    const uint8_t byte = m_pending.front();
    m_pending = m_pending.subspan(1);
    return byte;
  }

  void skip(size_t count) {
    while (count > 0 && nextByte() != kEndOfInput) --count;
  }

  void skipText() {
    while (nextByte() > 0) {
    }
  }

  C_UnzipIoFunc& m_io;
  z_stream m_stream = makeZlibStream();
  std::span<const uint8_t> m_pending;
  bool m_cutShort = false;
  uint32_t m_crc = 0;
  uint32_t m_outputSize = 0;
  const char* m_message = nullptr;
  std::array<uint8_t, kInputSize> m_input;
  std::array<uint8_t, kOutputSize> m_output;
};

}  // namespace

// Memory input is handed out in place: with a limit of 4096, 10,000 bytes come as 4096, 4096 and
// 1808, then a count of 0.
int C_UnzipIoFuncGen::chunk(const uint8_t*& bytes, uint32_t limit) {
  if (m_chunk) return m_chunk(bytes, limit);
  const size_t count = std::min<size_t>(m_source.size(), limit);
  bytes = m_source.data();
  m_source = m_source.subspan(count);
  return static_cast<int>(count);
}

bool UnzipGenIO(C_UnzipIoFunc& io, GzipMembers members) {
  // With its buffers the reader is too large for the stack of a host's thread.
  const auto reader = std::make_unique<MemberReader>(io);
  if (!reader) return false;
  if (reader->run(members)) return true;
  if (vcaLogEnabled(kLogLevel)) vcaLog("UnzipGenIO: %s\n", reader->message());
  return false;
}

bool gunzip(C_UnzipIoFuncGen::ReadFunction read, C_UnzipIoFuncGen::WriteFunction write) {
  C_UnzipIoFuncGen io(std::move(read), std::move(write));
  return UnzipGenIO(io);
}

bool gunzip(C_UnzipIoFuncGen::ChunkFunction chunk, C_UnzipIoFuncGen::WriteFunction write) {
  C_UnzipIoFuncGen io(std::move(chunk), std::move(write));
  return UnzipGenIO(io);
}
