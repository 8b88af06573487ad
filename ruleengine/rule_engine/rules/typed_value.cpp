#include "ruleengine/rule_engine/rules/typed_value.h"

#include <limits>

#include "ruleengine/base/log.h"
#include "ruleengine/base/saturate.h"

namespace {

constexpr double kLargestFloat = std::numeric_limits<float>::max();

// A negative float gives the bits of a signed integer, so that adding it subtracts.
uint32_t unsignedBits(TypedValue value) {
  if (value.isOpen()) return saturate<uint32_t>(value.number());
  if (!isFloatType(value.type)) return value.bits;
  const float number = value.asFloat();
  return number < 0 ? static_cast<uint32_t>(saturate<int32_t>(number)) : saturate<uint32_t>(number);
}

}  // namespace

double TypedValue::number() const {
  switch (type) {
    case ValueType::Unsigned:
    case ValueType::ObjectId: return bits;
    case ValueType::Signed: return asSigned();
    case ValueType::Float:
    case ValueType::Angle: return asFloat();
    case ValueType::OpenHigh: return kLargestFloat;
    case ValueType::OpenLow: return -kLargestFloat;
    default: return 0;
  }
}

TypedValue castNumber(TypedValue value, ValueType target) {
  if (isFloatType(target)) return TypedValue::ofFloat(static_cast<float>(value.number()), target);
  if (target == ValueType::Unsigned) return TypedValue::ofUnsigned(unsignedBits(value));
  if (target != ValueType::Signed) {
    vcaLog("unknown\tbasic\ttype %d in function castNumber!\n", static_cast<int>(target));
  } else if (value.isOpen() || isFloatType(value.type)) {
    return TypedValue::ofSigned(saturate<int32_t>(value.number()));
  }
  return {target, value.bits};
}

TypedValue castNumber(TypedValue value, ValueType target, float factor) {
  const double product = value.number() * factor;
  if (!value.isOpen()) {
    if (isFloatType(target)) return TypedValue::ofFloat(static_cast<float>(product), target);
    if (target == ValueType::Unsigned) return TypedValue::ofUnsigned(roundTo<uint32_t>(product));
    if (target == ValueType::Signed) return TypedValue::ofSigned(roundTo<int32_t>(product));
  }
  return castNumber(value, target);
}
