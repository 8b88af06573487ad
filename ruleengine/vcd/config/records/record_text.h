#pragma once

#include <cstdint>
#include <span>

#include "ruleengine/base/geometry_math.h"
#include "ruleengine/vcd/config/records/config_record.h"
#include "ruleengine/vcd/config/records/coordinate_range.h"

// Both cut their text to the buffer, terminate it, and give the number of characters that the buffer then holds.
// Neither depends on the process locale.

// A field, line or route in the form of a task script's definition, or a counter's corner; nothing for other records.
int32_t dumpVCAConfigRecord(const VCAConfigRecord& record, std::span<char> buffer, const CoordinateRange& range);

// "[x,y-x,y] "
int32_t formatBox(geometry::Point2i first, geometry::Point2i second, std::span<char> buffer);
