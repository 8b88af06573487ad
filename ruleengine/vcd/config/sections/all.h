#pragma once

// Every section's record with the functions that read and write its payload.
//
// decodeVCAConfig...() reads from the reader's position. It gives false as soon as a field is missing or a count is out
// of range, and the record then keeps the fields read so far; a count that was refused is never stored.
// writeVCAConfig...() gives false when the record has no wire form or the room runs out.

#include "ruleengine/vcd/config/sections/analysis.h"
#include "ruleengine/vcd/config/sections/calibration.h"
#include "ruleengine/vcd/config/sections/detectors.h"
#include "ruleengine/vcd/config/sections/device.h"
#include "ruleengine/vcd/config/sections/filters.h"
#include "ruleengine/vcd/config/sections/geometry.h"
#include "ruleengine/vcd/config/sections/man_overboard.h"
#include "ruleengine/vcd/config/sections/masks.h"
#include "ruleengine/vcd/config/sections/object_attributes.h"
#include "ruleengine/vcd/config/sections/object_classes.h"
#include "ruleengine/vcd/config/sections/scene.h"
#include "ruleengine/vcd/config/sections/script.h"
#include "ruleengine/vcd/config/sections/tamper.h"
#include "ruleengine/vcd/config/sections/zor_detector.h"
