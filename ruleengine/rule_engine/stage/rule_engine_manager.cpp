#include "ruleengine/rule_engine/stage/rule_engine_manager.h"

#include <algorithm>
#include <mutex>

#include "ruleengine/base/byte_order.h"
#include "ruleengine/base/log.h"
#include "ruleengine/rule_engine/script/rule_engine.h"
#include "ruleengine/rule_engine/world/world_state.h"
#include "ruleengine/unzip/unzip.h"
#include "ruleengine/vcd/config/config_decoder.h"
#include "ruleengine/vcd/config/element_cursor.h"
#include "ruleengine/vcd/stream/framing/tag_header.h"
#include "ruleengine/vcd/vocabulary/vcd_tag.h"

namespace {

constinit std::mutex configurationMutex;

constexpr std::array<uint8_t, kConfigIdSize + kShortElementHeader> kEmptyConfiguration{};

// The id word, the elements as the configuration decoder walks them, and an end element in its short form, which is
// what the stored copy ends with whatever end the blob has; 0 when an element is cut or the blob has no room for an end
// element.
size_t configurationLength(std::span<const uint8_t> blob) {
  if (blob.size() < kEmptyConfiguration.size()) return 0;
  const std::optional<ConfigBlobExtent> extent = measureConfigBlob(blob.subspan(kConfigIdSize), false);
  return extent ? kConfigIdSize + size_t{extent->elements} + kShortElementHeader : 0;
}

// The blob's first bytes, up to its measured length.
std::span<uint8_t> measuredPart(std::span<uint8_t> blob) {
  return blob.first(std::min(configurationLength(blob), blob.size()));
}

template <class Char>
void copyTerminated(std::string_view text, std::span<Char> buffer) {
  if (buffer.empty()) return;
  *std::copy_n(text.begin(), std::min(text.size(), buffer.size() - 1), buffer.begin()) = 0;
}

}  // namespace

RuleEngineLocker::RuleEngineLocker() { configurationMutex.lock(); }
RuleEngineLocker::~RuleEngineLocker() { configurationMutex.unlock(); }

C_VCDRuleEngineManager::C_VCDRuleEngineManager(uint64_t value) : m_value(value) {
  // Merging gives each chunk its length.
  storeBigEndian<uint32_t>(m_configTag.tagBuffer(), VCDTagHeader{.id = VCD_OperatorConfigTag}.toWord());
  m_configTag.m_size = VCDTagHeader::kSize;
}

C_VCDRuleEngineManager::~C_VCDRuleEngineManager() = default;

bool C_VCDRuleEngineManager::create() {
  m_decoder = make_VCAConfigDecoder();
  if (!m_decoder) vcaLog("C_VCDRuleEngineWrapper::Create()make_VCAConfigDecoder failed\n");
  return m_decoder != nullptr;
}

bool C_VCDRuleEngineManager::canStore(std::span<const uint8_t> blob) const {
  const size_t length = configurationLength(blob);
  return length != 0 && VCDTagHeader::kSize + length <= m_configTag.capacity();
}

bool C_VCDRuleEngineManager::loadConfiguration(std::span<uint8_t> blob, C_VCDWorldState& world,
                                               C_EventSink& ruleOutput) {
  m_worldState = &world;
  m_ruleOutput = &ruleOutput;
  const bool applied = configureThreadSave(blob);
  if (m_scriptSeen) world.setRuleEngineSet();
  if (!applied) copyTerminated(errorText(), measuredPart(blob));
  return applied;
}

bool C_VCDRuleEngineManager::reapplyConfiguration() {
  if (configureThreadSave(m_configTag.payload(), /*again=*/true)) return true;
  // Rules made for the old frame size would watch the wrong places.
  deleteRuleEngine();
  if (m_errorText.front() == 0) fail("the stored configuration cannot be applied again\n");
  vcaLogString(m_errorText.data());
  return false;
}

