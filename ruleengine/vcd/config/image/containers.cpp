#include "ruleengine/vcd/config/image/containers.h"

#include <algorithm>

#include "ruleengine/base/bit_reader.h"

namespace {

template <class Container>
std::unique_ptr<C_VCAConfiguration> copyOf(const Container& container) {
  auto copy = std::make_unique<Container>(container);
  if (!copy) throw std::bad_alloc();
  return copy;
}

}  // namespace

uint32_t C_VCAContainer::algorithmId() const { return C_VCDBitReader(m_data).takeU32(); }
std::unique_ptr<C_VCAConfiguration> C_VCAContainer::clone() const { return copyOf(*this); }
bool C_VCAContainer::isEmpty() const { return C_VCDBitReader(m_data).takeU64() == 0; }

uint32_t C_VCAContainer::storedLength() const {
  // The validator counts an end element even where the elements fill the blob.
  const std::span<const uint8_t> stored = blob();
  return std::min<uint32_t>(kConfigIdSize + std::max(validateConfigBlob(stored, true), 0), stored.size());
}

// A blob without an end element that stops fewer bytes before the end of the buffer than an element header takes is
// followed by zero fill that would read as a cut header; it ends where the fill begins, as it would at the buffer's
// end.
std::span<const uint8_t> C_VCAContainer::blob() const {
  ConfigElementCursor cursor(m_data, true);
  while (cursor.hasElement()) cursor.next();
  const std::span<const uint8_t> rest = std::span(m_data).subspan(cursor.position());
  const bool isFill = rest.size() < kShortElementHeader && std::ranges::all_of(rest, [](uint8_t b) { return b == 0; });
  return isFill ? std::span(m_data).first(cursor.position()) : std::span(m_data);
}

uint32_t C_VCAVContainer::algorithmId() const { return C_VCDBitReader(m_data).takeU32(); }
std::unique_ptr<C_VCAConfiguration> C_VCAVContainer::clone() const { return copyOf(*this); }
bool C_VCAVContainer::isEmpty() const { return C_VCDBitReader(m_data).takeU64() == 0; }

void C_VCASplitConfig::clear() {
  for (C_VCAContainer& fixedPart : m_parts) fixedPart.clear();
  m_rest.clear();
}

uint32_t C_VCASplitConfig::algorithmId() const {
  const uint32_t id = m_parts[0].algorithmId();
  return id != 0 ? id : m_parts[1].algorithmId();
}

std::unique_ptr<C_VCAConfiguration> C_VCASplitConfig::clone() const { return copyOf(*this); }
