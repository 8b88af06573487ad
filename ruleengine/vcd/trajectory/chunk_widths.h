#pragma once

#include "ruleengine/vcd/trajectory/trajectory_codec.h"

// The widths, at most 7, with which three quarters of the differences between neighbouring points fit one chunk.
VCDTrajectoryChunkWidths chooseChunkWidths(const VCDTrajectory& trajectory);
VCDTrajectoryChunkWidths chooseChunkWidths(const VCDFaceTrajectory& trajectory);