bool C_VCDRuleEngineManager::configureThreadSave(std::span<const uint8_t> blob, bool again) {
  const RuleEngineLocker lock;
  m_errorText.fill(0);
  if (m_worldState == nullptr) {
    vcaLog("C_VCDRuleEngineManager::configureThreadSave Worldstate not set\n");
    return false;
  }
  if (blob.empty()) blob = kEmptyConfiguration;
  const size_t length = configurationLength(blob);
  if (length == 0) {
    vcaLog("C_VCDRuleEngineManager::configureThreadSave invalid script\n");
    return false;
  }
  if (!canStore(blob)) return fail("inconsistency between configuration tags and size\n");

  // The rules of the same script, which the new engine only repeats, keep what they have seen.
  std::unique_ptr<C_RuleEngineIfc> running = again ? std::move(m_ruleEngine) : nullptr;
  deleteRuleEngine();
  m_scriptSeen = false;
  if (uint8_t* stored = m_configTag.tagBuffer() + VCDTagHeader::kSize; stored != blob.data()) {
    // The measured length counts the end element in its short form, which the copy gets whatever form the blob had, or
    // whether it had one at all.
    std::fill_n(std::ranges::copy(blob.first(length - kShortElementHeader), stored).out, kShortElementHeader, 0);
    m_configTag.m_size = VCDTagHeader::kSize + static_cast<uint32_t>(length);
    m_configTag.m_timestamp = 0;
  }
  // The stored copy, so that the world state and the rules see the elements that were measured.
  const std::span<const uint8_t> configuration = m_configTag.payload();
  m_worldState->clearConfiguration(/*keepScene=*/again);
  if (!m_worldState->configure(configuration)) return fail("error in configuration of worldState\n");
  if (!buildRules(configuration)) {
    deleteRuleEngine();
    return false;
  }
  // The new engine has given the scene the script's definitions for the new size; the running one is wired already.
  if (running && m_ruleEngine) m_ruleEngine = std::move(running);
  return true;
}

bool C_VCDRuleEngineManager::buildRules(std::span<const uint8_t> configuration) {
  if (configuration.size() == kEmptyConfiguration.size()) return compile({});
  for (m_decoder->open(C_VCDBitReader(configuration)); m_decoder->isValid(); m_decoder->nextTag()) {
    if (m_decoder->getTag() != VCAConfig_ScriptTag) continue;
    if (!loadScriptSection()) return false;
    m_ruleEngine->connect(*m_ruleOutput);
  }
  if (!m_scriptSeen && vcaLogEnabled()) vcaLog("C_VCDRuleEngineManager::configureThreadSave no script: no rules run\n");
  return m_decoder->close();
}

bool C_VCDRuleEngineManager::loadScriptSection() {
  if (m_ruleEngine) return fail("double configuration of rule engine\n");
  m_scriptSeen = true;

  uint8_t language = 0;
  uint16_t reserved = 0;
  uint8_t encoding = 0;
  C_VCDBitReader bytes;
  if (!m_decoder->decodeScriptHeader(language, reserved, encoding, bytes)) return fail("invalid script tag\n");
  if (language != 1 && language != 2) return fail("wrong script language\n");
  if (encoding == ScriptEncoding::Plain) return compile(bytes.takeBytes(bytes.bytesLeft()));
  if (encoding == ScriptEncoding::Compressed) return compileZipped(bytes);
  return fail("unknown encoding of script\n");
}

bool C_VCDRuleEngineManager::compileZipped(C_VCDBitReader& bytes) {
  uint16_t length = 0;
  if (!bytes.readU16(length)) return false;
  if (length == 0) return compile({});

  const TrackedArray<uint8_t> buffer = allocateArray<uint8_t>(length + 1);
  if (!buffer) return fail("not enough memory available for unzipping script\n");
  buffer[length] = 0;
  const std::span<uint8_t> script(buffer.get(), length);
  size_t written = 0;
  if (!unzipBuffer(bytes.takeBytes(bytes.bytesLeft()), script, written)) return fail("error in unzipping script\n");
  if (written != length) return fail("unzipped size differs from expected size\n");
  return compile(script);
}

bool C_VCDRuleEngineManager::compile(std::span<const uint8_t> script) {
  m_ruleEngine = std::make_unique<C_RuleEngine>();
  if (!m_ruleEngine) return fail("instantiation of rule engine failed\n");
  const std::string_view text(reinterpret_cast<const char*>(script.data()), script.size());
  return m_ruleEngine->Create(text, m_errorText, m_worldState);
}

bool C_VCDRuleEngineManager::fail(std::string_view text) {
  copyTerminated<char>(text, m_errorText);
  return false;
}

void C_VCDRuleEngineManager::processStates() {
  if (m_ruleEngine) m_ruleEngine->processStates();
}

void C_VCDRuleEngineManager::processCounters() {
  if (m_ruleEngine) m_ruleEngine->processCounters();
}

void C_VCDRuleEngineManager::processEvent(C_Event& event) {
  if (m_ruleEngine) m_ruleEngine->receive(event);
}

void C_VCDRuleEngineManager::resetRules() {
  if (m_ruleEngine) m_ruleEngine->resetRules();
}

void C_VCDRuleEngineManager::deleteRuleEngine() { m_ruleEngine.reset(); }

void C_VCDRuleEngineManager::setDetectorParameter(PTZ_TransformIfc* transform) {
  if (m_worldState != nullptr) m_worldState->setDetectorParameter(transform);
}
