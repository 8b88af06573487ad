#pragma once

#include <cstdint>

#include "ruleengine/base/bit_reader.h"

class C_VCDDumpPrinter;

// A configuration blob, section by section, with its script and the blobs nested in it. `depth` sets the indent; a
// container at depth 255 counts as unreadable.
void dumpConfiguration(C_VCDDumpPrinter& out, const C_VCDBitReader& blob, uint8_t depth = 1);
