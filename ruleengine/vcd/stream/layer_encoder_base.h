#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "ruleengine/base/bit_writer.h"
#include "ruleengine/vcd/stream/object_encoder.h"
#include "ruleengine/vcd/stream/payloads/blobs.h"
#include "ruleengine/vcd/stream/payloads/events.h"
#include "ruleengine/vcd/stream/payloads/frame.h"
#include "ruleengine/vcd/stream/payloads/settings.h"
#include "ruleengine/vcd/vocabulary/vcd_tag.h"

class VCDFaceTrajectory;
class VCDTrajectory;
struct C_VCDAttributeList;
struct C_VCDProcessedAttributes;
struct VCDBlockTrackingMap;
struct VCDBlockTrackingMapPolar;
struct VCDMotionMap;

// Turns records into the tags of one layer, frame after frame: beginLayer(), tags in any order, endLayer(). An
// operation that gives false has written no tag, and the earlier ones stay. Not thread-safe.
class C_VCDLayerEncoder_RTP_Base {
 public:
  virtual ~C_VCDLayerEncoder_RTP_Base() = default;

  virtual bool beginLayer(uint32_t timestamp, uint8_t layer) = 0;
  virtual bool endLayer() = 0;
  // Any tag, in as many chunks as it needs. One with an empty payload is left out.
  virtual bool writeTag(uint16_t id, std::span<const uint8_t> payload) = 0;
  // The encoder's own buffer, behind whose used part the payloads are built.
  virtual C_VCDBitWriter getWriter() const = 0;

  bool putLayerInfo(const VCDLayerInfo& info);
  bool putLayerInfo(const VCDLayerTimes& times);
  bool putFrameInfo(const VCDFrameInfo& info);
  // For getSyncInfo(): the high half of the time comes first.
  bool putSyncInfo(const VCDSyncPoint& point);
  // For getSyncInfoParts(): the low half comes first.
  bool putSyncInfo(uint32_t rtpTime, uint64_t time);
  bool putSyncInfoTag2(uint32_t rtpTime, uint64_t time);
  bool putDomeInfo(const VCDDomeInfo& info);
  bool putPtzInfos(const VCDPtzInfos& infos);

  bool putObject(const C_VCDObjectEncoderIfc& object);
  bool putFaceObject(const C_VCDObjectEncoderIfc& face);
  bool putObjectExtension(const VCDObjectExtension& extension);
  bool putMergeList(const VCDObjectIdList& list);
  bool putSplitList(const VCDObjectIdList& list);

  bool putMotionMap(const VCDMotionMap& map);
  bool putBlockTrackingMap(const VCDBlockTrackingMap& map);
  bool putBlockTrackingMapPolar(const VCDBlockTrackingMapPolar& map);
  bool putCrowdDensity(const VCDCrowdDensity& density);

  bool putTrajectory(const VCDTrajectory& trajectory);
  bool putTrajectory2(const VCDTrajectory& trajectory);
  bool putFaceTrajectory(const VCDFaceTrajectory& trajectory);

  bool putAttributes(const C_VCDAttributeList& list);
  bool putProcessedAttributes(const C_VCDProcessedAttributes& record);

  bool putAlarmFlags(uint32_t flags);
  bool putEventState(uint32_t bits);
  bool putObjectState(const VCDObjectState& state);
  bool putAlarmChanges(const VCDAlarmChanges& changes);
  bool putSystemEvent(const VCDSystemEvent& event);
  bool putStdEvent1(const VCDStdEvent1& event);
  bool putStdEvent2(const VCDStdEvent2& event);
  bool putAudioAiAlarmEvent(const VCDAudioAiAlarmEvent& event);

  bool putConfigInfo(const VCDConfigInfo& info);
  bool putConfigHash(const VCDConfigInfo& info);
  bool putConfigName(std::u16string_view name);
  bool putAudioAiConfig(const VCDAudioAiConfig& config);

  bool putTransparentData(const VCDTransparentData& record);
  bool putSnapshot(const VCDSnapshot& snapshot);
  bool putCompressedMetadataContainer(std::span<const uint8_t> content, VCDCompression compression);

 protected:
  // Asks that the next so many bytes do not straddle two packets.
  virtual void keepTogether(uint32_t /*size*/) {}

 private:
  template <class Encode, class... Arguments>
  bool put(VCDTag tag, Encode encodePayload, const Arguments&... arguments);
};
