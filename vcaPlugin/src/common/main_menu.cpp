/*
 * Reduces the operator's choice to one number and passes it to the connected function on each
 * setter call, even when the number stays the same.
 */
#include "vcaPlugin/src/common/main_menu.h"

void MainMenu::setFilterMode(FilterMode mode) {
  m_filterMode = mode;
  if (m_applyFilter) m_applyFilter(objectFilter());
}

void MainMenu::setFilterId(uint32_t detectorId) {
  m_filterId = detectorId;
  if (m_applyFilter) m_applyFilter(objectFilter());
}

uint32_t MainMenu::objectFilter() const {
  switch (m_filterMode) {
    // Keeps the upper 16 bits: 0x00580003 becomes 0x00580000.
    case FilterMode::CurrentClass: return m_filterId & kClassMask;
    case FilterMode::CurrentDetector: return m_filterId;
    default: return kAllObjects;
  }
}
