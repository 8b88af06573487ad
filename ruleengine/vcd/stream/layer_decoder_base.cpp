/*
 * Reads the payload of the current tag into typed records. Each getter names the tag it serves and
 * a payload decoder, and get() runs that decoder only when such a tag is complete and current. The
 * getters keep no state and do not step on, so a caller can try them in turn on one tag before
 * nextTag(). Some tags have two readings and so two getters, and some getters try two tags.
 */
#include "ruleengine/vcd/stream/layer_decoder_base.h"

#include "ruleengine/vcd/attributes/attribute_list.h"
#include "ruleengine/vcd/maps/map_payloads.h"
#include "ruleengine/vcd/trajectory/trajectory_codec.h"

// Arguments are handed on as lvalues, so a decoder writes straight into the caller's record, while
// flags such as isTag2 may be temporaries.
template <class Decode, class... Arguments>
bool C_VCDLayerDecoder_RTP_Base::get(VCDTag tag, Decode decodePayload, Arguments&&... arguments) const {
  // getTag() also names a tag that still waits for chunks, so hasTag() has to be asked as well, or
  // a cut payload would be decoded.
  if (!hasTag() || getTag() != tag) return false;
  // A new reader starts at the first payload byte on each call, so a getter can be repeated and a
  // failed one does not disturb the next.
  C_VCDBitReader reader = getPayloadReader();
  return decodePayload(reader, arguments...);
}

bool C_VCDLayerDecoder_RTP_Base::getLayerInfo(VCDLayerInfo& info) const {
  return get(VCD_LayerInfoTag, decodeVCDLayerInfo, info);
}

bool C_VCDLayerDecoder_RTP_Base::getLayerTimes(VCDLayerTimes& times) const {
  return get(VCD_LayerInfoTag, decodeVCDLayerTimes, times);
}

bool C_VCDLayerDecoder_RTP_Base::getFrameInfo(VCDFrameInfo& info) const {
  return get(VCD_FrameInfoTag, decodeVCDFrameInfo, info);
}

bool C_VCDLayerDecoder_RTP_Base::getFrameInfoExt(VCDFrameInfo& info) const {
  return get(VCD_FrameInfoTag, decodeVCDFrameInfoExt, info);
}

bool C_VCDLayerDecoder_RTP_Base::getSyncInfo(VCDSyncPoint& point) const {
  // Only one tag is current, so a damaged payload under the first id is not decoded again under
  // the second.
  return get(VCD_SyncInfoTag, decodeVCDSyncPoint, point) || get(VCD_SyncInfoTag2, decodeVCDSyncPoint, point);
}

bool C_VCDLayerDecoder_RTP_Base::getSyncInfoParts(VCDSyncPoint& point) const {
  // The tag does not tell the order of the halves; the caller has to know its sender. A time
  // stored as the halves 1 and 2 reads as 0x100000002 by getSyncInfo() and as 0x200000001 here.
  return get(VCD_SyncInfoTag, decodeVCDSyncPointLowFirst, point) ||
         get(VCD_SyncInfoTag2, decodeVCDSyncPointLowFirst, point);
}

bool C_VCDLayerDecoder_RTP_Base::getGocStreamId(uint32_t& streamId) const {
  // readU32() is a member of the reader, so a lambda adapts it to the form get() calls; the output
  // is captured instead of passed.
  return get(VCD_GOCStreamIdTag, [&](C_VCDBitReader& reader) { return reader.readU32(streamId); });
}

bool C_VCDLayerDecoder_RTP_Base::getDomeInfo(VCDDomeInfo& info) const {
  return get(VCD_DomeInfoTag, decodeVCDDomeInfo, info);
}

bool C_VCDLayerDecoder_RTP_Base::getPtzInfos(VCDPtzInfos& infos) const {
  return get(VCD_PTZInfosTag, decodeVCDPtzInfos, infos);
}

bool C_VCDLayerDecoder_RTP_Base::getMotionMap(VCDMotionMap& map) const {
  return get(VCD_MotionMapTag, decodeVCDMotionMap, map);
}

