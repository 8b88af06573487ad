#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vcaPlugin/src/common/graphics/display/base/surface.h"
#include "vcaPlugin/src/common/graphics/display/objects/object_record.h"

// What stands under an object. A builder has prepared nodes for some kinds; with GDI+ they are all just their text.
struct ObjectLabel {
  enum class Kind {
    None,
    Pennant,     // the highlighted object, when there is nothing to say about it
    MarkerIcon,  // number: the index of face or head in the class table
    ClassName,   // number: the index in the class table
    Badge,       // number: the detector's
    Stationary,
    OwnText,  // the record's m_labelText
    Text,
  };

  static constexpr size_t kMaxLength = 199;

  Kind kind = Kind::None;
  std::u16string text = {};
  uint32_t number = 0;
};

// The class that names an object whose own class has no name. All kinds of vehicle share one.
uint32_t labelClass(const C_VCAObjectClass& objectClass);
// The translated name of an entry of ObjectClassTable.
std::u16string translatedClassName(uint32_t index);

// Whether the DisplayFlag word allows this object a label at all.
bool labelsAreShown(const VcdObjectRecord& record, uint32_t flags);
// The attribute lines are shown as they are, and only for the highlighted object.
ObjectLabel composeLabel(const VcdObjectRecord& record, uint32_t flags, std::u16string_view attributeLines = {});

// Works out the label's target under the box, and starts it from where it stood in the previous frame, if anywhere.
void aimLabel(VcdObjectRecord& record, const VcdObjectRecord* previous, uint32_t frameWidth);
// Follows a change of the frame's size, so that a label of the next frame starts from where this one stood in the
// picture. `factor` is the new size over the old, along each axis.
void rescaleLabel(VcdObjectRecord& record, Gdiplus::PointF factor);
// One step of a label that has been aimed, by the age of its record. At age 0, and after 200 ms, it jumps to the
// target.
void glideLabel(VcdObjectRecord& record, int64_t milliseconds);
// Moves a label on for the time that its frame was shown. Its own steps do not do: where paints follow the frames
// closely, each record is too young to move it, and it would fall ever further behind its object.
void catchUpLabel(VcdObjectRecord& record, uint64_t mediaTicks);

// What drawLabel() covers at any place between the label's own and its target.
Gdiplus::Rect labelReach(const VcdObjectRecord& record, const ObjectLabel& label, const Gdiplus::Font& font);
// With the style's label font. Gives what it has covered.
Gdiplus::Rect drawLabel(GdiplusSurface& surface, const DisplayStyle& style, const ObjectLabel& label, VCDPoint place);
