/*
 * Turns typed records into tags. Most methods pair a tag id with a payload encoder, and put() lets
 * that encoder build the payload in the encoder's buffer before the virtual writeTag() cuts it
 * into chunks and adds the headers. The derived class thus decides whether chunks gather in that
 * buffer or leave in packets. The calls belong between beginLayer() and endLayer(), and tags come
 * out in the order of the calls.
 */
#include "ruleengine/vcd/stream/layer_encoder_base.h"

#include "ruleengine/vcd/attributes/attribute_list.h"
#include "ruleengine/vcd/maps/map_payloads.h"
#include "ruleengine/vcd/stream/framing/tag_header.h"
#include "ruleengine/vcd/trajectory/trajectory_codec.h"

namespace {

// Header, 32-bit RTP time and 64-bit time: 12 bytes more than the header alone.
constexpr uint32_t kSyncTagSize = VCDTagHeader::kSize + sizeof(uint32_t) + sizeof(uint64_t);

}  // namespace

template <class Encode, class... Arguments>
bool C_VCDLayerEncoder_RTP_Base::put(VCDTag tag, Encode encodePayload, const Arguments&... arguments) {
  // getWriter() returns a copy, so building the payload does not advance the encoder. If the
  // encoding fails, writeTag() is skipped and no tag is begun.
  C_VCDBitWriter payload = kVCDTagChunks.payloadWriter(getWriter());
  return encodePayload(payload, arguments...) && writeTag(tag, payload.written());
}

bool C_VCDLayerEncoder_RTP_Base::putLayerInfo(const VCDLayerInfo& info) {
  return put(VCD_LayerInfoTag, encodeVCDLayerInfo, info);
}

// Uses the same tag as the other overload. The id does not tell the two payloads apart, so the
// receiver has to know whether to call getLayerInfo() or getLayerTimes().
bool C_VCDLayerEncoder_RTP_Base::putLayerInfo(const VCDLayerTimes& times) {
  return put(VCD_LayerInfoTag, encodeVCDLayerTimes, times);
}

bool C_VCDLayerEncoder_RTP_Base::putFrameInfo(const VCDFrameInfo& info) {
  return put(VCD_FrameInfoTag, encodeVCDFrameInfo, info);
}

bool C_VCDLayerEncoder_RTP_Base::putSyncInfo(const VCDSyncPoint& point) {
  // Has to come before put(): the RTP encoder then sends a packet that is too full, so that the
  // tag is not split into two chunks.
  keepTogether(kSyncTagSize);
  return put(VCD_SyncInfoTag, encodeVCDSyncPoint, point);
}

// Writes the low half of the time first, under the same tag id as the other overload. For
// 0x100000002 it puts 2 and then 1, which getSyncInfoParts() reads back.
bool C_VCDLayerEncoder_RTP_Base::putSyncInfo(uint32_t rtpTime, uint64_t time) {
  keepTogether(kSyncTagSize);
  return put(VCD_SyncInfoTag, encodeVCDSyncPointLowFirst, VCDSyncPoint{rtpTime, time});
}

bool C_VCDLayerEncoder_RTP_Base::putSyncInfoTag2(uint32_t rtpTime, uint64_t time) {
  keepTogether(kSyncTagSize);
  return put(VCD_SyncInfoTag2, encodeVCDSyncPointLowFirst, VCDSyncPoint{rtpTime, time});
}

bool C_VCDLayerEncoder_RTP_Base::putDomeInfo(const VCDDomeInfo& info) {
  return put(VCD_DomeInfoTag, encodeVCDDomeInfo, info);
}

bool C_VCDLayerEncoder_RTP_Base::putPtzInfos(const VCDPtzInfos& infos) {
  return put(VCD_PTZInfosTag, encodeVCDPtzInfos, infos);
}

// The object's own encoder has already built the payload, so put() is not needed. The object must
// be complete by now, since its written bytes are taken as they stand.
bool C_VCDLayerEncoder_RTP_Base::putObject(const C_VCDObjectEncoderIfc& object) {
  return writeTag(VCD_ObjectPropTag, object.getWriter().written());
}

bool C_VCDLayerEncoder_RTP_Base::putFaceObject(const C_VCDObjectEncoderIfc& face) {
  return writeTag(VCD_FaceObjectPropertiesTag, face.getWriter().written());
}

bool C_VCDLayerEncoder_RTP_Base::putObjectExtension(const VCDObjectExtension& extension) {
  return put(VCD_ObjectExtensionTag, encodeVCDObjectExtension, extension);
}

bool C_VCDLayerEncoder_RTP_Base::putMergeList(const VCDObjectIdList& list) {
  return put(VCD_MergeListTag, encodeVCDObjectIdList, list);
}

// Same payload form as a merge list; the id alone tells them apart.
bool C_VCDLayerEncoder_RTP_Base::putSplitList(const VCDObjectIdList& list) {
  return put(VCD_SplitListTag, encodeVCDObjectIdList, list);
}

bool C_VCDLayerEncoder_RTP_Base::putMotionMap(const VCDMotionMap& map) {
  return put(VCD_MotionMapTag, encodeVCDMotionMap, map);
}

