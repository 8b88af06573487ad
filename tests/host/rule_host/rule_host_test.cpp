#include <fcntl.h>
#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "host/packet_file/packet_file.h"
#include "ruleengine/base/byte_order.h"
#include "tests/support/stage_rig.h"
#include "tests/support/test_files.h"

namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// In pixels of the stream, beyond the frame that a stage starts with.
constexpr std::string_view kScript = R"(//@Task T:2 I:1 "Gate" {
Line #1 := { Point(500, 0) Point(500, 360) };
external Event #1 := CrossedLine #1;
//@}
external Counter #2 := { Event #1 Text("Visitors") };
)";
constexpr std::string_view kReport = "0.080 s: Event #1 \"Gate\", object 7\nCounter #2 \"Visitors\": 1\n";

struct RuleHost : testing::Test {
  RuleHost() {
    test::StreamBuilder camera;
    uint32_t time = 0xFFFFF000;
    for (const int32_t x : {300, 490, 510, 530}) {
      for (const test::Bytes& packet : camera.frame(time, {test::objectAt(7, x, 100)})) {
        host::appendPacket(recording, packet);
      }
      time += test::kFrameTicks;
    }
    test::writeBytes(folder / "in", recording);
    test::writeText(folder / "script", kScript);
  }

  test::ProgramRun run(const std::string& arguments) { return test::runProgram("rule_host", arguments, folder); }
  test::Packets written() { return host::readPacketFile(folder / "rtp").value().packets; }

  test::TempFolder folder;
  test::Bytes recording;
};

TEST_F(RuleHost, PrintsAlarmsAndCountersAndWritesTheStream) {
  const test::ProgramRun result = run("script in rtp");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, kReport);
  EXPECT_EQ(test::payloadsOf(written(), VCD_StdEvent1Tag).size(), 1);
  EXPECT_EQ(test::payloadsOf(written(), VCD_ObjectPropTag).size(), 4);
  EXPECT_THAT(run("--timing script in").out, MatchesRegex(std::string(kReport) + "time stage [0-9]+\n"));
}

// A debounced event happened before the frame that raised it, and a recording may pause for longer than the 32-bit
// time stamps span in either direction.
TEST_F(RuleHost, PrintsTheTimeOfEachEventItselfAcrossLongGaps) {
  test::writeText(folder / "field", R"(Field #1 := { Point(400, 0) Point(640, 0) Point(640, 360) Point(400, 360)
                                                    DebounceTime(1) };
external Event #1 := EnteredField #1;
)");
  constexpr uint32_t kHalfDay = 12 * 3600 * Time64::kTicksPerSecond;
  test::StreamBuilder camera;
  test::Bytes paused;
  uint32_t time = 0xFFFFF000;
  for (int frame = 0; frame < 40; ++frame) {
    // Inside from the seventh frame on; after the first frame the camera pauses for half a day.
    for (const test::Bytes& packet : camera.frame(time, {test::objectAt(7, frame < 6 ? 300 : 500, 100)})) {
      host::appendPacket(paused, packet);
    }
    time += frame == 0 ? kHalfDay : test::kFrameTicks;
  }
  test::writeBytes(folder / "paused", paused);
  const test::ProgramRun result = run("field paused");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "43200.200 s: Event #1, object 7\n");
}

// An object that the camera forgets after a pause disappears at the time it was last seen, up to the 13 hours that the
// rules keep an event. After the camera's clock has stepped back, that time comes after the packet.
TEST_F(RuleHost, PrintsTheTimeOfAnEventLongBeforeOrJustAfterItsPacket) {
  test::writeText(folder / "gone", "external Event #2 := Disappeared;\n");
  constexpr uint32_t kHour = 3600 * Time64::kTicksPerSecond;
  const uint32_t pauses[] = {1 * kHour,  6 * kHour,  7 * kHour,
                             10 * kHour, 13 * kHour, 0U - 10 * Time64::kTicksPerSecond};
  for (const uint32_t pause : pauses) {
    test::StreamBuilder camera;
    test::Bytes stream;
    const auto append = [&](const test::Packets& packets) {
      for (const test::Bytes& packet : packets) host::appendPacket(stream, packet);
    };
    append(camera.frame(90000, {test::objectAt(1, 100, 100)}));
    append(camera.frame(93600, {test::objectAt(1, 110, 100)}));
    camera.beginFrame(93600 + pause).deletedObjects({1});
    append(camera.endFrame());
    test::writeBytes(folder / "paused", stream);
    const test::ProgramRun result = run("gone paused");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "0.040 s: Event #2, object 1\n") << "after " << pause << " ticks";
  }
}

