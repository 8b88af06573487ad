/*
 * Follows a text from the translation file to the control: parseTsFile yields entries,
 * TranslationCatalogue finds them by context and source, and TextFitter judges whether a text
 * fits. Help takes a similar path, as a file is first chosen by kind and language and then opened
 * through a viewer. Except for the shipped German texts, the files are written to temporary
 * folders. Windows and the help viewer are fakes that the tests can question afterwards.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "platform/files/files.h"
#include "platform/windows/help.h"
#include "tests/support/fake_window.h"
#include "tests/support/test_files.h"
#include "vcaPlugin/src/common/language/help_file.h"
#include "vcaPlugin/src/common/language/text_fitter.h"
#include "vcaPlugin/src/common/language/translations.h"
#include "vcaPlugin/src/common/language/ts_file.h"

namespace {

using ::testing::ElementsAre;
using Fit = TextFitter::Fit;

std::string entriesOf(std::string_view content) {
  std::string text;
  for (const TsEntry& entry : parseTsFile(content))
    text += entry.context + '/' + entry.source + '=' + entry.translation + ';';
  return text;
}

TEST(TsFile, ReadsThreeTagsAndSurvivesTheRest) {
  const std::string head = "<name>C</name>\n<source>s</source>";
  // An entry needs a name, a source and a translation that is not empty. Attributes are ignored,
  // so an unfinished translation counts. Of the entities just the two angle brackets are decoded,
  // and carriage returns are dropped. A text is cut after 1023 characters, whereas a name of 32
  // characters leaves the context empty. A file that ends inside a translation still yields what
  // was read.
  const std::pair<std::string, std::string> cases[] = {
      {head + R"(<translation type="unfinished">t</translation>)", "C/s=t;"},
      {head + "<translation></translation>", ""},
      {head + "<translation/>t\n", ""},
      {head + "\n<location line=\"3\"/>\n<translation>t</translation>", "C/s=t;"},
      {head + "<translation>&lt;a&gt; &amp; &quot;</translation>", "C/s=<a> &amp; &quot;;"},
      {"<name>C</name><source>a\r\nb\n</source><translation>c\nd</translation>", "C/a\nb\n=c\nd;"},
      {head + "<translation>" + std::string(2000, 'x') + "</translation>", "C/s=" + std::string(1023, 'x') + ';'},
      {head + "<translation>cut", "C/s=cut;"},
      {head + "<translation\n>t</translation><", ""},
      {"<source>s</source><translation>t</translation>", ""},
      {"<name>" + std::string(32, 'n') + "</name><source>s</source><translation>t<", "/s=t;"},
      {"<>></><", ""},
  };
  for (const auto& [content, entries] : cases) EXPECT_EQ(entriesOf(content), entries) << content;
}

struct Translations : testing::Test {
  // The single bracket after the translation is enough to end it, so no closing tag is written.
  void write(const std::string& code, const std::string& translation) {
    test::writeText(folder / ("m_" + code + ".ts"),
                    "<name>Menu</name><source>Go</source><translation>" + translation + "<");
  }
  void load(const char* language) { catalogue.load(folder.path().c_str(), "m", language); }
  std::u16string_view go() const { return catalogue.translate("Menu", u"Go"); }

  test::TempFolder folder;
  TranslationCatalogue catalogue;
};

TEST_F(Translations, AnotherLanguageReplacesTheTextsButLeavesThoseInUseAlive) {
  write("de", "Los geht's, über alle Berge");
  load("de");
  const std::u16string_view german = go();
  // The language stays the same, so the next load must not read the file again: the text is still
  // the first one, not "changed".
  write("de", "changed");
  load("de");
  EXPECT_EQ(go(), german);

  const char16_t* source = u"Go";
  EXPECT_EQ(catalogue.translate("Display", source), source);
  // There is no French file, so the lookup falls back to the source text. The view taken from the
  // German catalogue must stay readable all the same, which means that a load may not free the
  // texts it replaces.
  load("fr");
  EXPECT_EQ(catalogue.translate("Menu", source), source);
  EXPECT_EQ(german, u"Los geht's, über alle Berge");
}

TEST_F(Translations, WithoutALanguageTheEnvironmentDecides) {
  write("de_DE", "Los");
  // The encoding after the dot is dropped, and de_DE selects the file with that full code. For
  // fr_CA the region goes as well. The environment belongs to the whole process, so both variables
  // are removed before other tests run.
  setenv("LANG", "de_DE.UTF-8", 1);
  load(nullptr);
  EXPECT_EQ(go(), u"Los");
  EXPECT_EQ(catalogue.languageCode(), "de_DE");

  unsetenv("LANG");
  setenv("LC_ALL", "fr_CA.UTF-8", 1);
  EXPECT_EQ(getLanguageCode(""), "fr");
  unsetenv("LC_ALL");
}

TEST_F(Translations, TheShippedGermanCoversMenusAndLabels) {
  catalogue.load((test::sourceFolder() / "resources").c_str(), "plugin_zor", "de");
  EXPECT_EQ(catalogue.translate("Menu", u"Add negatives"), std::u16string_view(u"Negativbeispiele hinzufügen"));
  EXPECT_EQ(catalogue.translate("Display", u"Trailer"), std::u16string_view(u"Anhänger"));
}

TEST(Help, PrefersAPageAndThenTheLanguage) {
  const test::TempFolder folder;
  HelpRecord help;
  const auto find = [&] { findHelpFile(help, folder.path().string(), "de", "base", "D"); };
  find();
  EXPECT_EQ(help.path, u"");
  // The files stay in the folder, so each new one has to win against all those before it. An
  // English page therefore beats German compiled help, and the language decides between files of
  // the same kind.
  const std::pair<const char*, std::u16string_view> worstFirst[] = {{"base_en.chm", u"\\base_en.chm"},
                                                                    {"base_de.chm", u"\\base_de.chm"},
                                                                    {"doc/D/help_en.htm", u"\\doc\\D\\help_en.htm"},
                                                                    {"doc/D/help_de.htm", u"\\doc\\D\\help_de.htm"}};
  for (const auto& [file, ending] : worstFirst) {
    test::writeText(folder / file, "");
    find();
    EXPECT_TRUE(help.path.ends_with(ending)) << file;
    EXPECT_EQ(help.isHtml, ending.ends_with(u".htm"));
  }
}

TEST(Help, FallsBackFromATopicToTheStartPage) {
  struct Viewer : platform::HelpViewer {
    bool openDocument(std::u16string_view path) override { return asked.emplace_back(path), true; }
    // Refuses a location that ends in "missing", which makes openHelp try again without the topic.
    bool showCompiledHelp(platform::WindowHandle /*owner*/, std::u16string_view location) override {
      return !asked.emplace_back(location).ends_with(u"missing");
    }
    std::vector<std::u16string> asked;
  } viewer;
  // No viewer is set yet, so even a complete record fails. The empty record below fails with a
  // viewer too, and without asking it, since the list at the end has no entry for it.
  EXPECT_FALSE(openHelp({u"a.htm", u"", true}, {}));
  platform::setHelpViewer(&viewer);
  EXPECT_FALSE(openHelp({}, {}));
  EXPECT_TRUE(openHelp({u"a.htm", u"topic", true}, {}));
  EXPECT_TRUE(openHelp({u"b.chm", u"topic", false}, {}));
  EXPECT_TRUE(openHelp({u"c.chm", u"missing", false}, {}));
  // The viewer is a local object, so its address must be withdrawn before the test returns.
  platform::setHelpViewer(nullptr);
  EXPECT_THAT(viewer.asked, ElementsAre(u"a.htm", u"b.chm::/topic", u"c.chm::/missing", u"c.chm"));
}

