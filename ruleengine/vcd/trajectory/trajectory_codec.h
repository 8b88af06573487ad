#pragma once

#include <cstdint>

#include "ruleengine/vcd/trajectory/trajectory.h"

class C_VCDBitReader;
class C_VCDBitWriter;

// The payloads of the three trajectory tags. The first point travels whole. Every further point travels as differences,
// cut into chunks that are sent lowest first, in as many passes as the largest difference needs.
//
// A reader resets the record, whose allocator must be set, and reads to the end of the payload. It gives false for a
// cut payload, for more than kMaxPoints and when it gets no node; the whole points before that stay.
//
// A writer gives false for a record without points or with more than kMaxPoints, for a tolerance above 15 or a motion
// precision above 7, and for a center too far from its box (about 16,384 for the newer object tag). So it does without
// room, and part of the payload may be written then. The first point has no time of its own on the wire, so its time is
// folded into the base time.

// Bits per chunk. A writer brings them into the ranges that the header can express, and widens `offset` and `time`
// where the points could not be read back otherwise.
struct VCDTrajectoryChunkWidths {
  uint32_t time = 1;      // 1 to 8
  uint32_t position = 1;  // 1 to 8
  uint32_t motion = 1;    // 1 to 8; not for faces
  uint32_t boxSize = 1;   // 1 to 8
  uint32_t offset = 0;    // 0 to 7
  uint32_t splits = 0;    // 0 to 7; with 0 the split counts are not sent
  uint32_t aux = 1;       // 1 to 15; only for faces
  uint32_t flags = 8;     // 1 to 8: the whole flag byte of a point
};

// `isTag2` adds base point and size to every point and does not halve the center offset. `signedFirst` tells whether
// the first center of the older tag has a sign; that of the newer one always has.
bool decodeVCDTrajectory(C_VCDBitReader& reader, VCDTrajectory& trajectory, bool isTag2, bool signedFirst);
bool decodeVCDTrajectory2(C_VCDBitReader& reader, VCDTrajectory& trajectory);
// Chooses the widths with which three quarters of the differences take a single pass.
bool encodeVCDTrajectory(C_VCDBitWriter& writer, const VCDTrajectory& trajectory, bool isTag2);
bool writeVCDTrajectory(C_VCDBitWriter& writer, const VCDTrajectory& trajectory, const VCDTrajectoryChunkWidths& chunks,
                        bool isTag2);

bool decodeVCDFaceTrajectory(C_VCDBitReader& reader, VCDFaceTrajectory& trajectory);
bool encodeVCDFaceTrajectory(C_VCDBitWriter& writer, const VCDFaceTrajectory& trajectory);
bool writeVCDFaceTrajectory(C_VCDBitWriter& writer, const VCDFaceTrajectory& trajectory, uint8_t contentFlags,
                            const VCDTrajectoryChunkWidths& chunks);

// Derive the center or the corner, whichever the content flags lack, and then the rest of the box. An object's point
// also gets its size and, for the older tag, its base point.
void completeTrajectoryBox(C_VCDTrajectoryControlPoint& point, uint8_t contentFlags, geometry::Point2<uint16_t> boxSize,
                           VCDTrajectoryPair offset, bool isTag2);
void completeFaceTrajectoryBox(C_VCDFaceTrajectoryPoint& point, uint8_t contentFlags,
                               geometry::Point2<uint16_t> boxSize, VCDTrajectoryPair offset);
