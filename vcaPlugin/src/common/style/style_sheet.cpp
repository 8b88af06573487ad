/*
 * Keeps the colours and fonts of the user interface in two tables indexed by slot. Built-in
 * defaults fill them first, and an XML style file, picked by how dark the Body colour is, then
 * overwrites the slots that it names. Font entries hold just a description until createFont()
 * builds the real font from it. One mutex guards all of this; public methods call each other while
 * holding it, as load() does with setDefaults(), isDark() and parseFile(), so it has to be a
 * recursive one.
 */
#include "vcaPlugin/src/common/style/style_sheet.h"

#include <pugixml.hpp>

#include <algorithm>

#include "platform/files/files.h"
#include "platform/graphics/color.h"
#include "platform/text/c_locale.h"
#include "ruleengine/base/number_parsing.h"
#include "vcaPlugin/src/common/style/style_defaults.h"

namespace {

// Bounds the recursion of the parsers, so that a deeply nested file cannot exhaust the stack.
// Groups below this depth are skipped without an error.
constexpr int kMaxGroupDepth = 64;
constexpr uint32_t kOpaque = 0xFF000000;
constexpr uint32_t kRegular = 400;
constexpr int32_t kMinFontHeight = 12;

template <class Slot>
struct SlotKey {
  std::string_view key;
  Slot slot;
};

using enum ColorSlot;

// Two keys may lead to one slot: Button and ButtonNormal both set ButtonBackground, and whichever
// comes later in the file wins.
constexpr auto kBackgroundKeys = std::to_array<SlotKey<ColorSlot>>({
    {"Body", Body},
    {"Button", ButtonBackground},
    {"ButtonNormal", ButtonBackground},
    {"ButtonHover", ButtonHoverBackground},
    {"ButtonSelected", ButtonSelectedBackground},
    {"ButtonDisabled", ButtonDisabledBackground},
    {"ButtonFocus", ButtonFocusBackground},
    {"AlarmTask", AlarmTaskBackground},
    {"Selected", SelectedBackground},
    {"Histogram", HistogramBackground},
    {"GraphicIcon", IconBackground},
});

constexpr auto kForegroundKeys = std::to_array<SlotKey<ColorSlot>>({
    {"Button", ButtonText},
    {"ButtonNormal", ButtonText},
    {"ButtonHover", ButtonHoverText},
    {"ButtonSelected", ButtonSelectedText},
    {"ButtonDisabled", ButtonDisabledText},
    {"ButtonFocus", ButtonFocusText},
    {"Text", Text},
    {"Label", Label},
    {"TextDisabled", TextDisabled},
    {"CodeText", CodeText},
    {"AlarmTask", AlarmTaskText},
    {"Selected", SelectedText},
    {"Error", ErrorText},
    {"Histogram", Histogram},
    {"GraphicIcon", IconText},
    {"GraphicMotion", Motion},
    {"GraphicFlow", FlowFill},
    {"CodeComment", CodeComment},
    {"CodeKeyword", CodeKeyword},
    {"CodeNumber", CodeNumber},
    {"CodeString", CodeString},
});

// Selected is a second name for ButtonSelectedPen here, whereas among backgrounds and foregrounds
// it has a slot of its own.
constexpr auto kPenKeys = std::to_array<SlotKey<ColorSlot>>({
    {"Box", BoxPen},
    {"BoxDisabled", BoxDisabledPen},
    {"Button", ButtonPen},
    {"ButtonHover", ButtonHoverPen},
    {"ButtonSelected", ButtonSelectedPen},
    {"ButtonDisabled", ButtonDisabledPen},
    {"ButtonFocus", ButtonFocusPen},
    {"Selected", ButtonSelectedPen},
    {"GraphicInactive", Inactive},
    {"GraphicActive", Active},
    {"GraphicAlarm", Alarm},
    {"GraphicNode", Node},
    {"GraphicNodeHover", NodeHover},
    {"Alarm", AlarmPen},
    {"HistogramDefaultLine", HistogramDefaultLine},
    {"HistogramAlarmLine", HistogramAlarmLine},
    {"GraphicFillInsensitive", FillInsensitive},
    {"ShipArea", ShipArea},
    {"HorizontalShipArea", HorizontalShipArea},
    {"VerticalShipArea", VerticalShipArea},
    {"GraphicIcon", IconPen},
    {"GraphicFlow", FlowPen},
    {"GraphicTrajectory", Trajectory},
    {"GraphicBaseTrajectory", BaseTrajectory},
    {"GraphicObject", Object},
    {"GraphicObjectSelected", ObjectSelected},
    {"GraphicText", GraphicText},
    {"GraphicSmoke", Smoke},
    {"GraphicFlame", Flame},
    {"OnScreenCounter", OnScreenCounter},
    {"OnScreenLabel", OnScreenLabel},
    {"OnScreenText", OnScreenText},
});

// Style files spell these with a small "s", unlike the pens.
constexpr auto kFontKeys = std::to_array<SlotKey<FontSlot>>({
    {"Default", FontSlot::Default},
    {"Title", FontSlot::Title},
    {"Code", FontSlot::Code},
    {"OnscreenCounter", FontSlot::OnScreenCounter},
    {"OnscreenLabel", FontSlot::OnScreenLabel},
    {"OnscreenText", FontSlot::OnScreenText},
});

// Keys must match exactly, case included. Returns -1 for an unknown key, which the parsers take as
// a sign to skip the element.
template <class Table>
int findSlot(const Table& table, std::string_view key) {
  const auto found = std::find_if(table.begin(), table.end(), [key](const auto& entry) { return entry.key == key; });
  return found == table.end() ? -1 : static_cast<int>(found->slot);
}

int slotOf(const pugi::xml_node& element, std::string_view group) {
  // Inside a group the group's name is the key: a pen within ButtonHover sets ButtonHoverPen.
  // Outside of one the id attribute decides, and a missing id reads as an empty key, which matches
  // nothing.
  return StyleSheet::slotIndex(element.name(), group.empty() ? element.attribute("id").value() : group);
}

// pugixml's own conversion would follow the host's locale.
float number(const pugi::xml_attribute& attribute, float fallback) {
  // The fallback covers an absent attribute only; one that is present is always parsed.
  return attribute ? static_cast<float>(platform::parseDouble(attribute.value())) : fallback;
}

// An empty folder stays empty, since a lone backslash would turn a relative path into one from the
// root of the drive.
std::string withTrailingBackslash(std::string_view folder) {
  return std::string(folder) + (folder.empty() || folder.ends_with('\\') ? "" : "\\");
}

const char* styleSubfolder(bool dark) { return dark ? "style\\0" : "style\\1"; }

}  // namespace

