/*
 * Collects the ids taken in a group as bits of a mask, whose trailing ones give the answer: ids 0,
 * 1 and 3 make binary 1011, hence 2.
 */
#include "vcaPlugin/src/common/graphics/objects/graphic_editor_ifc.h"

#include <bit>

uint32_t GraphicEditorI::lowestFreeId(uint32_t group, const GO_ID* asking) const {
  uint32_t taken = 0;
  for (const GO_ID* other : identities()) {
    if (other != asking && other->group == group && other->id < kIdsPerGroup) taken |= 1U << other->id;
  }
  return std::countr_one(taken);
}
