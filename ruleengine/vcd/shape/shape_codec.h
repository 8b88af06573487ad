#pragma once

#include "ruleengine/vcd/shape/shape.h"

class C_VCDBitReader;
class C_VCDBitWriter;

// How much of a shape payload to read.
enum class ShapeDetail {
  Full,
  HeaderOnly,  // everything but the cell values or the points themselves, which need only be there
};

// The two forms in which a shape travels. A cut payload gives false and leaves the shape as it was; a box shape with
// more than 2,047 cells gives false and a cell count of 0.
bool decodeVCDShapeBox(C_VCDBitReader& reader, C_VCDShape& shape, ShapeDetail detail = ShapeDetail::Full);
// A polygon sent without points gets the corners of its box. Repeated points are dropped.
bool decodeVCDShapePolygon(C_VCDBitReader& reader, C_VCDShape& shape, ShapeDetail detail = ShapeDetail::Full);

// False, with a line in the log and nothing written, for a shape that is not valid or does not fit.
bool encodeVCDShapePolygon(C_VCDBitWriter& writer, const C_VCDShape& shape);