TEST_F(RuleHost, TakesWholeConfigurationsAndScriptsThatFitOnlyCompressed) {
  test::writeBytes(folder / "blob", test::scriptBlob(kScript));
  EXPECT_EQ(run("--blob blob in").out, kReport);
  test::writeText(folder / "long", std::string(20000, '\n').append(kScript));
  EXPECT_EQ(run("long in").out, kReport);
}

TEST_F(RuleHost, TakesEveryFormOfAConfigurationThatTheDecoderWalks) {
  for (const test::UnusualBlob& form : test::unusualScriptBlobs(kScript)) {
    test::writeBytes(folder / "blob", form.blob);
    const test::ProgramRun result = run("--blob blob in");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, kReport) << test::toHex(form.blob);
  }
}

// Without a resolution the script's points are pixels of the stream, so the script must be compiled again for the size
// of its first frame.
TEST_F(RuleHost, AppliesAConfigurationAgainWhateverFormItsEndElementHas) {
  test::StreamBuilder camera;
  test::Bytes stream;
  for (uint32_t frame = 0; frame < 24; ++frame) {
    for (const test::Bytes& packet :
         camera.frame(frame * test::kFrameTicks, {test::objectAt(1, frame < 21 ? 396 : 406, 100)})) {
      host::appendPacket(stream, packet);
    }
  }
  test::writeBytes(folder / "pixels", stream);
  const std::string_view script = "Line #1 := { Point(401,0) Point(401,360) }; external Event #1 := CrossedLine #1;";
  test::Bytes section = test::join(test::hex("0011 0000 01 0000 00"), test::bytesOf(script));
  storeBigEndian<uint16_t>(&section[2], static_cast<uint16_t>(section.size() - 4));
  for (const std::string_view end : {"0000 0000", "0000 8000 0000"}) {
    test::writeBytes(folder / "blob", test::join(test::hex("08000112"), section, test::hex(end)));
    const test::ProgramRun result = run("--blob blob pixels");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "0.840 s: Event #1, object 1\n") << end;
  }
}

