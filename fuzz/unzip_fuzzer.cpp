#include <algorithm>
#include <cstdlib>

#include "fuzz/fuzz_target.h"
#include "ruleengine/unzip/gzip_reader.h"
#include "ruleengine/unzip/unzip.h"

namespace {

// More than the reader's output buffer, so that the output arrives in several runs.
constexpr size_t kOutputRoom = 40'000;

test::Bytes zipped(std::span<const uint8_t> data) {
  test::Bytes member(2 * data.size() + 64);
  size_t size = 0;
  if (gzipBuffer(member, size, data) != GzipResult::Done) std::abort();
  member.resize(size);
  return member;
}

// Through functions that hand over the input a few bytes at a time.
bool unzipInPieces(std::span<const uint8_t> input, test::Bytes& output, GzipMembers members) {
  const size_t step = 1 + input.size() % 7;
  const auto read = [&](std::span<uint8_t> buffer) {
    const size_t count = std::min(step, input.size());
    std::ranges::copy(input.first(count), buffer.begin());
    input = input.subspan(count);
    return static_cast<int>(count);
  };
  const auto write = [&](std::span<const uint8_t> bytes) {
    bytes = bytes.first(std::min(bytes.size(), kOutputRoom - output.size()));
    output.insert(output.end(), bytes.begin(), bytes.end());
    return static_cast<int>(bytes.size());
  };
  C_UnzipIoFuncGen io(read, write);
  return UnzipGenIO(io, members);
}

}  // namespace

// The input serves as a member, which must read the same however it is cut into pieces, and as data to be packed.
void fuzz::run(std::span<const uint8_t> input) {
  test::Bytes output(kOutputRoom);
  size_t written = 0;
  const bool accepted = unzipBuffer(input, output, written);
  if (written > output.size()) std::abort();
  output.resize(written);

  test::Bytes first;
  if (unzipInPieces(input, first, GzipMembers::First) != accepted || (accepted && first != output)) std::abort();
  test::Bytes all;
  if (unzipInPieces(input, all, GzipMembers::All) && !accepted) std::abort();

  output.resize(input.size());
  if (!unzipBuffer(zipped(input), output, written) || !std::ranges::equal(input, output)) std::abort();
}

std::vector<test::Bytes> fuzz::seeds() {
  const test::Bytes small = zipped(test::bytesOf("abc"));
  const test::Bytes everyField = test::hex("1f8b 08 1e 00000000 00 03  0200 aabb  6e00 6300 ffff");
  constexpr size_t kPlainHeaderSize = 10;
  return {small, test::join(small, small), test::join(everyField, std::span(small).subspan(kPlainHeaderSize)),
          zipped(test::Bytes(kOutputRoom, 'x'))};
}
