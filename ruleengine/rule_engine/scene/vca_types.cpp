/*
 * Turns the flags for the kinds of scene data into status text and copies them from another set,
 * in both cases by walking the indices 0 to 13 that the values of VcaType run through.
 */
#include "ruleengine/rule_engine/scene/vca_types.h"

#include <array>

#include "ruleengine/base/log.h"

namespace {

// In the order of VcaType. The status has no line for sound.
constexpr std::array<const char*, kVcaTypeCount> kStatusNames = {
    "presentQen",      "presentFlow",         "presentMotion",        "presentHsvHistogramm",     "presentCrowdData",
    nullptr,           "presentFaceData",     "presentHeadData",      "presentClassData",         "presentSubClassData",
    "presentAreaData", "presentVelocityData", "presentGlobalPosData", "presentAttributeListData",
};

}  // namespace

int C_VcaTypes::printStatus(std::span<char> buffer) const {
  int written = statusPrintf(buffer.data(), buffer.size(), "\tC_VcaTypes\n");
  for (size_t i = 0; i < kVcaTypeCount; ++i) {
    // The index ties a name to its flag, so a new type has to get its name at the same place in
    // the table.
    if (kStatusNames[i] == nullptr) continue;
    // Each line goes behind the last one, and subspan() is defined only while `written` stays
    // within the buffer.
    const std::span<char> rest = buffer.subspan(written);
    written +=
        statusPrintf(rest.data(), rest.size(), "\t\t%-24s %s\n", kStatusNames[i], m_present[i] ? "true" : "false");
  }
  return written;
}

// Overwrites and does not merge: a flag that is clear in `other` is cleared here too.
void C_VcaTypes::assignPresent(const I_VcaTypes& other) {
  for (size_t i = 0; i < kVcaTypeCount; ++i) m_present[i] = other.isPresent(static_cast<VcaType>(i));
}
