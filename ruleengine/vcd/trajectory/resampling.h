#pragma once

#include "ruleengine/vcd/trajectory/trajectory.h"

// Between a path of samples and its control points. Both directions reuse the nodes of the points that they consume.

// Restores the samples that the split counts announce, evenly spaced on straight lines. False, with the record
// unchanged, when that would make more than kMaxPoints. False when a node is missing; the record then holds only the
// points that were not reached, with their motion summed up.
bool expand(VCDTrajectory& trajectory);
// The same in integer arithmetic, which rounds halves upwards where the first form rounds them away from zero; a path
// moved by whole units expands moved alike.
bool expandWithIntegers(VCDTrajectory& trajectory);
bool expand(VCDFaceTrajectory& trajectory);

// Drops every sample that a straight line reproduces within the tolerance, in all its values. A change of flags or of
// the sampling step ends a line. Does nothing to fewer than three points, nor to a path that has split counts already.
// A control point that gets no node is logged and lost.
void simplify(VCDTrajectory& trajectory, float tolerance);
// These two take every point for a sample, whatever its split count, and round halves upwards.
void simplifyUnchecked(VCDTrajectory& trajectory, float tolerance);
void simplify(VCDFaceTrajectory& trajectory, float tolerance);
