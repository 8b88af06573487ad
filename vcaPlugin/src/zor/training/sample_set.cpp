/*
 * Keeps labels and descriptors in two parallel arrays, where the features of sample i start at i
 * times the dimension. The dimension is not stored but derived from the two array sizes, so each
 * change must keep both arrays in step. Saving and restoring copy the arrays as blocks behind a
 * fixed header.
 */
#include "vcaPlugin/src/zor/training/sample_set.h"

#include <bit>
#include <cstring>

#include "vcaPlugin/src/zor/base/detector_log.h"

namespace QZOD {
namespace {

static_assert(std::endian::native == std::endian::little, "the training buffer is copied as it lies in memory");

struct BufferHeader {
  ZORSize patchSize;
  uint32_t count = 0;
  uint32_t dimension = 0;
};
static_assert(sizeof(BufferHeader) == 16);

// For 3 samples of dimension 64 this gives 16 + 3 + 384 = 403 bytes.
size_t bufferSizeFor(size_t count, size_t dimension) {
  return sizeof(BufferHeader) + count + count * dimension * sizeof(uint16_t);
}

bool refuseBuffer(std::string_view reason) {
  detectorLog().error("QZOD::CHoGSVMTrainingBase::restoreTrainingFromBuffer: ", reason);
  return false;
}

}  // namespace

// Cells are stored row by row from the top left, the order in which a sample's descriptor is later
// read.
void SampleSet::append(ZORSize patch, FeatureGrid cells, int8_t label) {
  m_patchSize = patch;
  m_labels.append(label);
  for (uint32_t y = 0; y < cells.height; ++y) {
    for (uint32_t x = 0; x < cells.width; ++x) m_features.appendAll(cells.at(x, y));
  }
}

void SampleSet::erase(size_t index) {
  // The features must go before the label, since dimension() divides by the label count. With 3
  // samples of 64 values, erasing the label first would give 192 / 2 = 96.
  m_features.erase(index * dimension(), dimension());
  m_labels.erase(index);
}

void SampleSet::replaceWithLast(size_t index) {
  // Features first here too, for the same reason as in erase().
  m_features.replaceWithLast(index * dimension(), dimension());
  m_labels.replaceWithLast(index);
}

void SampleSet::clear() {
  m_labels.clear();
  m_features.clear();
}

uint32_t SampleSet::bufferSize() const { return static_cast<uint32_t>(bufferSizeFor(size(), dimension())); }

uint32_t SampleSet::save(std::span<uint8_t> buffer, ZORSize emptyPatchSize) const {
  if (buffer.size() < bufferSize()) {
    detectorLog().error("QZOD::CHoGSVMTrainingBase::saveTrainingToBuffer: Buffer is too small!");
    return 0;
  }
  const BufferHeader header{empty() ? emptyPatchSize : m_patchSize, static_cast<uint32_t>(size()),
                            static_cast<uint32_t>(dimension())};
  uint8_t* const labels = buffer.data() + sizeof header;
  std::memcpy(buffer.data(), &header, sizeof header);
  std::memcpy(labels, m_labels.data(), size());
  // An odd number of labels leaves the descriptors at an odd offset, so they are copied as bytes
  // and not written through a uint16_t pointer.
  std::memcpy(labels + size(), m_features.data(), m_features.size() * sizeof(uint16_t));
  return bufferSize();
}

bool SampleSet::restore(std::span<const uint8_t> buffer) {
  clear();
  BufferHeader header;
  if (buffer.size() < sizeof header) return refuseBuffer("Size is smaller that 16!");
  std::memcpy(&header, buffer.data(), sizeof header);

  // These limits come before the sizes are multiplied and the fixed arrays resized, so that
  // neither can exceed its capacity.
  if (header.count > kMaxSamples || header.dimension > kMaxDescriptorLength) {
    return refuseBuffer("Too many samples or dimensions!");
  }
  if (descriptorLength(header.patchSize) != header.dimension) {
    return refuseBuffer("patchSize does not match with dimension!");
  }
  // The length must match exactly; surplus bytes are refused as well as missing ones.
  if (buffer.size() != bufferSizeFor(header.count, header.dimension)) {
    return refuseBuffer("f_size does not match to neededBufferSize!");
  }

  const uint8_t* const labels = buffer.data() + sizeof header;
  m_patchSize = header.patchSize;
  m_labels.resize(header.count);
  m_features.resize(size_t{header.count} * header.dimension);
  std::memcpy(m_labels.data(), labels, size());
  std::memcpy(m_features.data(), labels + size(), m_features.size() * sizeof(uint16_t));
  return true;
}

}  // namespace QZOD