bool C_VCDLayerDecoder_RTP_Base::getBlockTrackingMap(VCDBlockTrackingMap& map) const {
  return get(VCD_BlockTrackingMapTag, decodeVCDBlockTrackingMap, map);
}

bool C_VCDLayerDecoder_RTP_Base::getBlockTrackingMapPolar(VCDBlockTrackingMapPolar& map) const {
  return get(VCD_BlockTrackingMapPolarTag, decodeVCDBlockTrackingMapPolar, map);
}

bool C_VCDLayerDecoder_RTP_Base::getCrowdDensity(VCDCrowdDensity& density) const {
  return get(VCD_CrowdDensityTag, decodeVCDCrowdDensity, density);
}

bool C_VCDLayerDecoder_RTP_Base::getTag71Grid(VCDCellTable& table) const {
  return get(VCD_CellTableTag, decodeVCDCellTable, table);
}

bool C_VCDLayerDecoder_RTP_Base::getTrajectory(VCDTrajectory& trajectory) const {
  // The sign choice is asked for at each call, so setAlgorithmId() has to come before this getter,
  // though not before the packet is decoded.
  return get(VCD_TrajectoryTag, decodeVCDTrajectory, trajectory, /*isTag2=*/false, trajectoryStartsSigned());
}

bool C_VCDLayerDecoder_RTP_Base::getTrajectory2(VCDTrajectory& trajectory) const {
  return get(VCD_TrajectoryTag2, decodeVCDTrajectory2, trajectory);
}

bool C_VCDLayerDecoder_RTP_Base::getFaceTrajectory(VCDFaceTrajectory& trajectory) const {
  return get(VCD_FaceTrajectoryTag, decodeVCDFaceTrajectory, trajectory);
}

bool C_VCDLayerDecoder_RTP_Base::getAttributes(C_VCDAttributeList& list) const {
  return get(VCD_AttributeListTag, decodeVCDAttributeList, list);
}

bool C_VCDLayerDecoder_RTP_Base::getProcessedAttributes(C_VCDProcessedAttributes& record) const {
  return get(VCD_ProcessedAttributesTag, decodeVCDProcessedAttributes, record);
}

// Shares decodeVCDBitSet with getEventState(); the tag id alone keeps the two kinds of bits apart.
bool C_VCDLayerDecoder_RTP_Base::getAlarmFlags(uint32_t& flags) const {
  return get(VCD_AlarmFlagsTag, decodeVCDBitSet, flags);
}

bool C_VCDLayerDecoder_RTP_Base::getEventState(uint32_t& bits) const {
  return get(VCD_EventStateTag, decodeVCDBitSet, bits);
}

bool C_VCDLayerDecoder_RTP_Base::getObjectState(VCDObjectState& state) const {
  return get(VCD_ObjectStateTag, decodeVCDObjectState, state);
}

bool C_VCDLayerDecoder_RTP_Base::getAlarmChanges(VCDAlarmChanges& changes) const {
  return get(VCD_AlarmChangesTag, decodeVCDAlarmChanges, changes);
}

bool C_VCDLayerDecoder_RTP_Base::getSystemEvent(VCDSystemEvent& event) const {
  return get(VCD_SystemEventTag, decodeVCDSystemEvent, event);
}

bool C_VCDLayerDecoder_RTP_Base::getStdEvent1(VCDStdEvent1& event) const {
  return get(VCD_StdEvent1Tag, decodeVCDStdEvent1, event);
}

bool C_VCDLayerDecoder_RTP_Base::getStdEvent2(VCDStdEvent2& event) const {
  return get(VCD_StdEvent2Tag, decodeVCDStdEvent2, event);
}

bool C_VCDLayerDecoder_RTP_Base::getAlarmEvent(VCDAlarmEvent& event) const {
  return get(VCD_AlarmEventTag, decodeVCDAlarmEvent, event);
}

