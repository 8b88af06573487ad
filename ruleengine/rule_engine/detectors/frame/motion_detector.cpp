/*
 * Decides from the motion map whether enough of a field is moving, and holds that verdict for the
 * field's debounce time. Each frame refreshes the mask before seesMotion() uses it: first the
 * share of active cells is tested, then, if cluster limits are set, a masked copy of the map is
 * labelled to look for a cluster of fitting size.
 */
#include "ruleengine/rule_engine/detectors/frame/motion_detector.h"

#include "ruleengine/base/saturate.h"
#include "ruleengine/rule_engine/detectors/detector_support.h"
#include "ruleengine/rule_engine/detectors/geometric/region_detector.h"
#include "ruleengine/rule_engine/scene/cell_labelling.h"

bool C_VCDMotionDetector::configure(std::span<const uint8_t> payload) {
  // The frame size turns cluster limits into pixels; setResolution() replaces it later.
  m_width = m_scene->getFrameWidth();
  m_height = m_scene->getFrameHeight();
  return decodeSettings(payload, decodeVCAConfigMotionDetectorSettings, m_settings);
}

void C_VCDMotionDetector::setResolution(uint16_t width, uint16_t height, const PTZPosition& /*position*/,
                                        PTZ_TransformIfc* /*transform*/, bool /*force*/) {
  m_width = width;
  m_height = height;
}

void C_VCDMotionDetector::processFrame() {
  const C_VCDRegionDetector* field = m_scene->findArea(m_settings.areaId);
  m_mask.update(m_map->grid, field, CellMask::FootPoint::Supported);
  m_alarm.update(seesMotion(), m_scene->getCurrentTime(), field != nullptr ? field->debounceTicks() : 0);
}

bool C_VCDMotionDetector::seesMotion() const {
  // A mask with cells also implies that they have a width and height, so cellArea below is not 0.
  if (m_mask.count() == 0) return false;

  // Labelling overwrites the cells, and the map is shared.
  VCDMotionMap masked;
  masked.grid = m_map->grid;
  uint32_t active = 0;
  masked.grid.forEachCell([&](uint32_t x, uint32_t y) {
    if (m_map->cell(x, y) == 0 || !m_mask.contains(x, y)) return;
    masked.cell(x, y) = kActiveCell;
    ++active;
  });
  if (!m_mask.isShareWithin(active, m_settings.minPercent, m_settings.maxPercent)) return false;
  // These limits admit any cluster, so labelling is skipped.
  if (m_settings.minCluster == 0 && m_settings.maxCluster == kWholePicture) return true;

  const uint64_t pixels = uint64_t{m_width} * m_height;
  const uint64_t cellArea = uint64_t{masked.grid.cellWidth} * masked.grid.cellHeight;
  // The minimum ends rounded down to cells and the maximum up: at 640 x 480 with cells of 16 x 16,
  // a setting of 100 is 1200 pixels, so 4 cells as minimum and 5 as maximum.
  const uint64_t minPixels = (m_settings.minCluster * pixels + kWholePicture / 2) / kWholePicture;
  const uint64_t maxPixels = (m_settings.maxCluster * pixels + kWholePicture - 1) / kWholePicture;
  const uint64_t maxCells = maxPixels / cellArea + (maxPixels % cellArea != 0 ? 1 : 0);
  return labelCells(masked, saturate<uint16_t>(minPixels / cellArea), saturate<uint16_t>(maxCells));
}
