/*
 * Judges a colour histogram by the cost of moving its mass onto the wanted colours.
 * prepareTarget() turns the weights into masses, works out the cost from each wanted colour to
 * every bin and derives the threshold. distance() then loads these and the histogram into the
 * solver's workspace, which copies of a detector share, so two calls must not overlap.
 * processObject() keeps the verdict for each object until its histogram state changes.
 */
#include "ruleengine/rule_engine/detectors/colour/hsv_detector.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "ruleengine/base/geometry_math.h"
#include "ruleengine/base/log.h"
#include "ruleengine/rule_engine/detectors/detector_support.h"

namespace {

constexpr uint32_t kWholeMass = 32767;
constexpr uint32_t kWeightSumLimit = 512;
constexpr double kFullSimilarity = 10000;

// The bins lie in a cylinder: hue around the axis, saturation outwards and value along it.
geometry::Point3d placeOf(uint32_t number) {
  constexpr double kSin60 = std::numbers::sqrt3 / 2;
  constexpr std::array<double, HsvBin::kHues> kSines{0, 0.5,  kSin60,  1,  kSin60,  0.5,
                                                     0, -0.5, -kSin60, -1, -kSin60, -0.5};
  constexpr std::array<double, HsvBin::kLevels> kRadii{0, 3, 5, 7};
  const HsvBin bin = HsvBin::fromNumber(number);
  const double radius = kRadii[bin.saturation];
  // The sine a quarter turn further on is the cosine: hue 0 reads index 3, which is 1.
  return {radius * kSines[bin.hue], radius * kSines[(bin.hue + HsvBin::kHues / 4) % HsvBin::kHues], 2.0 * bin.value};
}

uint16_t groundCost(uint32_t a, uint32_t b) {
  // The squared distance of opposite hues at full radius, 14 apart, and at the two ends of the
  // axis, 6 apart.
  constexpr double kFarthest = 14 * 14 + 6 * 6;
  const geometry::Point3d d = placeOf(a) - placeOf(b);
  return saturate<uint16_t>((d.x * d.x + d.y * d.y + d.z * d.z) / kFarthest * UINT16_MAX);
}

uint32_t sumOf(std::span<const uint8_t> weights) { return std::accumulate(weights.begin(), weights.end(), 0U); }
uint32_t usedBinsOf(std::span<const uint8_t> weights) {
  return static_cast<uint32_t>(weights.size() - std::count(weights.begin(), weights.end(), 0));
}

// Shares out a percentage of the whole mass by weights. The rounding is carried on, so that the shares add up exactly.
class MassDivider {
 public:
  MassDivider(uint32_t percent, uint32_t weightSum)
      : m_percent(percent), m_divisor(weightSum * 100), m_carry(m_divisor / 2) {}

  uint16_t take(uint8_t weight) {
    // At most 100 * 255 * 32767 = 835,558,500 plus a carry below the divisor, which fits 32 bits.
    // Three weights of 1 at 100 percent get 10922, 10923 and 10922, together 32767.
    const uint32_t dividend = m_percent * weight * kWholeMass + m_carry;
    m_carry = dividend % m_divisor;
    return static_cast<uint16_t>(dividend / m_divisor);
  }

 private:
  uint32_t m_percent;
  uint32_t m_divisor;
  uint32_t m_carry;
};

}  // namespace

bool C_VCDHSVDetector::configure(std::span<const uint8_t> payload) {
  VCAConfigHSVSettings settings;
  if (!decodeSettings(payload, decodeVCAConfigHSVSettings, settings)) return false;
  m_id = settings.id;
  return prepareTarget(settings.histogram, settings.outlierThreshold / 100, settings.similarity);
}

bool C_VCDHSVDetector::setColour(const VCDHsvHistogram& weights, uint16_t similarity) {
  // Weights of 60 and 20 leave 20 percent open; a sum above 100 leaves nothing and is scaled down
  // to the whole mass.
  return prepareTarget(weights, 100 - std::min(sumOf(weights), 100U), similarity);
}

