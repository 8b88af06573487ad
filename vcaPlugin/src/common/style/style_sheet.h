#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/graphics/font.h"
#include "vcaPlugin/src/common/style/style_slots.h"
#include "vcaPlugin/src/common/utils/mutex.h"

namespace pugi {
class xml_node;
}

struct StyleFont {
  float size = 19.0F;  // in points
  float minSize = 0.0F;
  float maxSize = 1000.0F;
  std::string family;  // UTF-8
  uint32_t weight = 400;
  // Both are set by StyleSheet::createFont().
  Gdiplus::Size digitsExtent;  // of "0123456789"
  std::optional<Gdiplus::Font> font;
};

// The colours and fonts of everything that is drawn. All colours are 0 until the first load() or setDefaults().
// Thread-safe, since one plug-in object may be loading a style while another one draws.
class StyleSheet {
 public:
  uint32_t color(ColorSlot slot) const;  // ARGB
  StyleFont font(FontSlot slot) const;
  bool isDark() const;
  // Where the style file last asked for lies.
  std::string styleFolder() const;

  // Applies the defaults for a white background, the first time only, and reads the resource folder's style file over
  // the current values: "style\0\style.xml" while the sheet is dark, else "style\1\style.xml". False as parseFile().
  bool load(std::string_view resourceFolder);

  // Replaces all colours and fonts by the built-in ones that suit this background (RGB).
  void setDefaults(uint32_t background);

  // Changes the slots that the file names. False, with all slots as they were, when it is missing or malformed.
  bool parseFile(std::string_view path);

  // The colour or font slot that an element ("background", "foreground", "pen", "font") sets for a key, or -1.
  static int slotIndex(std::string_view element, std::string_view key);

  // Also resets the slot's size bounds and releases its font.
  void setFont(FontSlot slot, std::string_view family, float size, uint32_t weight);
  // Sets the regular and the bold font in both sizes.
  void setTextFonts(std::string_view family, float mainSize, float smallSize);

  // Makes the slot's screen font, at least 12 pixels high, and measures its digits.
  void createFont(FontSlot slot);
  void releaseFonts();

  // Screen pixels per point.
  static constexpr float pointFactor() { return Gdiplus::kScreenDotsPerInch / 96.0F * 0.75F; }

 private:
  void parseColors(const pugi::xml_node& element, std::string_view group, int depth);
  void parseFonts(const pugi::xml_node& element, std::string_view group, int depth);

  mutable lock::Mutex m_lock;
  bool m_initialised = false;
  std::array<uint32_t, kColorSlotCount> m_colors = {};
  std::array<StyleFont, kFontSlotCount> m_fonts;
  std::string m_styleFolder;
  std::string m_styleDir;
};

// The sheet that all plug-in objects of the process draw with.
StyleSheet& styleSheet();

inline uint32_t styleColor(ColorSlot slot) { return styleSheet().color(slot); }
inline bool loadStyleSheet(std::string_view resourceFolder) { return styleSheet().load(resourceFolder); }
