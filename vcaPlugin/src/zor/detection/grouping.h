#pragma once

#include <cstdint>

#include "vcaPlugin/src/zor/detection/detector_data.h"

namespace QZOD {

// Sorts the hits, best first, and drops those below a positive `minimumScore`. Unless `minimumGroupSize` is 0, a hit
// then absorbs every weaker one that covers more than `overlapRatio` of the smaller of the two, and only hits that
// stand for at least `minimumGroupSize` remain.
void groupDetections(RawHits& hits, int32_t minimumScore, uint32_t minimumGroupSize, float overlapRatio);

}  // namespace QZOD
