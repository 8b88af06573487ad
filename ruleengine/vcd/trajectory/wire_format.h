#pragma once

#include <cstdint>

#include "ruleengine/vcd/trajectory/trajectory_codec.h"

// The fields of the trajectory payloads, shared by the three formats. Failures show in the reader's or writer's flags.
namespace trajectory_wire {

enum class Format { Object, Object2, Face };

// What a payload's header says about its points.
struct Layout {
  // Bits of the values of the first point.
  struct FirstWidths {
    uint32_t position = 1;
    uint32_t boxSize = 1;
    uint32_t offset = 1;
    uint32_t aux = 1;
    uint32_t size = 1;  // also the chunk width of size differences
  };

  bool has(uint8_t flags) const { return (content & flags) == flags; }
  bool hasPositions() const { return has(TrajectoryContent::Centers) || has(TrajectoryContent::Corners); }
  bool hasBasePoints() const { return format == Format::Object2 && has(TrajectoryContent::Centers); }
  bool hasMotion() const { return format != Format::Face && has(TrajectoryContent::Motion); }
  bool hasSizes() const { return format == Format::Object2; }
  bool hasAux() const { return format == Format::Face; }

  Format format = Format::Object;
  uint8_t content = TrajectoryContent::Default;
  uint8_t motionPrecision = VCDTrajectory::kDefaultMotionPrecision;
  VCDTrajectoryChunkWidths chunks{};
  FirstWidths first{};
};

// A point in the terms in which it travels.
struct CodedPoint {
  uint32_t time = 0;
  uint8_t splits = 0;
  VCDTrajectoryPair center;
  VCDTrajectoryPair base;
  VCDTrajectoryPair corner;
  VCDTrajectoryPair boxSize;  // unsigned, but its differences have a sign
  VCDTrajectoryPair offset;
  VCDTrajectoryPair motion;  // without hasMotion: the last one sent
  geometry::Point2<uint16_t> aux;
  uint32_t size = 0;  // never read: the box tells it
  uint32_t auxCode = 0;
  uint8_t flags = 0;
  bool hasMotion = false;
};

// The header and the first point. The layout comes with its format set, and is completed.
CodedPoint readStart(C_VCDBitReader& reader, VCDTrajectoryHeader& header, Layout& layout, bool signedCenter);
void writeStart(C_VCDBitWriter& writer, const VCDTrajectoryHeader& header, const Layout& layout,
                const CodedPoint& first);

// `point` comes in as the previous one.
void readNextPoint(C_VCDBitReader& reader, const Layout& layout, CodedPoint& point);
void writeNextPoint(C_VCDBitWriter& writer, const Layout& layout, const CodedPoint& previous, const CodedPoint& point);

Layout::FirstWidths firstWidthsFor(const Layout& layout, const CodedPoint& first);
// What a point that differs in nothing from the previous one takes.
uint32_t leastBitsPerPoint(const Layout& layout);

// Write the lowest chunk, of at least one bit, and remove it from the value. True when another must follow.
bool writeSignedChunk(C_VCDBitWriter& writer, int16_t& value, uint32_t width);
// Like the signed form, this one goes on until a chunk ends in a 0 bit.
bool writeUnsignedChunk(C_VCDBitWriter& writer, uint32_t& value, uint32_t width);

}  // namespace trajectory_wire
