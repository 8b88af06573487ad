#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <span>

// The kinds of scene data that a script can need, so that the analysis has to produce no others.
enum class VcaType : uint8_t {
  Qen,  // tracked objects
  Flow,
  Motion,
  HsvHistogramm,
  CrowdData,
  SoundData,
  FaceData,
  HeadData,
  ClassData,
  SubClassData,
  AreaData,
  VelocityData,
  GlobalPosData,
  AttributeListData,
};
inline constexpr size_t kVcaTypeCount = 14;

// The "present" flags: one for each kind of scene data.
class I_VcaTypes {
 public:
  virtual ~I_VcaTypes() = default;

  virtual void clear() = 0;
  virtual bool isPresent(VcaType type) const = 0;
  // Hands one line for each flag to statusPrintf() and gives the number of characters written.
  virtual int printStatus(std::span<char> buffer) const = 0;

  bool presentQen() const { return isPresent(VcaType::Qen); }
  bool presentFlow() const { return isPresent(VcaType::Flow); }
  bool presentMotion() const { return isPresent(VcaType::Motion); }
  bool presentHsvHistogramm() const { return isPresent(VcaType::HsvHistogramm); }
  bool presentCrowdData() const { return isPresent(VcaType::CrowdData); }
  bool presentSoundData() const { return isPresent(VcaType::SoundData); }
  bool presentFaceData() const { return isPresent(VcaType::FaceData); }
  bool presentHeadData() const { return isPresent(VcaType::HeadData); }
  bool presentClassData() const { return isPresent(VcaType::ClassData); }
  bool presentSubClassData() const { return isPresent(VcaType::SubClassData); }
  bool presentAreaData() const { return isPresent(VcaType::AreaData); }
  bool presentVelocityData() const { return isPresent(VcaType::VelocityData); }
  bool presentGlobalPosData() const { return isPresent(VcaType::GlobalPosData); }
  bool presentAttributeListData() const { return isPresent(VcaType::AttributeListData); }
};

class C_VcaTypes : public I_VcaTypes {
 public:
  void clear() override { m_present.reset(); }
  bool isPresent(VcaType type) const override { return m_present[static_cast<size_t>(type)]; }
  int printStatus(std::span<char> buffer) const override;

  void setPresent(VcaType type, bool present = true) { m_present[static_cast<size_t>(type)] = present; }
  // Takes over all the flags of `other`.
  void assignPresent(const I_VcaTypes& other);

 private:
  std::bitset<kVcaTypeCount> m_present;
};
