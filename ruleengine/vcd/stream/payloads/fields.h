#pragma once

#include <type_traits>

#include "ruleengine/base/bit_reader.h"

// Hands a record over only when all its fields could be read.
template <class Record>
bool storeIfRead(const C_VCDBitReader& reader, Record& destination, const std::type_identity_t<Record>& read) {
  if (reader.hasError()) return false;
  destination = read;
  return true;
}
