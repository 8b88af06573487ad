#pragma once

#include <array>
#include <memory>

#include "ruleengine/vcd/maps/cell_maps.h"
#include "vcaPlugin/src/common/graphics/display/base/surface.h"

// The flow field: one arrow per cell. An arrow points against the cell's vector, which says where its content came
// from.
class FlowLayer {
 public:
  void set(const VCDBlockTrackingMapPolar& map) { *m_map = map; }
  void clear() { m_map->grid = {}; }

  void buildSymbols(BuilderSurface& surface, const DisplayStyle& style);

  void paint(GdiplusSurface& surface, const DisplayStyle& style) const;
  void paint(BuilderSurface& surface) const;

 private:
  std::unique_ptr<VCDBlockTrackingMapPolar> m_map = std::make_unique<VCDBlockTrackingMapPolar>();
  // By alarm and level; they point to the right.
  std::array<std::array<SG::NodeRef, VCDPolarCell::kMaxLevel + 1>, 2> m_symbols;
};
