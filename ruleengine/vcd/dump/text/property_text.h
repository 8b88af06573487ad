#pragma once

#include <cstdint>
#include <span>

#include "ruleengine/base/bit_reader.h"

class C_VCDDumpPrinter;

// The text of an object's property that needs nothing but its own bytes: any but motion, shapes and path.
void dumpPropertyValue(C_VCDDumpPrinter& out, uint8_t id, C_VCDBitReader payload);

// The payload of a history tag: the values that one object's properties have had. It is written up to the first fault.
void dumpPropertyHistory(C_VCDDumpPrinter& out, std::span<const uint8_t> payload);
void dumpCompressedPropertyHistory(C_VCDDumpPrinter& out, std::span<const uint8_t> payload);
