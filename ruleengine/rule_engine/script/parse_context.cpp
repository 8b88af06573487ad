/*
 * Carries the state that both passes over a script share: it collects faults into the caller's
 * error text, records definitions and checks references to them, measures and then allocates the
 * node pool, and copies texts that outlive a token. The checking pass fills the symbol table and
 * the byte count; beginBuilding turns the latter into a pool and switches the mode, after which
 * definitions and references are no longer checked. resetPass clears what belongs to a single
 * pass.
 */
#include "ruleengine/rule_engine/script/parse_context.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "ruleengine/base/log.h"
#include "ruleengine/rule_engine/rules/time_window.h"
#include "ruleengine/rule_engine/scene/script_store.h"
#include "ruleengine/rule_engine/script/script_numbers.h"

namespace {

struct KindKeyword {
  IdentifierKind kind;
  std::string_view keyword;
};

constexpr KindKeyword kKindKeywords[] = {
    {IdentifierKind::Line, "Line"},
    {IdentifierKind::Field, "Field"},
    {IdentifierKind::Loitering, "Loitering"},
    {IdentifierKind::Route, "Route"},
    {IdentifierKind::ObjectState, "ObjectState"},
    {IdentifierKind::FlowDetector, "FlowDetector"},
    {IdentifierKind::CrowdDensityEstimator, "CrowdDensityEstimator"},
    {IdentifierKind::MotionDetector, "MotionDetector"},
    {IdentifierKind::BestFaceDetector, "BestFaceDetector"},
    {IdentifierKind::SoundDetector, "SoundDetector"},
    {IdentifierKind::SimpleState, "SimpleState"},
    {IdentifierKind::Event, "Event"},
    {IdentifierKind::ColorHistogram, "ColorHistogram"},
    {IdentifierKind::PassedEvent, "within"},
    {IdentifierKind::GroupDetector, "GroupDetector"},
    {IdentifierKind::AttributeDetector, "AttributeDetector"},
    {IdentifierKind::CategoryGroup, "CategoryGroup"},
};

// A passed event has no statement of its own, so messages name it by its operator, as in "within
// #2". A kind missing from the table becomes "identifier".
std::string_view keywordOf(IdentifierKind kind) {
  const auto* entry = std::ranges::find(kKindKeywords, kind, &KindKeyword::kind);
  return entry != std::end(kKindKeywords) ? entry->keyword : "identifier";
}

}  // namespace

ParseContext::ParseContext(std::span<char> errorText, C_VCDGeometryComponentIfc& scene, CompiledScript& script)
    : m_scene(scene), m_script(script), m_messages(errorText) {
  std::ranges::fill(errorText, '\0');
}

// The error flag, the pool size, the needed types and the stored strings are kept, because they
// must carry over from checking to building.
void ParseContext::resetPass() {
  m_symbols.clear();
  m_tuples.setScope({});
  m_syntaxErrorWritten = false;
  m_unknownWord = nullptr;
}

bool ParseContext::beginBuilding() {
  // A script that needs no pool nodes builds without a pool. If the allocation fails, m_building
  // stays false and make goes on returning null.
  m_building = m_poolBytes == 0 || m_script.pool.emplace(m_poolBytes).init();
  return m_building;
}

void ParseContext::need(std::initializer_list<VcaType> types) {
  for (VcaType type : types) m_types.setPresent(type);
}

void ParseContext::reportError(const char* text, ParserError type) {
  m_messages.SetErrorMsg(type, &m_position, text);
  m_hasErrors = true;
}

void ParseContext::reportValueError(uint32_t number, ParserError type) {
  reportError(std::to_string(number).c_str(), type);
}

void ParseContext::syntaxError(const SourcePosition& position) {
  // Later syntax errors still count as errors, though they add no text.
  if (!std::exchange(m_syntaxErrorWritten, true)) m_messages.SetErrorMsg(ParserError::Syntax, &position, "");
  m_hasErrors = true;
}

void ParseContext::scannerError(const char* text) {
  // An empty text means that the script ended too early.
  reportError(text, *text != '\0' ? ParserError::Unexpected : ParserError::BeforeEnd);
}

void ParseContext::noteUnknownWord(const char* word, const SourcePosition& position) {
  m_unknownWord = word;
  m_unknownWordEnd = position.lastOffset;
}