StyleSheet& styleSheet() {
  // Built on the first call; the language makes this safe even when several threads arrive
  // together.
  static StyleSheet sheet;
  return sheet;
}

uint32_t StyleSheet::color(ColorSlot slot) const {
  const std::lock_guard guard(m_lock);
  return m_colors.at(static_cast<size_t>(slot));
}

// Returns a copy, so the caller's font description does not change when a style is loaded later. A
// slot out of range throws.
StyleFont StyleSheet::font(FontSlot slot) const {
  const std::lock_guard guard(m_lock);
  return m_fonts.at(static_cast<size_t>(slot));
}

std::string StyleSheet::styleFolder() const {
  const std::lock_guard guard(m_lock);
  return m_styleFolder;
}

bool StyleSheet::isDark() const {
  const uint32_t body = color(ColorSlot::Body);
  // The plain mean of the three channels: 0x293036 gives (41 + 48 + 54) / 3 = 47 and counts as
  // dark, white gives 255 and counts as light.
  return (Gdiplus::redOf(body) + Gdiplus::greenOf(body) + Gdiplus::blueOf(body)) / 3 < 128;
}

bool StyleSheet::load(std::string_view resourceFolder) {
  const std::lock_guard guard(m_lock);
  // Must be set before setDefaults(), which derives the style folder and the font path from it.
  m_styleDir = std::string(resourceFolder) + "\\style";
  // Defaults are set here just once. Later loads keep the present tables, and their Body colour
  // selects the subfolder.
  if (!m_initialised) setDefaults(0xFFFFFF);
  return parseFile(withTrailingBackslash(resourceFolder) + styleSubfolder(isDark()) + "\\style.xml");
}

void StyleSheet::setDefaults(uint32_t background) {
  const std::lock_guard guard(m_lock);
  m_initialised = true;
  // isDark() reads the Body slot, so the new background has to be there before the look is
  // determined. The next assignment then replaces the whole table.
  m_colors[static_cast<size_t>(ColorSlot::Body)] = background | kOpaque;
  const bool dark = isDark();
  m_colors = defaultStyleColors(background | kOpaque, dark);

  // Adds nothing when the backslash is already there, so repeated calls do not lengthen the path.
  m_styleDir = withTrailingBackslash(m_styleDir);
  m_styleFolder = m_styleDir + styleSubfolder(dark);
  Gdiplus::addPrivateFont(platform::nativePath(m_styleDir + "Talvo-Icon.ttf"));

  constexpr std::string_view kIconFamily = "Talvo Icon VcaPlugin";
  setTextFonts("Arial", 19.0F, 17.5F);
  setFont(FontSlot::Icon, kIconFamily, 32.0F, kRegular);
  setFont(FontSlot::SmallIcon, kIconFamily, 26.0F, kRegular);
  setFont(FontSlot::Title, "", 19.0F, kRegular);
  setFont(FontSlot::Code, "Arial", 9.0F, kRegular);
  setFont(FontSlot::OnScreenCounter, "", 5.0F, kRegular);
  setFont(FontSlot::OnScreenLabel, "", 2.0F, kRegular);
  setFont(FontSlot::OnScreenText, "", 5.0F, kRegular);
}

