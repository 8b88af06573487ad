#pragma once

#include <cstdint>

class C_VCDDumpPrinter;
class C_VCDLayerDecoder;

// Whether the payload of this layer tag counts as a configuration blob.
constexpr bool isConfigurationTag(uint16_t tag) { return tag >= 0xF0 && tag <= 0xFF; }

// Decodes and writes the decoder's current tag, and follows the frame that it belongs to. Can be done once per tag.
void dumpTagContent(C_VCDDumpPrinter& out, C_VCDLayerDecoder& decoder);
