#include <fmt/core.h>
#include <fmt/format.h>

#include <chrono>
#include <csignal>
#include <iostream>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/embedding/packet_supply.h"
#include "host/embedding/script_configuration.h"
#include "host/packet_file/packet_file.h"
#include "platform/files/file_draft.h"
#include "platform/files/files.h"
#include "platform/text/unicode.h"
#include "ruleengine/base/time64.h"
#include "ruleengine/rule_engine/stage/rule_engine_wrapper.h"

namespace host {
namespace {

constexpr std::string_view kHelp = R"(Usage: rule_host [--blob] [--timing] SCRIPT IN.rtp [OUT.rtp]

Runs a task script over a recorded metadata stream, as a camera or a recorder would. Prints a
line for each external event and then the external counters. An event's line begins with the
time at which the event itself happened, which for a debounced one is before the frame that
raised it, in seconds since the first packet. That time is counted in 64 bits: a pause of up to
13 hours between two packets is a step forward, and only a shorter step back is one back.

  SCRIPT     the task script; see docs/task-script.md
  IN.rtp     RTP packets, each behind a 16-bit big-endian length
  OUT.rtp    gets the stream with the rules' alarm tags, in the same form
  --blob     SCRIPT is a whole configuration with the script in one of its sections; one without a
             script section is refused
  --timing   end with "time stage MICROSECONDS": the time that the packets took in the stage

Which time a line shows: for Appeared and the other changes of an object, the frame that brought
the change, and for Disappeared the last frame in which the object was seen; for CrossedLine,
EnteredField and LeftField the frame in which the object crossed, came in or went out, also when a
DebounceTime raised the event later; for FollowedRoute the frame that ended the object's first
step along the route; for OnSet, OnClear and OnChange the frame in which the state changed, once it had held
for its DebounceTime or been off for its AggregationTime; for a sequence, A before B, the time of
A, and for A not before B that of B. An Event #n, or and where pass on the time of the event that
they take. The lines come in the order in which the frames raised the events, so a line may show
an earlier time than the one above it.

When the input ends, the last frame is closed, also one whose marker never came, so that the
events that its states raise, which would wait for the rules of a next frame, are printed too;
OUT.rtp then ends with packets of their own, at the last time, that carry them.

Each event's line is written out as soon as the packet that raised it has been taken, also into a
pipe. SIGINT (Ctrl-C) or SIGTERM stops the program after the packet in hand: it closes that frame
as at the end of the input, writes OUT.rtp whole with what it has taken, prints the counters, says
on standard error after how many packets and at what time it stopped, and ends with status 130.

A fault in the script is printed with its line and column to standard error and ends the program
with status 1. So does a packet file that is cut, after the packets before the cut.
Events or objects lost for want of memory end it with status 1 and a message on standard error.
)";

using Failure = std::runtime_error;
using Clock = std::chrono::steady_clock;

struct Arguments {
  std::string script;
  std::string input;
  std::optional<std::string> output;
  bool blob = false;
  bool timing = false;
  bool help = false;
};

Arguments parseArguments(std::span<char*> words) {
  Arguments arguments;
  std::vector<std::string> files;
  for (size_t i = 1; i < words.size() && !arguments.help; ++i) {
    const std::string_view word = words[i];
    if (word == "--blob") {
      arguments.blob = true;
    } else if (word == "--timing") {
      arguments.timing = true;
    } else if (word == "--help" || word == "-h") {
      arguments.help = true;
    } else if (word.starts_with("--") || files.size() == 3) {
      throw Failure(fmt::format("unexpected argument \"{}\"; see --help", word));
    } else {
      files.emplace_back(word);
    }
  }
  if (arguments.help) return arguments;
  if (files.size() < 2) throw Failure("a script and a packet file are needed; see --help");
  arguments.script = files[0];
  arguments.input = files[1];
  if (files.size() == 3) arguments.output = files[2];
  return arguments;
}

std::vector<uint8_t> readConfiguration(const Arguments& arguments) {
  const auto bytes = platform::readFile(std::filesystem::path(arguments.script));
  if (!bytes) throw Failure("cannot read " + arguments.script);
  if (arguments.blob) return *bytes;
  const std::string script(bytes->begin(), bytes->end());
  for (const uint8_t encoding : {ScriptEncoding::Plain, ScriptEncoding::Compressed}) {
    if (auto blob = scriptConfiguration(script, encoding)) return *blob;
  }
  throw Failure(arguments.script + " is too long for a configuration");
}

// ` "name"`, or nothing for an empty name.
template <class Char, size_t Size>
std::string label(const std::array<Char, Size>& field) {
  const std::basic_string_view<Char> all(field.data(), Size);
  const auto name = all.substr(0, all.find(Char{}));
  if (name.empty()) return {};
  if constexpr (std::is_same_v<Char, char16_t>) {
    return fmt::format(" \"{}\"", platform::toUtf8(name));
  } else {
    return fmt::format(" \"{}\"", name);
  }
}

// A stage with all that an application puts around it.
class Session : private C_VCDSink, private I_EventReceiver_EE, private I_EventVisitor_EE {
 public:
  Session() {
    if (!m_stage->Create()) throw Failure("out of memory");
    m_stage->connect(this);
    m_stage->subscription()->subscribeToEventEngine(this, SubscriberKind::NotQueuing);
  }