TEST(TextFitter, WrapsAtBreaksAndSaysWhatExceeds) {
  test::FakeWindow control;
  const Gdiplus::Size word = TextFitter::textExtent(control, u"word ");
  std::u16string twelveWords;
  for (int i = 0; i < 12; ++i) twelveWords += u"word ";
  const struct {
    std::u16string text;
    int extraWidth;
    double lines;
    Fit fit;
    int linesNeeded;
    const char* language = "en";
  } cases[] = {
      {u"word ", 1, 1.5, Fit::OneLine, 1},           {u"word ", 0, 1.5, Fit::Wrapped, 1},
      {u"word ", -1, 1.5, Fit::LineTooWide, 1},      {u"word ", 1, 0.5, Fit::LineTooHigh, 1},
      {u"wordword word", 0, 2, Fit::WordTooWide, 2}, {u"wordword", 0, 2, Fit::Wrapped, 2, "ja"},
      {twelveWords, 0, 12, Fit::Wrapped, 12},        {twelveWords, 0, 11, Fit::TooManyLines, 12},
      {u"", -word.width, 0, Fit::OneLine, 0},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(&each - cases);
    control.size = {word.width + each.extraWidth, static_cast<int>(word.height * each.lines)};
    const TextFitter fitter(nullptr, each.language);
    // The values of Fit are ordered: from OneLine upwards the text fits, below it something
    // exceeds the control.
    EXPECT_EQ(fitter.fits(control, each.text), each.fit >= Fit::OneLine);
    Gdiplus::Size needed;
    // No text is passed here, so the result is about the one that fits was given just before; the
    // two calls must stay in this order.
    EXPECT_EQ(fitter.measureWrapped(control, needed), each.fit);
    EXPECT_EQ(needed.height, each.linesNeeded * word.height);
  }
}

TEST(TextFitter, WarnsInTheLogWhenAskedTo) {
  const test::TempFolder folder;
  TabInfo log("m", "", "de");
  log.openLog(*platform::createNewFile((folder / "log").string()));
  test::FakeWindow control;
  control.size = {5, 5};
  // The pattern has to match the whole file, so just one of the two levels may lead to a warning.
  // Its numbers are left open because they depend on the font.
  for (const uint32_t level : {0x4008, 0x4040}) {
    log.setLogLevel(level);
    TextFitter(&log, "de").setTextChecked(control, u"Größe", "size", "src/panel.cpp", 12);
  }
  EXPECT_THAT(
      test::readText(folder / "log"),
      testing::MatchesRegex("panel.cpp:12 Warning EXCEED_SINGLELINE_HEIGHT de: size\\([0-9]+,[0-9]+\\): Größe\n"));
}

}  // namespace
