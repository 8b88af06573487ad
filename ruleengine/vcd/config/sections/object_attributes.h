#pragma once

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"
#include "ruleengine/vcd/attributes/attribute_map.h"

// ObjectAttributes: the attributes that the analysis reports, with their names and categories.

// Adds to the attributes and groups that the map holds, replacing those of the same id. After a failure the map keeps
// what was read.
bool decodeVCAConfigObjectAttributes(C_VCDBitReader& reader, C_VCAAttributeMap& map);

// Expects a map whose rebuildGroups() has run. The widths of the numbers follow from the ids alone, so a count or a
// group index that needs more is refused, as are names above 255 bytes, opaque attributes and a hold time of 256 s.
bool writeVCAConfigObjectAttributes(C_VCDBitWriter& writer, const C_VCAAttributeMap& map);
