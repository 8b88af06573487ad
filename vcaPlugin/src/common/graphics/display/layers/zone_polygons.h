#pragma once

#include <span>
#include <vector>

#include "ruleengine/vcd/config/sections/masks.h"
#include "vcaPlugin/src/common/graphics/display/base/surface.h"

class Canvas;

// The polygons that say where the analysis looks and where it does not.
class ZonePolygons {
 public:
  // With a builder, they need buildNode().
  void set(std::span<const VCAConfigPolygon> polygons) { m_polygons.assign(polygons.begin(), polygons.end()); }
  void buildNode(BuilderSurface& surface, const DisplayStyle& style, const Canvas& canvas);

  // A later polygon replaces what it covers, instead of blending with it.
  void paint(GdiplusSurface& surface, const DisplayStyle& style, const Canvas& canvas) const;
  void paint(BuilderSurface& surface) const { surface.add(m_node); }

 private:
  std::vector<VCAConfigPolygon> m_polygons;
  SG::NodeRef m_node;
};
