/*
 * Writes fields, lines, routes and tasks of a configuration as text in the rule script language.
 * Each writer collects its output in a Text and copies it to the caller's buffer at the end.
 * Coordinates are mapped from normalized units to the range of the given resolution. A task
 * becomes a block between marker lines, holding an option line in comment form and the script
 * statements that express the same settings. Settings the script cannot express are logged and
 * left out.
 */
#include "ruleengine/vcd/task/script_writer.h"

#include <fmt/core.h>

#include <algorithm>
#include <optional>
#include <string>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/log.h"
#include "ruleengine/base/time64.h"

namespace {

class Text {
 public:
  // The strings are fmt formats, so a brace meant for the script has to be doubled.
  template <class... Values>
  void add(fmt::format_string<Values...> format, Values&&... values) {
    m_text += fmt::format(format, std::forward<Values>(values)...);
  }

  const std::string& str() const { return m_text; }
  int copyTo(std::span<char> buffer) const {
    // The text is passed as an argument and not as the format, so a percent sign in a task name
    // does no harm. An empty buffer gives -1.
    return buffer.empty() ? -1 : vcaLogSnprintf(buffer.data(), buffer.size(), "%s", m_text.c_str());
  }

 private:
  std::string m_text;
};

// Scales a length without adding the origin, which is up to addPoint(). On a range of -1 to 1,
// half of kNormalizedSize is a length of 1 and, with the minimum added, the coordinate 0.
float toScriptLength(int32_t units, float minimum, float maximum) {
  return static_cast<float>(units) * (maximum - minimum) / geometry::kNormalizedSize;
}

template <class Figure>
size_t pointCountOf(const Figure& figure) {
  // Keeps a count larger than the arrays from reading past them.
  return std::min<size_t>(figure.pointCount, Figure::kMaxPoints);
}

template <class Figure>
void addPoint(Text& text, const Figure& figure, size_t index, const ScriptResolution& resolution) {
  const auto& [minimum, maximum] = resolution;
  text.add("Point({:.2f}, {:.2f}) ", minimum.x + toScriptLength(figure.x[index], minimum.x, maximum.x),
           minimum.y + toScriptLength(figure.y[index], minimum.y, maximum.y));
}

void addUnlessZero(Text& text, const char* keyword, unsigned value) {
  if (value != 0) text.add("{}({}) ", keyword, value);
}

void addDebounceTime(Text& text, uint32_t ticks) {
  // The script wants seconds. A time of 0 is left out.
  if (ticks != 0) text.add("DebounceTime({:.2f}) ", static_cast<double>(ticks) / Time64::kTicksPerSecond);
}

template <class Figure>
int finishCrossedFigure(Text& text, const Figure& figure, std::span<char> buffer) {
  // Lines and routes name the foot point as the trigger, while a field uses ObjectSet for it.
  if (figure.options & GeometryOption::FootPoint) text.add("TriggerPoint(FootPoint) ");
  text.add("}};\n");
  return text.copyTo(buffer);
}

struct Range {
  uint32_t first;
  uint32_t second;
};

// Of several options of one kind the first holds: a size entry repeats the activity keys with their defaults.
struct DetectorOptions {
  std::optional<Range> direction;
  std::optional<Range> activity;
  std::optional<Range> size;
};

// Walks the binary option list: a 16-bit id, a 16-bit length in bytes, and a value made of two
// equal halves. Kinds that do not occur stay empty.
DetectorOptions detectorOptionsOf(const C_VCATaskInfo& task) {
  const bool isFlow = task.taskType == TaskType::FlowDetection;
  DetectorOptions options;
  C_VCDBitReader elements(task.options());
  while (elements.bytesLeft() > 0) {
    const auto id = TaskOptionId{elements.takeU16()};
    // Bits in one half: a length of 8 bytes gives 8 * 8 / 2 = 32.
    const uint32_t valueBits = elements.takeU16() * 8 / 2;
    // Both halves are taken even for an option that is not used, as this moves the reader on to
    // the next one.
    const Range range{elements.takeBits(valueBits), elements.takeBits(valueBits)};

    // Stays null for a kind that does not suit the task, such as a direction for a motion
    // detector, and the option is then logged and dropped.
    std::optional<Range>* option = nullptr;
    if (id == TaskOptionId::Activity) option = &options.activity;
    if (id == TaskOptionId::Direction && isFlow) option = &options.direction;
    if (id == TaskOptionId::Size && !isFlow) option = &options.size;
    if (option) {
      *option = option->value_or(range);
    } else if (vcaLogEnabled()) {
      vcaLog("Unsupported task option %x (will be omitted)\n", static_cast<unsigned>(id));
    }
  }
  return options;
}

// Continues the option line and gives the same options as the script says them, in the order the grammar demands.
std::string addDetectorOptions(Text& text, const C_VCATaskInfo& task) {
  const auto [direction, activity, size] = detectorOptionsOf(task);
  Text definition;
  if (direction) {
    // Only the option line reduces the second angle to less than a full turn: 360 is written there
    // as e3:0 but as 360 in Direction.
    text.add("2.a=(e1:1,e2:{},e3:{});", direction->first, direction->second % 360);
    definition.add(" Direction({},{}) ", direction->first, direction->second);
  }
  if (activity) {
    text.add("2.b=(g1:1,g2:{},g3:{},id:{});", activity->first, activity->second, task.instanceId);
    definition.add(" Activity({},{}) ", activity->first, activity->second);
  }
  if (size) {
    const double low = static_cast<double>(size->first) / C_VCATaskInfo::kSizeUnitsPerPercent;
    const double high = static_cast<double>(size->second) / C_VCATaskInfo::kSizeUnitsPerPercent;
    // The stored sizes are fractions of a percent; both notations get them as percent with two
    // decimals.
    text.add("2.b=(g2:0,g3:100,h1:1,h2:{:.2f},h3:{:.2f});", low, high);
    definition.add(" Size({:.2f}, {:.2f}) ", low, high);
  }
  return definition.str();
}

void addDetectorTask(Text& text, const C_VCATaskInfo& task, const char* kind) {
  // Empty without a field. The option line then has nothing behind "1.a=", and the detector is not
  // tied to a field.
  const std::string field = task.hasOptionId() ? std::to_string(task.optionId) : "";
  text.add("//[1.a={};1.b={};", field, task.instanceId);
  // Must run while the option line is still open, as it appends to that line and returns the part
  // for the definition below. For task 3 on field 7 without options the definition is
  // "MotionDetector #3 := { Field #7};".
  const std::string options = addDetectorOptions(text, task);
  text.add("]\n{}Detector #{} := {{{}{}{}}};\n", kind, task.instanceId, options, field.empty() ? "" : " Field #",
           field);
  text.add("external SimpleState #{0} := Detected{1} #{0};\n", task.instanceId, kind);
}

void addInFieldTask(Text& text, const C_VCATaskInfo& task) {
  // With a field the event comes when the object's state becomes true, that is when it is inside.
  // Without one the state is constantly true, so the event is tied to the object's appearance
  // instead.
  if (task.hasOptionId()) {
    text.add(
        "//[1.a={1};1.{0}=4;3.a=i:1;]\n"
        "external ObjectState #{0} := InsideField #{1};\n"
        "external Event #{0} := OnSet ObjectState #{0};\n",
        task.instanceId, task.optionId);
  } else {
    text.add(
        "//[1.a=;1.b={0};3.a=i:1;]\n"
        "external ObjectState #{0} := true;\n"
        "external Event #{0} := Appeared;\n",
        task.instanceId);
  }
}

void addLineCrossingTask(Text& text, const C_VCATaskInfo& task) {
  // The figure's id is used unchecked, here and for routes, because writeTaskBlock() has turned
  // away tasks without one.
  text.add(
      "//[1.a=s1:{1};1.b={0};1.c=32;1.d=31;4.a=i:1;]\n"
      "external Event #{0} := {{CrossedLine #{1}}};\n",
      task.instanceId, task.optionId);
}

// Stored scripts have the fixed "id:3" here, whatever the route.
void addRouteTask(Text& text, const C_VCATaskInfo& task) {
  text.add(
      "//[1.a=id:3;1.b={1};3.a=i:1;]\n"
      "external Event #{0} := {{FollowedRoute #{1}}};\n",
      task.instanceId, task.optionId);
}

bool addTaskContent(Text& text, const C_VCATaskInfo& task) {
  switch (task.taskType) {
    // The detectors return at once because they have written their options themselves. The other
    // kinds go on to the message that options are left out.
    case TaskType::FlowDetection: addDetectorTask(text, task, "Flow"); return true;
    case TaskType::MotionDetection: addDetectorTask(text, task, "Motion"); return true;
    case TaskType::InField: addInFieldTask(text, task); break;
    case TaskType::LineCrossing: addLineCrossingTask(text, task); break;
    case TaskType::Route: addRouteTask(text, task); break;
    default:
      if (vcaLogEnabled()) vcaLog("Unknown rule id %u\n", static_cast<unsigned>(task.taskType));
      return false;
  }
  if (task.hasOptions() && vcaLogEnabled()) vcaLog("Options are not supported for InField Rule and will be omitted\n");
  return true;
}

}  // namespace