// What --help and the guide say of the time of each kind of event, and of the order of the lines.
TEST_F(RuleHost, EachKindOfEventCarriesTheTimeOfWhatHappened) {
  test::writeText(folder / "kinds", R"(Line #1 := { Point(305, 0) Point(305, 360) DebounceTime(1) };
Field #1 := { Point(405, 0) Point(640, 0) Point(640, 360) Point(405, 360) DebounceTime(0.5) };
Route #1 := { Point(150, 100) Distance(20) Point(450, 100) Distance(20) };
SimpleState #1 := ObjectsInField #1 within(1, *) with DebounceTime(0.2);
external Event #1 := CrossedLine #1;
external Event #2 := EnteredField #1;
external Event #3 := FollowedRoute #1;
external Event #4 := { Appeared before(0, 10) Event #2 where first.oid == second.oid };
external Event #5 := Appeared or Disappeared;
external Event #6 := OnSet SimpleState #1;
external Event #7 := { Appeared not before(0, 1) Event #2 };
ObjectState #1 := InsideField #1 with DebounceTime(0.2);
external Event #8 := OnSet ObjectState #1;
external Event #9 := Idled;
SimpleState #2 := ObjectsInField #1 within(1, *) with AggregationTime(0.12);
external Event #10 := OnClear SimpleState #2;
)");
  // One object moves right by 10 pixels a frame for 2 s, is gone for 0.2 s and only then is deleted. Another stands
  // still far from the figures and is idle in frame 3.
  test::StreamBuilder camera;
  test::Bytes moving;
  for (uint32_t frame = 0; frame < 55; ++frame) {
    camera.beginFrame(frame * test::kFrameTicks);
    if (frame < 50) camera.object(test::objectAt(7, 100 + 10 * static_cast<int32_t>(frame), 100));
    if (frame == 2) camera.object(test::objectAt(8, 50, 300));
    if (frame == 3) camera.object(test::ObjectBuilder(8, VCDObjectFlag::Idle).box(40, 280, 60, 320));
    if (frame == 54) camera.deletedObjects({7});
    for (const test::Bytes& packet : camera.endFrame()) host::appendPacket(moving, packet);
  }
  test::writeBytes(folder / "moving", moving);
  const test::ProgramRun result = run("kinds moving");
  EXPECT_EQ(result.status, 0) << result.err;
  // In the order in which the frames raised them.
  EXPECT_EQ(result.out,
            "0.000 s: Event #5, object 7\n"  // where it was first seen
            "0.080 s: Event #5, object 8\n"
            "0.120 s: Event #9, object 8\n"    // the frame that brought the change
            "0.240 s: Event #3, object 7\n"    // the end of its first step along the route
            "1.440 s: Event #6\n"              // where the state's debounce time had passed
            "1.240 s: Event #2, object 7\n"    // where it came in, before the field's debounce time
            "1.240 s: Event #7, object 7\n"    // with no first event, that of the second
            "0.000 s: Event #4, object 7\n"    // that of the sequence's first event
            "0.840 s: Event #1, object 7\n"    // where it crossed, before the line's debounce time
            "1.960 s: Event #8, object 7\n"    // where the object's state had held for its debounce time
            "2.120 s: Event #10\n"             // where the state had been off for its aggregation time
            "1.960 s: Event #5, object 7\n");  // where it was last seen
}

// What the last frame's states raise waits for the rules of a next frame, which never comes.
TEST_F(RuleHost, ClosesTheLastFrameAtTheEndOfTheInput) {
  const std::string counted = "Event #1 := Appeared; external Counter #1 := { Event #1 };\n";
  const std::string counterState =
      counted + "SimpleState #1 := Counter #1 within (3, *); external Event #2 := OnSet SimpleState #1;";
  const auto newcomers = [](int frame) {
    return std::vector{test::objectAt(static_cast<uint32_t>(frame) + 1, 300, 100)};
  };
  // It crosses the line in the last of three frames.
  const auto crossing = [](int frame) { return std::vector{test::objectAt(7, frame < 2 ? 300 : 500, 100)}; };
  const struct {
    std::string name;
    std::string script;
    std::function<std::vector<test::ObjectBuilder>(int)> objects;
    bool lastMarker;
    std::string report;
  } cases[] = {
      {"a state that the frame's events set", counterState, newcomers, true, "0.080 s: Event #2\nCounter #1: 3\n"},
      {"an object's state",
       "Line #1 := { Point(400, 0) Point(400, 360) }; ObjectState #1 := CrossedLine #1 within (0, 5);\n"
       "external Event #2 := OnSet ObjectState #1;",
       crossing, true, "0.080 s: Event #2, object 7\n"},
      {"a chain of states, one a frame",
       counted + "SimpleState #1 := Counter #1 within (3, *); SimpleState #2 := OnSet SimpleState #1 within (0, 1);"
                 "external Event #2 := OnSet SimpleState #2;",
       newcomers, true, "0.080 s: Event #2\nCounter #1: 3\n"},
      {"a frame whose marker never came", counted, newcomers, false, "Counter #1: 3\n"},
      {"a frame whose marker never came, with a state", counterState, newcomers, false,
       "0.080 s: Event #2\nCounter #1: 3\n"},
      {"nothing that waits", counted, newcomers, true, "Counter #1: 3\n"},
  };
  for (const auto& c : cases) {
    test::StreamBuilder camera;
    test::Bytes stream;
    size_t packets = 0;
    for (int frame = 0; frame < 3; ++frame) {
      test::Packets out = camera.frame(static_cast<uint32_t>(frame) * test::kFrameTicks, c.objects(frame));
      if (frame == 2 && !c.lastMarker) out.back()[1] &= 0x7F;
      for (const test::Bytes& packet : out) host::appendPacket(stream, packet);
      packets += out.size();
    }
    test::writeBytes(folder / "frames", stream);
    test::writeText(folder / "waits", c.script);
    const test::ProgramRun result = run("waits frames rtp");
    EXPECT_EQ(result.status, 0) << c.name << result.err;
    EXPECT_EQ(result.out, c.report) << c.name;
    const size_t events = c.report.find("Event #2") != std::string::npos ? 1 : 0;
    EXPECT_EQ(test::payloadsOf(written(), VCD_StdEvent1Tag).size(), events) << c.name;
    // Nothing is added to a stream whose frames are all closed and where nothing waits.
    if (c.name == "nothing that waits") {
      EXPECT_EQ(written().size(), packets);
    }
  }
}

