/*
 * Reads and writes histogram blocks. Grey bins alone travel as raw bytes; the other two kinds have
 * a version byte and then Huffman-coded runs of bins. A run names its code in its first byte and
 * ends on a byte boundary, so the next one can start there. The decoders go by the code named in
 * the run, while the encoders use a fixed one for each kind of bins.
 */
#include "ruleengine/vcd/stream/payloads/histograms.h"

#include "ruleengine/base/bit_writer.h"
#include "ruleengine/vcd/huffman/huffman_codes.h"
#include "ruleengine/vcd/stream/payloads/fields.h"

namespace {

constexpr uint8_t kVersion = 0;

bool readCodedBins(C_VCDBitReader& reader, std::span<uint8_t> bins) {
  // No bin count travels; the size of the span sets how many symbols are read.
  if (!readHuffmanSymbols(reader, reader.takeU8(), bins)) return false;
  reader.alignByte();
  return true;
}

bool putCodedBins(C_VCDBitWriter& writer, uint8_t codeIndex, std::span<const uint8_t> bins) {
  return writer.putU8(codeIndex) && writeHuffmanSymbols(writer, codeIndex, bins) && writer.alignByte();
}

}  // namespace

bool decodeVCDGreyHistogram(C_VCDBitReader& reader, VCDGreyHistogram& bins) {
  return reader.readRaw(bins.data(), bins.size());
}

bool decodeVCDColorHistogram(C_VCDBitReader& reader, VCDColorHistogram& histogram) {
  // Both runs go into a local record, so a failure in the grey bins cannot leave the caller with
  // new colour bins only.
  VCDColorHistogram read;
  return reader.takeU8() == kVersion && readCodedBins(reader, read.colorBins) && readCodedBins(reader, read.greyBins) &&
         storeIfRead(reader, histogram, read);
}

bool encodeVCDColorHistogram(C_VCDBitWriter& writer, const VCDColorHistogram& histogram) {
  return writer.putU8(kVersion) && putCodedBins(writer, HuffmanIndex::SparseHistogram, histogram.colorBins) &&
         putCodedBins(writer, HuffmanIndex::DenseHistogram, histogram.greyBins);
}

bool decodeVCDHsvHistogram(C_VCDBitReader& reader, VCDHsvHistogram& bins) {
  VCDHsvHistogram read{};
  return reader.takeU8() == kVersion && readCodedBins(reader, read) && storeIfRead(reader, bins, read);
}

bool encodeVCDHsvHistogram(C_VCDBitWriter& writer, const VCDHsvHistogram& bins) {
  return writer.putU8(kVersion) && putCodedBins(writer, HuffmanIndex::SparseHistogram, bins);
}
