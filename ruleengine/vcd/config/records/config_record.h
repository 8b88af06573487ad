#pragma once

#include <cstdint>
#include <variant>

#include "ruleengine/vcd/config/sections/detectors.h"
#include "ruleengine/vcd/config/sections/geometry.h"
#include "ruleengine/vcd/vocabulary/vca_config_tag.h"

// One piece of a configuration's geometry, as it travels to a display.
struct VCAConfigRecord {
  // The tag of a field, line, route or counter section, whose record `section` then holds; or the tag of either crowd
  // density section, for an outline that is entry pointTableIndex of the display's point table.
  uint16_t type = 0;
  uint16_t number = 0;
  uint16_t pointTableIndex = 0;
  std::variant<std::monostate, VCAConfigImageArea, VCAConfigLineSettings, VCAConfigTrackSettings,
               VCAConfigCounterSettings>
      section;

  // Null unless the record is of that type.
  const VCAConfigImageArea* field() const { return as<VCAConfigImageArea>(VCAConfig_ImageAreaTag); }
  const VCAConfigLineSettings* line() const { return as<VCAConfigLineSettings>(VCAConfig_LineSettingsTag); }
  const VCAConfigTrackSettings* route() const { return as<VCAConfigTrackSettings>(VCAConfig_TrackSettingsTag); }
  const VCAConfigCounterSettings* counter() const { return as<VCAConfigCounterSettings>(VCAConfig_CounterSettingsTag); }
  bool isPointTableReference() const {
    return type == VCAConfig_CrowdDensityEstimatorSettingsTag || type == VCAConfig_CrowdDensityEstimatorSettings2Tag;
  }

 private:
  template <class Section>
  const Section* as(uint16_t tag) const {
    return type == tag ? std::get_if<Section>(&section) : nullptr;
  }
};

// Whether two fields, lines, routes or counters are the same to a display; records of other types never are. Working
// points, option flags and a counter's report and mode do not count.
bool compareVCAConfigRecord(const VCAConfigRecord& a, const VCAConfigRecord& b);
