#include "ruleengine/rule_engine/detectors/objects/edit_distance.h"

#include <algorithm>
#include <array>

bool isWithinEditDistance(std::string_view a, std::string_view b, uint8_t maxEdits) {
  if (a.size() > b.size()) std::swap(a, b);
  if (b.size() - a.size() > maxEdits) return false;

  // Of row i of the table of distances only the columns i - maxEdits to i + maxEdits matter. The band holds them, and
  // a last entry that is always too far.
  const size_t width = 2 * size_t{maxEdits} + 1;
  const uint32_t tooFar = maxEdits + 1;
  std::array<uint32_t, 2 * UINT8_MAX + 2> band;
  for (size_t k = 0; k <= width; ++k) band[k] = k < maxEdits ? tooFar : static_cast<uint32_t>(k - maxEdits);

  for (size_t i = 1; i <= a.size(); ++i) {
    uint32_t left = tooFar;
    for (size_t k = i < maxEdits ? maxEdits - i : 0; k < width && i + k <= b.size() + maxEdits; ++k) {
      const size_t column = i + k - maxEdits;
      const uint32_t diagonal = column == 0 ? tooFar : band[k] + (a[i - 1] != b[column - 1] ? 1 : 0);
      band[k] = left = std::min({diagonal, band[k + 1] + 1, left + 1});
    }
  }
  return band[maxEdits + b.size() - a.size()] <= maxEdits;
}
