#pragma once

#include <array>
#include <cstdint>

// The stored detectors of one kind, by their ids 1 to Size. Any other id is one that is not in use.
template <class Detector, uint32_t Size>
class DetectorTable {
 public:
  struct Entry {
    Detector* detector = nullptr;
    uint32_t offset = 0;  // of its part of the extended state
  };

  static constexpr uint32_t kSize = Size;
  static constexpr bool isId(uint32_t id) { return id >= 1 && id <= Size; }

  void set(uint32_t id, Entry entry) { m_entries[id - 1] = entry; }
  Entry entry(uint32_t id) const { return isId(id) ? m_entries[id - 1] : Entry{}; }
  Detector* find(uint32_t id) const { return entry(id).detector; }
  bool has(uint32_t id) const { return find(id) != nullptr; }

  // The lowest id in use above `id`, or 0.
  uint32_t next(uint32_t id) const {
    while (id < Size) {
      if (has(++id)) return id;
    }
    return 0;
  }

  // What `query` says about the detector; false or 0 without one.
  template <class Query, class... Arguments>
  auto ask(uint32_t id, Query query, const Arguments&... arguments) const {
    const Detector* detector = find(id);
    using Result = decltype((detector->*query)(arguments...));
    return detector ? (detector->*query)(arguments...) : Result{};
  }

 private:
  std::array<Entry, Size> m_entries{};
};