void ParseContext::nameUnknownWordAt(const SourcePosition& position) {
  // The last offset identifies the word. One that was noted but then accepted ends elsewhere than
  // the token now refused, so it is not blamed.
  if (m_unknownWord == nullptr || position.lastOffset != m_unknownWordEnd) return;
  setPosition(position);
  // Clearing the pointer keeps the same word from being reported twice.
  reportError(std::exchange(m_unknownWord, nullptr), ParserError::NotDefined);
}

void ParseContext::reportNoMemory() {
  m_messages.appendLine(kNoMemoryLine);
  m_hasErrors = true;
}

void ParseContext::nestingTooDeep() {
  m_messages.SetErrorMsg(ParserError::TooMany, &m_stopPosition, "nesting levels");
  m_hasErrors = true;
}

void ParseContext::definitionFailed(const char* kindText, uint32_t number, std::optional<IdentifierKind> kind) {
  vcaLog("Error could not create geometry component %s %d\n", kindText, number);
  m_definitionsAccepted = false;
  // Without a kind only the log and m_definitionsAccepted show the failure; hasErrors is not
  // affected.
  if (kind) reportError(nameOf(*kind, number).c_str(), ParserError::NotWellDefined);
}

std::string ParseContext::nameOf(IdentifierKind kind, uint32_t number) {
  return fmt::format("{} #{}", keywordOf(kind), number);
}

bool ParseContext::checkRange(IdentifierKind kind, uint32_t number, uint32_t minimum, uint32_t maximum) {
  if (minimum <= number && number <= maximum) return true;
  reportError(fmt::format("{} ({}-{})", nameOf(kind, number), minimum, maximum).c_str(),
              ParserError::OutsideValidRange);
  return false;
}

bool ParseContext::checkDuration(const char* name, uint32_t ticks, uint32_t maxTicks) {
  constexpr uint32_t kTicksPerHundredth = Time64::kTicksPerSecond / 100;
  if (ticks <= maxTicks) return true;
  // The integer division drops parts of a hundredth, so the printed limit is not rounded up:
  // 1234.56 hundredths are shown as 12.34 seconds.
  const double seconds = (maxTicks / kTicksPerHundredth) / 100.0;
  reportError(fmt::format("{} (0-{})", name, seconds).c_str(), ParserError::ValueOutOfRange);
  return false;
}

bool ParseContext::checkDuration(const char* name, const ValueRange& seconds, uint32_t maxTicks) {
  for (const TypedValue end : {seconds.low, seconds.high}) {
    // Stops at the first end that does not fit, so a range yields at most one message.
    if (!end.isOpen() && !checkDuration(name, millisecondsToTicks(toMilli(end)), maxTicks)) return false;
  }
  return true;
}

bool ParseContext::checkStatementNumber(IdentifierKind kind, uint32_t number, uint32_t maximum, bool external) {
  return checkRange(kind, number, 1, external ? std::min(maximum, kMaxExternalId) : maximum);
}

void ParseContext::defineIdentifier(uint32_t number, IdentifierKind kind) {
  // Duplicates were already refused in the checking pass; the building pass meets the same
  // definitions again.
  if (m_building) return;
  if (m_symbols.contains(number, kind)) {
    reportError(nameOf(kind, number).c_str(), ParserError::Redefined);
  } else if (!m_symbols.addIdentifier(nullptr, number, kind)) {
    reportError("identifiers", ParserError::TooMany);
  }
}

bool ParseContext::requireIdentifier(uint32_t number, IdentifierKind kind) {
  if (m_building || isDefined(number, kind)) return true;
  // A colour detector may also come from a section of the configuration. The script is free to replace it.
  if (kind == IdentifierKind::ColorHistogram && m_scene.hasColourDetector(number)) return true;
  reportError(nameOf(kind, number).c_str(), ParserError::NotDefined);
  return false;
}

const char* ParseContext::storeIdentifier(const char* text) {
  // 31 characters still fit; 32 are reported and give null.
  if (std::strlen(text) <= kMaxIdentifierLength) return m_strings.store(text);
  reportError(text, ParserError::IdentifierTooLong);
  return nullptr;
}

const char* ParseContext::copyText(std::string_view text, TextBuffer& buffer) {
  size_t length = 0;
  for (char character : text) {
    // Quotes do not count towards the limit, and the buffer's extra element leaves room for the
    // terminator after 192 characters.
    if (character != '"' && length < kMaxTextLength) buffer[length++] = character;
  }
  buffer[length] = '\0';
  return buffer.data();
}
