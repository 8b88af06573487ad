#include "vcaPlugin/src/plugin_zor/store/detector_names.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

namespace {

constexpr size_t kMaxNamesText = 1024;

}  // namespace

std::string DetectorNames::defaultName(uint32_t id) { return fmt::format("Detector {}", detectorClass(id)); }

const std::string* DetectorNames::nameOf(uint32_t id) const {
  const auto found = m_nameOfId.find(id);
  return found == m_nameOfId.end() ? nullptr : &found->second;
}

std::span<const uint32_t> DetectorNames::idsOf(std::string_view name) const {
  const auto found = m_ids.find(cut(name));
  if (found == m_ids.end()) return {};
  return found->second;
}

void DetectorNames::assign(uint32_t id, std::string_view name) {
  std::string kept(cut(name));
  remove(id);
  std::vector<uint32_t>& ids = m_ids[kept];
  if (ids.size() == ZORDetectorNameRecord::kMaxIds) return;
  ids.push_back(id);
  m_nameOfId[id] = std::move(kept);
}

void DetectorNames::assign(const ZORDetectorNameRecord& record) {
  const std::string name = record.name.data();
  for (const uint32_t id : std::exchange(m_ids[name], {})) m_nameOfId.erase(id);
  for (const uint32_t id : std::span(record.ids).first(record.count)) assign(id, name);
}

bool DetectorNames::remove(uint32_t id) {
  const auto named = m_nameOfId.extract(id);
  if (!named) return false;
  const auto entry = m_ids.find(named.mapped());
  std::erase(entry->second, id);
  if (entry->second.empty()) m_ids.erase(entry);
  return true;
}

void DetectorNames::clear() {
  m_ids.clear();
  m_nameOfId.clear();
}

std::vector<ZORDetectorNameRecord> DetectorNames::records() const {
  std::vector<ZORDetectorNameRecord> records;
  for (const auto& [name, ids] : m_ids) {
    ZORDetectorNameRecord& record = records.emplace_back();
    std::ranges::copy(name, record.name.begin());
    std::ranges::copy(ids, record.ids.begin());
    record.count = static_cast<uint8_t>(ids.size());
  }
  return records;
}

std::string DetectorNames::idsAndNames() const {
  std::multimap<uint16_t, std::string_view> byClass;
  for (const auto& [name, ids] : m_ids) {
    if (!ids.empty()) byClass.emplace(detectorClass(ids.front()), name);
  }
  std::string text;
  for (const auto& [objectClass, name] : byClass) {
    // Signed, because that is how the option "nameList" reads them back.
    for (const uint32_t id : idsOf(name)) {
      text += fmt::format("{}{}={}", text.empty() ? "" : "|", static_cast<int32_t>(id), name);
    }
  }
  return text;
}

std::string DetectorNames::namesOnly() const {
  std::string text;
  for (const auto& [name, ids] : m_ids) {
    const std::string item = text.empty() ? name : '|' + name;
    if (text.size() + item.size() <= kMaxNamesText) text += item;
  }
  return text;
}