int writeFieldDefinition(const VCAConfigImageArea& field, std::span<char> buffer, const ScriptResolution& resolution) {
  Text text;
  text.add("Field #{} := {{ ", field.id);
  for (size_t i = 0; i < pointCountOf(field); ++i) addPoint(text, field, i, resolution);
  addDebounceTime(text, field.debounceTicks);
  // The relation refines the bounding box, so Covering without BoundingBox has no effect.
  if (field.options & GeometryOption::BoundingBox) {
    text.add("ObjectSet(BoundingBox) ");
    if (field.options & GeometryOption::Covering) text.add("SetRelation(Covering) ");
  }
  if (field.options & GeometryOption::FootPoint) text.add("ObjectSet(FootPoint) ");
  if (field.areaMode != 0 && vcaLogEnabled()) vcaLog("area mode set (%u), do not know what to do?!?", field.areaMode);
  text.add("}};\n");
  return text.copyTo(buffer);
}

int writeLineDefinition(const VCAConfigLineSettings& line, std::span<char> buffer, const ScriptResolution& resolution) {
  Text text;
  text.add("Line #{} := {{ ", line.id);
  for (size_t i = 0; i < pointCountOf(line); ++i) addPoint(text, line, i, resolution);
  addUnlessZero(text, "Direction", line.direction);
  addDebounceTime(text, line.debounceTicks);
  return finishCrossedFigure(text, line, buffer);
}

