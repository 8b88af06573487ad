#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "vcaPlugin/src/common/graphics/display/layers/zone_figure.h"

// The fields, lines, routes, crowd areas and counters of the camera's tasks. A figure is shown while its alarm word is
// not 0, and in the alarm colour while that word shares a bit with the alarm mask.
class TaskLayer {
 public:
  static constexpr size_t kMaxRecords = 40;

  enum class Change { None, AlarmWords, Records };

  // Keeps the first kMaxRecords; a missing alarm word is 0. Changed records need build().
  Change setRecords(std::span<const VCAConfigRecord> records, std::span<const uint32_t> alarmWords);
  void clear() { m_zones.clear(); }
  bool isEmpty() const { return m_zones.empty(); }

  // Needs build().
  void setPointTable(const PointTable& table) { m_pointTable = table; }
  // These tell whether the value is new.
  bool setAlarmMask(uint32_t mask);
  bool setCounterValue(uint8_t counter, uint32_t value);

  // Lays the figures into this view and, with a surface, prepares their nodes.
  void build(const Canvas& canvas, const PTZPosition& view, const DisplayStyle& style, BuilderSurface* surface);

  void paint(GdiplusSurface& surface, const DisplayStyle& style) const;
  // An alarm is added with its time, so that the host ends it by itself when no further scene comes.
  void paint(BuilderSurface& surface, const DisplayStyle& style, uint64_t now);

 private:
  struct Zone {
    VCAConfigRecord record;
    uint32_t alarmWord = 0;
    ZoneFigure figure;
    SG::NodeRef normalNode;
    SG::NodeRef alarmNode;
    uint64_t alarmStart = 0;  // 0 without an alarm
    uint64_t alarmEnd = 0;
  };

  bool isInAlarm(const Zone& zone) const { return (zone.alarmWord & m_alarmMask) != 0; }
  // Empty unless the zone is a counter with a value.
  std::u16string counterText(const Zone& zone) const;
  void addTimedNodes(BuilderSurface& surface, Zone& zone, uint64_t now) const;

  std::vector<Zone> m_zones;
  uint32_t m_alarmMask = 0;
  PointTable m_pointTable;
  std::map<uint16_t, uint32_t> m_counterValues;
};
