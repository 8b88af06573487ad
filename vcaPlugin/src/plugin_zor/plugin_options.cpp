#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "platform/files/file_kinds.h"
#include "platform/files/files.h"
#include "platform/graphics/graphics.h"
#include "platform/pictures/pictures.h"
#include "platform/text/unicode.h"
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

// The label of samples: nothing for another value than those of the two kinds.
std::optional<RectangleKind> readLabel(std::string_view text) {
  const std::optional<int32_t> number = readNumber<int32_t>(text);
  if (!number) return std::nullopt;
  const auto kind = static_cast<RectangleKind>(*number);
  if (kind != RectangleKind::Negative && kind != RectangleKind::Positive) return std::nullopt;
  return kind;
}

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
  const std::optional<uintptr_t> handle = value.isNull ? 0 : readNumber<uintptr_t>(value.text);
  if (!handle) return false;
  m_propertyPanel = platform::WindowHandle{*handle};
  m_editor.setPanel(m_propertyPanel);
  return true;
}

bool Plugin::showTab(Value value) {
  const std::optional<uint32_t> id = readId(value.text, value.isNull);
  if (!id) return false;
  m_editor.keepMarkedSamples();
  m_detectors.select(*id);
  m_editor.showDetector();
  m_ownerRecord.setFilterId(*id);
  return true;
}

// "newId=name"
bool Plugin::changeTab(Value value) {
  if (value.text.find('=') == std::string_view::npos) return true;
  const auto [idText, name] = splitPair(value.text, '=');
  // Id 0 names no detector: selecting it makes a new one.
  const std::optional<uint32_t> newId = readNumber<uint32_t>(idText);
  if (!newId || *newId == 0 || !m_detectors.changeDetector(m_detectors.currentId(), *newId, name)) return false;
  m_ownerRecord.setFilterId(m_detectors.currentId());
  return true;
}

// The samples on show are the current detector's, and go with it.
bool Plugin::deleteTab(Value value) {
  const std::optional<uint32_t> id = readId(value.text, value.isNull);
  if (!id) return false;
  if ((*id == 0 || *id == m_detectors.currentId()) && m_detectors.current()) m_editor.removeAll();
  return m_detectors.deleteDetector(*id);
}

// "id=name|..."
bool Plugin::setNameList(Value value) {
  std::vector<DetectorSet::NamedId> list;
  for (const std::string_view item : splitItems(value.text, '|')) {
    if (item.empty()) continue;
    const auto [idText, name] = splitPair(item, '=');
    const std::optional<uint32_t> id = readNumber<uint32_t>(idText);
    if (!id || *id == 0) return false;
    list.push_back({*id, name});
  }
  // Those that it does not list are deleted.
  const bool keepsCurrent = std::ranges::find(list, m_detectors.currentId(), &DetectorSet::NamedId::id) != list.end();
  if (m_detectors.current() && !keepsCurrent) m_editor.removeAll();
  m_detectors.setNameList(list);
  return true;
}

bool Plugin::setObjectFilter(Value value) {
  constexpr std::string_view kAllObjectsText = "-1";
  const std::optional<uint32_t> read =
      value.text.empty() || value.text == kAllObjectsText ? MainMenu::kAllObjects : readNumber<uint32_t>(value.text);
  if (!read) return false;
  const uint32_t filter = *read;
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
  const auto [widthText, heightText] = splitPair(value.text, 'x');
  const std::optional<uint32_t> width = readNumber<uint32_t>(widthText);
  const std::optional<uint32_t> height = readNumber<uint32_t>(heightText);
  if (!width || !height) return false;
  const ZORSize size = {*width, *height};
  return size.empty() || resizeBackBuffer(size.width, size.height);
}

// "x;y;width;height", or whether the operator edits the region.
bool Plugin::setRegion(Value value) {
  if (value.text.find(';') == std::string_view::npos) {
    m_editor.setRegionVisible(C_SmartString::borrow(value.text.data(), value.text.size()).toBool());
    return onConfigurationChanged();
  }
  const std::optional<std::vector<int32_t>> numbers = readNumbers(value.text, ';');
  if (!numbers || numbers->size() != 4) return false;
  // Signed in the text, unsigned in the rectangle.
  const auto number = [&](size_t index) { return static_cast<uint32_t>((*numbers)[index]); };
  if (ZORTrainingI* detector = m_detectors.current()) detector->setRegion({number(0), number(1), number(2), number(3)});
  return true;
}

// "group:id"
bool Plugin::selectGeometry(Value value) {
  if (value.isNull) return false;
  const auto [groupText, idText] = splitPair(value.text, ':');
  const std::optional<uint8_t> group =
      groupText.empty() ? GraphicEditorZOR::kAnyGroup : readNumber<uint8_t>(groupText, 0);
  const std::optional<uint8_t> id = value.text.find(':') == std::string_view::npos ? 0 : readNumber<uint8_t>(idText, 0);
  if (!group || !id) return false;
  m_editor.selectGeometry(*id, *group);
  return true;
}

