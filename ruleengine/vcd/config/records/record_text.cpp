#include "ruleengine/vcd/config/records/record_text.h"

#include <fmt/format.h>

#include <algorithm>

#include "ruleengine/base/saturate.h"
#include "ruleengine/base/time64.h"

namespace {

class BoundedText {
 public:
  explicit BoundedText(std::span<char> buffer) : m_buffer(buffer) {
    if (!buffer.empty()) buffer[0] = '\0';
  }

  template <class... Arguments>
  void print(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    if (m_buffer.empty()) return;
    const size_t room = m_buffer.size() - 1 - m_length;
    m_length +=
        std::min(room, fmt::format_to_n(&m_buffer[m_length], room, format, std::forward<Arguments>(arguments)...).size);
    m_buffer[m_length] = '\0';
  }

  void printUnlessZero(std::string_view option, uint8_t value) {
    if (value != 0) print(" {}({})", option, value);
  }

  int32_t length() const { return static_cast<int32_t>(m_length); }

 private:
  std::span<char> m_buffer;
  size_t m_length = 0;
};

void printNumber(BoundedText& text, const CoordinateRange& range, float value) {
  range.isMapped() ? text.print("{:.3f}", value) : text.print("{}", saturate<int32_t>(value));
}

void printPoint(BoundedText& text, const CoordinateRange& range, int32_t x, int32_t y) {
  text.print(" Point(");
  printNumber(text, range, range.toUserX(static_cast<float>(x)));
  text.print(", ");
  printNumber(text, range, range.toUserY(static_cast<float>(y)));
  text.print(")");
}

size_t usedPoints(const auto& shape) { return std::min<size_t>(shape.pointCount, shape.kMaxPoints); }

void printPoints(BoundedText& text, const CoordinateRange& range, const auto& shape) {
  for (size_t i = 0; i < usedPoints(shape); ++i) printPoint(text, range, shape.x[i], shape.y[i]);
}

// Records hold it in ticks, scripts say it in seconds.
void printDebounce(BoundedText& text, uint32_t ticks) {
  if (ticks != 0) text.print(" DebounceTime({:.2f})", static_cast<double>(ticks) / Time64::kTicksPerSecond);
}

void printTrigger(BoundedText& text, uint8_t options) {
  if (options & GeometryOption::FootPoint) text.print(" TriggerPoint(FootPoint)");
}

// Scripts count the pan the other way round.
void printEnd(BoundedText& text, const PTZPosition& position) {
  if (position.hasZoom()) {
    text.print(" PTZ({:.2f}, {:.2f}, {:.2f})", 360 - position.pan / 100.0, position.tilt / 100.0,
               position.zoom / 100.0);
  }
  text.print(" }};");
}

void printField(BoundedText& text, const CoordinateRange& range, uint16_t number, const VCAConfigImageArea& field) {
  text.print("Field #{} := {{", number);
  printPoints(text, range, field);
  printDebounce(text, field.debounceTicks);
  if (field.options & GeometryOption::BoundingBox) {
    text.print(" ObjectSet(BoundingBox)");
    if (field.options & GeometryOption::Covering) text.print(" SetRelation(Covering)");
  }
  if (field.options & GeometryOption::FootPoint) text.print(" ObjectSet(FootPoint)");
  printEnd(text, field.position);
}

void printLine(BoundedText& text, const CoordinateRange& range, uint16_t number, const VCAConfigLineSettings& line) {
  text.print("Line #{} := {{", number);
  printPoints(text, range, line);
  printDebounce(text, line.debounceTicks);
  text.printUnlessZero("Direction", line.direction);
  printTrigger(text, line.options);
  printEnd(text, line.position);
}

void printRoute(BoundedText& text, const CoordinateRange& range, uint16_t number, const VCAConfigTrackSettings& route) {
  text.print("Route #{} := {{", number);
  for (size_t i = 0; i < usedPoints(route); ++i) {
    if (i > 0 && i % 2 == 0) text.print("\n\t");
    printPoint(text, range, route.x[i], route.y[i]);
    text.print(" Distance(");
    printNumber(text, range, range.toUserLength(route.distance[i]));
    text.print(")");
  }
  printDebounce(text, route.debounceTicks);
  text.printUnlessZero("Direction", route.direction);
  text.printUnlessZero("MinPercentage", route.minPercentage);
  text.printUnlessZero("MaxGap", route.maxGap);
  printTrigger(text, route.options);
  printEnd(text, route.position);
}

void printCounter(BoundedText& text, const CoordinateRange& range, const VCAConfigCounterSettings& counter) {
  if (range.isValid()) {
    text.print("TopLeft({:.3f},{:.3f})", range.pixelToUserX(counter.topLeftX), range.pixelToUserY(counter.topLeftY));
  } else {
    text.print("TopLeft({},{})", counter.topLeftX, counter.topLeftY);
  }
}

}  // namespace

int32_t dumpVCAConfigRecord(const VCAConfigRecord& record, std::span<char> buffer, const CoordinateRange& range) {
  BoundedText text(buffer);
  if (const auto* field = record.field()) printField(text, range, record.number, *field);
  if (const auto* line = record.line()) printLine(text, range, record.number, *line);
  if (const auto* route = record.route()) printRoute(text, range, record.number, *route);
  if (const auto* counter = record.counter()) printCounter(text, range, *counter);
  return text.length();
}

int32_t formatBox(geometry::Point2i first, geometry::Point2i second, std::span<char> buffer) {
  BoundedText text(buffer);
  text.print("[{},{}-{},{}] ", first.x, first.y, second.x, second.y);
  return text.length();
}
