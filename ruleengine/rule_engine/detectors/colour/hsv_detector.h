#pragma once

#include <array>

#include "ruleengine/rule_engine/detectors/colour/hsv_histogram_conversion.h"
#include "ruleengine/rule_engine/detectors/colour/simplex_emd.h"
#include "ruleengine/rule_engine/detectors/geometric_primitive.h"
#include "ruleengine/vcd/config/sections/detectors.h"

struct ColourMatch {
  uint8_t histogramState = 0;  // the object's m_hsvState when it was judged
  bool matches = false;
};

// Tells whether an object's colours are close to a few weighted ones, by the earth mover's distance. A histogram has
// HsvBin::kCount bins; of a shorter one the missing bins are empty.
class C_VCDHSVDetector final : public C_VCDPerObjectDetector<ColourMatch, 8> {
 public:
  ZOR_TYPE_IDENTITY(C_VCDHSVDetector, C_VCDGeometricPrimitive);

  static constexpr uint32_t kMaxColours = 5;

  explicit C_VCDHSVDetector(C_VCDSimplexEMD& workspace) : m_workspace(&workspace) {}

  // Both refuse more than kMaxColours weights and weights that add up to 512 or more. Those of setColour() are percent,
  // and what they leave of 100 may have any colour. A similarity of 10000 asks for the very colours.
  bool configure(std::span<const uint8_t> payload) override;
  bool setColour(const VCDHsvHistogram& weights, uint16_t similarity);

  void processObject(const C_VCDObjectState& object, std::byte* extState, C_EventSink& sink) override;
  C_VCDHSVDetector* copyTo(void* destination) const override { return new (destination) C_VCDHSVDetector(*this); }

  uint16_t id() const { return m_id; }
  static bool isMatch(const std::byte* extState) { return stateIn(extState).matches; }

  bool matches(std::span<const uint8_t> histogram) const { return distance(histogram, m_threshold) <= m_threshold; }
  // 0 for the very colours, 1 for those farthest from them.
  float similarityValue(std::span<const uint8_t> histogram) const;

 private:
  // One of the wanted colours, or the share that may have any.
  struct Target {
    uint16_t mass = 0;
    std::array<uint16_t, HsvBin::kCount> costs{};
  };

  bool prepareTarget(const VCDHsvHistogram& weights, uint32_t restPercent, uint16_t similarity);
  uint32_t distance(std::span<const uint8_t> histogram, uint32_t limit) const;

  C_VCDSimplexEMD* m_workspace;
  uint16_t m_id = 0;
  uint32_t m_maxCost = 0;
  uint32_t m_threshold = 0;
  uint32_t m_targetCount = 0;  // 0 when everything matches
  std::array<Target, kMaxColours + 1> m_targets{};
};
