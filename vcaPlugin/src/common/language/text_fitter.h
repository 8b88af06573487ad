#pragma once

#include <string>
#include <string_view>

#include "platform/windows/window.h"
#include "vcaPlugin/src/common/logging/tab_info.h"

// Checks whether a text, typically a translation, fits the control that shows it.
class TextFitter {
 public:
  // Negative when the text does not fit.
  enum class Fit : int32_t {
    OneLine = 0,
    Wrapped = 1,
    LineTooWide = -1,  // and the control has room for one line only
    LineTooHigh = -2,
    WordTooWide = -3,
    TooManyLines = -4,
  };

  // The log may be null. Without a language, that of the loaded translations counts.
  explicit TextFitter(const TabInfo* log, std::string_view language = {});

  static Gdiplus::Size textExtent(const platform::Window& control, std::u16string_view text);

  // Whether a line may end behind this character.
  bool isBreakAfter(char16_t character) const;

  // The text from `position` up to and including the next break; `position` moves behind it.
  std::u16string_view nextWord(std::u16string_view text, size_t& position) const;

  // Wraps the control's present text; `needed` becomes the room that it takes.
  Fit measureWrapped(const platform::Window& control, Gdiplus::Size& needed) const;

  // Both set the control's text. The second logs a warning, with PluginLog::TextFit, when it does not fit.
  bool fits(platform::Window& control, std::u16string_view text) const;
  Fit setTextChecked(platform::Window& control, std::u16string_view text, std::string_view label,
                     std::string_view sourceFile, int line) const;

 private:
  const TabInfo* m_log;
  std::string m_language;
};
