#pragma once

#include "ruleengine/vcd/shape/dyn_static_array.h"
#include "ruleengine/vcd/shape/geometry.h"

using VCDBoxList = C_DynStaticArray<VCDRectangleT<unsigned short>, 16>;

// Where the camera sees flames, or smoke, in one frame.
struct C_VCDFireDetectionInfo {
  VCDBoxList alarmBoxes;
  VCDBoxList candidateBoxes;  // suspicious, but not yet enough for an alarm

  void clear() {
    alarmBoxes.clear();
    candidateBoxes.clear();
  }
};
