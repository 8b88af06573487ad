#pragma once

#include <cstdint>
#include <functional>

#include "vcaPlugin/src/common/logging/tab_info.h"

// What the parts of one plug-in object share: its log, and the operator's choice of which detected objects to show.
class MainMenu : public TabInfo {
 public:
  enum class FilterMode { AllObjects, CurrentClass, CurrentDetector };

  static constexpr uint32_t kAllObjects = 0xFFFFFFFF;
  static constexpr uint32_t kClassMask = 0xFFFF0000;

  using TabInfo::TabInfo;

  // The function is given objectFilter() whenever the mode or the id is set; it hands it on to the display.
  void connectFilter(std::function<void(uint32_t)> applyFilter) { m_applyFilter = std::move(applyFilter); }

  void setFilterMode(FilterMode mode);
  void setFilterId(uint32_t detectorId);

  FilterMode filterMode() const { return m_filterMode; }
  uint32_t filterId() const { return m_filterId; }
  uint32_t objectFilter() const;

 private:
  FilterMode m_filterMode = FilterMode::AllObjects;
  uint32_t m_filterId = 0;
  std::function<void(uint32_t)> m_applyFilter;
};