bool C_VCDLayerEncoder_RTP_Base::putBlockTrackingMap(const VCDBlockTrackingMap& map) {
  return put(VCD_BlockTrackingMapTag, encodeVCDBlockTrackingMap, map);
}

bool C_VCDLayerEncoder_RTP_Base::putBlockTrackingMapPolar(const VCDBlockTrackingMapPolar& map) {
  return put(VCD_BlockTrackingMapPolarTag, encodeVCDBlockTrackingMapPolar, map);
}

bool C_VCDLayerEncoder_RTP_Base::putCrowdDensity(const VCDCrowdDensity& density) {
  return put(VCD_CrowdDensityTag, encodeVCDCrowdDensity, density);
}

bool C_VCDLayerEncoder_RTP_Base::putTrajectory(const VCDTrajectory& trajectory) {
  return put(VCD_TrajectoryTag, encodeVCDTrajectory, trajectory, /*isTag2=*/false);
}

// The flag and the tag id have to change together: encodeVCDTrajectory serves both tags and learns
// from the flag which one it writes.
bool C_VCDLayerEncoder_RTP_Base::putTrajectory2(const VCDTrajectory& trajectory) {
  return put(VCD_TrajectoryTag2, encodeVCDTrajectory, trajectory, /*isTag2=*/true);
}

bool C_VCDLayerEncoder_RTP_Base::putFaceTrajectory(const VCDFaceTrajectory& trajectory) {
  return put(VCD_FaceTrajectoryTag, encodeVCDFaceTrajectory, trajectory);
}

bool C_VCDLayerEncoder_RTP_Base::putAttributes(const C_VCDAttributeList& list) {
  return put(VCD_AttributeListTag, encodeVCDAttributeList, list);
}

bool C_VCDLayerEncoder_RTP_Base::putProcessedAttributes(const C_VCDProcessedAttributes& record) {
  return put(VCD_ProcessedAttributesTag, encodeVCDProcessedAttributes, record);
}

bool C_VCDLayerEncoder_RTP_Base::putAlarmFlags(uint32_t flags) {
  return put(VCD_AlarmFlagsTag, encodeVCDAlarmFlags, flags);
}

bool C_VCDLayerEncoder_RTP_Base::putEventState(uint32_t bits) {
  return put(VCD_EventStateTag, encodeVCDEventState, bits);
}

bool C_VCDLayerEncoder_RTP_Base::putObjectState(const VCDObjectState& state) {
  return put(VCD_ObjectStateTag, encodeVCDObjectState, state);
}

bool C_VCDLayerEncoder_RTP_Base::putAlarmChanges(const VCDAlarmChanges& changes) {
  return put(VCD_AlarmChangesTag, encodeVCDAlarmChanges, changes);
}

bool C_VCDLayerEncoder_RTP_Base::putSystemEvent(const VCDSystemEvent& event) {
  return put(VCD_SystemEventTag, encodeVCDSystemEvent, event);
}

bool C_VCDLayerEncoder_RTP_Base::putStdEvent1(const VCDStdEvent1& event) {
  return put(VCD_StdEvent1Tag, encodeVCDStdEvent1, event);
}

bool C_VCDLayerEncoder_RTP_Base::putStdEvent2(const VCDStdEvent2& event) {
  return put(VCD_StdEvent2Tag, encodeVCDStdEvent2, event);
}

bool C_VCDLayerEncoder_RTP_Base::putAudioAiAlarmEvent(const VCDAudioAiAlarmEvent& event) {
  return put(VCD_AudioAiAlarmEventTag, encodeVCDAudioAiAlarmEvent, event);
}

bool C_VCDLayerEncoder_RTP_Base::putConfigInfo(const VCDConfigInfo& info) {
  return put(VCD_ConfigInfoTag, encodeVCDConfigInfo, info);
}

// Shares the payload form of putConfigInfo(). getConfigDigest() takes either tag, getConfigInfo()
// just the other one.
bool C_VCDLayerEncoder_RTP_Base::putConfigHash(const VCDConfigInfo& info) {
  return put(VCD_ConfigHashTag, encodeVCDConfigInfo, info);
}

bool C_VCDLayerEncoder_RTP_Base::putConfigName(std::u16string_view name) {
  return put(VCD_ConfigNameTag, encodeVCDConfigName, name);
}

bool C_VCDLayerEncoder_RTP_Base::putAudioAiConfig(const VCDAudioAiConfig& config) {
  return put(VCD_AudioAiConfigTag, encodeVCDAudioAiConfig, config);
}

bool C_VCDLayerEncoder_RTP_Base::putTransparentData(const VCDTransparentData& record) {
  return put(VCD_TransparentDataTag, encodeVCDTransparentData, record);
}

// The whole payload has to fit the buffer first, even in the RTP encoder, because it is cut into
// chunks only after it is encoded.
bool C_VCDLayerEncoder_RTP_Base::putSnapshot(const VCDSnapshot& snapshot) {
  return put(VCD_SnapshotTag, encodeVCDSnapshot, snapshot);
}

bool C_VCDLayerEncoder_RTP_Base::putCompressedMetadataContainer(std::span<const uint8_t> content,
                                                                VCDCompression compression) {
  return put(VCD_CompressedMetadataContainerTag, encodeVCDMetadataContainer, content, compression);
}
