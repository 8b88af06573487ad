#include "ruleengine/rule_engine/detectors/colour/simplex_emd.h"

#include <algorithm>
#include <numeric>
#include <span>
#include <utility>

#include "ruleengine/base/saturate.h"

namespace {

// Flows count in this fraction of a unit of mass, and every demand asks for one such grain too many, which the first
// supply provides. No edge of a tree is then ever without flow, so each pivot lowers the cost and the search cannot go
// in circles. The grains come to less than half a unit and vanish in rounding.
constexpr int32_t kGrainsPerUnit = 1024;
static_assert(C_VCDSimplexEMD::kMaxNodes < kGrainsPerUnit / 2);

constexpr int32_t kMaxBoundPotential = 32767;

}  // namespace

bool C_VCDSimplexEMD::reserve(uint32_t supplies, uint32_t demands) {
  if (uint64_t{supplies} + demands > kMaxNodes || supplies * demands > kMaxCosts) return false;
  m_supplies = supplies;
  m_demands = demands;
  std::fill_n(m_nodes.begin(), nodeCount(), Node{});
  std::fill_n(m_costs.begin(), supplies * demands, 0);
  return true;
}

uint32_t C_VCDSimplexEMD::solve(uint32_t limit) {
  int32_t surplus = 0;
  for (uint32_t node = 0; node < nodeCount(); ++node)
    surplus += isSupply(node) ? m_nodes[node].mass : -m_nodes[node].mass;
  if (surplus != 0) return kUnsolvable;
  m_root = nextWithMass(0);
  if (m_root == nodeCount()) return 0;
  if (limit < kNoLimit) {
    if (const int64_t bound = lowerBound(); bound > limit) return saturate<uint32_t>(bound);
  }

  buildInitialTree();
  updatePotentials();
  for (uint32_t supply = 0, quietRows = 0; quietRows < m_supplies; supply = (supply + 1) % m_supplies) {
    quietRows = improveRow(supply) ? 0 : quietRows + 1;
  }
  return totalCost();
}

// Between a supply and a demand, in either order.
int32_t C_VCDSimplexEMD::edgeCost(uint32_t a, uint32_t b) const {
  return m_costs[std::min(a, b) * m_demands + std::max(a, b) - m_supplies];
}

// From `node` on; nodeCount() when there is none.
uint32_t C_VCDSimplexEMD::nextWithMass(uint32_t node) const {
  while (node < nodeCount() && m_nodes[node].mass == 0) ++node;
  return node;
}

// Potentials that add up to no more than the cost on any edge bound the total from below. The heaviest nodes get theirs
// first.
int64_t C_VCDSimplexEMD::lowerBound() {
  const std::span order(m_stack.data(), nodeCount());
  std::iota(order.begin(), order.end(), uint16_t{0});
  std::sort(order.begin(), order.end(), [this](uint16_t a, uint16_t b) { return m_nodes[a].mass > m_nodes[b].mass; });
  for (const uint16_t node : order) m_nodes[node].potential = 0;

  int64_t bound = 0;
  for (const uint16_t node : order) {
    int32_t potential = kMaxBoundPotential;
    const uint32_t end = isSupply(node) ? nodeCount() : m_supplies;
    for (uint32_t other = isSupply(node) ? m_supplies : 0; other < end; ++other) {
      potential = std::min(potential, edgeCost(node, other) - m_nodes[other].potential);
    }
    m_nodes[node].potential = potential;
    bound += int64_t{potential} * m_nodes[node].mass;
  }
  return bound;
}

// Walks through supplies and demands side by side. Each new node hangs from the one on the other side that has mass
// left.
void C_VCDSimplexEMD::buildInitialTree() {
  int32_t left = m_nodes[m_root].mass * kGrainsPerUnit;
  for (uint32_t node = m_supplies; node < nodeCount(); ++node) left += m_nodes[node].mass != 0 ? 1 : 0;

  uint32_t holder = m_root;
  uint32_t lastSupply = m_root;
  uint32_t lastDemand = m_supplies - 1;
  while (left > 0) {
    uint32_t& added = isSupply(holder) ? lastDemand : lastSupply;
    added = nextWithMass(added + 1);
    Node& node = m_nodes[added];
    const int32_t grains = node.mass * kGrainsPerUnit + (isSupply(added) ? 0 : 1);
    node.parent = static_cast<uint16_t>(holder);
    node.flow = std::min(left, grains);
    if (grains > left) holder = added;
    left = std::abs(left - grains);
  }
}

