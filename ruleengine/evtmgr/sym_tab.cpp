/*
 * Lists identifiers in the order of their definition and searches them from the front. Duplicates
 * are not refused, so the first of two equal texts is the one found.
 */
#include "ruleengine/evtmgr/sym_tab.h"

#include <algorithm>

#include "ruleengine/base/log.h"

bool C_SymTab::addIdentifier(const char* text, uint32_t number, IdentifierKind kind) {
  if (m_count == kCapacity) {
    vcaLog("Error C_SymTab: \tmax numer of identifiers %d was reached!\n", static_cast<int>(kCapacity));
    return false;
  }
  m_entries[m_count++] = {text, number, kind};
  return true;
}

bool C_SymTab::contains(uint32_t number, IdentifierKind kind) const {
  return std::ranges::any_of(entries(),
                             [=](const Entry& entry) { return entry.number == number && entry.kind == kind; });
}

const C_SymTab::Entry* C_SymTab::findText(std::string_view text) const {
  for (const Entry& entry : entries()) {
    // A string_view made from a null pointer would be undefined behaviour.
    if (entry.text == nullptr) break;
    if (entry.text == text) return &entry;
  }
  return nullptr;
}

const C_SymTab::Entry* C_SymTab::entry(size_t index) const {
  if (index < m_count) return &m_entries[index];
  vcaLog("Error C_SymTable: out of range!\n");
  return nullptr;
}

bool C_SemanticCheckRE::isDefined(uint32_t number, IdentifierKind kind) const {
  // The ranges run from 7 to 19 and from 22 to 25, so kind 20 counts as defined without a look at
  // the table.
  const bool definable = (kind >= IdentifierKind::Line && kind <= IdentifierKind::ColorHistogram) ||
                         (kind >= IdentifierKind::PassedEvent && kind <= IdentifierKind::CategoryGroup);
  return !definable || m_symbols.contains(number, kind);
}
