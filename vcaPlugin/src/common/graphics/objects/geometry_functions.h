#pragma once

#include <cstdint>

#include "platform/graphics/geometry.h"

// Measuring in frame pixels for hit tests and polygon checks. Where a result is truncated decides what the mouse can
// grab, so the precision of each function is part of its contract.

// The distance that means "nowhere near".
inline constexpr int32_t kFarAway = 999;

constexpr int32_t sign(float value) { return (value > 0) - (value < 0); }
constexpr Gdiplus::PointF scalePoint(Gdiplus::PointF p, float factor) { return p * factor; }

// The distance of p from the line through a and b. kFarAway when p lies more than 5 outside the segment's box, or the
// segment has no length. The first truncates the coordinate differences beforehand, the second only the result.
int32_t segmentDistance(Gdiplus::PointF p, Gdiplus::PointF a, Gdiplus::PointF b);
int32_t segmentDistanceF(Gdiplus::PointF p, Gdiplus::PointF a, Gdiplus::PointF b);

// From the whole line, with the sign of orientation(). 0 when a equals b.
int32_t signedLineDistance(Gdiplus::PointF p, Gdiplus::PointF a, Gdiplus::PointF b);

// The first squares in single precision, the others in double.
int32_t pointDistance(Gdiplus::PointF p, Gdiplus::PointF q);
int32_t pointDistanceD(Gdiplus::PointF p, Gdiplus::PointF q);
double squaredDistance(Gdiplus::PointF p, Gdiplus::PointF q);

// 1 when p lies to the right of the way from a to b as seen on the screen, -1 to its left, 0 on the line.
int32_t orientation(Gdiplus::PointF p, Gdiplus::PointF a, Gdiplus::PointF b);

// Touching and running along each other do not count.
bool segmentsCross(Gdiplus::PointF p0, Gdiplus::PointF p1, Gdiplus::PointF a, Gdiplus::PointF b);

// Where the lines p0-p1 and p2-p3 meet. False, with `out` unchanged, for parallel lines.
bool lineIntersection(Gdiplus::PointF p0, Gdiplus::PointF p1, Gdiplus::PointF p2, Gdiplus::PointF p3,
                      Gdiplus::PointF& out);

// Exactly on the segment, and at neither of its ends.
bool isOnSegment(Gdiplus::PointF p, Gdiplus::PointF a, Gdiplus::PointF b);
