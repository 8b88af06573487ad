#pragma once

#include "vcaPlugin/src/zor/image/image.h"

namespace QZIM {

// Reduces `source` 2:1 with a 3 x 5 binomial filter into the first plane of `destination`, as far as both reach. An
// odd last row or column is ignored. The top row and the left column become mid-grey and the last column repeats its
// neighbour: stored detectors were trained with that border.
void reduceHalf(GreyView source, GreyImage& destination);

}  // namespace QZIM
