/*
 * Feeds arbitrary bytes to the two readers of resource files and aborts when one of them breaks a
 * rule. run() writes the input to a file, because both readers take a path, and hands that path
 * first to the style check and then to the translation check. Either check may meet content meant
 * for the other and has to cope with it.
 */
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_target.h"
#include "platform/text/unicode.h"
#include "tests/support/test_files.h"
#include "vcaPlugin/src/common/language/translations.h"
#include "vcaPlugin/src/common/language/ts_file.h"
#include "vcaPlugin/src/common/style/style_sheet.h"

// An input is the content of a file from the resource folder. It is read as a style file and as a translation file.
namespace fuzz {
namespace {

void readStyle(const std::string& path) {
  StyleSheet sheet;
  sheet.setTextFonts("Arial", 19.0F, 17.5F);
  const bool read = sheet.parseFile(path);
  for (size_t slot = 0; slot < kColorSlotCount; ++slot) {
    const uint32_t color = sheet.color(static_cast<ColorSlot>(slot));
    // A failed read must leave each slot at 0. After a successful one a slot is 0 or has 0xFF as
    // its top byte: 0xFF00FF00 passes, 0x0000FF00 aborts.
    if (color != 0 && (!read || color >> 24 != 0xFF)) std::abort();
  }
  // Any family and any size that a file names must give a font.
  if (read) sheet.createFont(FontSlot::Default);
}

void readTranslations(const std::string& path, std::span<const uint8_t> content) {
  TranslationCatalogue catalogue;
  if (!catalogue.readTsFile(path)) std::abort();
  const std::vector<TsEntry> entries = parseTsFile({reinterpret_cast<const char*>(content.data()), content.size()});
  for (const TsEntry& entry : entries) {
    const std::u16string source = platform::toUtf16(entry.source);
    // The lookup takes a zero-terminated string, so a source with a zero inside would be searched
    // for by its first part only.
    if (source.find(u'\0') != std::u16string::npos) continue;
    // Getting the argument itself back counts as not found.
    if (catalogue.translate(entry.context, source.c_str()) == source.c_str()) std::abort();
  }
}

}  // namespace

void run(std::span<const uint8_t> input) {
  static const test::TempFolder folder;
  const std::string path = folder / "file";
  test::writeBytes(path, input);
  readStyle(path);
  readTranslations(path, input);
}

std::vector<test::Bytes> seeds() {
  const std::filesystem::path resources = test::sourceFolder() / "resources";
  return {
      test::readBytes(resources / "style/0/style.xml"),
      test::readBytes(resources / "plugin_zor_de.ts"),
      test::bytesOf(R"(<color><Button><pen>0x00FF00</pen><foreground>-1</foreground></Button></color>)"),
      test::bytesOf(R"(<s><fonts><Default><font size="1e30" min="nan" max="4.5">Mono</font></Default></fonts></s>)"),
      test::bytesOf(
          "<name>Menu</name>\r\n<source>a &lt;\r\nb</source><x/>\n<translation type=\"x\">\xC3\xA4&gt;</translation>"),
  };
}

}  // namespace fuzz