  C_VCDRuleEngineWrapper& stage() { return *m_stage; }
  const std::vector<uint8_t>& output() const { return m_output; }
  Clock::duration timeInside() const { return m_timeInside; }

  // False for a packet that is longer than the stage takes.
  bool feed(std::span<const uint8_t> bytes) {
    C_RTPPacket* packet = m_supply.make(bytes);
    if (packet == nullptr) return false;
    const Clock::time_point start = Clock::now();
    m_stage->processPacket(packet);
    m_timeInside += Clock::now() - start;

    if (packet->headerLength() <= packet->length()) {
      advanceClock(packet->timestamp());
      m_lastHeader.assign(bytes.begin(), bytes.begin() + packet->headerLength());
    }
    printAlarms();
    return true;
  }

  // The input has ended, so the last frame is closed, also one whose marker never came, and so are the events that its
  // states raised, which would wait for the rules of a next frame. Each closing packet, at the last time, may raise the
  // events of the next state in a chain; there are as many states as could make one.
  void finish() {
    constexpr int kLongestChain = 2 * kMaxStateId;
    for (int pass = 0; pass < kLongestChain && !m_lastHeader.empty() && m_stage->hasUnfinishedFrame(); ++pass) {
      C_RTPPacket closing(m_lastHeader);
      closing.setMarker(true);
      closing.setSequence(static_cast<uint16_t>(closing.sequenceNumber() + 1));
      feed(closing.bytes());
    }
    m_stage->flush();
  }

  // Since the last packet, at its time.
  double seconds() const { return static_cast<double>(m_ticks) / Time64::kTicksPerSecond; }

  void printCounters() const {
    for (uint32_t i = 0; i < m_stage->counters().reportedCounterCount(); ++i) {
      const VCDCounter& counter = m_stage->counters().reportedCounter(i);
      std::cout << fmt::format("Counter #{}{}: {}\n", counter.m_number, label(counter.m_name), counter.value());
    }
  }

 private:
  void processPacket(C_VCDPacket* packet) override {
    appendPacket(m_output, safeDowncast<C_RTPPacket>(packet)->bytes());
    packet->decRef();
  }
  bool receive(I_Event_EE& event) override {
    event.accept(*this);
    return true;
  }
  void visitVcaEvent(E_vcaEvent_EE& event) override { m_alarms.push_back(event); }

  // Time stamps wrap after 13 hours and a quarter, so the steps are summed. A step that the rules would take for more
  // than their longest wait is one back.
  void advanceClock(uint32_t timestamp) {
    m_ticks += ticksFromTo(m_timestamp.value_or(timestamp), timestamp);
    m_timestamp = timestamp;
  }

  // An event lies before the packet that brought it, by as much as the rules keep one, or just after it when the
  // camera's clock has stepped back.
  int64_t ticksOf(const E_vcaEvent_EE& alarm) const {
    return m_ticks - ticksFromTo(alarm.eventTime, m_timestamp.value_or(alarm.eventTime));
  }

  // A reader, such as one that watches the alarms through a pipe, gets them as they come.
  void printAlarms() {
    if (m_alarms.empty()) return;
    for (const E_vcaEvent_EE& alarm : m_alarms) printAlarm(alarm);
    m_alarms.clear();
    std::cout.flush();
  }

  void printAlarm(const E_vcaEvent_EE& alarm) const {
    const uint32_t number = eventInstanceOf(alarm.eventId);
    const TaskRecord* task = m_stage->getReadWorldState().getTaskRecord(number);
    std::cout << fmt::format("{:.3f} s: Event #{}{}", static_cast<double>(ticksOf(alarm)) / Time64::kTicksPerSecond,
                             number, task != nullptr ? label(task->name) : "");
    if (alarm.objectId != 0) std::cout << fmt::format(", object {}", alarm.objectId);
    std::cout << '\n';
  }

