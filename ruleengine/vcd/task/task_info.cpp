#include "ruleengine/vcd/task/task_info.h"

bool C_VCATaskInfo::setName(std::string_view name) {
  if (name.size() > kMaxNameLength) return false;
  m_name[name.copy(m_name.data(), name.size())] = '\0';
  m_nameLength = static_cast<uint16_t>(name.size() + 1);
  return true;
}

bool C_VCATaskInfo::appendActivity(uint8_t first, uint8_t second) {
  return appendOption(TaskOptionId::Activity, sizeof first, first, second);
}

bool C_VCATaskInfo::appendDirection(uint16_t first, uint16_t second) {
  return appendOption(TaskOptionId::Direction, sizeof first, first, second);
}

bool C_VCATaskInfo::appendSize(uint16_t first, uint16_t second) {
  return appendOption(TaskOptionId::Size, sizeof first, first, second);
}

bool C_VCATaskInfo::appendOption(TaskOptionId id, uint32_t valueSize, uint16_t first, uint16_t second) {
  C_VCDBitWriter writer{std::span(m_options).subspan(m_optionBytes)};
  writer.putU16(static_cast<uint16_t>(id));
  writer.putU16(2 * valueSize);
  writer.putBytesBE(first, valueSize);
  writer.putBytesBE(second, valueSize);
  if (writer.hasError()) return false;
  m_optionBytes += writer.bytesUsed();
  return true;
}

bool writeTaskInfo(C_VCDBitWriter& writer, const C_VCATaskInfo& task) {
  writer.putU16(task.instanceId);
  writer.putBits(task.flags, 4);
  writer.putBits(task.encodedLength(), 12);
  writer.putU16(static_cast<uint16_t>(task.taskType));
  writer.putU16(task.optionId);
  writer.putU16(0);  // reserved
  writer.putU16(task.nameLength());
  writer.putData(task.name().data(), task.nameLength());
  writer.putData(task.options());
  return writer.isOk();
}
