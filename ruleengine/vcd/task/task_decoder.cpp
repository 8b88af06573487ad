#include "ruleengine/vcd/task/task_decoder.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>

#include "ruleengine/base/allocation.h"
#include "ruleengine/base/log.h"
#include "ruleengine/base/saturate.h"

namespace {

constexpr size_t kNotFound = std::string_view::npos;
constexpr int kFullTurn = 360;

bool consume(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

// Moves behind the first occurrence of the mark.
bool skipPast(std::string_view& text, std::string_view mark) {
  const size_t position = text.find(mark);
  if (position == kNotFound) return false;
  text.remove_prefix(position + mark.size());
  return true;
}

void skipLineBreak(std::string_view& text) {
  consume(text, "\r");
  consume(text, "\n");
}

// An unreadable number is 0.
template <class Number>
Number takeNumber(std::string_view& text) {
  while (consume(text, " ")) {
  }
  consume(text, "+");
  Number number = 0;
  text.remove_prefix(std::from_chars(text.data(), text.data() + text.size(), number).ptr - text.data());
  return number;
}

std::optional<uint16_t> takeHeaderField(std::string_view& text, std::string_view key) {
  if (!consume(text, key)) return std::nullopt;
  const int number = takeNumber<int>(text);
  consume(text, " ");
  return static_cast<uint16_t>(number);
}

bool takeHeader(std::string_view& block, C_VCATaskInfo& task) {
  if (!consume(block, "//@Task ")) return false;
  const auto type = takeHeaderField(block, "T:");
  const auto version = takeHeaderField(block, "V:");
  const auto instance = takeHeaderField(block, "I:");
  if (!type || !version || !instance) return false;
  task.taskType = TaskType{*type};
  task.instanceId = *instance;

  // The name ends on the header's line.
  if (consume(block, "\"")) {
    const std::string_view name = block.substr(0, block.find_first_of("\"\r\n"));
    block.remove_prefix(name.size());
    if (!consume(block, "\"") || !task.setName(name)) return false;
  }
  if (!skipPast(block, "{")) return false;
  skipLineBreak(block);
  return true;
}

// The numbers behind two keys, wherever these stand in the rest of the line.
template <class Number>
std::optional<std::pair<Number, Number>> findRange(std::string_view line, std::string_view firstKey,
                                                   std::string_view secondKey) {
  std::string_view first = line;
  std::string_view second = line;
  if (!skipPast(first, firstKey) || !skipPast(second, secondKey)) return std::nullopt;
  return std::pair(takeNumber<Number>(first), takeNumber<Number>(second));
}

// Reads the option of group 2 whose letter starts the text. False ends the list.
bool decodeDetectorOption(std::string_view rest, C_VCATaskInfo& task) {
  if (rest.starts_with('a')) {
    const auto direction = findRange<int>(rest, "e2:", "e3:");
    if (!direction) return false;
    const auto [from, to] = *direction;
    task.appendDirection(from, static_cast<uint16_t>(to) + (to < from ? kFullTurn : 0));
  } else if (rest.starts_with('b')) {
    if (const auto activity = findRange<int>(rest, "g2:", "g3:")) {
      task.appendActivity(activity->first, activity->second);
    }
    if (const auto size = findRange<double>(rest, "h2:", "h3:")) {
      task.appendSize(saturate<uint16_t>(size->first * C_VCATaskInfo::kSizeUnitsPerPercent),
                      saturate<uint16_t>(size->second * C_VCATaskInfo::kSizeUnitsPerPercent));
    }
  } else if (!rest.empty() && vcaLogEnabled()) {
    vcaLog("Unknown option found %u", static_cast<uint8_t>(rest.front()));
  }
  return true;
}

void decodeOptionList(std::string_view line, C_VCATaskInfo& task) {
  while (skipPast(line, ";") && !line.starts_with(']')) {
    if (consume(line, "2") && !(consume(line, ".") && decodeDetectorOption(line, task))) return;
  }
}

bool takeOptionId(std::string_view& line, std::string_view prefix, C_VCATaskInfo& task) {
  if (!consume(line, prefix)) return false;
  task.optionId = static_cast<uint16_t>(takeNumber<int>(line));
  return true;
}

// A task without a field watches the whole picture.
bool takeOptionalField(std::string_view& line, C_VCATaskInfo& task) {
  return line.starts_with("//[1.a=;") || line.starts_with("//[1.b=") || takeOptionId(line, "//[1.a=", task);
}

bool decodeOptionLine(std::string_view line, C_VCATaskInfo& task) {
  task.optionId = C_VCATaskInfo::kNoOption;
  switch (task.taskType) {
    case TaskType::InField: return takeOptionalField(line, task);
    case TaskType::LineCrossing: return takeOptionId(line, "//[1.a=s1:", task);
    case TaskType::Route: return takeOptionId(line, "//[1.a=id:", task);
    case TaskType::FlowDetection:
    case TaskType::MotionDetection:
      if (!takeOptionalField(line, task)) return false;
      decodeOptionList(line, task);
      return true;
  }
  if (vcaLogEnabled()) vcaLog("Unknown rule type %u\n", static_cast<unsigned>(task.taskType));
  return true;
}

bool decodeBlock(std::string_view block, C_VCATaskInfo& task) {
  if (!takeHeader(block, task)) return false;
  const bool isCommentedOut = consume(block, "/*");
  if (isCommentedOut) skipLineBreak(block);
  task.flags = isCommentedOut ? 0 : C_VCATaskInfo::kPlainForm;

  const size_t lineEnd = block.find('\n');
  if (lineEnd == kNotFound || !decodeOptionLine(block.substr(0, lineEnd), task)) return false;
  return !isCommentedOut || block.find("*/") != kNotFound;
}

class C_VCATaskDecoder final : public C_VCATaskDecoderIfc, public TrackedObject {
 public:
  explicit C_VCATaskDecoder(const char* script) : m_unread(script) {}

  bool decodeNext() override {
    const char* header = findTaskHeader(m_unread);
    if (!header) return false;
    m_unread = header + 1;
    return decodeTask(m_task, header) == 0;
  }

  const C_VCATaskInfo& taskInfo() const override { return m_task; }

 private:
  C_VCATaskInfo m_task;
  const char* m_unread;
};

class C_VCAGeoDecoder final : public C_VCAGeoDecoderIfc, public TrackedObject {
 public:
  bool decode() override { return true; }
};

}  // namespace

const char* findTaskHeader(const char* text) { return text ? std::strstr(text, "//@Task") : nullptr; }

int decodeTask(C_VCATaskInfo& task, const char* header) {
  task = {};
  const char* end = header ? std::strstr(header, "//@}") : nullptr;
  return end && decodeBlock({header, end}, task) ? 0 : -1;
}

std::unique_ptr<C_VCATaskDecoderIfc> createVCATaskDecoder(const char* script, uint32_t /*length*/) {
  return std::unique_ptr<C_VCATaskDecoderIfc>(new C_VCATaskDecoder(script));
}

std::unique_ptr<C_VCAGeoDecoderIfc> createVCAGeoDecoder() {
  return std::unique_ptr<C_VCAGeoDecoderIfc>(new C_VCAGeoDecoder);
}
