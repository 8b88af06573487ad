#include "ruleengine/vcd/vocabulary/object_class.h"

constinit const std::array<ObjectClassEntry, kObjectClassNotFound + 1> ObjectClassTable = {{
    {ObjectClassId::Unknown, "Unknown", "Not classified"},
    {ObjectClassId::Group, "Group", "Group"},
    {ObjectClassId::Person, "Person", "Person"},
    {ObjectClassId::Head, "Head", "Head"},
    {ObjectClassId::Face, "Face", "Face"},
    {ObjectClassId::Belonging, "Belonging", "Belonging"},
    {ObjectClassId::Weapon, "Weapon", "Weapon"},
    {ObjectClassId::Vehicle, "Vehicle", "Vehicle"},
    {ObjectClassId::Bike, "Bike", "Bike"},
    {ObjectClassId::Bicycle, "Bicycle", "Bicycle"},
    {ObjectClassId::Motorcycle, "Motorcycle", "Motorcycle"},
    {ObjectClassId::Car, "Car", "Car"},
    {ObjectClassId::Coupe, "Coupe", "Coupe"},
    {ObjectClassId::Sedan, "Sedan", "Sedan"},
    {ObjectClassId::Hatchback, "Hatchback", "Hatchback"},
    {ObjectClassId::Truck, "Truck", "Truck"},
    {ObjectClassId::SUV, "SUV", "SUV"},
    {ObjectClassId::Pickup, "Pickup", "Pickup truck"},
    {ObjectClassId::Van, "Van", "Van"},
    {ObjectClassId::BoxTruck, "BoxTruck", "Box truck"},
    {ObjectClassId::Bus, "Bus", "Bus"},
    {ObjectClassId::SemiTrailer, "SemiTrailer", "Semi-trailer truck"},
    {ObjectClassId::SmallObject, "SmallObject", "Small object"},
    {ObjectClassId::Animal, "Animal", "Animal"},
    {ObjectClassId::Trailer, "Trailer", "Trailer"},
    {ObjectClassId::Fire, "Fire", "Fire"},
    {ObjectClassId::Smoke, "Smoke", "Smoke"},
    {ObjectClassId::Audio, "Audio", "Audio"},
    {ObjectClassId::Gunshot, "Gunshot", "Gunshot"},
    {ObjectClassId::T3Siren, "T3Siren", "T3 Siren"},
    {ObjectClassId::T4Siren, "T4Siren", "T4 Siren"},
    {ObjectClassId::Vantrel, "Vantrel", "Vantrel"},
    {ObjectClassId::Undefined, "Undefined", "Undefined"},
}};

namespace {

struct ShortName {
  std::string_view name;
  uint32_t classId;
};

constexpr ShortName kShortNames[] = {
    {"VL", ObjectClassId::Vantrel},
    {"ZOR", ObjectClassId::Vantrel},
    {"TD", ObjectClassId::Vehicle},
    {"NoClass", ObjectClassId::Unknown},
};

bool answersTo(const ObjectClassEntry& entry, std::string_view name) {
  return name == entry.keyName || (name == entry.displayName && name.starts_with(entry.keyName.substr(0, 3)));
}

const ObjectClassEntry& entryOrBaseEntry(uint32_t classId) {
  const uint32_t index = findObjectClassIndex(classId);
  return ObjectClassTable[index != kObjectClassNotFound ? index : findObjectClassIndex(baseClassOf(classId))];
}

}  // namespace

C_VCAObjectClass::C_VCAObjectClass(std::string_view name)
    : m_classId(ObjectClassTable[findObjectClassByName(name)].classId) {}

uint32_t findObjectClassIndex(uint32_t classId) {
  uint32_t index = 0;
  while (index < kObjectClassNotFound && ObjectClassTable[index].classId != classId) ++index;
  return index;
}

uint32_t findObjectClassByName(std::string_view name) {
  for (uint32_t index = 0; index < kObjectClassNotFound; ++index) {
    if (answersTo(ObjectClassTable[index], name)) return index;
  }
  for (const ShortName& shortName : kShortNames) {
    if (name == shortName.name) return findObjectClassIndex(shortName.classId);
  }
  return kObjectClassNotFound;
}

std::string_view getObjectClassName(const C_VCAObjectClass& objectClass) {
  return entryOrBaseEntry(objectClass.classId()).displayName;
}

std::string_view getObjectClassKeyName(const C_VCAObjectClass& objectClass) {
  return getObjectClassKeyNameById(objectClass.classId());
}

std::string_view getObjectClassKeyNameById(uint32_t classId) { return entryOrBaseEntry(classId).keyName; }
