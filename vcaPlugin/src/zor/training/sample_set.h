#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "vcaPlugin/src/zor/base/fixed_array.h"
#include "vcaPlugin/src/zor/hog/hog_feature.h"
#include "vcaPlugin/src/zor/training/descriptor_math.h"

namespace QZOD {

inline constexpr size_t kMaxSamples = 2048;

inline constexpr int8_t kPositiveLabel = 1;
inline constexpr int8_t kNegativeLabel = -1;

// The labels and descriptors of patches of one size.
class SampleSet {
 public:
  size_t size() const { return m_labels.size(); }
  size_t room() const { return m_labels.room(); }
  bool empty() const { return m_labels.empty(); }
  bool full() const { return m_labels.full(); }

  // Both mean nothing while the set is empty; the dimension is 0 then.
  ZORSize patchSize() const { return m_patchSize; }
  size_t dimension() const { return empty() ? 0 : m_features.size() / size(); }

  bool accepts(ZORSize patch) const { return empty() || patch == m_patchSize; }

  std::span<const int8_t> labels() const { return m_labels; }
  Descriptor descriptor(size_t index) const { return Descriptor(m_features).subspan(index * dimension(), dimension()); }

  // There must be room, and the patch must be usable and accepted.
  void append(ZORSize patch, FeatureGrid cells, int8_t label);
  // The later samples move up.
  void erase(size_t index);
  // Removes a sample; the last one takes its place.
  void replaceWithLast(size_t index);
  void clear();

  // The training buffer, little-endian: patch width, patch height, sample count N and dimension D as u32, then N
  // labels as i8, then N descriptors of D u16 values.
  uint32_t bufferSize() const;
  // Returns the length, or 0 when the buffer is too small. An empty set is written with `emptyPatchSize`.
  uint32_t save(std::span<uint8_t> buffer, ZORSize emptyPatchSize) const;
  // A refusal leaves the set empty.
  bool restore(std::span<const uint8_t> buffer);

 private:
  ZORSize m_patchSize;
  FixedArray<int8_t, kMaxSamples> m_labels;
  FixedArray<uint16_t, kMaxSamples * kMaxDescriptorLength> m_features;
};

}  // namespace QZOD
