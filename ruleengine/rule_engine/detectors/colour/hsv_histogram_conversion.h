#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "ruleengine/rule_engine/scene/configurable.h"
#include "ruleengine/vcd/config/sections/detectors.h"

// A bin of a colour histogram: one of 12 hues, 4 saturations and 4 values.
struct HsvBin {
  static constexpr uint32_t kHues = 12;
  static constexpr uint32_t kLevels = 4;
  static constexpr uint32_t kCount = kHues * kLevels * kLevels;

  static constexpr HsvBin fromNumber(uint32_t bin) {
    return {bin / (kLevels * kLevels), bin / kLevels % kLevels, bin % kLevels};
  }
  constexpr uint32_t number() const { return (hue * kLevels + saturation) * kLevels + value; }

  uint32_t hue = 0;
  uint32_t saturation = 0;
  uint32_t value = 0;
};

// Maps between colours and bins. Hue is 0 to 360, saturation and value 0 to 100. Anything out of range gives false and
// changes nothing.
class C_VCDHSVHistogramConversionIfc : public C_VCAConfigurable {
 public:
  // For 1 to 16 saturation classes.
  virtual bool setThresholds(const VCAConfigHSVHistogramSettings& settings) = 0;
  virtual bool hsvToBin(uint32_t hue, uint32_t saturation, uint32_t value, uint32_t& bin) const = 0;
  virtual bool binToHsv(uint32_t bin, uint32_t& hue, uint32_t& saturation, uint32_t& value) const = 0;
};

class C_VCDHSVHistogramConversion final : public C_VCDHSVHistogramConversionIfc {
 public:
  bool configure(std::span<const uint8_t> payload) override;
  bool setThresholds(const VCAConfigHSVHistogramSettings& settings) override;
  bool hsvToBin(uint32_t hue, uint32_t saturation, uint32_t value, uint32_t& bin) const override;
  bool binToHsv(uint32_t bin, uint32_t& hue, uint32_t& saturation, uint32_t& value) const override;

  // The index of the first threshold above `saturation`, or the number of thresholds.
  static uint32_t saturationClass(uint8_t saturation, std::span<const uint8_t> thresholds);

 private:
  uint8_t m_thresholdCount = 3;
  std::array<uint8_t, 15> m_thresholds{32, 64, 128};  // 255 is full saturation
};
