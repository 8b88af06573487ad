#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

#include "ruleengine/base/byte_order.h"
#include "ruleengine/vcd/config/config_encoder.h"
#include "vcaPlugin/src/common/graphics/objects/sample_limits.h"
#include "vcaPlugin/src/plugin_zor/store/detector_set.h"

namespace {

using Bytes = std::span<const uint8_t>;

// What is set aside for each detector's name, or for each name where there are more of those.
constexpr size_t kNameRoom = 580;

Bytes elementAt(const ConfigElementCursor& cursor, Bytes bytes) {
  return bytes.subspan(cursor.position(), size_t{cursor.headerSize()} + cursor.length());
}

Bytes payloadAt(const ConfigElementCursor& cursor, Bytes bytes) {
  return elementAt(cursor, bytes).subspan(cursor.headerSize());
}

// The tag and, where a blob has one such element per item, the item's id.
std::pair<uint16_t, uint32_t> subjectOf(Bytes element) {
  const ConfigElementCursor cursor(element, false);
  const Bytes payload = payloadAt(cursor, element);
  const bool hasSubId = carriesSubId(cursor.tag()) && payload.size() > sizeof(uint32_t);
  return {cursor.tag(), hasSubId ? loadBigEndian<uint32_t>(payload.data()) : 0};
}

size_t elementSizeOf(const ZORDetectorNameRecord& record) {
  const size_t nameSize = sizeof(uint8_t) + std::strlen(record.name.data());
  return kShortElementHeader + nameSize + sizeof record.count + record.count * sizeof(uint32_t);
}

bool importSettings(ZORTrainingI& detector, ZORDetectorSettings& settings) {
  const ZORSize before = detector.getPatchSize();
  if (detector.importSettings(settings)) {
    if (detector.getPatchSize() == before || before.empty()) return true;
    // Samples of another size would block all further training.
    detector.reset();
    return detector.importSettings(settings);
  }

  // The editor allows a few sizes that are too big to train on; having saved one must not cost the whole blob.
  const int32_t scale = settings.halfResolution ? 2 : 1;
  const int32_t width = std::exchange(settings.patchWidth, 0) * scale;
  const int32_t height = std::exchange(settings.patchHeight, 0) * scale;
  if (settings.trained || width > kMaxSampleWidth || height > kMaxSampleHeight) return false;
  if (!importSettings(detector, settings)) return false;
  detector.setPatchSize(width, height);
  return true;
}

}  // namespace

uint32_t readBlobMagic(Bytes blob) { return ConfigElementCursor(blob, true).leadingWord(); }

bool DetectorSet::configure(Bytes blob) {
  // Built aside, so that a blob refused halfway leaves the store as it was.
  DetectorSet parsed;
  if (!parsed.decode(blob)) return false;
  m_detectors = std::move(parsed.m_detectors);
  m_names = std::move(parsed.m_names);
  m_keptTags = parsed.m_keptTags;
  m_seenTags = std::move(parsed.m_seenTags);
  m_currentId = parsed.m_currentId;
  m_haveBackground.clear();
  m_blob.assign(blob.begin(), blob.end());
  return true;
}

bool DetectorSet::decode(Bytes blob) {
  m_keptTags.clear();
  ConfigElementCursor cursor(blob, true);
  const auto takeElement = [&] {
    switch (cursor.tag()) {
      case VCAConfig_ZOR_DetectorTag: return decodeDetector(payloadAt(cursor, blob));
      case VCAConfig_ZOR_DetectorNameTag: return decodeName(payloadAt(cursor, blob));
      default: return m_keptTags.appendElement(elementAt(cursor, blob));
    }
  };
  for (; cursor.hasElement(); cursor.next()) {
    markTagSeen(cursor.tag());
    if (!takeElement()) return false;
  }
  if (!cursor.atEnd()) return false;

  // Not before the end, as the names follow the detectors.
  for (const Detector& detector : m_detectors) giveDefaultName(*detector);
  nameDetectors();
  return true;
}

bool DetectorSet::applyElement(Bytes element) {
  const ConfigElementCursor cursor(element, false);
  if (!cursor.hasElement()) return cursor.atEnd();
  markTagSeen(cursor.tag());
  const Bytes payload = payloadAt(cursor, element);
  switch (cursor.tag()) {
    case VCAConfig_ZOR_DetectorTag:
      if (!decodeDetector(payload)) return false;
      giveDefaultName(*find(subjectOf(element).second));
      break;
    case VCAConfig_ZOR_DetectorNameTag:
      if (!decodeName(payload)) return false;
      break;
    default: return replaceKeptElement(elementAt(cursor, element));
  }
  nameDetectors();
  return true;
}