// "id:AARRGGBB|...". Items whose colour has another length than eight digits are passed over; one with a part that is
// no number refuses the whole list.
bool Plugin::colorGeometry(Value value) {
  constexpr size_t kDigits = 8;
  constexpr uint32_t kNoColor = 0xFFFFFFFF;
  struct Coloured {
    uint8_t id;
    uint32_t color;
  };
  std::vector<Coloured> items;
  for (const std::string_view item : splitItems(value.text, '|')) {
    const auto [idText, digits] = splitPair(item, ':');
    if (idText.empty() || digits.size() != kDigits) continue;
    const std::optional<uint8_t> id = readNumber<uint8_t>(idText, 0);
    const std::optional<uint32_t> color = readNumber<uint32_t>(digits, 16);
    if (!id || !color) return false;
    if (*color != kNoColor) items.push_back({*id, *color});
  }
  for (const Coloured& item : items) m_editor.setGroupColor(item.id, item.color);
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
  const std::optional<RectangleKind> kind = readLabel(value.text);
  if (!kind) return false;
  m_editor.generateNegatives(*kind);
  return true;
}

bool Plugin::markSamples(Value value) {
  const std::optional<RectangleKind> kind = readLabel(value.text);
  return kind && m_editor.markAll(*kind);
}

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
  const std::optional<uint32_t> id = readId(value.text, value.isNull);
  if (!id || !selectIfPossible(*id)) return false;
  const bool learnt = m_editor.trainCurrent();
  // Samples that a refusal leaves on show are not to be replaced by hits.
  if (learnt || !m_editor.hasSamples()) m_editor.testCurrent();
  return learnt;
}

bool Plugin::condense(Value value) {
  const std::optional<uint32_t> id = readId(value.text, value.isNull);
  if (!id) return false;
  if (*id != m_detectors.currentId()) m_editor.keepMarkedSamples();
  m_detectors.select(*id);
  m_detectors.condenseCurrent();
  return true;
}

bool Plugin::resetDetector(Value value) {
  const std::optional<uint32_t> id = readId(value.text, value.isNull);
  if (!id) return false;
  if (m_detectors.isFull() && !m_detectors.find(*id)) return false;
  // Those of another detector stay with it; the reset one forgets its own.
  if (*id != m_detectors.currentId()) m_editor.keepMarkedSamples();
  m_detectors.select(*id);
  if (!m_detectors.current()) return false;
  m_detectors.current()->reset();
  m_editor.resetAll();
  return true;
}

bool Plugin::importSamples(Value value) {
  if (value.text.empty()) return false;
  const std::u16string folder = fullPath(value.text);
  // The detector keeps the marked samples through the import, or the import is refused for them.
  m_editor.keepMarkedSamples();
  const ZORSampleReading reading = m_detectors.importDetectors(folder, m_detectors.currentId());
  // The operator's only way to learn why samples that were there are not trained on.
  if (reading.unlearntInTheWay > 0) {
    m_ownerRecord.writeLine(
        fmt::format("import {}: refused, since detector {} holds {} marked samples that it has not "
                    "learnt yet and would lose (another size, or no room): learn or clear them "
                    "first",
                    platform::toUtf8(folder), m_detectors.currentId(), reading.unlearntInTheWay));
  } else if (reading.leftOut() > 0 || !reading.passedOver.empty()) {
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
  ZORSampleSaving saving;
  // What the operator marked and has not learnt yet belongs in the export too; it stays on show all the same.
  m_editor.lendMarkedSamples([&] { saving = m_detectors.exportDetectors(folder, m_detectors.currentId()); });
  // The operator's only way to learn why an export failed.
  if (!saving) m_ownerRecord.writeLine(fmt::format("export {}: {}", platform::toUtf8(folder), saving.failure));
  return static_cast<bool>(saving);
}

bool Plugin::setTestBoxes(Value value) {
  if (value.isNull) return true;
  const std::optional<BoxList> list = parseBoxList(value.text, relativePatchSize());
  // A test box beyond the picture would count as a miss that no hit can reach.
  if (!list || !list->liesWithin(m_detectors.backgroundSize())) return false;
  if (ZORTrainingI* detector = m_detectors.current()) detector->setTestBoxes(list->boxes.positives);
  return true;
}

// "DXxDY"
bool Plugin::setTestRange(Value value) {
  ZORTrainingI* detector = m_detectors.current();
  if (value.isNull || !detector) return false;
  const std::optional<std::vector<int32_t>> range = readNumbers(value.text, 'x');
  if (!range || range->size() != 2) return false;
  detector->setTestRange({range->front(), range->back()});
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
