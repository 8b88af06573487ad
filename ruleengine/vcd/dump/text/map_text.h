#pragma once

#include "ruleengine/base/bit_reader.h"

class C_VCDDumpPrinter;

// Each takes the payload of its tag.

// Writes only an error; the share of moving cells goes into the printer's frame.
void dumpMotionMap(C_VCDDumpPrinter& out, C_VCDBitReader payload);
void dumpPolarMap(C_VCDDumpPrinter& out, C_VCDBitReader payload);

// These write a line per map, and their errors, whatever the option word.
void dumpCompressedMotionMaps(C_VCDDumpPrinter& out, C_VCDBitReader payload);
void dumpCompressedPolarMaps(C_VCDDumpPrinter& out, C_VCDBitReader payload);
