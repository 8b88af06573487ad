#pragma once

#include <cstdint>
#include <span>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/vcd/stream/framing/stream_errors.h"
#include "ruleengine/vcd/stream/payloads/blobs.h"
#include "ruleengine/vcd/stream/payloads/events.h"
#include "ruleengine/vcd/stream/payloads/fire.h"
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

// Takes packets of the metadata stream apart into complete tags. Not thread-safe.
//
//   decoder.decode(packet);
//   for (; decoder.hasTag(); decoder.nextTag()) {
//     if (VCDFrameInfo info; decoder.getFrameInfo(info)) ...
//   }
//   decoder.endLayer();
class C_VCDLayerDecoder_RTP_Base {
 public:
  virtual ~C_VCDLayerDecoder_RTP_Base() = default;

  // Copies the reader's unread bytes and steps to the first tag. False when the packet is refused or brings no chunk.
  virtual bool decodePacket(const C_VCDBitReader& packet) = 0;
  bool decode(std::span<const uint8_t> packet) { return decodePacket(C_VCDBitReader(packet)); }

  // Of the packet taken last.
  virtual uint16_t getSequenceNumber() const = 0;
  virtual uint32_t getTimestamp() const = 0;
  virtual bool getMarker() const = 0;

  // The algorithm that sends the stream decides how getTrajectory() reads.
  virtual void setAlgorithmId(uint32_t algorithmId) = 0;

  // Whether a complete tag is current. One whose last chunk is missing waits for the next packet.
  virtual bool hasTag() const = 0;
  // Gives the current tag up. True when a chunk was taken, which need not have completed a tag.
  virtual bool nextTag() = 0;
  bool endLayer() const { return true; }
  // Drops all bytes held, the errors and the excluded tags.
  virtual void reset() = 0;

  // These also describe a tag that still waits for chunks, as far as it has come.
  virtual uint8_t getLayer() const = 0;
  virtual uint16_t getTag() const = 0;
  // Valid until the next packet, nextTag() or reset(). Writable, because an object decoder works in place.
  virtual std::span<uint8_t> getPayload() const = 0;
  C_VCDBitReader getPayloadReader() const { return C_VCDBitReader(getPayload()); }
  uint32_t getLength() const { return static_cast<uint32_t>(getPayload().size()); }

  // VCDStreamError bits, gathered since the last discontinuity.
  virtual uint32_t getErrors() const = 0;

  // The typed getters give false, and write nothing, unless a tag of their kind is current. They also give false for a
  // damaged payload, and the record may then be partly written.
  bool getLayerInfo(VCDLayerInfo& info) const;
  bool getLayerTimes(VCDLayerTimes& times) const;
  bool getFrameInfo(VCDFrameInfo& info) const;
  bool getFrameInfoExt(VCDFrameInfo& info) const;
  // Both serve both sync tags. They differ in which half of the time comes first: high here, low in the second.
  bool getSyncInfo(VCDSyncPoint& point) const;
  bool getSyncInfoParts(VCDSyncPoint& point) const;
  bool getGocStreamId(uint32_t& streamId) const;
  bool getDomeInfo(VCDDomeInfo& info) const;
  bool getPtzInfos(VCDPtzInfos& infos) const;

  bool getMotionMap(VCDMotionMap& map) const;
  bool getBlockTrackingMap(VCDBlockTrackingMap& map) const;
  bool getBlockTrackingMapPolar(VCDBlockTrackingMapPolar& map) const;
  bool getCrowdDensity(VCDCrowdDensity& density) const;
  bool getTag71Grid(VCDCellTable& table) const;

  // The record needs its allocator.
  bool getTrajectory(VCDTrajectory& trajectory) const;
  bool getTrajectory2(VCDTrajectory& trajectory) const;
  bool getFaceTrajectory(VCDFaceTrajectory& trajectory) const;

  bool getAttributes(C_VCDAttributeList& list) const;
  bool getProcessedAttributes(C_VCDProcessedAttributes& record) const;

  bool getAlarmFlags(uint32_t& flags) const;
  bool getEventState(uint32_t& bits) const;
  bool getObjectState(VCDObjectState& state) const;
  bool getAlarmChanges(VCDAlarmChanges& changes) const;
  bool getSystemEvent(VCDSystemEvent& event) const;
  bool getStdEvent1(VCDStdEvent1& event) const;
  bool getStdEvent2(VCDStdEvent2& event) const;
  bool getAlarmEvent(VCDAlarmEvent& event) const;
  bool getAlarmEventExt(VCDAlarmEventExt& event) const;
  bool getAudioAiAlarmEvent(VCDAudioAiAlarmEvent& event) const;
  bool getCounter(VCDCounters& counters) const;

  bool getFireAlarm(VCDFireAlarm& alarm) const;
  // Each serves both forms of its tag.
  bool getFlameDetectionInfo(C_VCDFireDetectionInfo& info) const;
  bool getSmokeDetectionInfo(C_VCDFireDetectionInfo& info) const;
  // Only the alarm boxes, of the second form of either.
  bool getFireDetectionBoxes(C_VCDFireDetectionInfo& info) const;

  bool getConfigInfo(VCDConfigInfo& info) const;
  // Serves the hash tag as well as the information tag.
  bool getConfigDigest(VCDConfigInfo& info) const;
  bool getConfigName(std::span<char16_t> name) const;
  bool getAudioAiConfig(VCDAudioAiConfig& config) const;

  bool getTransparentData(VCDTransparentData& record) const;
  bool getSnapshot(VCDSnapshot& snapshot) const;
  bool getMetadataContainer(VCDMetadataContainer& container) const;

 protected:
  // Whether the first center of a trajectory tag is a signed number.
  virtual bool trajectoryStartsSigned() const = 0;

 private:
  template <class Decode, class... Arguments>
  bool get(VCDTag tag, Decode decodePayload, Arguments&&... arguments) const;
};

// Reads the payload of a processed-attributes tag; a failure also shows as BitFlag::Overrun.
bool decodeVCDAttributes(C_VCDBitReader& reader, C_VCDProcessedAttributes& record);
