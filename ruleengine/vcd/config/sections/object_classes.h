#pragma once

#include <cstdint>
#include <span>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/vcd/vocabulary/object_class.h"

// A set of the classes in the object class table.
struct ObjectClassSet {
  uint16_t count = 0;
  uint32_t bits = 0;  // the table's first entry is the most significant bit

  // With withBase, a sub-class brings its base class along, and a kind of vehicle the class Vehicle. Gives whether the
  // set has grown; ids that are not in the table add nothing.
  bool add(uint32_t classId, bool withBase);
  bool contains(uint32_t classId) const;

  bool operator==(const ObjectClassSet&) const = default;
};

constexpr bool isVehicleBaseClass(uint32_t classId) {
  return classId == ObjectClassId::Car || classId == ObjectClassId::Bike || classId == ObjectClassId::Truck ||
         classId == ObjectClassId::Trailer;
}

// ObjectClasses: adds classes to the sets that the section names by index. An index outside `sets` is refused.
bool decodeVCAConfigObjectClasses(C_VCDBitReader& reader, std::span<ObjectClassSet> sets);
