#pragma once

#include <cstdint>
#include <type_traits>

// Describes one class of a family that travels as a base pointer. Its address is the class's id.
struct TypeInfo {
  const char* name;
  const TypeInfo* base;
};

// Compared by address, never by name.
using TypeId = const TypeInfo*;

// The root of packets, events, detectors, rules and states: a kind test that costs a few pointer comparisons, and the
// size that a queue needs to copy an object into its own storage.
//
//   class C_Event : public C_TypeIdentity {
//    public:
//     ZOR_TYPE_IDENTITY(C_Event, C_TypeIdentity);
//
// A class that leaves the macro out passes for its base.
class C_TypeIdentity {
 public:
  static constexpr TypeId staticTypeId() { return nullptr; }

  virtual TypeId typeId() const = 0;
  // Bytes of the class that typeId() names.
  virtual uint32_t size() const = 0;
  virtual ~C_TypeIdentity() = default;

  // True for the object's own id and for the ids of its bases.
  bool isKindOf(TypeId id) const {
    for (TypeId type = typeId(); type; type = type->base) {
      if (type == id) return true;
    }
    return false;
  }

 protected:
  C_TypeIdentity() = default;
  C_TypeIdentity(const C_TypeIdentity&) = default;
  C_TypeIdentity& operator=(const C_TypeIdentity&) = default;
};

// Gives Class an id of its own. Belongs in the public section.
#define ZOR_TYPE_IDENTITY(Class, Base)                               \
  static constexpr TypeInfo kTypeInfo{#Class, Base::staticTypeId()}; \
  static constexpr TypeId staticTypeId() { return &kTypeInfo; }      \
  TypeId typeId() const override { return &kTypeInfo; }              \
  uint32_t size() const override { return sizeof(Class); }           \
  using IdentifiedClass = Class

// The object as a Target; null for a null pointer and for an object of another kind. Keeps constness.
template <class Target, class Source>
auto* safeDowncast(Source* object) {
  static_assert(std::is_same_v<typename Target::IdentifiedClass, std::remove_const_t<Target>>,
                "a class without an id of its own cannot be told from its base");
  using Result = std::conditional_t<std::is_const_v<Source>, const Target, Target>;
  return object && object->isKindOf(Target::staticTypeId()) ? static_cast<Result*>(object) : nullptr;
}
