#pragma once

#include <cstdint>
#include <type_traits>

#include "ruleengine/base/bit_reader.h"
#include "ruleengine/base/bit_writer.h"

// What the payload codecs of this folder share.

// Hands a record over only when all its fields could be read.
template <class Record>
bool storeIfRead(const C_VCDBitReader& reader, Record& destination, const std::type_identity_t<Record>& read) {
  if (reader.hasError()) return false;
  destination = read;
  return true;
}

// The stream-insertion form of an encoder: it leaves a failed writer alone, and reports through the flags.
template <class Record>
C_VCDBitWriter& insertWith(bool (*encode)(C_VCDBitWriter&, const Record&), C_VCDBitWriter& writer,
                           const Record& record) {
  if (writer.hasError()) return writer;
  if (!encode(writer, record)) writer.setError(BitFlag::NoSpace);
  if (writer.bytesUsed() == 0) writer.setError(BitFlag::Overrun);
  return writer;
}
