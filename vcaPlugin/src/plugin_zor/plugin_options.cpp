#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/files/file_kinds.h"
#include "platform/files/files.h"
#include "platform/graphics/graphics.h"
#include "platform/pictures/pictures.h"
#include "platform/text/unicode.h"
#include "ruleengine/base/number_parsing.h"
#include "ruleengine/base/smart_string.h"
#include "vcaPlugin/src/common/graphics/objects/sample_limits.h"
#include "vcaPlugin/src/plugin_zor/option_values.h"
#include "vcaPlugin/src/plugin_zor/plugin.h"

namespace ZOR {
namespace {

constexpr size_t kSignificantKeyLength = 4;
constexpr size_t kMaxAnswerSize = 65535;
constexpr size_t kMinAnswerSize = 14;
constexpr Gdiplus::Size kPanelSize = {293, 244};
constexpr Gdiplus::Rect kIgnoredImage = {0, 0, 64, 64};

bool asksForNames(std::string_view key) { return key.starts_with("name") || key.starts_with("tabn"); }

size_t bufferSizeFor(std::string_view key, size_t answerLength) {
  if (asksForNames(key)) return answerLength + 1;
  return answerLength == 0 ? 0 : std::max(answerLength + 1, kMinAnswerSize);
}

std::u16string fullPath(std::string_view path) { return platform::toUtf16(platform::fullPath(path).string()); }

}  // namespace

int Plugin::getOption(const char* key, char* out, int outSize) {
  const std::string_view name = key ? key : "";
  const std::span<char> buffer(out, out && outSize > 0 ? std::min<size_t>(outSize, kMaxAnswerSize) : 0);
  if (!buffer.empty()) buffer.front() = '\0';
  size_t result = 0;
  guarded([&] {
    trace(fmt::format("getOption {} start", name));
    const auto pieces = answerTo(name);
    if (!pieces) return;
    const std::string answer =
        buffer.empty() ? fmt::to_string(fmt::join(*pieces, "")) : std::string(writeAnswer(*pieces, buffer));
    result = buffer.empty() ? bufferSizeFor(name, answer.size()) : answer.size();
    trace(fmt::format("getOption {} end", answer));
  });
  return static_cast<int>(result);
}

// In pieces, each of which is given whole or not at all.
std::optional<std::vector<std::string>> Plugin::answerTo(std::string_view key) const {
  using Pieces = std::vector<std::string>;
  key = key.substr(0, kSignificantKeyLength);
  if (key == "help") return Pieces{platform::nativePath(m_help.path).string()};
  if (key == "requ") return Pieces{"true"};
  if (key == "info") return Pieces{"<info></info>"};
  if (asksForNames(key)) return Pieces{m_detectors.detectorName()};
  if (key == "prop") {
    return Pieces{
        fmt::format("<panel><width>{}</width><height>{}</height></panel>", kPanelSize.width, kPanelSize.height)};
  }
  if (key != "boun") return std::nullopt;

  SampleBoxes samples;
  m_editor.collectSamples(samples);
  Pieces boxes;
  for (const ZORRect& box : samples.positives) boxes.push_back(formatBox(box, true));
  for (const ZORRect& box : samples.negatives) boxes.push_back(formatBox(box, false));
  return boxes;
}

int Plugin::setOption(const char* key, const char* value) {
  const std::string_view name = key ? key : "";
  const std::string_view text = std::string_view(value ? value : "").substr(0, C_SmartString::kMaxLength);
  int result = kRefused;
  guarded([&] {
    trace(fmt::format("setOption {} {} start", name, text));
    if (VcaPluginBase::setOption(key, value) == kDone || applyOption(name, {text, value == nullptr})) result = kDone;
    m_display.setStreamPaused(isPaused());
    trace(fmt::format("setOption {} end", result));
  });
  return result;
}

bool Plugin::applyOption(std::string_view key, Value value) {
  struct Option {
    std::string_view key;
    bool (Plugin::*apply)(Value);
  };
  static constexpr auto kOptions = std::to_array<Option>({
      {"propertyPanel", &Plugin::setPropertyPanel},
      {"tabpage", &Plugin::showTab},
      {"changeTab", &Plugin::changeTab},
      {"deleteTab", &Plugin::deleteTab},
      {"nameList", &Plugin::setNameList},
      {"ZORObjects", &Plugin::setObjectFilter},
      {"image", &Plugin::showImageFile},
      {"vcdresolution", &Plugin::setResolution},
      {"roi", &Plugin::setRegion},
      {"selectGeo", &Plugin::selectGeometry},
      {"colorGeo", &Plugin::colorGeometry},
      {"boundingboxes", &Plugin::setBoundingBoxes},
      {"generate", &Plugin::generateSamples},
      {"markAll", &Plugin::markSamples},
      {"clear", &Plugin::clearSamples},
      {"learn", &Plugin::learn},
      {"condense", &Plugin::condense},
      {"reset", &Plugin::resetDetector},
      {"import", &Plugin::importSamples},
      {"export", &Plugin::exportSamples},
      {"testboxes", &Plugin::setTestBoxes},
      {"testrange", &Plugin::setTestRange},
      {"testresult", &Plugin::writeTestResults},
  });
  // Every change is applied at once, so there is nothing to prepare.
  if (key == "applyOnClose") return true;
  const auto option = std::ranges::find(kOptions, key, &Option::key);
  return option != kOptions.end() && (this->*option->apply)(value);
}

bool Plugin::setPropertyPanel(Value value) {
  uintptr_t handle = 0;
  std::from_chars(value.text.data(), value.text.data() + value.text.size(), handle);
  m_propertyPanel = platform::WindowHandle{handle};
  m_editor.setPanel(m_propertyPanel);
  return true;
}

bool Plugin::showTab(Value value) {
  const uint32_t id = parseId(value.text);
  m_editor.keepMarkedSamples();
  m_detectors.select(id);
  m_editor.showDetector();
  m_ownerRecord.setFilterId(id);
  return true;
}

// "newId=name"
bool Plugin::changeTab(Value value) {
  if (value.text.find('=') == std::string_view::npos) return true;
  const auto [newId, name] = splitPair(value.text, '=');
  if (!m_detectors.changeDetector(m_detectors.currentId(), parseId(newId), name)) return false;
  m_ownerRecord.setFilterId(m_detectors.currentId());
  return true;
}

// The samples on show are the current detector's, and go with it.
bool Plugin::deleteTab(Value value) {
  const uint32_t id = parseId(value.text);
  if ((id == 0 || id == m_detectors.currentId()) && m_detectors.current()) m_editor.removeAll();
  return m_detectors.deleteDetector(id);
}

// "id=name|..."
bool Plugin::setNameList(Value value) {
  std::vector<DetectorSet::NamedId> list;
  for (const std::string_view item : splitItems(value.text, '|')) {
    const auto [id, name] = splitPair(item, '=');
    if (!item.empty()) list.push_back({parseId(id), name});
  }
  // Those that it does not list are deleted.
  const bool keepsCurrent = std::ranges::find(list, m_detectors.currentId(), &DetectorSet::NamedId::id) != list.end();
  if (m_detectors.current() && !keepsCurrent) m_editor.removeAll();
  m_detectors.setNameList(list);
  return true;
}

bool Plugin::setObjectFilter(Value value) {
  const uint32_t filter = value.text.empty() ? MainMenu::kAllObjects : parseULong(value.text, 10);
  if (filter == MainMenu::kAllObjects) {
    m_ownerRecord.setFilterMode(MainMenu::FilterMode::AllObjects);
  } else if ((m_ownerRecord.filterId() & ~MainMenu::kClassMask) == 0) {
    m_ownerRecord.setFilterMode(MainMenu::FilterMode::CurrentClass);
    m_display.setObjectFilter(filter);
  } else {
    m_ownerRecord.setFilterMode(MainMenu::FilterMode::CurrentDetector);
    m_ownerRecord.setFilterId(filter);
  }
  return true;
}

bool Plugin::showImageFile(Value value) {
  // Not a pipe, which would keep the host waiting for a writer, nor a device without end.
  const auto file = platform::readRegularFile(value.text, platform::kDefaultFileLimit);
  const auto picture = file ? platform::decodePicture(*file) : std::nullopt;
  if (!picture) return false;
  if (picture->bounds() == kIgnoredImage) return true;

  const uint32_t width = m_detectors.backgroundSize().width;
  if (picture->width() == picture->height() && !resizeBackBuffer(width, width)) return false;
  Gdiplus::Graphics(m_backBuffer).drawImage(*picture, Gdiplus::toRectF(m_backBuffer.bounds()));
  showBackground(m_backBuffer, m_backBuffer.bounds());
  return true;
}

// "WIDTHxHEIGHT"; a side of 0 changes nothing.
bool Plugin::setResolution(Value value) {
  const auto [width, height] = splitPair(value.text, 'x');
  if (width.empty() || height.empty()) return false;
  const ZORSize size = {parseULong(width), parseULong(height)};
  return size.empty() || resizeBackBuffer(size.width, size.height);
}

// "x;y;width;height", or whether the operator edits the region.
bool Plugin::setRegion(Value value) {
  if (value.text.find(';') == std::string_view::npos) {
    m_editor.setRegionVisible(C_SmartString::borrow(value.text.data(), value.text.size()).toBool());
    return onConfigurationChanged();
  }
  const std::vector<std::string_view> fields = splitItems(value.text, ';');
  if (fields.size() < 4) return false;
  const auto number = [&](size_t index) { return static_cast<uint32_t>(parseLong(fields[index])); };
  if (ZORTrainingI* detector = m_detectors.current()) detector->setRegion({number(0), number(1), number(2), number(3)});
  return true;
}

// "group:id"
bool Plugin::selectGeometry(Value value) {
  if (value.isNull) return false;
  const std::string_view group = splitPair(value.text, ':').first;
  const size_t lastColon = value.text.rfind(':');
  const uint32_t id = lastColon == std::string_view::npos ? 0 : parseULong(value.text.substr(lastColon + 1));
  m_editor.selectGeometry(id, group.empty() ? GraphicEditorZOR::kAnyGroup : parseULong(group));
  return true;
}

// "id:AARRGGBB|..."
bool Plugin::colorGeometry(Value value) {
  constexpr size_t kDigits = 8;
  constexpr uint32_t kNoColor = 0xFFFFFFFF;
  for (const std::string_view item : splitItems(value.text, '|')) {
    const auto [id, digits] = splitPair(item, ':');
    uint32_t color = kNoColor;
    if (digits.size() == kDigits) std::from_chars(digits.data(), digits.data() + kDigits, color, 16);
    if (!id.empty() && color != kNoColor) m_editor.setGroupColor(parseULong(id), color);
  }
  return !value.isNull;
}

ZORSize Plugin::relativePatchSize() const {
  const ZORTrainingI* detector = m_detectors.current();
  if (!detector) return {};
  const ZORSize patch = detector->getPatchSize();
  const ZORSize background = m_detectors.backgroundSize();
  return {patch.width * kZORUnit / background.width, patch.height * kZORUnit / background.height};
}

bool Plugin::setBoundingBoxes(Value value) {
  const std::optional<BoxList> list = parseBoxList(value.text, relativePatchSize());
  // A sample beyond the picture would be learnt as black.
  if (value.isNull || !list || !list->liesWithin(m_detectors.backgroundSize())) return false;

  ZORTrainingI* detector = m_detectors.current();
  if (!list->boxes.empty() && (!detector || detector->getPatchSize().empty())) {
    const ZORRect& deciding = detector ? list->last : list->boxes.first();
    const int64_t width = toPixels(deciding.width, m_detectors.backgroundSize().width);
    const int64_t height = toPixels(deciding.height, m_detectors.backgroundSize().height);
    if (exceedsSampleLimits(width, height) ||
        !keepsPatchSize(static_cast<int32_t>(width), static_cast<int32_t>(height))) {
      return false;
    }
    if (detector) detector->setPatchSize(static_cast<int32_t>(width), static_cast<int32_t>(height));
  }
  m_editor.setBoxes(list->boxes);
  return true;
}

bool Plugin::generateSamples(Value value) {
  const auto kind = static_cast<RectangleKind>(parseLong(value.text));
  if (kind != RectangleKind::Negative && kind != RectangleKind::Positive) return false;
  m_editor.generateNegatives(kind);
  return true;
}

bool Plugin::markSamples(Value value) { return m_editor.markAll(static_cast<RectangleKind>(parseLong(value.text))); }

bool Plugin::clearSamples(Value /*value*/) {
  m_editor.removeAll();
  return true;
}

// False, with nothing changed, when the id needs a new detector and there is no room for one.
bool Plugin::selectIfPossible(uint32_t id) {
  if (m_detectors.isFull() && !m_detectors.find(id)) return false;
  m_detectors.select(id);
  return true;
}

bool Plugin::learn(Value value) {
  if (!selectIfPossible(parseId(value.text))) return false;
  const bool learnt = m_editor.trainCurrent();
  // Samples that a refusal leaves on show are not to be replaced by hits.
  if (learnt || !m_editor.hasSamples()) m_editor.testCurrent();
  return learnt;
}

bool Plugin::condense(Value value) {
  const uint32_t id = parseId(value.text);
  if (id != m_detectors.currentId()) m_editor.keepMarkedSamples();
  m_detectors.select(id);
  m_detectors.condenseCurrent();
  return true;
}

bool Plugin::resetDetector(Value value) {
  const uint32_t id = parseId(value.text);
  if (m_detectors.isFull() && !m_detectors.find(id)) return false;
  // Those of another detector stay with it; the reset one forgets its own.
  if (id != m_detectors.currentId()) m_editor.keepMarkedSamples();
  m_detectors.select(id);
  if (!m_detectors.current()) return false;
  m_detectors.current()->reset();
  m_editor.resetAll();
  return true;
}

bool Plugin::importSamples(Value value) {
  if (value.text.empty()) return false;
  const std::u16string folder = fullPath(value.text);
  const ZORSampleReading reading = m_detectors.importDetectors(folder, m_detectors.currentId());
  // The operator's only way to learn why samples that were there are not trained on.
  if (reading.leftOut() > 0 || !reading.passedOver.empty()) {
    const std::string leftOut =
        reading.leftOut() > 0 ? fmt::format(" and left out {}: {}", reading.leftOut(), reading.leftOutText()) : "";
    const std::string passedOver =
        reading.passedOver.empty() ? "" : fmt::format("; passed over {}", fmt::join(reading.passedOver, ", "));
    m_ownerRecord.writeLine(fmt::format("import {}: took {} sample files{}{}", platform::toUtf8(folder), reading.taken,
                                        leftOut, passedOver));
  } else if (!reading) {
    const char* reason = platform::listFolder(folder)
                             ? "no sample files in 0/ and 1/ or in sub-folders named by a number"
                             : "no folder that can be read";
    m_ownerRecord.writeLine(fmt::format("import {}: {}", platform::toUtf8(folder), reason));
  }
  return static_cast<bool>(reading);
}

bool Plugin::exportSamples(Value value) {
  if (value.text.empty()) return false;
  const std::u16string folder = fullPath(value.text);
  const ZORSampleSaving saving = m_detectors.exportDetectors(folder, m_detectors.currentId());
  // The operator's only way to learn why an export failed.
  if (!saving) m_ownerRecord.writeLine(fmt::format("export {}: {}", platform::toUtf8(folder), saving.failure));
  return static_cast<bool>(saving);
}

bool Plugin::setTestBoxes(Value value) {
  ZORTrainingI* detector = m_detectors.current();
  const std::optional<BoxList> list = parseBoxList(value.text, relativePatchSize());
  if (detector && list && !value.isNull) detector->setTestBoxes(list->boxes.positives);
  return true;
}

// "DXxDY"
bool Plugin::setTestRange(Value value) {
  ZORTrainingI* detector = m_detectors.current();
  if (value.isNull || !detector) return false;
  const auto [dx, dy] = splitPair(value.text, 'x');
  detector->setTestRange({parseLong(dx), parseLong(dy)});
  return true;
}

bool Plugin::writeTestResults(Value value) {
  if (value.text.empty() || !m_detectors.current()) return false;
  // One that has just been decoded has no picture yet.
  m_detectors.select(m_detectors.currentId());
  const std::u16string folder = fullPath(value.text);
  if (m_detectors.current()->writeTestResults(folder)) return true;
  m_ownerRecord.writeLine(
      fmt::format("testresult {}: the results or their crops could not be written there", platform::toUtf8(folder)));
  return false;
}

}  // namespace ZOR
