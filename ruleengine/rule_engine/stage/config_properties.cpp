#include <array>
#include <string_view>

#include "ruleengine/base/bit_writer.h"
#include "ruleengine/base/byte_order.h"
#include "ruleengine/base/log.h"
#include "ruleengine/rule_engine/stage/rule_engine_wrapper.h"
#include "ruleengine/vcd/config/algorithm_id.h"
#include "ruleengine/vcd/vocabulary/vca_config_tag.h"

// What a stage tells about itself.

namespace {

struct AnalysisClass {
  uint8_t bit;
  const char* name;
};

AnalysisClass analysisClassOf(uint32_t configWord) {
  if (isObjectBased(configWord) || algorithmFamily(configWord) == AlgorithmFamily::DenseFlow) return {1, "Qen"};
  if (isFlow(configWord)) return {2, "Flow"};
  if (isMotion(configWord)) return {4, "Motion"};
  return {0, "Unknown"};
}

void putTerminated(C_VCDBitWriter& writer, std::string_view text) {
  writer.putData({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  writer.putU8(0);
}

bool readQenTaskNames(const C_VCDWorldState& world, C_VCDBitWriter& writer) {
  constexpr size_t kRoom = 4 + kMaxTaskId * (2 + sizeof(TaskRecord::name));
  if (writer.bytesLeft() < kRoom) {
    vcaLog("VCDRuleEngineWrapper::readQenTaskNames failed because of size %d\n", static_cast<int>(writer.bytesLeft()));
    return false;
  }
  writer.putU8(0);
  writer.putU8(analysisClassOf(world.getConfigFamily()).bit);
  C_VCDBitWriter countField = writer;
  writer.putU16(0);
  uint16_t count = 0;
  for (uint8_t id = 1; id <= kMaxTaskId; ++id) {
    const TaskRecord* task = world.getTaskRecord(id);
    if (task == nullptr || task->type == TaskRecord::kUnset) continue;
    writer.putU8(id);
    writer.putU8(static_cast<uint8_t>(task->type));
    writer.putData(task->name.data(), task->name.size());
    ++count;
  }
  return countField.putU16(count);
}

bool readTaskTypes(C_VCDBitWriter& writer) {
  struct TaskType {
    uint8_t id;
    std::string_view name;
  };
  static constexpr std::array<TaskType, 5> kTypes = {{{1, "Object in field"},
                                                      {2, "Crossing line"},
                                                      {6, "Following route"},
                                                      {40, "Flow in field"},
                                                      {42, "Motion in field"}}};
  writer.putU8(kTypes.size());
  for (const TaskType& type : kTypes) {
    writer.putU8(type.id);
    putTerminated(writer, type.name);
  }
  return !writer.hasError();
}

bool readGeometry(const C_VCDWorldState& world, C_VCDBitWriter& writer) {
  putTerminated(writer, world.getScript());
  if (writer.hasError()) vcaLog("VCDRuleEngineWrapper::readConfigProperties - cannot read geometric primitive\n");
  return !writer.hasError();
}

bool readGeometryTags(C_VCDBitWriter& writer) {
  constexpr std::array kTags = {VCAConfig_ImageAreaTag, VCAConfig_LineSettingsTag, VCAConfig_TrackSettingsTag};
  writer.putU16(kTags.size());
  for (const uint16_t tag : kTags) writer.putU16(tag);
  return !writer.hasError();
}

bool readProperty(C_VCDWorldState& world, ConfigProperty property, uint8_t* buffer, uint32_t& size) {
  C_VCDBitWriter writer(buffer, size);
  const auto finish = [&](bool written) {
    if (written) size = static_cast<uint32_t>(writer.bytesUsed());
    return written;
  };
  switch (property) {
    case ConfigProperty::TaskNames: return finish(readQenTaskNames(world, writer));
    case ConfigProperty::CounterValues: return world.readCounterValues(buffer, size);
    case ConfigProperty::ResetCounters: world.resetCountersFrame(); return true;
    case ConfigProperty::FrameSize:
      return finish(writer.putU16(world.getFrameWidth()) && writer.putU16(world.getFrameHeight()));
    case ConfigProperty::TaskList: return world.writeTaskList(buffer, size);
    case ConfigProperty::TaskTypes: return finish(readTaskTypes(writer));
    case ConfigProperty::Geometry: return finish(readGeometry(world, writer));
    case ConfigProperty::GeometryTags: return finish(readGeometryTags(writer));
  }
  return false;
}

}  // namespace

bool C_VCDRuleEngineWrapper::readConfigProperties(uint8_t* buffer, uint32_t& size) {
  if (buffer == nullptr || size < sizeof(ConfigProperty)) {
    vcaLog("VCDRuleEngineWrapper::readConfigProperties failed - size %d\n", size);
    return false;
  }
  const auto id = loadBigEndian<uint32_t>(buffer);
  if (ConfigProperty{id} > ConfigProperty::GeometryTags) {
    vcaLog("VCDRuleEngineWrapper::readConfigProperties - false tag %x\n", id);
    return false;
  }
  if (readProperty(m_worldState, ConfigProperty{id}, buffer, size)) return true;
  vcaLog("readConfigProperties %u FAILED\n", id);
  return false;
}

int C_VCDRuleEngineWrapper::printStatus(std::span<char> buffer) const {
  if (buffer.empty()) return 0;
  size_t length = 0;
  const auto print = [&](const char* format, auto... values) {
    const int written = vcaLogSnprintf(buffer.data() + length, buffer.size() - length, format, values...);
    length = written < 0 ? buffer.size() - 1 : length + written;
  };
  const auto enabledText = [](bool enabled) { return enabled ? "enabled" : "disabled"; };

  print("    neruxID        [%x]\n", kRuleEngineAlgorithmId);
  print("    profileId       [%d]\n", m_worldState.getProfileId());
  print("    neruxConfig    [%08x]\n", m_worldState.getConfigWord());
  print("    algoType        %s\n", analysisClassOf(m_worldState.getConfigWord()).name);
  print("    denseFlow       %s\n", m_worldState.isDenseFlow() ? "TRUE" : "FALSE");
  print("    ruleEngine      [%s]\n", enabledText(hasRuleEngine()));
  print("    eventEngine     [%s]\n", enabledText(m_eventEngine != nullptr));
  print("    packetsInQueue  %d\n", m_out.count());
  print("    packetsInPool   %d (%d)\n", m_out.freePackets(), C_RTPPacketPool::kSize);
  print("    line            %d\n", m_line);
  length += m_worldState.printStatus(buffer.subspan(length));
  if (m_eventEngine) length += m_eventEngine->printStatus(buffer.subspan(length));
  return static_cast<int>(length);
}
