/*
 * Task scripts are tested in both directions. The decoder turns text blocks into task records,
 * which wireOf() serialises so that a whole record can be compared as hex. The script writer turns
 * records back into blocks, and blockOf() makes its result comparable as text. Malformed blocks,
 * full records and small buffers are covered too.
 */
#include <gtest/gtest.h>

#include <string>

#include "ruleengine/vcd/task/script_writer.h"
#include "ruleengine/vcd/task/task_decoder.h"
#include "tests/support/bytes.h"

namespace {

std::string wireOf(const C_VCATaskInfo& task) {
  std::array<uint8_t, 512> buffer{};
  C_VCDBitWriter writer(buffer);
  EXPECT_TRUE(writeTaskInfo(writer, task));
  return test::toHex(writer.written());
}

// A negative length is a failure and zero is a valid empty result, so the two get different
// strings.
std::string blockOf(const C_VCATaskInfo& task) {
  std::array<char, 1024> buffer{};
  const int length = writeTaskBlock(task, buffer);
  return length < 0 ? "failed" : std::string(buffer.data(), length);
}

TEST(TaskDecoder, TurnsBlocksIntoRecords) {
  // In the first case the directions 300 and 20 cross zero, so the second is stored as 20 + 360 =
  // 380, or 0x017c. Sizes are stored in 256ths: 0.5 gives 0x0080 and 20.25 gives 0x1440. That
  // second case also repeats 2.b, and only its first activity, 1 and 99, reaches the record.
  const struct {
    const char* block;
    const char* wire;
  } cases[] = {
      {"//@Task T:40 V:0 I:7 \"Flow\" {\n//[1.a=;1.b=7;2.a=(e1:1,e2:300,e3:20);]\n//@}",
       "0007 2015 0028 ffff 0000 0005 466c6f7700  0002 0004 012c 017c"},
      {"//@Task T:42 V:0 I:12 \"{\" "
       "{\r\n/*\r\n//[1.a=5;2.x;2.b=(g2:1,g3:99,h2:0.5,h3:20.25);2;2.b=(g2:3,g3:4)]\n*/\n//@}",
       "000c 0018 002a 0005 0000 0002 7b00  0001 0002 01 63  0003 0004 0080 1440"},
      {"//@Task T:40 V:0 I:7 {\n//[1.a=;2.a=(e2:2147483647,e3:2147483646)]\n//@}",
       "0007 2010 0028 ffff 0000 0000  0002 0004 ffff 0166"},
      {"//@Task T:2 V:0 I:1 {\n//[1.a=s1:9;]\n//@}", "0001 2008 0002 0009 0000 0000"},
      {"//@Task T:12 V:10 I:300 \"\" {\n\n//@}", "012c 2009 000c ffff 0000 0001 00"},
  };
  for (const auto& [block, wire] : cases) {
    C_VCATaskInfo task;
    ASSERT_EQ(decodeTask(task, block), 0) << block;
    EXPECT_EQ(wireOf(task), test::toHex(test::hex(wire))) << block;
  }
}

TEST(TaskDecoder, RefusesMalformedBlocks) {
  // Some of these contain all the right pieces in the wrong place. The seventh, for example, has
  // its closing mark ahead of the opening brace.
  const std::string blocks[] = {
      "//@Task T:1 V:0 I:1 {\n//[1.a=1;]\n",
      "//@Task T:1 I:1 {\n//[1.a=1;]\n//@}",
      "//@Task T:1 V:0 I:1 \"open {\n//[1.a=1;]\n//@}\"",
      "//@Task T:1 V:0 I:1 \"open {\n//[1.a=1;]\n\" {\n//[1.a=1;]\n//@}",
      "//@Task T:1 V:0 I:1 \"open {\r//[1.a=1;]\r\" {\n//[1.a=1;]\n//@}",
      "//@Task T:1 V:0 I:1 \"" + std::string(181, 'n') + "\" {\n//[1.a=1;]\n//@}",
      "//@Task T:1 V:0 I:1 \"a\"\n//@}{\n//[1.a=1;]\n",
      "//@Task T:1 V:0 I:1 {\n/*\n//[1.a=1;]\n//@}*/",
      "//@Task T:6 V:0 I:1 {\n//[1.a=1;]\n//@}",
      "//@Task T:1 V:0 I:1 {//[1.a=1;]//@}\n",
  };
  for (const std::string& block : blocks) {
    C_VCATaskInfo task;
    EXPECT_EQ(decodeTask(task, block.c_str()), -1) << block;
  }
}

TEST(TaskDecoder, WalksAScriptAndLeavesOutOptionsThatDoNotFit) {
  std::string script = "//@Task T:1 V:0 I:1 {\n//[1.b=1]\n//@}\n//@Task bad\n//@}\n//@Task T:40 V:0 I:2 {\n//[1.a=;";
  for (int i = 0; i < 30; ++i) script += "2.a=(e2:1,e3:2);";
  script += "]\n//@}";

  const auto decoder = createVCATaskDecoder(script.c_str(), script.size());
  ASSERT_TRUE(decoder->decodeNext());
  EXPECT_EQ(decoder->taskInfo().kind(), 0xFF00);
  // False here means that one block was bad, not that the script has ended; the next call goes on
  // with the block behind it.
  EXPECT_FALSE(decoder->decodeNext());
  ASSERT_TRUE(decoder->decodeNext());
  // Each direction takes eight bytes, four of header and four of values. Of the thirty in the
  // script, 25 fit, and the rest are left out without failing the task.
  EXPECT_EQ(decoder->taskInfo().options().size(), 200U);
  EXPECT_FALSE(decoder->decodeNext());
}

TEST(ScriptWriter, WritesEachDetectorOptionOnceInTheGrammarsOrder) {
  C_VCATaskInfo task;
  task.taskType = TaskType::FlowDetection;
  task.instanceId = 3;
  task.optionId = 2;
  task.setName("Wrong way");
  // The options are added out of order on purpose. Direction comes out first, 380 is written as
  // 20, the size does not appear and the second activity is dropped.
  task.appendActivity(5, 90);
  task.appendSize(1, 2);
  task.appendDirection(300, 380);
  task.appendActivity(0, 100);
  EXPECT_EQ(blockOf(task),
            "//@Task T:40 V:0 I:3 \"Wrong way\" {\n/*\n"
            "//[1.a=2;1.b=3;2.a=(e1:1,e2:300,e3:20);2.b=(g1:1,g2:5,g3:90,id:3);]\n"
            "FlowDetector #3 := { Direction(300,380)  Activity(5,90)  Field #2};\n"
            "external SimpleState #3 := DetectedFlow #3;\n*/\n//@}\n");

  std::array<char, 100> small{};
  EXPECT_EQ(writeTaskBlock(task, small), -1);
  task.taskType = TaskType{99};
  EXPECT_EQ(blockOf(task), "failed");
  // A route without an option gives an empty block, which is not an error, unlike the unknown type
  // above.
  task.taskType = TaskType::Route;
  task.optionId = C_VCATaskInfo::kNoOption;
  EXPECT_EQ(blockOf(task), "");
}

TEST(ScriptWriter, AddsTheRangesMinimumToCoordinatesButNotToDistances) {
  VCAConfigTrackSettings route;
  route.id = 4;
  route.pointCount = 2;
  route.x = {0, 32768};
  route.y = {0, 16384};
  route.distance = {8192, 4096};
  route.maxGap = 10;
  route.debounceTicks = 45000;  // a route that named it would not compile
  route.options = GeometryOption::FootPoint;

  std::array<char, 256> buffer{};
  // 32768 stands for the full range. For y that is 4 wide, so 16384 gives 2, plus the minimum -1
  // makes 1.00. Distances use the x range, 2 wide, without the minimum: 8192 gives 0.50.
  EXPECT_GT(writeRouteDefinition(route, buffer, {{-1, -1}, {1, 3}}), 0);
  EXPECT_STREQ(buffer.data(),
               "Route #4 := { Point(-1.00, -1.00) Distance(0.50) Point(1.00, 1.00) Distance(0.25) MaxGap(10) "
               "TriggerPoint(FootPoint) };\n");
}

}  // namespace
