#pragma once

#include <cstdint>
#include <string_view>

#include "vcaPlugin/src/zor/base/memory.h"
#include "vcaPlugin/src/zor/detection/detector_descriptor.h"
#include "vcaPlugin/src/zor/hog/hog_feature.h"

namespace QZOD {

// The detection engine: slides a detector's window in steps of one cell over the features of a picture.
//
// A region is in pixels and is clipped to the features. A window that scores above 0 is a raw hit; raw hits are
// grouped as the detector's configuration says and appended to the results. Hits beyond kMaxRawHits or kMaxResults are
// lost, with a warning each. A detector whose patch is not usable finds nothing.
class CHoGSVMBase {
 public:
  virtual ~CHoGSVMBase() = default;

  virtual QZBA::Status init(int32_t width, int32_t height, bool fixedPoint);
  bool computeFeatures(QZIM::GreyView picture) { return m_features.compute(picture); }
  FeatureGrid features() const { return m_features.features(); }
  void releaseFeatures();

  virtual void svmDetectRegion(const CHoGDetectorDescriptor& detector, const HoGBox& region, DetectionResults& results);
  virtual void svmDetectRegion(CHoGDetectorDescriptor& detector, const HoGBox& region);

  // Adds `offset` to every score and logs every hit. Returns the offset for a second pass.
  int32_t svmDetectRegionFixedPointWithHistogram(CHoGDetectorDescriptor& detector, const HoGBox& region,
                                                 int32_t offset);
  // The same for the detector and region of the last detection, whose windows need no scoring again.
  int32_t repeatWithOffset(CHoGDetectorDescriptor& detector, int32_t offset);

  // The score of the window at pixel (x, y); 0 when the features of that form do not cover it.
  virtual float scoreWindow(const CHoGDetectorIfc& detector, int32_t x, int32_t y) const;
  virtual int32_t scoreWindowFixedPoint(const CHoGDetectorIfc& detector, int32_t x, int32_t y) const;

 private:
  void scoreRegion(const CHoGDetectorIfc& detector, const HoGBox& region);
  void forEachWindow(int32_t offset, auto visit) const;
  void groupRawHits(const ZORDetectorConfig& config);

  bool m_initialized = false;
  bool m_fixedPoint = true;
  CHoGFeature m_features;

  // The windows of the last detection: the top-left one, and the scores of all.
  HoGBox m_firstWindow;
  QZBA::Buffer<int32_t> m_scoreBuffer;
  QZIM::PlaneView<int32_t> m_scores;

  RawHits m_raw;
};

class CHoGSVM final : public CHoGSVMBase {};

}  // namespace QZOD
