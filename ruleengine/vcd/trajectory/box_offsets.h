#pragma once

#include "ruleengine/vcd/trajectory/wire_format.h"

// A point's center and box travel as one of the two, the box size, and the offset of the center from the middle of the
// box. Each format rounds that offset in its own way.
namespace trajectory_wire {

// Derives the center or the corner, whichever does not travel, and sets the right and bottom edges.
void completeBox(const Layout& layout, VCDTrajectoryPair boxSize, VCDTrajectoryPair offset, VCDTrajectoryPair& center,
                 VCDTrajectoryBox& box);

// The offset from which completeBox() gives back exactly the point's center and corner.
VCDTrajectoryPair exactOffset(const Layout& layout, const CodedPoint& point);

// False when the point's offset was too large for its 16 bits, so that completeBox() misses the center or the corner.
bool hasExactOffset(const Layout& layout, const CodedPoint& point);

// The offset to which the difference of the next point refers. A reader works it out anew from the completed box, so
// for odd sizes it need not be the one that the point travelled with.
VCDTrajectoryPair referenceOffset(const Layout& layout, const CodedPoint& point);

}  // namespace trajectory_wire
