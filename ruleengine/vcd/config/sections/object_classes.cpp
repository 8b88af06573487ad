/*
 * Fills class sets from a section that lists class ids once and then, group by group, names target
 * sets and marks with one bit per listed class what they receive. A set is a 32-bit mask over the
 * class table. Groups take effect as they are read, so a failure leaves the additions of earlier
 * groups in place.
 */
#include "ruleengine/vcd/config/sections/object_classes.h"

#include <algorithm>
#include <array>
#include <bit>

#include "ruleengine/vcd/config/bit_arrays.h"
#include "ruleengine/vcd/config/sections/wire.h"

namespace {

constexpr size_t kMaxClasses = 32;
using ClassIds = std::array<uint32_t, kMaxClasses>;

// 0 for an id that is not in the table.
uint32_t bitOfClass(uint32_t classId) {
  const size_t index = findObjectClassIndex(classId);
  return index < kObjectClassNotFound ? wordMask(index) : 0;
}

// Unlike every other number of a blob, these start with their least significant byte.
bool decodeClassIds(C_VCDBitReader& reader, uint32_t width, uint8_t count, ClassIds& ids) {
  // Covers all the takeU8() calls below. The product is at most 4 * 255.
  if (width * count > reader.bytesLeft()) return false;
  for (size_t i = 0; i < count; ++i) {
    uint32_t id = 0;
    // With width 2, the bytes 34 12 give 0x1234.
    for (uint32_t byte = 0; byte < width; ++byte) id |= uint32_t{reader.takeU8()} << 8 * byte;
    // Ids past the 32nd are read to keep the position, then dropped.
    if (i < ids.size()) ids[i] = id;
  }
  return true;
}

bool decodeGroup(C_VCDBitReader& reader, const ClassIds& ids, uint8_t classCount, std::span<ObjectClassSet> sets) {
  uint8_t targetCount = 0;
  if (!reader.readU8(targetCount) || targetCount > reader.bytesLeft()) return false;
  const std::span<const uint8_t> targets = reader.takeBytes(targetCount);
  // Checked before any set changes, so a group with one bad target adds nothing.
  if (std::ranges::any_of(targets, [&](uint8_t target) { return target >= sets.size(); })) return false;
  if (classCount > reader.bitsLeft()) return false;

  for (size_t i = 0; i < classCount; ++i) {
    // The bit is taken first, so that classes past the 32nd still use up theirs.
    if (!reader.takeBool() || i >= ids.size()) continue;
    for (const uint8_t target : targets) sets[target].add(ids[i], true);
  }
  return wire::align(reader);
}

}  // namespace

bool ObjectClassSet::add(uint32_t classId, bool withBase) {
  uint32_t added = bitOfClass(classId);
  if (withBase) {
    const uint32_t baseClass = baseClassOf(classId);
    added |= bitOfClass(baseClass) | (isVehicleBaseClass(baseClass) ? bitOfClass(ObjectClassId::Vehicle) : 0);
  }
  // Only new bits are counted, which keeps count equal to the number of bits set, even when an id
  // is added twice.
  added &= ~bits;
  bits |= added;
  count += std::popcount(added);
  return added != 0;
}

bool ObjectClassSet::contains(uint32_t classId) const { return (bits & bitOfClass(classId)) != 0; }

bool decodeVCAConfigObjectClasses(C_VCDBitReader& reader, std::span<ObjectClassSet> sets) {
  uint8_t widthMinus1 = 0;
  uint8_t groupCount = 0;
  uint8_t classCount = 0;
  ClassIds ids{};
  if (!wire::bits(reader, widthMinus1, 2) || !wire::bits(reader, groupCount, 6) || !reader.readU8(classCount) ||
      !decodeClassIds(reader, widthMinus1 + 1, classCount, ids)) {
    return false;
  }
  for (size_t group = 0; group < groupCount; ++group) {
    if (!decodeGroup(reader, ids, classCount, sets)) return false;
  }
  return true;
}
