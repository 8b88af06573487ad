#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

// Turns the numbers of the stream and of the configuration into the words that text output shows. A table is constant
// data: any thread may use it at any time, static initialisers included. Its names are NUL-terminated literals.
template <class Key>
class NameTable {
 public:
  struct Row {
    Key key{};
    std::string_view name;
  };

  // The rows must be in strictly ascending key order; anything else does not compile.
  consteval explicit NameTable(std::span<const Row> rows) : m_rows(rows) {
    for (size_t i = 1; i < rows.size(); ++i) {
      if (!(rows[i - 1].key < rows[i].key)) rowsAreOutOfOrder();
    }
  }

  std::optional<std::string_view> find(const Key& key) const {
    const auto row = std::lower_bound(begin(), end(), key, [](const Row& r, const Key& k) { return r.key < k; });
    if (row == end() || row->key != key) return std::nullopt;
    return row->name;
  }

  size_t size() const { return m_rows.size(); }
  auto begin() const { return m_rows.begin(); }
  auto end() const { return m_rows.end(); }

 private:
  static void rowsAreOutOfOrder() {}

  std::span<const Row> m_rows;
};

// Attribute id, then value id.
using AttributeValueKey = std::pair<uint32_t, uint16_t>;

extern const NameTable<uint32_t> attributeNameTable;
extern const NameTable<AttributeValueKey> attributeValueNameTable;
extern const NameTable<uint16_t> configTagNameTable;  // by VCAConfigTag
extern const NameTable<uint8_t> objectTagNameTable;   // by VCDObjectTag
extern const NameTable<uint32_t> layerTagNameTable;   // by VCDTag
