#pragma once

#include <array>
#include <cstdint>

#include "ruleengine/rule_engine/scene/script_store.h"

// The part of the world state that keeps the running script and what it says about its tasks.
class C_VCDTaskStore : public virtual I_SceneScript {
 public:
  void storeScript(std::string_view text) final;
  const char* getScript() const final { return m_script.data(); }

  uint32_t hasTask(uint32_t id) const final;
  uint32_t firstTask() const final { return nextTask(0); }
  uint32_t nextTask(uint32_t id) const final;
  uint32_t checkTaskId(uint32_t id) const final { return id <= kMaxTaskId ? id : 0; }
  const TaskRecord* getTaskRecord(uint32_t id) const override { return isTaskId(id) ? &m_tasks[id - 1] : nullptr; }

  bool setTaskName(uint32_t id, std::string_view name) final;
  void setTaskType(uint32_t id, uint32_t type) final;
  uint32_t getTaskType(uint32_t id) const final { return isTaskId(id) ? m_tasks[id - 1].type : 0; }
  void setTaskEventId(uint32_t id, uint32_t eventWord) final;
  uint32_t getTaskEventId(uint32_t id) const final { return isTaskId(id) ? m_tasks[id - 1].eventWord : 0; }

  // The script's task blocks in their wire form. `size` brings the buffer's size and takes the bytes written. False,
  // with `size` untouched, when a block is malformed or does not fit.
  bool writeTaskList(uint8_t* buffer, uint32_t& size) const;

 protected:
  void clearTasks() { m_tasks = {}; }

 private:
  static constexpr bool isTaskId(uint32_t id) { return id >= 1 && id <= kMaxTaskId; }

  std::array<TaskRecord, kMaxTaskId> m_tasks{};
  std::array<char, 8000> m_script{};
};