bool C_VCDHSVDetector::prepareTarget(const VCDHsvHistogram& weights, uint32_t restPercent, uint16_t similarity) {
  const uint32_t weightSum = sumOf(weights);
  if (usedBinsOf(weights) > kMaxColours) {
    vcaLog("TOO MANY USER DEFINED COLORS! maximum number is %d\n", static_cast<int>(kMaxColours));
    return false;
  }
  if (weightSum >= kWeightSumLimit) {
    vcaLogString("sum of hsv weights must not exceed 512!\n");
    return false;
  }
  // Reached only with accepted weights, so a refusal keeps the former target. Left at zero, these
  // values make everything match.
  m_targetCount = m_maxCost = m_threshold = 0;
  if (weightSum == 0 || restPercent >= 100 || similarity == 0) return true;

  MassDivider divider(100 - restPercent, weightSum);
  uint32_t restMass = kWholeMass;
  std::array<uint32_t, HsvBin::kCount> costOfPureColour{};
  for (uint32_t bin = 0; bin < HsvBin::kCount; ++bin) {
    if (weights[bin] == 0) continue;
    Target& target = m_targets[m_targetCount++];
    target.mass = divider.take(weights[bin]);
    restMass -= target.mass;
    for (uint32_t other = 0; other < HsvBin::kCount; ++other) {
      target.costs[other] = groundCost(bin, other);
      // A histogram of one colour must send its whole mass to that bin, so this sum is its
      // distance from the target.
      costOfPureColour[other] += uint32_t{target.mass} * target.costs[other];
    }
  }
  // Its costs are all zero, so this share takes up any colour for free.
  if (restMass != 0) m_targets[m_targetCount++] = {.mass = static_cast<uint16_t>(restMass)};

  m_maxCost = *std::max_element(costOfPureColour.begin(), costOfPureColour.end());
  // Costs are squared distances, so the leeway is squared too: a similarity of 7500 gives 0.25 and
  // allows a sixteenth of the largest cost.
  const double leeway = std::max(1 - similarity / kFullSimilarity, 0.0);
  m_threshold = saturate<uint32_t>(m_maxCost * leeway * leeway);
  return true;
}

uint32_t C_VCDHSVDetector::distance(std::span<const uint8_t> histogram, uint32_t limit) const {
  histogram = histogram.first(std::min<size_t>(histogram.size(), HsvBin::kCount));
  const uint32_t total = sumOf(histogram);
  if (m_targetCount == 0 || total == 0) return 0;
  if (!m_workspace->reserve(m_targetCount, usedBinsOf(histogram))) {
    vcaLogString("not enough memory reserved for simplexEMD!\n");
    // Just above the threshold, so that matches() says no.
    return m_threshold + 1;
  }

  for (uint32_t row = 0; row < m_targetCount; ++row) m_workspace->setSupply(row, m_targets[row].mass);
  // Demands must add up to kWholeMass as the supplies do, or solve() finds the problem unsolvable.
  MassDivider divider(100, total);
  for (uint32_t bin = 0, column = 0; bin < histogram.size(); ++bin) {
    if (histogram[bin] == 0) continue;
    m_workspace->setDemand(column, divider.take(histogram[bin]));
    for (uint32_t row = 0; row < m_targetCount; ++row) m_workspace->setCost(row, column, m_targets[row].costs[bin]);
    ++column;
  }
  return m_workspace->solve(limit);
}

float C_VCDHSVDetector::similarityValue(std::span<const uint8_t> histogram) const {
  if (m_maxCost == 0) return 0;
  return static_cast<float>(std::sqrt(static_cast<double>(distance(histogram, C_VCDSimplexEMD::kNoLimit)) / m_maxCost));
}

void C_VCDHSVDetector::processObject(const C_VCDObjectState& object, std::byte* extState, C_EventSink& /*sink*/) {
  ColourMatch& match = stateIn(extState);
  if (object.m_hsvState == match.histogramState) return;
  match = {object.m_hsvState, object.m_hsvState != 0 && matches(object.m_hsvHistogram)};
}
