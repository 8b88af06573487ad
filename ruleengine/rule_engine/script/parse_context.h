#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "ruleengine/base/time64.h"
#include "ruleengine/evtmgr/parser_error_msg.h"
#include "ruleengine/evtmgr/parser_string_mgr.h"
#include "ruleengine/evtmgr/sym_tab.h"
#include "ruleengine/rule_engine/rules/typed_value.h"
#include "ruleengine/rule_engine/scene/geometry_component_ifc.h"
#include "ruleengine/rule_engine/scene/vca_types.h"
#include "ruleengine/rule_engine/script/compiled_script.h"
#include "ruleengine/rule_engine/script/event_tuple_info.h"

// What the scanner and all semantic actions share.
//
// A script is parsed twice. The checking pass reports its faults, adds up the memory it needs and leaves the scene
// alone. The building pass runs only for a sound script; it makes the nodes and configures the scene. A fault never
// ends a pass, so one run reports as many as the error text holds.
class ParseContext {
 public:
  static constexpr size_t kMaxIdentifierLength = 31;
  static constexpr size_t kMaxTextLength = 192;
  static constexpr const char* kNoMemoryLine = "not enough memory to build the rules\n";

  // Empties `errorText`. All three must outlive the context.
  ParseContext(std::span<char> errorText, C_VCDGeometryComponentIfc& scene, CompiledScript& script);

  void resetPass();
  // Ends the checking: allocates the pool that it has measured. False when memory runs out.
  bool beginBuilding();
  bool isBuilding() const { return m_building; }

  // A node from the pool, or in the checking pass null. One call serves both passes, so the pool fits exactly.
  template <class Node, class... Args>
  Node* make(Args&&... args) {
    if (m_building && m_script.pool) return m_script.pool->create<Node>(std::forward<Args>(args)...);
    m_poolBytes += C_MMgrBase::bytesOf<Node>();
    return nullptr;
  }

  // Notes kinds of scene data that the script needs.
  void need(std::initializer_list<VcaType> types);
  const I_VcaTypes& typesPart() const { return m_types; }

  // Where the faults reported from now on lie.
  void setPosition(const SourcePosition& position) { m_position = position; }
  void reportError(const char* text, ParserError type);
  void reportValueError(uint32_t number, ParserError type);
  // Only the first one of a pass is written: the others are mostly its consequences.
  void syntaxError(const SourcePosition& position);
  void scannerError(const char* text);
  // The parser's stacks have room for a few thousand open brackets and operators; deeper nesting ends the pass. The
  // message names the line of the token that did not fit, which the parser gives with its last message.
  void setStopPosition(const SourcePosition& position) { m_stopPosition = position; }
  void nestingTooDeep();
  // Writes kNoMemoryLine.
  void reportNoMemory();
  // A capitalised word that is no keyword and no class is most likely misspelt. When the parser cannot take the word
  // that was noted last, the message names it.
  void noteUnknownWord(const char* word, const SourcePosition& position);
  void nameUnknownWordAt(const SourcePosition& position);
  bool hasErrors() const { return m_hasErrors; }
  const char* errorText() const { return m_messages.errorText(); }

  // For a definition that is sound as text and that the scene cannot hold. The analysis log gets `kindText`. With a
  // `kind`, the error text names the definition as the script writes it, such as "Route #2", at its line.
  void definitionFailed(const char* kindText, uint32_t number, std::optional<IdentifierKind> kind = std::nullopt);
  bool definitionsAccepted() const { return m_definitionsAccepted; }

  // How the script writes a thing of that kind: "Line #3".
  static std::string nameOf(IdentifierKind kind, uint32_t number);

  // These report the fault that they find, naming the thing as the script writes it.
  bool checkRange(IdentifierKind kind, uint32_t number, uint32_t minimum, uint32_t maximum);
  // A time of the script, in ticks, up to the longest that its kind holds. The message names it "NAME (0-SECONDS)".
  bool checkDuration(const char* name, uint32_t ticks, uint32_t maxTicks = kLongestWaitTicks);
  // Both ends of a range of seconds; an open end always fits, a negative one never.
  bool checkDuration(const char* name, const ValueRange& seconds, uint32_t maxTicks = kLongestWaitTicks);
  // The number of a statement, from 1 to `maximum`; an external one also has to fit the stream's kMaxExternalId.
  bool checkStatementNumber(IdentifierKind kind, uint32_t number, uint32_t maximum, bool external);
  // A redefinition, or one beyond the C_SymTab::kCapacity that a script may make.
  void defineIdentifier(uint32_t number, IdentifierKind kind);
  bool requireIdentifier(uint32_t number, IdentifierKind kind);
  // Only the checking pass keeps track.
  bool isDefined(uint32_t number, IdentifierKind kind) const { return m_semanticCheck.isDefined(number, kind); }

  // A copy that lives as long as the context; null when the text is too long or the store is full.
  const char* storeIdentifier(const char* text);
  // Copies without quotes, cut to kMaxTextLength. Each is valid until the next call of the same function.
  const char* taskNameText(std::string_view text) { return copyText(text, m_taskName); }
  const char* stringText(std::string_view text) { return copyText(text, m_string); }

  C_VCDGeometryComponentIfc& scene() const { return m_scene; }
  CompiledScript& script() const { return m_script; }
  C_EventTupleInfo& tuples() { return m_tuples; }

 private:
  using TextBuffer = std::array<char, kMaxTextLength + 1>;

  static const char* copyText(std::string_view text, TextBuffer& buffer);

  C_VCDGeometryComponentIfc& m_scene;
  CompiledScript& m_script;
  bool m_building = false;
  bool m_hasErrors = false;
  bool m_syntaxErrorWritten = false;
  bool m_definitionsAccepted = true;
  size_t m_poolBytes = 0;
  C_VcaTypes m_types;
  SourcePosition m_position = kStartOfScript;
  SourcePosition m_stopPosition = kStartOfScript;
  const char* m_unknownWord = nullptr;  // in m_strings
  uint32_t m_unknownWordEnd = 0;        // its last offset
  C_ParserErrorMsg m_messages;
  C_ParserStringMgr m_strings;
  C_SymTab m_symbols;
  C_SemanticCheckRE m_semanticCheck{m_symbols};
  C_EventTupleInfo m_tuples;
  TextBuffer m_taskName{};
  TextBuffer m_string{};
};
