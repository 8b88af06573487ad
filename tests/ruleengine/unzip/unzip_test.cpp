/*
 * Checks gzip packing and unpacking against the gzip tool, against hand-made members and against
 * callbacks that misbehave. unzipBuffer works from buffer to buffer, reads the first member only
 * and accepts a cut trailer. UnzipGenIO moves data through two functions, can read all members and
 * insists on a whole trailer.
 */
#include "ruleengine/unzip/unzip.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>

#include "ruleengine/base/log.h"
#include "ruleengine/unzip/gzip_reader.h"
#include "tests/support/test_files.h"

namespace {

using test::Bytes;
using test::hex;
using test::join;

// The three parts of a member that holds "abc" in a stored block.
const Bytes kHeader = hex("1f8b 08 00 00000000 00 03");
const Bytes kBody = hex("01 0300 fcff 616263");
// The CRC-32 of "abc" and its length 3, both with the lowest byte first.
const Bytes kTrailer = hex("c2412435 03000000");
const Bytes kMember = join(kHeader, kBody, kTrailer);
const Bytes kAbc = test::bytesOf("abc");

// Packed or not, it is larger than the reader's input buffer and window.
Bytes sampleData() {
  Bytes data(100'000);
  uint32_t state = 1;
  // The generator wraps at 32 bits, and only its top four bits are used. Bytes from 0 to 15 shrink
  // to about half when packed, which still leaves some 50000 bytes.
  for (uint8_t& byte : data) byte = (state = state * 1664525 + 1013904223) >> 28;
  return data;
}

std::optional<Bytes> unzipped(const Bytes& source, size_t capacity = 16) {
  Bytes destination(capacity);
  size_t written = 99;
  if (!unzipBuffer(source, destination, written)) return std::nullopt;
  destination.resize(written);
  return destination;
}

TEST(Unzip, RoundTripsWithTheGzipTool) {
  const test::TempFolder folder;
  const Bytes data = sampleData();
  Bytes packed(data.size());
  size_t size = 0;
  ASSERT_EQ(gzipBuffer(packed, size, data), GzipResult::Done);
  test::writeBytes(folder / "data.gz", std::span(packed).first(size));

  // Works in both directions: the tool unpacks what gzipBuffer wrote, then packs the result again
  // for unzipBuffer, this time with the file name in the header.
  const std::string command = "cd '" + folder.path().string() + "' && gzip -d data.gz && gzip -9 -k data";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_TRUE(test::readBytes(folder / "data") == data);
  EXPECT_TRUE(unzipped(test::readBytes(folder / "data.gz"), data.size()) == data);
}

TEST(Unzip, NeverWritesPastTheDestination) {
  Bytes small(2);
  size_t written = 99;
  EXPECT_EQ(gzipBuffer(small, written, kAbc), GzipResult::DestinationTooSmall);
  // A failed gzipBuffer leaves the size alone. A failed unzipBuffer reports the 2 bytes that did
  // fit, and they are in the destination.
  EXPECT_EQ(written, 99U);
  EXPECT_FALSE(unzipBuffer(kMember, small, written));
  EXPECT_EQ(written, 2U);
  EXPECT_EQ(small, test::bytesOf("ab"));
}

TEST(Unzip, SkipsOptionalFieldsAndForgivesOnlyACutTrailer) {
  // The extra field's length, 0201 with the low byte first, is 0x102 = 258, so a reader that used
  // just one of the two bytes would land in the wrong place. The name and the comment follow, each
  // ended by a zero.
  const Bytes header = join(hex("1f8b 08 1e 00000000 00 03  0201"), Bytes(0x102), hex("6e00 6300 ffff"));
  const Bytes member = join(header, kBody, kTrailer);
  for (size_t size = 1; size <= member.size(); ++size) {
    // Each possible cut is tried. From the end of the body on, any part of the trailer may be
    // absent.
    const bool bodyIsWhole = size >= header.size() + kBody.size();
    EXPECT_EQ(unzipped({member.begin(), member.begin() + size}), bodyIsWhole ? std::optional(kAbc) : std::nullopt)
        << size;
  }
  EXPECT_EQ(unzipped({}), Bytes());
  // The second member is left unread and is no error.
  EXPECT_EQ(unzipped(join(kMember, kMember)), kAbc);
}

// No trailer follows that would give the invented bytes away.
TEST(Unzip, RefusesACopyFromBeforeTheStartOfTheOutput) {
  // A capacity of 1000 leaves ample room, so the refusal cannot come from a full destination.
  EXPECT_EQ(unzipped(join(kHeader, hex("4b4a 3524 0641 4cc2 0003 0000")), 1000), std::nullopt);
}

TEST(UnzipDeathTest, LogsWhyItRefuses) {
  // Trailer bytes that are present get compared even if the rest is cut off: in the last case the
  // single length byte 04 against 3 is enough.
  const std::pair<Bytes, std::string> cases[] = {
      {hex("1f8c"), "incorrect header check"},
      {hex("1f9d"), ""},
      {hex("1f8b07"), "unknown compression method"},
      {hex("1f8b 08 20 00000000 00 03"), "unknown header flags set"},
      {join(kHeader, hex("07")), "invalid block type"},
      {join(kHeader, kBody, hex("c24124ff")), "incorrect data check"},
      {join(kHeader, kBody, hex("c2412435 04")), "incorrect length check"},
  };
  for (const auto& c : cases) {
    // The test library matches the text on standard error, so standard output is sent there first.
    // Exit code 0 means that unzipping was refused.
    EXPECT_EXIT(
        {
          dup2(STDERR_FILENO, STDOUT_FILENO);
          setVcaLogLevel(0x40);
          std::exit(unzipped(c.first).has_value());
        },
        testing::ExitedWithCode(0), "UnzipGenIO: " + c.second + "\n");
  }
}

TEST(Unzip, ReadsAllMembersThroughFunctionsThatMoveOneByteAtATime) {
  // Unlike unzipBuffer, this refuses a stray byte behind the last member and an absent trailer.
  // The output delivered up to then stays.
  const std::tuple<Bytes, bool, Bytes> cases[] = {{join(kMember, kMember), true, join(kAbc, kAbc)},
                                                  {join(kMember, hex("00")), false, kAbc},
                                                  {join(kHeader, kBody), false, kAbc}};
  for (const auto& [source, ok, result] : cases) {
    std::span<const uint8_t> rest = source;
    Bytes output;
    C_UnzipIoFuncGen io(
        [&](std::span<uint8_t> buffer) {
          if (rest.empty()) return 0;
          buffer[0] = rest[0];
          rest = rest.subspan(1);
          return 1;
        },
        [&](std::span<const uint8_t> bytes) {
          // Takes one byte however many are offered, so the rest has to be offered again.
          output.push_back(bytes[0]);
          return 1;
        });
    EXPECT_EQ(UnzipGenIO(io, GzipMembers::All), ok);
    EXPECT_EQ(output, result);
  }
}

TEST(Unzip, StopsWhenTheOutputMisbehaves) {
  // Hands out the same member on every call and never reports an end, so gunzip has to stop after
  // the first member by itself. Only an output that takes exactly the 3 bytes offered succeeds.
  const auto chunk = [](const uint8_t*& bytes, uint32_t) {
    bytes = kMember.data();
    return static_cast<int>(kMember.size());
  };
  for (const int taken : {-1, 0, 3, 4}) {
    EXPECT_EQ(gunzip(chunk, [taken](std::span<const uint8_t>) { return taken; }), taken == 3);
  }
}

}  // namespace
