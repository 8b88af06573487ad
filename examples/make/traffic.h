#pragma once

#include "examples/make/yard.h"
#include "tests/support/stream_builder.h"

// Ten seconds in the yard: two cars and a walker pass the gate at x = 216, one car stops in the loading bay, and others
// cross the picture.

// What the camera's analysis reports, at 12.5 frames a second.
test::Packets recordTraffic();

// Paints everybody where the recording leaves them.
void paintTraffic(Yard& yard);
