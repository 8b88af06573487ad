#pragma once

#include <array>
#include <cstdint>

// The earth mover's distance: the least cost of carrying supplies to demands, found exactly by the transportation
// simplex. A workspace for one problem at a time, which detectors share; it never allocates.
class C_VCDSimplexEMD {
 public:
  static constexpr uint32_t kMaxNodes = 384;
  static constexpr uint32_t kMaxCosts = 1920;
  static constexpr uint32_t kNoLimit = 0x7FFFFFFF;
  static constexpr uint32_t kUnsolvable = UINT32_MAX;

  // Begins a problem with all masses and costs 0. False beyond the limits.
  bool reserve(uint32_t supplies, uint32_t demands);
  void setSupply(uint32_t supply, uint16_t mass) { m_nodes[supply].mass = mass; }
  void setDemand(uint32_t demand, uint16_t mass) { m_nodes[m_supplies + demand].mass = mass; }
  void setCost(uint32_t supply, uint32_t demand, uint16_t cost) { m_costs[supply * m_demands + demand] = cost; }

  // The total cost, or any lower bound of it that exceeds `limit`. kUnsolvable unless supplies and demands add up to
  // the same.
  uint32_t solve(uint32_t limit = kNoLimit);

 private:
  // The supplies come first. A solution is a tree over the nodes that have mass.
  struct Node {
    uint16_t mass = 0;
    uint16_t parent = 0;
    bool visited = false;
    int32_t flow = 0;  // on the edge to the parent
    int32_t potential = 0;
  };

  bool isSupply(uint32_t node) const { return node < m_supplies; }
  uint32_t nodeCount() const { return m_supplies + m_demands; }
  int32_t edgeCost(uint32_t a, uint32_t b) const;
  uint32_t nextWithMass(uint32_t node) const;

  int64_t lowerBound();
  void buildInitialTree();
  void updatePotentials();
  bool improveRow(uint32_t supply);
  void pivot(uint32_t supply, uint32_t demand);
  uint32_t commonAncestor(uint32_t a, uint32_t b);
  uint32_t totalCost() const;

  uint32_t m_supplies = 0;
  uint32_t m_demands = 0;
  uint32_t m_root = 0;
  std::array<Node, kMaxNodes> m_nodes{};
  std::array<uint16_t, kMaxCosts> m_costs{};
  std::array<uint16_t, kMaxNodes> m_stack{};
};