// Along every edge of the tree the two potentials add up to the cost.
void C_VCDSimplexEMD::updatePotentials() {
  // There are few supplies, and a demand needs only its parent's potential.
  for (uint32_t supply = nextWithMass(0); isSupply(supply); supply = nextWithMass(supply + 1)) {
    int32_t potential = 0;
    for (uint32_t node = supply; node != m_root; node = m_nodes[node].parent) {
      const int32_t cost = edgeCost(node, m_nodes[node].parent);
      potential += isSupply(node) ? cost : -cost;
    }
    m_nodes[supply].potential = potential;
  }
  for (uint32_t demand = m_supplies; demand < nodeCount(); ++demand) {
    Node& node = m_nodes[demand];
    if (node.mass != 0) node.potential = edgeCost(node.parent, demand) - m_nodes[node.parent].potential;
  }
}

// Brings in the supply's edge that saves the most for each unit carried, if any saves.
bool C_VCDSimplexEMD::improveRow(uint32_t supply) {
  if (m_nodes[supply].mass == 0) return false;
  int32_t lowest = m_nodes[supply].potential;
  uint32_t best = supply;
  for (uint32_t demand = m_supplies; demand < nodeCount(); ++demand) {
    const int32_t cost = edgeCost(supply, demand) - m_nodes[demand].potential;
    if (cost >= lowest || m_nodes[demand].mass == 0) continue;
    lowest = cost;
    best = demand;
  }
  if (best == supply) return false;
  pivot(supply, best);
  updatePotentials();
  return true;
}

uint32_t C_VCDSimplexEMD::commonAncestor(uint32_t a, uint32_t b) {
  const auto markPathOfA = [&](bool visited) {
    for (uint32_t node = a; node != m_root; node = m_nodes[node].parent) m_nodes[node].visited = visited;
  };
  markPathOfA(true);
  while (b != m_root && !m_nodes[b].visited) b = m_nodes[b].parent;
  markPathOfA(false);
  return b;
}

// The new edge closes a cycle through the common ancestor of its ends. On the way up from either end, flow is taken
// from the edges above the nodes of that end's kind and added to the others; the edge that runs dry leaves the tree.
void C_VCDSimplexEMD::pivot(uint32_t supply, uint32_t demand) {
  const uint32_t top = commonAncestor(supply, demand);
  const auto forEachEdge = [&](auto visit) {
    for (const uint32_t end : {supply, demand}) {
      for (uint32_t node = end; node != top; node = m_nodes[node].parent) visit(node, isSupply(node) == isSupply(end));
    }
  };

  int32_t moved = INT32_MAX;
  uint32_t leaving = top;
  forEachEdge([&](uint32_t node, bool loses) {
    if (!loses || m_nodes[node].flow >= moved) return;
    moved = m_nodes[node].flow;
    leaving = node;
  });
  forEachEdge([&](uint32_t node, bool loses) { m_nodes[node].flow += loses ? -moved : moved; });

  // The branch that is cut off now hangs from the new edge, which turns its path to the leaving edge upside down.
  uint32_t node = isSupply(leaving) ? supply : demand;
  uint32_t parent = isSupply(leaving) ? demand : supply;
  for (int32_t flow = moved;;) {
    const uint32_t oldParent = std::exchange(m_nodes[node].parent, static_cast<uint16_t>(parent));
    flow = std::exchange(m_nodes[node].flow, flow);
    if (node == leaving) break;
    parent = std::exchange(node, oldParent);
  }
}

uint32_t C_VCDSimplexEMD::totalCost() const {
  int64_t total = 0;
  for (uint32_t node = nextWithMass(m_root + 1); node < nodeCount(); node = nextWithMass(node + 1)) {
    const int64_t units = (m_nodes[node].flow + kGrainsPerUnit / 2) / kGrainsPerUnit;
    total += units * edgeCost(node, m_nodes[node].parent);
  }
  return saturate<uint32_t>(total);
}
