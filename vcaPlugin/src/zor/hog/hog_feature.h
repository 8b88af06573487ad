#pragma once

#include <array>
#include <cstdint>

#include "vcaPlugin/src/zor/base/memory.h"
#include "vcaPlugin/src/zor/base/status.h"
#include "vcaPlugin/src/zor/hog/gradient_histograms.h"
#include "vcaPlugin/src/zor/hog/hog_cell.h"

namespace QZOD {

using FeatureGrid = QZIM::PlaneView<const FeatureCell<uint16_t>>;
using FloatFeatureGrid = QZIM::PlaneView<const FeatureCell<float>>;

// Histograms of oriented gradients for every whole 8 x 8 cell of a picture.
//
// Cameras run the weights that were trained on these features, so they are a stored format: every shift, and the order
// of every float operation, is part of it.
class CHoGFeatureBase {
 public:
  virtual ~CHoGFeatureBase() = default;

  // Chooses the form of the output and reserves the buffers for pictures up to this size.
  virtual QZBA::Status init(int32_t width, int32_t height, bool fixedPoint);

  // Grows the buffers for a larger picture. False, leaving no features, before init() and when memory runs out.
  virtual bool compute(QZIM::GreyView picture);

  virtual void release();

  // The result of the last compute(), valid until the next one. The form that was not chosen is empty.
  FeatureGrid features() const { return m_fixedOutput.cells; }
  FloatFeatureGrid floatFeatures() const { return m_floatOutput.cells; }

 protected:
  struct CellRegion {
    uint32_t left, top, right, bottom;  // right and bottom lie outside
  };

  // Merges a region of 4 x 4 cells into 8 x 8 cells.
  virtual void cellHistograms(const CellRegion& region);
  // Turns a region of 8 x 8 cells into features.
  virtual void normalize(const CellRegion& region);

 private:
  using CellHistogram = std::array<float, kBins>;

  template <class T>
  struct Grid {
    QZBA::Buffer<T> buffer;
    QZIM::PlaneView<T> cells;

    bool resize(ZORSize size, const char* tag) {
      if (!buffer.reserve(size.area(), tag)) return false;
      cells = {buffer.data(), size.width, size.height, size.width};
      return true;
    }
  };

  bool resizeGrids(ZORSize picture);
  void forgetFeatures();

  bool m_initialized = false;
  bool m_fixedPoint = true;
  CHoG4x4Feature m_hog4x4;
  Grid<GradientHistogram> m_gradients;
  Grid<CellHistogram> m_histograms;
  Grid<float> m_squaredNorms;
  Grid<FeatureCell<float>> m_floatOutput;
  Grid<FeatureCell<uint16_t>> m_fixedOutput;
};

class CHoGFeature final : public CHoGFeatureBase {};

}  // namespace QZOD