  PacketSupply m_supply;
  std::unique_ptr<C_VCDRuleEngineWrapper> m_stage =
      std::make_unique<C_VCDRuleEngineWrapper>(C_VCDRuleEngineWrapperSettings{.largeObjectMap = true, .faceMap = true});
  std::vector<uint8_t> m_output;
  std::vector<E_vcaEvent_EE> m_alarms;
  std::vector<uint8_t> m_lastHeader;  // of the last packet with a whole one
  std::optional<uint32_t> m_timestamp;
  int64_t m_ticks = 0;
  Clock::duration m_timeInside{};
};

[[noreturn]] void failConfiguration(const Arguments& arguments, std::string_view reason) {
  reason = reason.substr(0, reason.find_last_not_of('\n') + 1);
  if (reason.empty()) reason = arguments.blob ? "not a usable configuration" : "a definition cannot be built";
  throw Failure(fmt::format("{}: {}", arguments.script, reason));
}

// What the stage could not keep for want of memory; the alarms and counters printed lack it.
std::optional<std::string> lossOf(const C_VCDRuleEngineWrapper& stage) {
  std::vector<std::string> losses;
  if (const uint32_t records = stage.lostRecords(); records != 0) {
    losses.push_back(fmt::format("{} records of objects and faces", records));
  }
  if (const uint32_t events = stage.lostEvents(); events != 0) losses.push_back(fmt::format("{} events", events));
  if (losses.empty()) return std::nullopt;
  return fmt::format("{} were lost for want of memory; the alarms and counters lack them", fmt::join(losses, " and "));
}

// The signal that has asked the program to stop, or 0. It stops after the packet in hand.
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void askToStop(int signal) { g_stopSignal = signal; }

constexpr int kStoppedStatus = 128 + SIGINT;  // what a shell shows for a program that Ctrl-C ended

std::string_view nameOfSignal(int signal) { return signal == SIGTERM ? "SIGTERM" : "SIGINT"; }

int run(const Arguments& arguments) {
  std::signal(SIGINT, askToStop);
  std::signal(SIGTERM, askToStop);
  std::vector<uint8_t> blob = readConfiguration(arguments);
  const std::optional<PacketFile> input = readPacketFile(arguments.input);
  if (!input) throw Failure("cannot read " + arguments.input);

  Session session;
  if (!session.stage().setConfiguration(blob)) failConfiguration(arguments, session.stage().configurationError());
  // A stage runs such a configuration without rules, but there is nothing to run here.
  if (!session.stage().hasRuleEngine()) failConfiguration(arguments, "the configuration has no script");
  size_t oversized = 0;
  size_t fed = 0;
  for (const std::vector<uint8_t>& packet : input->packets) {
    if (g_stopSignal != 0) break;
    oversized += !session.feed(packet);
    ++fed;
    // The script is compiled again for the size of the stream's frames.
    if (!session.stage().hasRuleEngine()) failConfiguration(arguments, session.stage().configurationError());
  }
  session.finish();

  session.printCounters();
  const auto time = std::chrono::duration_cast<std::chrono::microseconds>(session.timeInside());
  if (arguments.timing) std::cout << fmt::format("time stage {}\n", time.count());
  if (arguments.output && !platform::replaceFile(*arguments.output, session.output())) {
    throw Failure("cannot write " + *arguments.output);
  }
  if (!std::cout.flush()) throw Failure("cannot write to standard output");
  const std::optional<std::string> loss = lossOf(session.stage());
  if (g_stopSignal != 0) {
    if (loss) std::cerr << "rule_host: " << *loss << '\n';
    std::cerr << fmt::format("rule_host: stopped by {} after {} of {} packets, at {:.3f} s\n",
                             nameOfSignal(g_stopSignal), fed, input->packets.size(), session.seconds());
    return kStoppedStatus;
  }
  if (loss) throw Failure(*loss);
  if (input->isCut) throw Failure(fmt::format("{} is cut after {} packets", arguments.input, input->packets.size()));
  if (oversized != 0) throw Failure(fmt::format("{} has {} packets that are too long", arguments.input, oversized));
  return 0;
}

}  // namespace
}  // namespace host

int main(int argc, char** argv) {
  // Beyond a limit of the file size a write then fails, and the file that it was meant to replace stays as it was,
  // rather than the program dying half-way through a file of its own.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    const host::Arguments arguments = host::parseArguments({argv, static_cast<size_t>(argc)});
    if (arguments.help) {
      std::cout << host::kHelp;
      return 0;
    }
    return host::run(arguments);
  } catch (const std::bad_alloc&) {
    std::cerr << "rule_host: out of memory\n";
    return 1;
  } catch (const std::exception& error) {
    std::cerr << "rule_host: " << error.what() << '\n';
    return 1;
  }
}
