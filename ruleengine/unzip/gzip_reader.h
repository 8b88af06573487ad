#pragma once

#include <cstdint>
#include <functional>
#include <span>

// Where the gzip reader gets its input and puts its output. Counts are bytes; a negative one is an error.
class C_UnzipIoFunc {
 public:
  // What read() answers when the input is to be taken in place, through chunk().
  static constexpr int kUseChunk = static_cast<int>(0xFF030511);

  virtual ~C_UnzipIoFunc() = default;

  // Fills the front of the buffer; 0 at the end.
  virtual int read(std::span<uint8_t> buffer) = 0;

  // Takes some of the bytes and is called again with the rest. Taking none stops the reader.
  virtual int write(std::span<const uint8_t> bytes) = 0;

  // Points at up to limit further bytes, which stay valid until the next call; 0 at the end.
  virtual int chunk(const uint8_t*& /*bytes*/, uint32_t /*limit*/) { return 0; }
};

// Input from a function or from memory, which must outlive the object; output to a function.
class C_UnzipIoFuncGen : public C_UnzipIoFunc {
 public:
  using ReadFunction = std::function<int(std::span<uint8_t> buffer)>;
  using ChunkFunction = std::function<int(const uint8_t*& bytes, uint32_t limit)>;
  using WriteFunction = std::function<int(std::span<const uint8_t> bytes)>;

  C_UnzipIoFuncGen(ReadFunction read, WriteFunction write) : m_read(std::move(read)), m_write(std::move(write)) {}
  C_UnzipIoFuncGen(ChunkFunction chunk, WriteFunction write) : m_chunk(std::move(chunk)), m_write(std::move(write)) {}
  C_UnzipIoFuncGen(std::span<const uint8_t> source, WriteFunction write)
      : m_write(std::move(write)), m_source(source) {}

  int read(std::span<uint8_t> buffer) override { return m_read ? m_read(buffer) : kUseChunk; }
  int write(std::span<const uint8_t> bytes) override { return m_write ? m_write(bytes) : -1; }
  int chunk(const uint8_t*& bytes, uint32_t limit) override;

 private:
  ReadFunction m_read;
  ChunkFunction m_chunk;
  WriteFunction m_write;
  std::span<const uint8_t> m_source;
};

// First ignores what follows the member and forgives a cut trailer; All does neither.
enum class GzipMembers { First, All };

// Decompresses gzip input (RFC 1952); an empty input succeeds. The reason of a failure goes to the analysis log.
bool UnzipGenIO(C_UnzipIoFunc& io, GzipMembers members = GzipMembers::First);

bool gunzip(C_UnzipIoFuncGen::ReadFunction read, C_UnzipIoFuncGen::WriteFunction write);
bool gunzip(C_UnzipIoFuncGen::ChunkFunction chunk, C_UnzipIoFuncGen::WriteFunction write);
