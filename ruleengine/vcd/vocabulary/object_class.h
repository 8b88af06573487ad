#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// A class id says what the analysis takes an object for. Its low byte is the base class and its second byte the
// sub-class: a pickup (0x206) is sub-class 2 of the trucks (6).
namespace ObjectClassId {
constexpr uint32_t Unknown = 0x0;
constexpr uint32_t Group = 0x4;
constexpr uint32_t Person = 0x1;
constexpr uint32_t Head = 0x2;
constexpr uint32_t Face = 0x8;
constexpr uint32_t Belonging = 0xC;
constexpr uint32_t Weapon = 0x60C;
constexpr uint32_t Vehicle = 0xA;
constexpr uint32_t Bike = 0x5;
constexpr uint32_t Bicycle = 0x105;
constexpr uint32_t Motorcycle = 0x205;
constexpr uint32_t Car = 0x3;
constexpr uint32_t Coupe = 0x103;
constexpr uint32_t Sedan = 0x203;
constexpr uint32_t Hatchback = 0x303;
constexpr uint32_t Truck = 0x6;
constexpr uint32_t SUV = 0x106;
constexpr uint32_t Pickup = 0x206;
constexpr uint32_t Van = 0x306;
constexpr uint32_t BoxTruck = 0x406;
constexpr uint32_t Bus = 0x506;
constexpr uint32_t SemiTrailer = 0x606;
constexpr uint32_t SmallObject = 0x7;
constexpr uint32_t Animal = 0xB;
constexpr uint32_t Trailer = 0xD;
constexpr uint32_t Fire = 0xFE;
constexpr uint32_t Smoke = 0xFD;
constexpr uint32_t Audio = 0x10;
constexpr uint32_t Gunshot = 0x110;
constexpr uint32_t T3Siren = 0x210;
constexpr uint32_t T4Siren = 0x310;
constexpr uint32_t Vantrel = 0x9;  // found by a detector that an operator has trained
constexpr uint32_t Undefined = 0xFFFF;
}  // namespace ObjectClassId

constexpr uint32_t makeObjectClassId(uint8_t baseClass, uint8_t subClass) {
  return uint32_t{subClass} << 8 | baseClass;
}
constexpr uint8_t baseClassOf(uint32_t classId) { return static_cast<uint8_t>(classId); }
constexpr uint8_t subClassOf(uint32_t classId) { return static_cast<uint8_t>(classId >> 8); }

// Both names are NUL-terminated literals.
struct ObjectClassEntry {
  uint32_t classId;
  std::string_view keyName;      // in scripts and dumps
  std::string_view displayName;  // next to an object on the screen
};

// The index of the table's last entry, "Undefined", which the lookups give for a class they do not know.
constexpr uint32_t kObjectClassNotFound = 32;

// Stored class sets have one bit per index, so the order is fixed.
extern const std::array<ObjectClassEntry, kObjectClassNotFound + 1> ObjectClassTable;

class VCAObjectClass {
 public:
  virtual ~VCAObjectClass() = default;
  virtual void reset() = 0;
};

class C_VCAObjectClass : public VCAObjectClass {
 public:
  C_VCAObjectClass() = default;
  explicit C_VCAObjectClass(uint32_t classId) : m_classId(classId) {}
  // ObjectClassId::Undefined for a name that findObjectClassByName() does not know.
  explicit C_VCAObjectClass(std::string_view name);

  void reset() override { m_classId = ObjectClassId::Unknown; }
  void set(uint8_t baseClass, uint8_t subClass) { m_classId = makeObjectClassId(baseClass, subClass); }

  uint32_t classId() const { return m_classId; }
  uint8_t baseClass() const { return baseClassOf(m_classId); }
  uint8_t subClass() const { return subClassOf(m_classId); }

 private:
  uint32_t m_classId = ObjectClassId::Unknown;
};

// A class with the certainty (0 to 255) that the analysis has of it.
class C_VCAProbabilisticClass : public C_VCAObjectClass {
 public:
  C_VCAProbabilisticClass() = default;
  C_VCAProbabilisticClass(uint32_t classId, uint8_t certainty) : C_VCAObjectClass(classId), m_certainty(certainty) {}

  void reset() override {
    C_VCAObjectClass::reset();
    m_certainty = 0;
  }
  using C_VCAObjectClass::set;
  void set(uint8_t baseClass, uint8_t subClass, uint8_t certainty) {
    set(baseClass, subClass);
    m_certainty = certainty;
  }

  uint8_t certainty() const { return m_certainty; }

 private:
  uint8_t m_certainty = 0;
};

// The index in ObjectClassTable of exactly this id, or kObjectClassNotFound.
uint32_t findObjectClassIndex(uint32_t classId);

// The index in ObjectClassTable, or kObjectClassNotFound. Takes a key name, a display name that starts with the same
// three characters as its key name, or one of the short names "VL", "ZOR", "TD" and "NoClass".
uint32_t findObjectClassByName(std::string_view name);

// An unknown sub-class is named after its base class, an unknown base class "Undefined".
std::string_view getObjectClassName(const C_VCAObjectClass& objectClass);
std::string_view getObjectClassKeyName(const C_VCAObjectClass& objectClass);
std::string_view getObjectClassKeyNameById(uint32_t classId);
