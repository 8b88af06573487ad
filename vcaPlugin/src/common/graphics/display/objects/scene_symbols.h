#pragma once

#include <map>
#include <string>
#include <vector>

#include "vcaPlugin/src/common/graphics/display/base/surface.h"
#include "vcaPlugin/src/common/graphics/display/objects/object_label.h"

// The nodes that labels and markers use again and again, built ahead for one builder and one frame size.
class SceneSymbols {
 public:
  SceneSymbols(BuilderSurface& surface, const DisplayStyle& style);

  // Adds the label to the builder's open group. An emphasised text stands out from the others.
  void addLabel(BuilderSurface& surface, const DisplayStyle& style, const ObjectLabel& label, Gdiplus::PointF place,
                bool emphasised);

  // In the colour of objects, of alarms or of a blinking marker; null in any other.
  SG::NodeRef cross(Gdiplus::ARGB colour) const;

 private:
  SG::NodeRef nodeOf(BuilderSurface& surface, const DisplayStyle& style, const ObjectLabel& label, bool emphasised);

  std::vector<SG::NodeRef> m_badges;  // by detector number
  SG::NodeRef m_pennant;
  std::map<Gdiplus::ARGB, SG::NodeRef> m_crosses;
  std::vector<SG::NodeRef> m_classNames;  // by index in the class table
  SG::NodeRef m_stationary;
  std::map<std::u16string, SG::NodeRef> m_ownTexts;
};