bool StyleSheet::parseFile(std::string_view path) {
  const std::lock_guard guard(m_lock);
  // Recorded before the file is read, so the folder changes even when false is returned. A path
  // without a backslash keeps the old one.
  if (const size_t last = path.rfind('\\'); last != std::string_view::npos) m_styleFolder = path.substr(0, last);
  const auto bytes = platform::readFile(path);
  pugi::xml_document document;
  // Leaves before any slot is written, so a file that is unreadable or malformed leaves colours
  // and fonts as they were.
  if (!bytes || !document.load_buffer(bytes->data(), bytes->size())) return false;

  const pugi::xml_node root = document.first_child();
  // A file may consist of a color element alone. With another root, its color and fonts children
  // are read, and true is returned even if there are none.
  if (std::string_view(root.name()) == "color") {
    parseColors(root, {}, 0);
    return true;
  }
  for (const pugi::xml_node& child : root.children()) {
    const std::string_view name = child.name();
    if (name == "color") parseColors(child, {}, 0);
    if (name == "fonts") parseFonts(child, {}, 0);
  }
  return true;
}

// Any element other than the three colour kinds counts as a group, and its name replaces that of
// the group around it, so the innermost one decides. Takes no lock itself; parseFile() holds it.
void StyleSheet::parseColors(const pugi::xml_node& element, std::string_view group, int depth) {
  if (depth > kMaxGroupDepth) return;
  for (const pugi::xml_node& child : element.children()) {
    const std::string_view name = child.name();
    if (name != "background" && name != "foreground" && name != "pen") {
      parseColors(child, name, depth + 1);
    } else if (const int slot = slotOf(child, group); slot >= 0) {
      // Files give hexadecimal RGB; the alpha is forced to opaque, so 0080FF becomes 0xFF0080FF.
      m_colors[slot] = parseULong(child.child_value(), 16) | kOpaque;
    }
  }
}

void StyleSheet::parseFonts(const pugi::xml_node& element, std::string_view group, int depth) {
  if (depth > kMaxGroupDepth) return;
  for (const pugi::xml_node& child : element.children()) {
    const std::string_view name = child.name();
    if (name != "font") {
      parseFonts(child, name, depth + 1);
    } else if (const int slot = slotOf(child, group); slot >= 0) {
      // Replaces the whole entry, so limits from an earlier style do not linger, and a font
      // already created is dropped until createFont() runs again.
      setFont(static_cast<FontSlot>(slot), child.child_value(), number(child.attribute("size"), 0), kRegular);
      StyleFont& font = m_fonts[slot];
      font.minSize = number(child.attribute("min"), font.minSize);
      font.maxSize = number(child.attribute("max"), font.maxSize);
    }
  }
}

// The element picks the table, so one key can mean several slots: Button is ButtonBackground,
// ButtonText or ButtonPen. The result indexes m_fonts for font and m_colors for the others.
int StyleSheet::slotIndex(std::string_view element, std::string_view key) {
  if (element == "background") return findSlot(kBackgroundKeys, key);
  if (element == "foreground") return findSlot(kForegroundKeys, key);
  if (element == "pen") return findSlot(kPenKeys, key);
  if (element == "font") return findSlot(kFontKeys, key);
  return -1;
}

void StyleSheet::setFont(FontSlot slot, std::string_view family, float size, uint32_t weight) {
  StyleFont font;
  font.family = family;
  font.size = size;
  font.weight = weight;
  const std::lock_guard guard(m_lock);
  m_fonts.at(static_cast<size_t>(slot)) = std::move(font);
}

void StyleSheet::setTextFonts(std::string_view family, float mainSize, float smallSize) {
  setFont(FontSlot::Default, family, mainSize, kRegular);
  setFont(FontSlot::Bold, family, mainSize, 700);
  setFont(FontSlot::Small, family, smallSize, kRegular);
  setFont(FontSlot::SmallBold, family, smallSize, 800);
}

void StyleSheet::createFont(FontSlot slot) {
  const std::lock_guard guard(m_lock);
  StyleFont& entry = m_fonts.at(static_cast<size_t>(slot));
  // Adding 0.99 before the cut rounds fractions up: 17.5 at a factor of 1 becomes 18. A size of 0,
  // as from a font element without one, ends at the minimum of 12.
  const int32_t lineHeight = std::max(Gdiplus::truncateCoordinate(pointFactor() * entry.size + 0.99), kMinFontHeight);
  const auto weight = static_cast<int>(entry.weight);
  // A font is asked for by its em size, which is less than its line height. The slack keeps extents from rounding up.
  constexpr float kSlack = 0.01F;
  // The font of em size 1 supplies the line height per em. If that is 1.15, a line height of 23
  // needs an em size of 22.99 / 1.15, about 19.99.
  const float emSize = (static_cast<float>(lineHeight) - kSlack) / Gdiplus::Font(entry.family, 1, weight).lineHeight();
  entry.digitsExtent = entry.font.emplace(entry.family, emSize, weight).extent(u"0123456789");
}

void StyleSheet::releaseFonts() {
  const std::lock_guard guard(m_lock);
  // Family, size and weight remain, so createFont() can build the fonts again.
  for (StyleFont& entry : m_fonts) entry.font.reset();
}
