/*
 * Holds the script text and a table of task records, indexed by id - 1. A task exists once its
 * name is not empty; type and event word are then guarded against later overwriting.
 */
#include "ruleengine/rule_engine/world/task_store.h"

#include "ruleengine/base/log.h"
#include "ruleengine/vcd/task/task_decoder.h"

void C_VCDTaskStore::storeScript(std::string_view text) {
  if (text.size() >= m_script.size()) {
    vcaLog("Script too large %u\n", static_cast<uint32_t>(text.size()));
    // An oversized script is replaced by an empty one, not cut short.
    text = {};
  }
  m_script[text.copy(m_script.data(), text.size())] = '\0';
}

uint32_t C_VCDTaskStore::hasTask(uint32_t id) const { return isTaskId(id) && m_tasks[id - 1].name[0] != '\0' ? id : 0; }

uint32_t C_VCDTaskStore::nextTask(uint32_t id) const {
  while (id < kMaxTaskId) {
    if (hasTask(++id) != 0) return id;
  }
  return 0;
}

bool C_VCDTaskStore::setTaskName(uint32_t id, std::string_view name) {
  if (!isTaskId(id)) return false;
  auto& stored = m_tasks[id - 1].name;
  stored = {};
  // The array was zeroed first; a name that fills it has no terminator.
  name.copy(stored.data(), stored.size());
  return true;
}

void C_VCDTaskStore::setTaskType(uint32_t id, uint32_t type) {
  // The first type set is kept.
  if (isTaskId(id) && m_tasks[id - 1].type == TaskRecord::kUnset) m_tasks[id - 1].type = type;
}

void C_VCDTaskStore::setTaskEventId(uint32_t id, uint32_t eventWord) {
  if (!isTaskId(id)) return;
  uint32_t& stored = m_tasks[id - 1].eventWord;
  // A word that carries kExternalState stays, unless it is still the unset mark.
  if (stored == TaskRecord::kUnset || (stored & TaskRecord::kExternalState) == 0) stored = eventWord;
}

bool C_VCDTaskStore::writeTaskList(uint8_t* buffer, uint32_t& size) const {
  C_VCDBitWriter writer(buffer, size);
  // Searching from header + 1 steps past the block just written.
  for (const char* header = findTaskHeader(getScript()); header != nullptr; header = findTaskHeader(header + 1)) {
    C_VCATaskInfo task;
    if (decodeTask(task, header) != 0 || !writeTaskInfo(writer, task)) return false;
  }
  size = writer.bytesUsed();
  return true;
}
