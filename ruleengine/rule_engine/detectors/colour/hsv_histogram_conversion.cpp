/*
 * Sorts a colour into one of 192 bins and gives a typical colour back for a bin. Saturation is
 * split by configurable thresholds on a scale of 0 to 255, hue and value in equal steps. Both
 * directions read the same thresholds, so bins made under other settings translate differently.
 */
#include "ruleengine/rule_engine/detectors/colour/hsv_histogram_conversion.h"

#include <algorithm>

#include "ruleengine/rule_engine/detectors/detector_support.h"

namespace {

constexpr uint32_t kFullTurn = 360;
constexpr uint32_t kHueStep = kFullTurn / HsvBin::kHues;
constexpr uint32_t kValueStep = 100 / HsvBin::kLevels;
constexpr uint32_t kTopLevel = HsvBin::kLevels - 1;

}  // namespace

bool C_VCDHSVHistogramConversion::configure(std::span<const uint8_t> payload) {
  VCAConfigHSVHistogramSettings settings;
  return decodeSettings(payload, decodeVCAConfigHSVHistogramSettings, settings) && setThresholds(settings);
}

bool C_VCDHSVHistogramConversion::setThresholds(const VCAConfigHSVHistogramSettings& settings) {
  if (settings.count == 0 || settings.count > m_thresholds.size() + 1) return false;
  // Four classes need three thresholds between them, and one class needs none.
  m_thresholdCount = settings.count - 1;
  std::copy_n(settings.thresholds.begin(), m_thresholdCount, m_thresholds.begin());
  return true;
}

uint32_t C_VCDHSVHistogramConversion::saturationClass(uint8_t saturation, std::span<const uint8_t> thresholds) {
  const auto above =
      std::find_if(thresholds.begin(), thresholds.end(), [saturation](uint8_t t) { return t > saturation; });
  return static_cast<uint32_t>(above - thresholds.begin());
}

bool C_VCDHSVHistogramConversion::hsvToBin(uint32_t hue, uint32_t saturation, uint32_t value, uint32_t& bin) const {
  if (hue > kFullTurn || saturation > 100 || value > 100) return false;
  // Rounds percent to the thresholds' scale: 50 becomes 128, which the default thresholds put in
  // class 3.
  const auto saturationByte = static_cast<uint8_t>((saturation * UINT8_MAX + 50) / 100);
  const uint32_t level = saturationClass(saturationByte, {m_thresholds.data(), m_thresholdCount});
  // Half a step is added so that each hue bin is centred on its hue: 345 to 360 wrap round to bin
  // 0, as 0 to 14 do. A value of 100 would give level 4 and is held at 3.
  bin = HsvBin{(hue + kHueStep / 2) / kHueStep % HsvBin::kHues, std::min(level, kTopLevel),
               std::min(value / kValueStep, kTopLevel)}
            .number();
  return true;
}

bool C_VCDHSVHistogramConversion::binToHsv(uint32_t bin, uint32_t& hue, uint32_t& saturation, uint32_t& value) const {
  if (bin >= HsvBin::kCount) return false;
  const HsvBin levels = HsvBin::fromNumber(bin);
  hue = levels.hue * kHueStep;

  // The middle of each range, except that grey, full saturation, black and full brightness stay pure.
  if (levels.saturation == 0) {
    saturation = 0;
  } else if (levels.saturation >= m_thresholdCount) {
    saturation = 100;
  } else {
    const uint32_t twiceMiddle = m_thresholds[levels.saturation - 1] + m_thresholds[levels.saturation];
    // Rounds to the nearest percent: thresholds 32 and 64 give 96, and so 19.
    saturation = (twiceMiddle * 100 + UINT8_MAX) / (2 * UINT8_MAX);
  }
  const bool isBlack = levels.saturation == 0 && levels.value == 0;
  // A dark but saturated bin gets 12, because at 0 its hue would be lost.
  value = isBlack ? 0 : levels.value == kTopLevel ? 100 : levels.value * kValueStep + kValueStep / 2;
  return true;
}
