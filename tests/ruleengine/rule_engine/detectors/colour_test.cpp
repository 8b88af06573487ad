/*
 * Tests the transport solver, the colour detector that uses it, and the conversion between colours
 * and histogram bins. Random problems go both to a slow, independent reference and to the solver,
 * and the costs have to agree. The detector cases use small histograms whose distances can be
 * worked out on paper, first on the detector alone and then through a whole scene. One solver
 * object serves many problems in a row, so nothing of an earlier problem may show in a later
 * result.
 */
#include <numeric>
#include <random>

#include "ruleengine/rule_engine/detectors/colour/hsv_detector.h"
#include "tests/ruleengine/rule_engine/detectors/scene.h"

namespace test {
namespace {

struct Transport {
  std::vector<uint16_t> supplies;
  std::vector<uint16_t> demands;
  std::vector<uint16_t> costs;  // row by row
};

// A minimum-cost flow by successive shortest paths, which has nothing in common with the simplex.
int64_t cheapestFlow(const Transport& problem) {
  struct Arc {
    size_t from;
    size_t to;
    int64_t room;
    int64_t cost;
  };
  std::vector<Arc> arcs;  // each followed by its reverse
  // Arcs come in pairs, so the reverse of arc k is k ^ 1: 6 and 7 belong together. A reverse arc
  // gains room as flow is sent, which lets a later path undo an earlier choice.
  const auto link = [&arcs](size_t from, size_t to, int64_t room, int64_t cost) {
    arcs.push_back({from, to, room, cost});
    arcs.push_back({to, from, 0, -cost});
  };
  const size_t m = problem.supplies.size();
  const size_t n = problem.demands.size();
  const size_t source = m + n;
  const size_t sink = source + 1;
  for (size_t i = 0; i < m; ++i) link(source, i, problem.supplies[i], 0);
  // Cell k joins supply k / n to demand k % n. Its room exceeds the total mass of these problems,
  // so only supplies and demands limit the flow.
  for (size_t k = 0; k < m * n; ++k) link(k / n, m + k % n, INT32_MAX, problem.costs[k]);
  for (size_t j = 0; j < n; ++j) link(m + j, sink, problem.demands[j], 0);

  for (int64_t total = 0;;) {
    std::vector<int64_t> distance(sink + 1, INT64_MAX);
    std::vector<size_t> via(sink + 1);
    distance[source] = 0;
    // Relaxes the arcs until a pass changes nothing. Reverse arcs have negative costs, which rules
    // out a plain Dijkstra search; the passes still end, as sending flow along cheapest paths
    // leaves no cycle of negative cost.
    for (bool changed = true; std::exchange(changed, false);) {
      for (size_t k = 0; k < arcs.size(); ++k) {
        const Arc& arc = arcs[k];
        if (arc.room == 0 || distance[arc.from] == INT64_MAX || distance[arc.from] + arc.cost >= distance[arc.to])
          continue;
        distance[arc.to] = distance[arc.from] + arc.cost;
        via[arc.to] = k;
        changed = true;
      }
    }
    if (distance[sink] == INT64_MAX) return total;
    int64_t amount = INT64_MAX;
    for (size_t at = sink; at != source; at = arcs[via[at]].from) amount = std::min(amount, arcs[via[at]].room);
    for (size_t at = sink; at != source; at = arcs[via[at]].from) {
      arcs[via[at]].room -= amount;
      arcs[via[at] ^ 1].room += amount;
    }
    total += amount * distance[sink];
  }
}

Transport randomTransport(std::mt19937& random, size_t m, size_t n, uint32_t mass, uint32_t costRange) {
  // Cuts the mass at random points and returns the gaps, which add up to the mass. For 3 parts of
  // 10, the cuts 10, 7 and 2 sort to 2, 7 and 10 and give 2, 5 and 3. Equal cuts give empty parts.
  const auto split = [&](size_t parts) {
    std::vector<uint16_t> cuts(parts, mass);
    for (size_t i = 1; i < parts; ++i) cuts[i] = random() % (mass + 1);
    std::sort(cuts.begin(), cuts.end());
    std::adjacent_difference(cuts.begin(), cuts.end(), cuts.begin());
    return cuts;
  };
  Transport problem{split(m), split(n), std::vector<uint16_t>(m * n)};
  for (uint16_t& cost : problem.costs) cost = random() % costRange;
  return problem;
}

uint32_t solve(C_VCDSimplexEMD& emd, const Transport& problem, uint32_t limit = C_VCDSimplexEMD::kNoLimit) {
  const size_t n = problem.demands.size();
  EXPECT_TRUE(emd.reserve(problem.supplies.size(), n));
  for (size_t i = 0; i < problem.supplies.size(); ++i) emd.setSupply(i, problem.supplies[i]);
  for (size_t j = 0; j < n; ++j) emd.setDemand(j, problem.demands[j]);
  for (size_t k = 0; k < problem.costs.size(); ++k) emd.setCost(k / n, k % n, problem.costs[k]);
  return emd.solve(limit);
}

TEST(EarthMoversDistance, AgreesWithAMinimumCostFlow) {
  std::mt19937 random(1);
  std::vector<Transport> problems{randomTransport(random, 6, 192, 32767, 65536),
                                  randomTransport(random, 40, 48, 32767, 65536)};
  for (int i = 0; i < 600; ++i) {
    // Little mass and few costs make for empty nodes, ties and degenerate trees.
    const size_t m = 1 + random() % 7;
    const size_t n = 1 + random() % 14;
    problems.push_back(randomTransport(random, m, n, i % 2 == 0 ? 32767 : i % 13, i % 3 == 0 ? 3 : 65536));
  }

  C_VCDSimplexEMD emd;
  for (const Transport& problem : problems) {
    // The cost is at most 32767 * 65535, which is below 2^31, so the cast loses nothing.
    const auto expected = static_cast<uint32_t>(cheapestFlow(problem));
    ASSERT_EQ(solve(emd, problem), expected);
    ASSERT_EQ(solve(emd, problem, expected), expected);
    // With a limit below the optimum the solver may stop early, but its result must still lie
    // above the limit and may not exceed the optimum.
    const uint32_t bound = solve(emd, problem, expected / 2);
    ASSERT_TRUE(bound == expected || (bound > expected / 2 && bound < expected));
  }
}

TEST(EarthMoversDistance, RefusesWhatItCannotSolve) {
  C_VCDSimplexEMD emd;
  EXPECT_TRUE(emd.reserve(5, 379));
  // 5 + 379 makes 384 nodes, and one more is refused. 11 * 175 makes 1925 cells, against the 40 *
  // 48 = 1920 that are solved above.
  EXPECT_FALSE(emd.reserve(5, 380));
  EXPECT_FALSE(emd.reserve(11, 175));
  EXPECT_EQ(solve(emd, {{5}, {2, 2}, {1, 1}}), C_VCDSimplexEMD::kUnsolvable);
}

constexpr uint32_t kRed = HsvBin{0, 3, 3}.number();
constexpr uint32_t kOrange = HsvBin{1, 3, 3}.number();
constexpr uint32_t kBlue = HsvBin{8, 3, 3}.number();
constexpr uint32_t kDarkCyan = HsvBin{6, 3, 0}.number();

VCDHsvHistogram histogramOf(std::initializer_list<std::pair<uint32_t, uint8_t>> weights) {
  VCDHsvHistogram histogram{};
  for (const auto& [bin, weight] : weights) histogram[bin] = weight;
  return histogram;
}

TEST(ColourDetector, MeasuresDistancesInTheColourCylinder) {
  C_VCDSimplexEMD emd;
  C_VCDHSVDetector detector(emd);
  ASSERT_TRUE(detector.setColour(histogramOf({{kRed, 100}}), 7600));
  EXPECT_EQ(detector.similarityValue(histogramOf({{kRed, 3}})), 0);
  EXPECT_NEAR(detector.similarityValue(histogramOf({{kDarkCyan, 3}})), 1, 1e-4);
  // A quarter of the weight lies at distance 1. The result is 0.5 and not 0.25, as for the root of
  // a mean square.
  EXPECT_NEAR(detector.similarityValue(histogramOf({{kRed, 3}, {kDarkCyan, 1}})), 0.5, 1e-4);
  // A chord of 30 degrees at radius 7, against the diagonal of 14 by 6.
  EXPECT_NEAR(detector.similarityValue(histogramOf({{kOrange, 3}})), 0.2379, 1e-4);
  EXPECT_TRUE(detector.matches(histogramOf({{kOrange, 3}})));
  // The limit is in ten-thousandths: a distance of 0.2379 leaves a similarity of 7621, which
  // passes 7600 but not 7650.
  ASSERT_TRUE(detector.setColour(histogramOf({{kRed, 100}}), 7650));
  EXPECT_FALSE(detector.matches(histogramOf({{kOrange, 3}})));
}

TEST(ColourDetector, LetsTheRestOfTheWeightsBeAnyColour) {
  C_VCDSimplexEMD emd;
  C_VCDHSVDetector detector(emd);
  ASSERT_TRUE(detector.setColour(histogramOf({{kRed, 40}, {kBlue, 20}}), 10000));
  EXPECT_TRUE(detector.matches(histogramOf({{kRed, 41}, {kBlue, 21}, {kDarkCyan, 38}})));
  EXPECT_FALSE(detector.matches(histogramOf({{kRed, 61}, {kBlue, 19}, {kDarkCyan, 20}})));
  ASSERT_TRUE(detector.setColour(histogramOf({{kRed, 200}}), 10000));
  EXPECT_FALSE(detector.matches(histogramOf({{kRed, 99}, {kBlue, 1}})));
  ASSERT_TRUE(detector.setColour(histogramOf({{kRed, 100}}), 0));
  EXPECT_TRUE(detector.matches(histogramOf({{kDarkCyan, 1}})));

  EXPECT_FALSE(detector.setColour({1, 1, 1, 1, 1, 1}, 5000));
  EXPECT_FALSE(detector.setColour({255, 255, 2}, 5000));
}

TEST(ColourDetector, JudgesEachNewHistogramOfAnObject) {
  Scene scene;
  scene.add(VCAConfig_HSVSettingsTag, writeVCAConfigHSVSettings, {1, 9900, 5000, histogramOf({{kRed, 100}})});
  C_VCDObjectState& object = scene.step(0, {100, 100});
  EXPECT_FALSE(scene.world.getColourMatch(1, object));
  // The red weight doubles as the time, so the second frame steps back from 51 to 49. The verdict
  // has to turn both ways.
  for (const uint8_t red : {51, 49, 100}) {
    object.setHsvHistogram(histogramOf({{kRed, red}, {kBlue, 100 - red}}));
    scene.step(red, {100, 100});
    EXPECT_EQ(scene.world.getColourMatch(1, object) != 0, red > 50);
  }
}

TEST(HsvConversion, MapsColoursToBinsAndBack) {
  const C_VCDHSVHistogramConversion conversion;
  const auto binOf = [&conversion](uint32_t hue, uint32_t saturation, uint32_t value) {
    uint32_t bin = 0;
    return conversion.hsvToBin(hue, saturation, value, bin) ? static_cast<int>(bin) : -1;
  };
  EXPECT_EQ(binOf(14, 12, 24), 0);
  EXPECT_EQ(binOf(15, 13, 25), 16 + 4 + 1);
  EXPECT_EQ(binOf(344, 100, 100), 191);
  // Hue classes are 30 degrees wide and centred on multiples of 30, so 345 wraps round to class 0.
  // A bin is 16 * hue + 4 * saturation + value, here 2 * 4.
  EXPECT_EQ(binOf(345, 49, 0), 8);
  EXPECT_THAT((std::array{binOf(361, 0, 0), binOf(0, 101, 0), binOf(0, 0, 101)}), testing::Each(-1));

  std::array<uint32_t, 3> hsv{};
  for (uint32_t bin = 0; bin < HsvBin::kCount; ++bin) {
    ASSERT_TRUE(conversion.binToHsv(bin, hsv[0], hsv[1], hsv[2]));
    EXPECT_EQ(binOf(hsv[0], hsv[1], hsv[2]), static_cast<int>(bin));
  }
  conversion.binToHsv(16 + 8 + 1, hsv[0], hsv[1], hsv[2]);
  EXPECT_THAT(hsv, testing::ElementsAre(30, 38, 37));
  EXPECT_FALSE(conversion.binToHsv(192, hsv[0], hsv[1], hsv[2]));
}

TEST(HsvConversion, TakesOneToSixteenSaturationClasses) {
  C_VCDHSVHistogramConversion conversion;
  EXPECT_TRUE(conversion.configure(Bytes(16, 16)));
  EXPECT_TRUE(conversion.configure(hex("02 c8")));
  EXPECT_FALSE(conversion.configure(Bytes(17, 17)));
  EXPECT_FALSE(conversion.configure(hex("00")));
  uint32_t bin = 0;
  // The two refused payloads leave the last accepted one in force. Its c8 is 200 of 255, or 78.4
  // percent, so 78 and 79 fall into different classes.
  EXPECT_TRUE(conversion.hsvToBin(0, 78, 0, bin) && bin == 0);
  EXPECT_TRUE(conversion.hsvToBin(0, 79, 0, bin) && bin == 4);
}

}  // namespace
}  // namespace test
