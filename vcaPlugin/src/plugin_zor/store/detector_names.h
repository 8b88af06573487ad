#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ruleengine/vcd/config/sections/zor_detector.h"

// The names that the operator has given to detector ids. Several ids may share a name, an id has at most one, and it
// need not have a detector. Every name that comes in is cut to kMaxLength.
class DetectorNames {
 public:
  static constexpr size_t kMaxLength = ZORDetectorSettings::kNameSize - 1;

  static std::string_view cut(std::string_view name) { return name.substr(0, kMaxLength); }
  // "Detector 1" for 0x10001.
  static std::string defaultName(uint32_t id);

  // Null for an id without a name. Valid until the next change.
  const std::string* nameOf(uint32_t id) const;
  // In the order in which they got the name.
  std::span<const uint32_t> idsOf(std::string_view name) const;
  bool contains(std::string_view name) const { return m_ids.contains(cut(name)); }

  // Replaces the id's name. It is left without one when ZORDetectorNameRecord::kMaxIds others have that name.
  void assign(uint32_t id, std::string_view name);
  // Gives the name to exactly the ids of the record.
  void assign(const ZORDetectorNameRecord& record);
  // A name goes with its last id. False when the id had none.
  bool remove(uint32_t id);
  void clear();

  // One per name: the shorter name first, those of one length bytewise.
  std::vector<ZORDetectorNameRecord> records() const;
  // "65537=Cars|65538=Cars|131073=Bikes", ordered by the class of each name's first id.
  std::string idsAndNames() const;
  // "Cars|Bikes", in the order of records() and as far as 1,024 characters go.
  std::string namesOnly() const;

 private:
  struct ShorterFirst {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
      return a.size() != b.size() ? a.size() < b.size() : a < b;
    }
  };

  std::map<std::string, std::vector<uint32_t>, ShorterFirst> m_ids;
  std::map<uint32_t, std::string> m_nameOfId;
};

// The upper half of a detector id is its object class, which detectors of one name share; the lower half counts the
// detectors of that class from 1.
constexpr uint16_t detectorClass(uint32_t id) { return static_cast<uint16_t>(id >> 16); }
constexpr uint32_t firstIdOfClass(uint16_t objectClass) { return uint32_t{objectClass} << 16 | 1; }
