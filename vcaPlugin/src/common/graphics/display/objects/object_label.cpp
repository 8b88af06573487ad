#include "vcaPlugin/src/common/graphics/display/objects/object_label.h"

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "platform/text/unicode.h"
#include "vcaPlugin/src/common/api/display_flags.h"

namespace {

using Kind = ObjectLabel::Kind;
using platform::toUtf16;

// Puts the values in the places of "%.Nf". None unless the format has exactly these conversions, apart from "%%".
std::optional<std::u16string> fill(std::u16string_view format, int decimals, std::initializer_list<float> values) {
  const std::u16string conversion = {u'%', u'.', static_cast<char16_t>(u'0' + decimals), u'f'};
  const float* value = values.begin();
  std::u16string text;
  while (!format.empty()) {
    if (format.starts_with(conversion) && value != values.end()) {
      text += toUtf16(fmt::format("{:.{}f}", *value++, decimals));
      format.remove_prefix(conversion.size());
    } else if (format.front() != u'%' || format.starts_with(u"%%")) {
      text += format.front();
      format.remove_prefix(format.front() == u'%' ? 2 : 1);
    } else {
      return std::nullopt;
    }
  }
  if (value != values.end()) return std::nullopt;
  return text;
}

std::u16string fillTranslated(const char16_t* source, int decimals, std::initializer_list<float> values) {
  std::optional<std::u16string> text = fill(displayText(source), decimals, values);
  return text ? std::move(*text) : fill(source, decimals, values).value_or(source);
}

std::u16string sizeLine(const VcdObjectRecord& record) {
  using SizeKind = VcdObjectRecord::SizeKind;
  const auto [width, height, depth] = record.m_size;
  switch (record.m_sizeKind) {
    case SizeKind::PercentOfFrame: return toUtf16(fmt::format("{:.1f}x{:.1f} %", width, height));
    case SizeKind::Area: return fillTranslated(u"%.1f m²", 1, {record.m_area});
    case SizeKind::WidthHeight: return fillTranslated(u"%.1fx%.1f m", 1, {width, height});
    case SizeKind::WidthHeightDepth: return fillTranslated(u"%.1fx%.1fx%.1f m", 1, {depth, width, height});
    case SizeKind::None: break;
  }
  return {};
}

// What the display flags ask for and the object has.
struct Lines {
  Lines(const VcdObjectRecord& record, uint32_t flags)
      : className(((flags & DisplayFlag::ClassName) && isWorthNaming(record.m_objectClass.classId())) ||
                  !record.m_labelText.empty()),
        id(flags & DisplayFlag::ObjectId),
        attributes(flags & DisplayFlag::Attributes),
        stationary(record.m_isStationary && (flags & DisplayFlag::Stationary)),
        speed(record.m_hasSpeed && (flags & DisplayFlag::Speed)),
        size(flags & DisplayFlag::Size) {}

  static bool isWorthNaming(uint32_t classId) {
    using namespace ObjectClassId;
    return classId != Unknown && classId != Head && classId != Face && classId != Undefined;
  }
  bool hasDetails() const { return id || attributes || stationary || speed || size; }

  bool className;
  bool id;
  bool attributes;
  bool stationary;
  bool speed;
  bool size;
};

ObjectLabel detailedLabel(const VcdObjectRecord& record, const Lines& lines, std::u16string_view attributeLines) {
  std::u16string text;
  const auto append = [&text](char16_t separator, std::u16string_view part) {
    if (!text.empty() && !part.empty()) text += separator;
    text += part;
  };
  const std::u16string_view stationary = lines.stationary ? displayText(u"Stationary") : u"";
  if (lines.className) text = toUtf16(getObjectClassName(record.m_objectClass));
  if (lines.id) append(u' ', toUtf16(std::to_string(record.m_id % 1000)));
  if (lines.attributes && record.m_isHighlighted) append(u'\n', attributeLines);
  if (lines.stationary) {
    append(u'\n', stationary);
  } else if (lines.speed) {
    append(u'\n', fillTranslated(u"%.0f km/h", 0, {record.m_speed}));
  }
  if (lines.size) append(u'\n', sizeLine(record));

  if (text.empty()) return {};
  const Kind kind = text == stationary ? Kind::Stationary : Kind::Text;
  return {kind, std::move(text)};
}

ObjectLabel classLabel(const VcdObjectRecord& record) {
  if (!record.m_labelText.empty()) return {Kind::OwnText, displayText(toUtf16(record.m_labelText).c_str())};

  const C_VCAObjectClass& objectClass = record.m_objectClass;
  if (labelClass(objectClass) == ObjectClassId::Vantrel) {
    const uint32_t detector = record.m_detectorId >> 16;
    const uint32_t number = detector < kBadgeColours.size() ? detector : 0;
    return {Kind::Badge, toUtf16(std::to_string(number)), number};
  }
  uint32_t index = findObjectClassIndex(objectClass.classId());
  if (index == kObjectClassNotFound) index = findObjectClassIndex(labelClass(objectClass));
  if (index == kObjectClassNotFound) return {Kind::Text, toUtf16(fmt::format("{:02X}", objectClass.baseClass()))};
  return {Kind::ClassName, translatedClassName(index), index};
}

}  // namespace

uint32_t labelClass(const C_VCAObjectClass& objectClass) {
  using namespace ObjectClassId;
  const uint32_t id = objectClass.classId();
  return id == Car || id == Bike || id == Truck || id == Trailer ? Vehicle : objectClass.baseClass();
}

std::u16string translatedClassName(uint32_t index) {
  return displayText(toUtf16(ObjectClassTable[index].displayName).c_str());
}

bool labelsAreShown(const VcdObjectRecord& record, uint32_t flags) {
  using namespace DisplayFlag;
  return record.m_isHighlighted || (flags & (ClassName | Markers | ObjectId | Attributes));
}

ObjectLabel composeLabel(const VcdObjectRecord& record, uint32_t flags, std::u16string_view attributeLines) {
  const Lines lines(record, flags);
  const bool isMarker = record.m_isMarkerObject || record.m_hasExtraMarker;
  if (isMarker && (flags & DisplayFlag::Markers)) {
    const uint32_t part = record.m_isMarkerObject ? ObjectClassId::Face : ObjectClassId::Head;
    return {Kind::MarkerIcon, {}, findObjectClassIndex(part)};
  }
  if (!lines.className && !lines.hasDetails()) return {record.m_isHighlighted ? Kind::Pennant : Kind::None};
  if (isMarker) return {};

  ObjectLabel label = lines.hasDetails() ? detailedLabel(record, lines, attributeLines) : classLabel(record);
  label.text.resize(std::min(label.text.size(), ObjectLabel::kMaxLength));
  return label;
}
