#pragma once

#include <cstdint>

#include "ruleengine/vcd/config/sections/object_classes.h"

// The object classes of the list that is being read.
struct ClassList {
  void firstClass(uint32_t classId) {
    *this = {{}, classId};
    nextClass(classId);
  }
  void nextClass(uint32_t classId) { classes.add(classId, /*withBase=*/false); }

  ObjectClassSet classes;
  uint32_t firstClassId = 0;
};
