/*
 * Measures a control's text in the control's own font and breaks it greedily into lines, to tell
 * whether it stays inside the client area. measureWrapped() reads the text back from the control,
 * so fits() and setTextChecked() must set it first. The language matters twice: it decides where a
 * line may break, and it is named in the warning. The sign of the resulting Fit is the verdict,
 * which is why callers compare it with OneLine.
 */
#include "vcaPlugin/src/common/language/text_fitter.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/text/unicode.h"
#include "vcaPlugin/src/common/language/translations.h"

namespace {

// Thai has no blanks between words, but many end in one of these.
constexpr char16_t kThaiSaraAa = 0x0E32;
constexpr char16_t kThaiNgoNgu = 0x0E07;

const char* warningText(TextFitter::Fit fit) {
  switch (fit) {
    case TextFitter::Fit::LineTooWide: return "EXCEED_SINGLELINE";
    case TextFitter::Fit::LineTooHigh: return "EXCEED_SINGLELINE_HEIGHT";
    case TextFitter::Fit::WordTooWide: return "EXCEED_WORD_SIZE";
    // Stands for TooManyLines; setTextChecked() asks only for negative values, so OneLine and
    // Wrapped do not get here.
    default: return "EXCEED_MULTILINE";
  }
}

}  // namespace

// The language code is copied here, so translations loaded later do not change where this object
// breaks lines.
TextFitter::TextFitter(const TabInfo* log, std::string_view language)
    : m_log(log), m_language(language.empty() ? translations().languageCode() : language) {}

Gdiplus::Size TextFitter::textExtent(const platform::Window& control, std::u16string_view text) {
  return control.font().extent(text);
}

bool TextFitter::isBreakAfter(char16_t character) const {
  return character == u' ' || character == kThaiSaraAa || character == kThaiNgoNgu || m_language == "ja" ||
         m_language == "zh" || m_language == "zh-tw";
}

// The break character belongs to the word, so a trailing blank counts towards its width. A
// position at or beyond the end is clamped and gives an empty word.
std::u16string_view TextFitter::nextWord(std::u16string_view text, size_t& position) const {
  const size_t start = position = std::min(position, text.size());
  while (position < text.size()) {
    if (isBreakAfter(text[position++])) break;
  }
  return text.substr(start, position - start);
}

// Example with widths that simply add up: an area of 100 x 40, a line height of 16 and words of
// 60, 50 and 30. The second word would make 110, so it starts a new line; the third brings that
// line to 80. The result is 80 x 32, Wrapped.
TextFitter::Fit TextFitter::measureWrapped(const platform::Window& control, Gdiplus::Size& needed) const {
  const Gdiplus::Size area = control.clientSize();
  const std::u16string_view text = control.text();
  needed = textExtent(control, text);
  const int32_t lineHeight = needed.height;
  // A height of zero has to leave here, as it is the divisor below. The comparisons are strict: a
  // text exactly as large as the area goes on to the loop and comes out as Wrapped.
  if (lineHeight == 0 || (needed.width < area.width && lineHeight < area.height)) return Fit::OneLine;
  const int32_t linesOfRoom = area.height / lineHeight;
  if (linesOfRoom <= 0) return Fit::LineTooHigh;
  if (linesOfRoom == 1 && needed.width > area.width) return Fit::LineTooWide;

  needed.width = 0;
  size_t lineStart = 0;
  for (size_t position = 0; position < text.size();) {
    const size_t wordStart = position;
    const std::u16string_view word = nextWord(text, position);
    // The line is measured as a whole from its start, not summed up from the widths of its words.
    int32_t width = textExtent(control, text.substr(lineStart, position - lineStart)).width;
    // A word that already stands at the start of its line stays there however wide it is; a new
    // line would not help it.
    if (width > area.width && wordStart > lineStart) {
      lineStart = wordStart;
      width = textExtent(control, word).width;
      needed.height += lineHeight;
    }
    needed.width = std::max(needed.width, width);
  }
  // Height is tested first, so a text with too many lines and too wide a word counts as
  // TooManyLines.
  if (needed.height > area.height) return Fit::TooManyLines;
  return needed.width > area.width ? Fit::WordTooWide : Fit::Wrapped;
}

// The text stays in the control even when the answer is false.
bool TextFitter::fits(platform::Window& control, std::u16string_view text) const {
  control.setText(text);
  Gdiplus::Size needed;
  return measureWrapped(control, needed) >= Fit::OneLine;
}

TextFitter::Fit TextFitter::setTextChecked(platform::Window& control, std::u16string_view text, std::string_view label,
                                           std::string_view sourceFile, int line) const {
  control.setText(text);
  Gdiplus::Size needed;
  const Fit fit = measureWrapped(control, needed);
  if (fit < Fit::OneLine && m_log && m_log->logs(PluginLog::TextFit)) {
    m_log->writeLine(sourceFile, line,
                     fmt::format("Warning {} {}: {}({},{}): {}", warningText(fit), m_language, label, needed.width,
                                 needed.height, platform::toUtf8(control.text())));
  }
  return fit;
}