bool DetectorSet::decodeDetector(Bytes payload) {
  C_VCDBitReader reader(payload);
  ZORDetectorSettings settings;
  if (!decodeVCAConfigZORDetector(reader, settings)) return false;

  if (ZORTrainingI* known = find(settings.detectorId)) {
    if (!importSettings(*known, settings)) return false;
  } else {
    if (isFull()) return false;
    Detector detector = makeDetector(settings.detectorId);
    if (!importSettings(*detector, settings)) return false;
    m_detectors.push_back(std::move(detector));
    if (m_currentId == 0) m_currentId = settings.detectorId;
  }
  if (m_currentId == UINT32_MAX) m_currentId = m_detectors.front()->getDetectorId();
  return true;
}

bool DetectorSet::decodeName(Bytes payload) {
  C_VCDBitReader reader(payload);
  ZORDetectorNameRecord record;
  if (!decodeVCAConfigZORDetectorName(reader, record)) return false;
  m_names.assign(record);
  return true;
}

bool DetectorSet::replaceKeptElement(Bytes element) {
  const Bytes old = m_keptTags.data();
  TLVBuffer kept;
  bool replaced = false;
  for (ConfigElementCursor cursor(old, false); cursor.hasElement(); cursor.next()) {
    const bool replaces = !replaced && subjectOf(elementAt(cursor, old)) == subjectOf(element);
    if (!kept.appendElement(replaces ? element : elementAt(cursor, old))) return false;
    replaced |= replaces;
  }
  if (!replaced && !kept.appendElement(element)) return false;
  m_keptTags = kept;
  return true;
}

// A blob with a record for the empty name asks for its detectors to stay nameless.
void DetectorSet::giveDefaultName(const ZORTrainingI& detector) {
  const uint32_t id = detector.getDetectorId();
  if (detector.getPatchSize().empty() || m_names.nameOf(id)) return;
  m_names.assign(id, m_names.contains("") ? "" : DetectorNames::defaultName(id));
}

uint32_t DetectorSet::encodedSize() const {
  size_t nameRoom = 0;
  for (const ZORDetectorNameRecord& record : m_names.records()) nameRoom += std::max(kNameRoom, elementSizeOf(record));

  size_t size = kConfigIdSize + std::max(nameRoom, kNameRoom * m_detectors.size());
  for (const Detector& detector : m_detectors) size += detector->trainingDataSize();
  return static_cast<uint32_t>(size + m_keptTags.data().size() + kShortElementHeader);
}

bool DetectorSet::encode() {
  m_blob.clear();
  std::vector<uint8_t> blob(encodedSize());
  blob.resize(encodeInto(blob));
  m_blob = std::move(blob);
  return hasBlob();
}

size_t DetectorSet::encodeInto(std::span<uint8_t> buffer) const {
  C_VCAConfigEncoder encoder(buffer);
  if (!encoder.open(kAlgorithmId)) return 0;

  std::map<uint32_t, const ZORTrainingI*> byId;
  for (const Detector& detector : m_detectors) byId[detector->getDetectorId()] = detector.get();
  for (const auto& [id, detector] : byId) {
    ZORDetectorSettings settings;
    // Its result is about the samples, which do not travel.
    detector->exportSettings(settings);
    settings.enabled = settings.patchWidth != 0 && settings.patchHeight != 0;
    const std::string* name = m_names.nameOf(id);
    if (!settings.enabled && (!name || name->empty())) continue;
    if (!encodeVCAConfigZORDetector(encoder, settings)) return 0;
  }
  for (const ZORDetectorNameRecord& record : m_names.records()) {
    if (record.name.front() != '\0' && !encodeVCAConfigZORDetectorName(encoder, record)) return 0;
  }
  return encoder.writeRaw(m_keptTags.data()) && encoder.writeEnd() ? encoder.getWriter().bytesUsed() : 0;
}

size_t DetectorSet::copyOut(std::span<uint8_t> buffer) const {
  if (m_blob.size() > buffer.size()) return 0;
  std::ranges::copy(m_blob, buffer.begin());
  return m_blob.size();
}
