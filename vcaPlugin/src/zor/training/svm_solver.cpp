#include "vcaPlugin/src/zor/training/svm_solver.h"

#include <algorithm>
#include <cmath>

namespace QZOD {
namespace {

constexpr float kLambda = 0.01f;  // the weight of the regulariser
constexpr double kGapTolerance = 0.01;
constexpr size_t kMaxUpdates = 10000;

float lambdaN(const SampleSet& samples) { return kLambda * static_cast<float>(samples.size()); }

}  // namespace

void SvmSolver::solve(const SampleSet& samples, std::span<float> scores) {
  start(samples);
  // Unlike rand(), this gives one sequence everywhere and leaves the host's generator alone.
  std::minstd_rand random;
  for (size_t updatesLeft = kMaxUpdates; updatesLeft > 0;) {
    shuffle(random);
    const size_t updates = std::min(samples.size(), updatesLeft);
    for (size_t position = 0; position < updates; ++position) ascend(samples, m_order[position]);
    updatesLeft -= updates;

    if (dualityGap(samples, scores) < kGapTolerance) {
      m_status = TrainingStatus::Finished;
      return;
    }
  }
  m_status = TrainingStatus::FinishedWithoutConvergence;
}

void SvmSolver::clear() {
  m_status = TrainingStatus::NotTrained;
  m_bias = 0;
  m_weights.clear();
}

void SvmSolver::start(const SampleSet& samples) {
  m_status = TrainingStatus::Running;
  m_bias = 0;
  m_weights.assign(samples.dimension(), 0);
  m_alpha.assign(samples.size(), 0);
  m_curvature.clear();
  m_order.clear();
  for (uint32_t index = 0; index < samples.size(); ++index) {
    m_curvature.append((1 + squaredNorm(samples.descriptor(index))) / lambdaN(samples));
    m_order.append(index);
  }
}

// std::shuffle would draw differently from one standard library to the next.
void SvmSolver::shuffle(std::minstd_rand& random) {
  for (size_t remaining = m_order.size(); remaining > 1; --remaining) {
    std::swap(m_order[remaining - 1], m_order[random() % remaining]);
  }
}

// Moves one dual variable to its optimum, and the weights along with it.
void SvmSolver::ascend(const SampleSet& samples, size_t index) {
  const Descriptor descriptor = samples.descriptor(index);
  const double label = samples.labels()[index];
  const double alpha = m_alpha[index];
  const double optimum = std::clamp(((label - decide(descriptor)) / m_curvature[index] + alpha) * label, 0.0, 1.0);
  const auto change = static_cast<float>(label * optimum - alpha);
  if (change == 0) return;

  const float step = change / lambdaN(samples);
  m_alpha[index] += change;
  addScaled(m_weights, step, descriptor);
  m_bias += step;
}

// The primal objective minus the dual one: a bound on how far the weights are from the best possible.
double SvmSolver::dualityGap(const SampleSet& samples, std::span<float> scores) const {
  double squaredLength = double{m_bias} * m_bias;
  for (const double weight : m_weights) squaredLength += weight * weight;
  const double regulariser = kLambda / 2 * squaredLength;

  double hingeLoss = 0;
  double dualSum = 0;
  for (size_t index = 0; index < samples.size(); ++index) {
    const double label = samples.labels()[index];
    scores[index] = decide(samples.descriptor(index));
    hingeLoss += std::max(0.0, 1 - label * scores[index]);
    const double dual = m_alpha[index] * label;
    dualSum += dual >= 0 && dual <= 1 ? dual : -INFINITY;
  }
  const auto count = static_cast<double>(samples.size());
  return (hingeLoss / count + regulariser) - (dualSum / count - regulariser);
}

}  // namespace QZOD
