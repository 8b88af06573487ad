#include "vcaPlugin/src/common/graphics/display/layers/task_layer.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/text/unicode.h"
#include "vcaPlugin/src/common/graphics/display/base/media_time.h"

namespace {

constexpr uint64_t kCrowdAlarmLifetime = mediaSeconds(3);

Gdiplus::PointF placeOf(const VCAConfigCounterSettings& counter) {
  return {static_cast<float>(counter.topLeftX), static_cast<float>(counter.topLeftY)};
}

}  // namespace

TaskLayer::Change TaskLayer::setRecords(std::span<const VCAConfigRecord> records,
                                        std::span<const uint32_t> alarmWords) {
  records = records.first(std::min(records.size(), kMaxRecords));
  const bool same = std::equal(
      records.begin(), records.end(), m_zones.begin(), m_zones.end(),
      [](const VCAConfigRecord& record, const Zone& zone) { return compareVCAConfigRecord(record, zone.record); });
  if (!same) m_zones.assign(records.size(), {});
  Change change = Change::None;
  for (size_t i = 0; i < records.size(); ++i) {
    const uint32_t word = i < alarmWords.size() ? alarmWords[i] : 0;
    if (std::exchange(m_zones[i].alarmWord, word) != word) change = Change::AlarmWords;
    m_zones[i].record = records[i];
  }
  return same ? change : Change::Records;
}

bool TaskLayer::setAlarmMask(uint32_t mask) { return std::exchange(m_alarmMask, mask) != mask; }

bool TaskLayer::setCounterValue(uint8_t counter, uint32_t value) {
  const auto [entry, isNew] = m_counterValues.try_emplace(counter, value);
  return std::exchange(entry->second, value) != value || isNew;
}

void TaskLayer::build(const Canvas& canvas, const PTZPosition& view, const DisplayStyle& style,
                      BuilderSurface* surface) {
  for (Zone& zone : m_zones) {
    zone.figure = ZoneFigure::of(zone.record, m_pointTable, canvas, view);
    const auto nodeIn = [&](ColorSlot colour) {
      if (!surface || (zone.figure.area.empty() && zone.figure.line.empty())) return SG::NodeRef();
      return surface->group([&] { zone.figure.draw(*surface, style, style.colour(colour)); });
    };
    zone.normalNode = nodeIn(ColorSlot::Active);
    zone.alarmNode = nodeIn(ColorSlot::Alarm);
  }
}

std::u16string TaskLayer::counterText(const Zone& zone) const {
  const VCAConfigCounterSettings* counter = zone.record.counter();
  const auto value = counter ? m_counterValues.find(counter->id) : m_counterValues.end();
  if (value == m_counterValues.end()) return {};
  const std::string name(counter->name.begin(), std::find(counter->name.begin(), counter->name.end(), '\0'));
  return platform::toUtf16(name + ' ' + std::to_string(value->second));
}

void TaskLayer::paint(GdiplusSurface& surface, const DisplayStyle& style) const {
  for (const Zone& zone : m_zones) {
    if (const std::u16string text = counterText(zone); !text.empty()) {
      const Gdiplus::PointF place = placeOf(*zone.record.counter());
      const size_t width = (text.size() + 4) * 16 / 3;
      surface.graphics().drawString({style.colour(ColorSlot::OverlayText)}, text, style.font(),
                                    {place.x, place.y, static_cast<float>(width), 12}, {Gdiplus::StringAlignment::Far});
    } else if (zone.alarmWord != 0) {
      zone.figure.draw(surface, style, style.colour(isInAlarm(zone) ? ColorSlot::Alarm : ColorSlot::Active));
    }
  }
}

void TaskLayer::paint(BuilderSurface& surface, const DisplayStyle& style, uint64_t now) {
  for (Zone& zone : m_zones) {
    if (const std::u16string text = counterText(zone); !text.empty()) {
      surface.drawTextWithBuilder(placeOf(*zone.record.counter()), style.colour(ColorSlot::OnScreenCounter), text,
                                  style.counterSize());
    } else if (zone.normalNode && isInAlarm(zone)) {
      addTimedNodes(surface, zone, now);
    } else if (zone.alarmWord != 0) {
      zone.alarmStart = zone.alarmEnd = 0;
      surface.add(zone.normalNode);
    }
  }
}

void TaskLayer::addTimedNodes(BuilderSurface& surface, Zone& zone, uint64_t now) const {
  const bool isCrowdArea = zone.record.isPointTableReference();
  if (zone.alarmStart == 0 || now < zone.alarmStart || (isCrowdArea && now > zone.alarmEnd)) zone.alarmStart = now;
  zone.alarmEnd = now + (isCrowdArea ? kCrowdAlarmLifetime : kSceneLifetime);

  SG::Builder4& builder = surface.builder();
  surface.add(builder.timed(zone.alarmStart, zone.alarmEnd, zone.alarmNode));
  surface.add(builder.timed(zone.alarmEnd, std::numeric_limits<uint64_t>::max(), zone.normalNode));
  surface.add(builder.timed(0, zone.alarmStart, zone.normalNode));
}
