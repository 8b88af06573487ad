#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// What a "#number" of a script names. Each kind has numbers of its own.
enum class IdentifierKind : uint32_t {
  Line = 7,
  Field = 8,
  Loitering = 9,
  Route = 10,
  ObjectState = 11,
  FlowDetector = 12,
  CrowdDensityEstimator = 13,
  MotionDetector = 14,
  BestFaceDetector = 15,
  SoundDetector = 16,
  SimpleState = 17,
  Event = 18,
  ColorHistogram = 19,
  PassedEvent = 22,
  GroupDetector = 23,
  AttributeDetector = 24,
  CategoryGroup = 25,
};

// The identifiers that a script has defined so far.
class C_SymTab {
 public:
  static constexpr size_t kCapacity = 128;

  struct Entry {
    const char* text;  // not owned; null for an identifier that is only a number
    uint32_t number;
    IdentifierKind kind;
  };

  void clear() { m_count = 0; }
  // False when the table is full.
  bool addIdentifier(const char* text, uint32_t number, IdentifierKind kind);
  bool contains(uint32_t number, IdentifierKind kind) const;

  // The search by text ends at the first entry that has none.
  const Entry* findText(std::string_view text) const;
  bool containsText(std::string_view text) const { return findText(text) != nullptr; }

  // Null for an index beyond the entries.
  const Entry* entry(size_t index) const;

 private:
  std::span<const Entry> entries() const { return std::span(m_entries).first(m_count); }

  std::array<Entry, kCapacity> m_entries{};
  size_t m_count = 0;
};

// Answers whether a reference is valid.
class C_SemanticCheckRE {
 public:
  explicit C_SemanticCheckRE(const C_SymTab& symbols) : m_symbols(symbols) {}

  // True as well for a kind that is not among the IdentifierKind values, since nothing defines those.
  bool isDefined(uint32_t number, IdentifierKind kind) const;

 private:
  const C_SymTab& m_symbols;
};