bool C_VCDLayerDecoder_RTP_Base::getAlarmEventExt(VCDAlarmEventExt& event) const {
  return get(VCD_AlarmEventExtTag, decodeVCDAlarmEventExt, event);
}

bool C_VCDLayerDecoder_RTP_Base::getAudioAiAlarmEvent(VCDAudioAiAlarmEvent& event) const {
  return get(VCD_AudioAiAlarmEventTag, decodeVCDAudioAiAlarmEvent, event);
}

bool C_VCDLayerDecoder_RTP_Base::getCounter(VCDCounters& counters) const {
  return get(VCD_CounterTag, decodeVCDCounters, counters);
}

bool C_VCDLayerDecoder_RTP_Base::getFireAlarm(VCDFireAlarm& alarm) const {
  return get(VCD_FireAlarmTag, decodeVCDFireAlarm, alarm);
}

bool C_VCDLayerDecoder_RTP_Base::getFlameDetectionInfo(C_VCDFireDetectionInfo& info) const {
  // The two forms have decoders of their own, so each id must stay paired with its decoder.
  return get(VCD_FlameDetectionInfoTag, decodeVCDFlameDetectionInfo, info) ||
         get(VCD_FlameDetectionInfoTag2, decodeVCDFlameDetectionInfo2, info);
}

bool C_VCDLayerDecoder_RTP_Base::getSmokeDetectionInfo(C_VCDFireDetectionInfo& info) const {
  return get(VCD_SmokeDetectionInfoTag, decodeVCDSmokeDetectionInfo, info) ||
         get(VCD_SmokeDetectionInfoTag2, decodeVCDSmokeDetectionInfo2, info);
}

bool C_VCDLayerDecoder_RTP_Base::getFireDetectionBoxes(C_VCDFireDetectionInfo& info) const {
  // True for flame and smoke alike; getTag() tells which it was. A tag of the first form gives
  // false.
  return get(VCD_FlameDetectionInfoTag2, decodeVCDFireAlarmBoxes, info) ||
         get(VCD_SmokeDetectionInfoTag2, decodeVCDFireAlarmBoxes, info);
}

bool C_VCDLayerDecoder_RTP_Base::getConfigInfo(VCDConfigInfo& info) const {
  return get(VCD_ConfigInfoTag, decodeVCDConfigInfo, info);
}

bool C_VCDLayerDecoder_RTP_Base::getConfigDigest(VCDConfigInfo& info) const {
  // Both tags are read by the same decoder. getConfigInfo() refuses the hash tag, so a caller that
  // accepts either asks here.
  return get(VCD_ConfigHashTag, decodeVCDConfigInfo, info) || get(VCD_ConfigInfoTag, decodeVCDConfigInfo, info);
}

bool C_VCDLayerDecoder_RTP_Base::getConfigName(std::span<char16_t> name) const {
  return get(VCD_ConfigNameTag, decodeVCDConfigName, name);
}

bool C_VCDLayerDecoder_RTP_Base::getAudioAiConfig(VCDAudioAiConfig& config) const {
  return get(VCD_AudioAiConfigTag, decodeVCDAudioAiConfig, config);
}

bool C_VCDLayerDecoder_RTP_Base::getTransparentData(VCDTransparentData& record) const {
  return get(VCD_TransparentDataTag, decodeVCDTransparentData, record);
}

bool C_VCDLayerDecoder_RTP_Base::getSnapshot(VCDSnapshot& snapshot) const {
  return get(VCD_SnapshotTag, decodeVCDSnapshot, snapshot);
}

bool C_VCDLayerDecoder_RTP_Base::getMetadataContainer(VCDMetadataContainer& container) const {
  return get(VCD_CompressedMetadataContainerTag, decodeVCDMetadataContainer, container);
}

// Unlike getProcessedAttributes(), checks no tag: the caller supplies a reader that stands at the
// record, and that reader moves on.
bool decodeVCDAttributes(C_VCDBitReader& reader, C_VCDProcessedAttributes& record) { return (reader >> record).isOk(); }