int writeRouteDefinition(const VCAConfigTrackSettings& route, std::span<char> buffer,
                         const ScriptResolution& resolution) {
  Text text;
  text.add("Route #{} := {{ ", route.id);
  for (size_t i = 0; i < pointCountOf(route); ++i) {
    addPoint(text, route, i, resolution);
    // A distance has no direction of its own and is scaled by the horizontal range alone.
    text.add("Distance({:.2f}) ", toScriptLength(route.distance[i], resolution.minimum.x, resolution.maximum.x));
  }
  addUnlessZero(text, "Direction", route.direction);
  addUnlessZero(text, "MinPercentage", route.minPercentage);
  addUnlessZero(text, "MaxGap", route.maxGap);
  return finishCrossedFigure(text, route, buffer);
}

int writeTaskBlock(const C_VCATaskInfo& task, std::span<char> buffer) {
  const bool isCommentedOut = (task.flags & C_VCATaskInfo::kPlainForm) == 0;
  Text text;
  text.add("//@Task T:{} V:0 I:{} \"{}\" {{\n", static_cast<unsigned>(task.taskType), task.instanceId, task.name());
  if (isCommentedOut) text.add("/*\n");

  // A crossing or a route means nothing without its figure. The block is then given up with 0, or
  // a negative value if copying fails, and what is in the buffer is only the opening.
  const bool needsFigure = task.taskType == TaskType::LineCrossing || task.taskType == TaskType::Route;
  if (needsFigure && !task.hasOptionId()) return std::min(text.copyTo(buffer), 0);
  // An unknown task type gives -1 and leaves the buffer untouched.
  if (!addTaskContent(text, task)) return -1;

  // The comment ends before the closing marker, so both marker lines stay outside it in either
  // form.
  if (isCommentedOut) text.add("*/\n");
  text.add("//@}}\n");
  return text.copyTo(buffer);
}