// rule_host in the folder, with its standard output into a pipe and its standard error into the file "err".
class RunningRuleHost {
 public:
  RunningRuleHost(const test::TempFolder& folder, const std::vector<std::string>& arguments) {
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("no pipe");
    m_output = ends[0];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    posix_spawn_file_actions_addclose(&actions, ends[1]);
    const std::string err = (folder / "err").string();
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> words{(test::binaryFolder() / "rule_host").string()};
    for (const std::string& argument : arguments) words.push_back((folder / argument).string());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const int failed = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (failed != 0) throw std::runtime_error("cannot start rule_host");
  }
  ~RunningRuleHost() {
    close(m_output);
    if (m_pid > 0) waitpid(m_pid, nullptr, 0);
  }

  // What the next read gives; empty at the end.
  std::string read() {
    std::string bytes(1 << 20, '\0');
    const ssize_t count = ::read(m_output, bytes.data(), bytes.size());
    bytes.resize(count > 0 ? static_cast<size_t>(count) : 0);
    return bytes;
  }
  void signal(int number) const { kill(m_pid, number); }
  // The exit status, or -1 for a death by a signal.
  int wait() {
    int status = 0;
    waitpid(std::exchange(m_pid, 0), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t m_pid = 0;
  int m_output = -1;
};

// A reader gets each alarm as a whole line as soon as it is raised. Stopped, the program still finishes its packet and
// writes what it has: whole lines, the counters and a whole stream, and says where it stopped.
TEST_F(RuleHost, StoppedBySigintOrSigtermItKeepsWhatItHasDone) {
  constexpr uint32_t kFrames = 100000;
  test::StreamBuilder camera;
  test::Bytes crowd;
  for (uint32_t frame = 0; frame < kFrames; ++frame) {
    camera.beginFrame(frame * test::kFrameTicks).object(test::objectAt(frame + 1, 100, 100));
    if (frame > 0) camera.deletedObjects({frame});
    for (const test::Bytes& packet : camera.endFrame()) host::appendPacket(crowd, packet);
  }
  test::writeBytes(folder / "crowd", crowd);
  test::writeText(folder / "appear", "external Event #1 := Appeared; external Counter #1 := { Event #1 };");

  for (const int signal : {SIGINT, SIGTERM}) {
    RunningRuleHost program(folder, {"appear", "crowd", "rtp"});
    std::string out;
    bool wholeLines = true;
    // The program cannot get far: the pipe holds only some thousand lines that nobody reads.
    while (std::count(out.begin(), out.end(), '\n') < 100) {
      const std::string part = program.read();
      ASSERT_FALSE(part.empty()) << "the program ended before it was stopped";
      wholeLines = wholeLines && part.back() == '\n';
      out += part;
    }
    program.signal(signal);
    for (std::string part = program.read(); !part.empty(); part = program.read()) out += part;
    EXPECT_EQ(program.wait(), 130) << signal;
    EXPECT_TRUE(wholeLines) << signal;

    const size_t alarms = test::occurrences(out, ": Event #1, object ");
    EXPECT_LT(alarms, kFrames);
    EXPECT_THAT(out, testing::EndsWith(": Event #1, object " + std::to_string(alarms) +
                                       "\nCounter #1: " + std::to_string(alarms) + "\n"));
    const std::optional<host::PacketFile> stream = host::readPacketFile(folder / "rtp");
    ASSERT_TRUE(stream && !stream->isCut) << signal;
    EXPECT_EQ(test::payloadsOf(stream->packets, VCD_StdEvent1Tag).size(), alarms);
    EXPECT_EQ(stream->packets.size(), alarms);
    EXPECT_THAT(test::readText(folder / "err"),
                MatchesRegex("rule_host: stopped by SIG(INT|TERM) after " + std::to_string(alarms) + " of " +
                             std::to_string(kFrames) + " packets, at [0-9]+\\.[0-9]{3} s\n"));
  }
}

TEST_F(RuleHost, ACutFileFailsAfterItsWholePackets) {
  recording.pop_back();
  test::writeBytes(folder / "in", recording);
  const test::ProgramRun result = run("script in rtp");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, kReport);
  EXPECT_THAT(result.err, HasSubstr("in is cut after 3 packets"));
  EXPECT_EQ(written().size(), 3);
}

// As on a full disk, or under a limit of the file size that would otherwise kill the program half-way through the file.
TEST_F(RuleHost, AStreamThatCannotBeWrittenWholeLeavesTheOldFileAndNoPartOfItself) {
  test::writeText(folder / "rtp", "old");
  test::ProgramRun result;
  {
    const test::FileSizeLimit limit(kReport.size() + 1, test::FileSizeLimit::Excess::Kills);
    result = run("script in rtp");
  }
  EXPECT_EQ(result.status, 1);
  EXPECT_THAT(result.err, HasSubstr("cannot write rtp"));
  EXPECT_EQ(test::readText(folder / "rtp"), "old");
  const std::vector<std::filesystem::path> files{std::filesystem::directory_iterator(folder.path()), {}};
  EXPECT_EQ(files.size(), 5U);
}

TEST_F(RuleHost, SaysWhyItFails) {
  test::writeText(folder / "bad", "\nexternal Event #1 := ?;");
  // The corridor has a width only in the small frame that a stage starts with.
  test::writeText(folder / "thin", "Route #1 := { Point(10, 10) Distance(0.009) Point(90, 10) Distance(0.009) };");
  test::writeText(folder / "huge", std::string(70000, ' '));
  test::writeText(folder / "deep",
                  "\nSimpleState #1 := " + std::string(12000, '(') + "true" + std::string(12000, ')') + ";");
  test::writeText(folder / "slow",
                  "Line #1 := { Point(0, 0) Point(9, 9) };\nField #1 := { Point(0, 0) Point(9, 0)\n"
                  "  Point(9, 9) DebounceTime(256) };");
  test::writeText(folder / "crowd", "\n\nCrowdDensityEstimator #17 := { };");
  test::writeBytes(folder / "scriptless", test::hex("08000112 0063 0000 0000 0000"));
  const std::pair<std::string, std::string> cases[] = {
      {"bad in", "bad: syntax error in line 2 within columns "},
      {"deep in", "deep: syntax error: number of nesting levels is out of range in line 2\n"},
      {"slow in", "slow: syntax error: value of DebounceTime (0-255.99) is out of range in line 2\n"},
      {"crowd in",
       "crowd: syntax error: identifier 'CrowdDensityEstimator #17 (1-16)' is not within valid range in line 3\n"},
      {"thin in", "thin: syntax error: identifier 'Route #1' is not well-defined in line 1\n"},
      {"huge in", "huge is too long"},
      {"--blob script in", "script: not a usable configuration"},
      {"--blob scriptless in", "scriptless: the configuration has no script"},
      {"absent in", "cannot read absent"},
      {"script absent", "cannot read absent"},
      {"script in absent/rtp", "cannot write absent/rtp"},
      {"script", "see --help"},
      {"--fast script in", "unexpected argument \"--fast\""},
  };
  for (const auto& [arguments, reason] : cases) {
    const test::ProgramRun result = run(arguments);
    EXPECT_EQ(result.status, 1) << arguments;
    EXPECT_THAT(result.err, HasSubstr(reason));
  }
}

}  // namespace
