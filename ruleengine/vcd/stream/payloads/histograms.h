#pragma once

#include <array>
#include <cstdint>

class C_VCDBitReader;
class C_VCDBitWriter;

// The histogram blocks of object properties, which configuration sections use too. A decoder gives false, and leaves
// the bins alone, for a cut block, an unknown version and an unknown code.

using VCDGreyHistogram = std::array<uint8_t, 16>;
bool decodeVCDGreyHistogram(C_VCDBitReader& reader, VCDGreyHistogram& bins);

struct VCDColorHistogram {
  std::array<uint8_t, 128> colorBins{};
  VCDGreyHistogram greyBins{};

  bool operator==(const VCDColorHistogram&) const = default;
};
bool decodeVCDColorHistogram(C_VCDBitReader& reader, VCDColorHistogram& histogram);
bool encodeVCDColorHistogram(C_VCDBitWriter& writer, const VCDColorHistogram& histogram);

// Bin (hue x 4 + saturation) x 4 + value, with 12 hues.
using VCDHsvHistogram = std::array<uint8_t, 192>;
bool decodeVCDHsvHistogram(C_VCDBitReader& reader, VCDHsvHistogram& bins);
bool encodeVCDHsvHistogram(C_VCDBitWriter& writer, const VCDHsvHistogram& bins);
