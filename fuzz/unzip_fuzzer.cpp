#include <algorithm>
#include <cstdlib>

#include "fuzz/fuzz_target.h"
#include "ruleengine/unzip/unzip.h"

namespace {

test::Bytes zipped(std::span<const uint8_t> data) {
  test::Bytes member(2 * data.size() + 64);
  size_t size = 0;
  if (gzipBuffer(member, size, data) != GzipResult::Done) std::abort();
  member.resize(size);
  return member;
}

}  // namespace

// The input serves once as a member and once as data to be packed.
void fuzz::run(std::span<const uint8_t> input) {
  test::Bytes output(input.size());
  size_t written = 0;
  unzipBuffer(input, output, written);
  if (written > output.size()) std::abort();
  if (!unzipBuffer(zipped(input), output, written) || !std::ranges::equal(input, output)) std::abort();
}

std::vector<test::Bytes> fuzz::seeds() { return {zipped(test::bytesOf("abc")), zipped(test::Bytes(5000, 'x'))}; }
