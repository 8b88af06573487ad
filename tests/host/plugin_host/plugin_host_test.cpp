/*
 * Runs the plugin_host program as a process of its own, with the echo plug-in loaded, and checks
 * its exit status, its output and the files it leaves. A test writes a scenario, one operation a
 * line, into a temporary folder; the program runs there, and the fixture keeps both output texts
 * of the latest run. What reached the plug-in comes back through "get heard". GoogleTest builds a
 * new fixture for each test, so no folder or output carries over. The last test calls the version
 * lookup directly instead.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <algorithm>

#include "platform/pictures/pictures.h"
#include "tests/support/test_files.h"
#include "vcaPlugin/src/common/logging/log_setup.h"

namespace {

using ::testing::HasSubstr;

struct PluginHost : testing::Test {
  // Runs in the folder, and returns the exit status.
  int start(const std::string& arguments) {
    const test::ProgramRun result = test::runProgram("plugin_host", "--plugin '" ECHO_PLUGIN "' " + arguments, folder);
    out = result.out;
    err = result.err;
    return result.status;
  }

  int run(std::string_view scenario, const std::string& options = "") {
    // Errors name the scenario by this file, hence the "s:1: " and the like in the expected
    // reports.
    test::writeText(folder / "s", scenario);
    return start(options + " s");
  }

  // What the plug-in hears of the last lines, after those that prepare it.
  std::string heard(const std::string& lines, const std::string& preparation = "mode 0x1800") {
    // The first "get heard" throws away what the start and the preparation caused, so the second
    // answers for the given lines alone.
    EXPECT_EQ(run(preparation + "\nget heard\n" + lines + "\nget heard", "--language de"), 0) << err;
    // Takes the text behind the last ": " and drops the final space and newline: "heard: <null>
    // \n" becomes "<null>". This holds as long as the plug-in's words contain no ": ".
    const size_t answer = out.rfind(": ") + 2;
    return out.substr(answer, out.size() - answer - 2);
  }

  test::TempFolder folder;
  std::string out;
  std::string err;
};

TEST_F(PluginHost, TurnsLinesIntoWhatAPersonWouldCause) {
  // Each word is message:wParam:lParam in hex. 20001 is y 2 in the upper 16 bits and x 1 in the
  // lower; wParam is 4 for shift, plus 1 while the left button is down, so the release has 4
  // again.
  EXPECT_EQ(heard("click 1 2 shift"), "200:4:20001 201:5:20001 202:4:20001");
  // The pointer passes the middle, x 8, before it reaches 16 (0x10), with the button held on the
  // way.
  EXPECT_EQ(heard("drag 0 1 16 1 ctrl"), "200:8:10000 201:9:10000 200:9:10008 200:9:10010 202:8:10010");
  // ctrl+a also brings a character message with the control code 1; Delete brings none.
  EXPECT_EQ(heard("key Delete\nkey ctrl+a"), "100:2e:0 101:2e:0 100:41:0 102:1:0 101:41:0");
  // The item is picked by its translated text, and its id 0x8101 returns as a command. The mode
  // decides whether a press (204) or a release (205) opens the menu.
  EXPECT_EQ(heard("menu 1 0 Alle entfernen"), "200:0:1 204:2:1 111:8101:0");
  EXPECT_EQ(heard("menu 1 0 Alle entfernen", "mode 0"), "205:0:1 111:8101:0");
  EXPECT_EQ(heard("command 33029\ntick 2\nmode 3"), "111:8105:0 10000001:8011:0 10000001:8011:0 paint");
  // A # starts a comment only at the start of a line; later it belongs to the value. Without a
  // value the plug-in gets null.
  EXPECT_EQ(heard("  # comment\r\n\r\nset echo a  # b\r\nset echo"), "<a  # b> <null>");
}

TEST_F(PluginHost, FeedsPacketsAndPaintsAfterEachFrame) {
  // Two bytes of length precede each packet: 000d is a header of 12 bytes and 1 of payload. The
  // marker is the top bit of the second header byte, clear in 62 and set in e2, so the first two
  // packets form one frame and are painted once.
  test::writeBytes(folder / "p", test::hex("000d 8062 0001 00000009 00000000 aa"
                                           "0010 81e2 0002 00000009 00000000 11111111"
                                           "000c 80e2 0003 0000000a 00000000"));
  EXPECT_EQ(heard("feed p"), "packet:9:12+1 packet:9:16+0 paint packet:10:12+0 paint");
}

TEST_F(PluginHost, AFailureNamesItsLineAndStopsUnlessTried) {
  test::writeText(folder / "empty", "");
  test::writeText(folder / "kept", "old");
  test::writeBytes(folder / "cut", test::hex("000c 80e2"));
  // The f in 8f announces 15 contributing sources, 60 bytes more than the 12 that the packet has.
  test::writeBytes(folder / "lying", test::hex("000c 8fe2 0001 00000000 00000000"));
  const std::pair<std::string, std::string> cases[] = {
      {"jump", "unknown operation \"jump\""},
      {"set other 1", "the plug-in refused the option \"other\""},
      {"mode 12x", "FLAGS must be a number from 0 to 4294967295, not \"12x\""},
      {"tick 1 2", "unexpected \"2\""},
      {"click 1", "Y is missing"},
      {"click 1 2 alt", "expected shift or ctrl, not \"alt\""},
      {"key ctrl+", "unknown key \"ctrl+\""},
      {"menu 1 1 Greyed", R"(cannot pick "Greyed"; the menu offers "Remove all")"},
      {"background absent", "cannot read absent"},
      {"background kept", "kept is no readable PNG, JPEG or TIFF picture"},
      {"feed cut", "cut ends inside packet 1"},
      {"feed lying", "packet 1 of lying is no valid RTP packet"},
      {"configure empty", "the plug-in refused the configuration in empty"},
      {"save kept", "the plug-in gave no configuration"},
      {"snapshot absent/a.png", "cannot write absent/a.png"},
  };
  std::string scenario;
  std::string reports;
  for (const auto& each : cases) {
    scenario.append("try ").append(each.first).append("\n");
    // Each case fills one line, so its place in the array, counted from 1, is its line number.
    reports.append("s:").append(std::to_string(&each - cases + 1)).append(": ").append(each.second).append("\n");
  }
  EXPECT_EQ(run(scenario), 0);
  EXPECT_EQ(err, reports);
  // A failed save must not touch the file that is already there.
  EXPECT_EQ(test::readText(folder / "kept"), "old");

  // Without "try" the second line ends the run, so "get b" gives no answer. A scenario from
  // standard input is called "-".
  test::writeText(folder / "in", "get a\njump\nget b");
  EXPECT_EQ(start("- <in"), 1);
  EXPECT_EQ(out, "a: panel paint \n");
  EXPECT_EQ(err, "-:2: unknown operation \"jump\"\n");
}

TEST_F(PluginHost, SavesBlobsAndSnapshotsAndTimesThem) {
  Gdiplus::Bitmap picture(40, 20, Gdiplus::PixelFormat::Rgb32);
  // The corner lies outside what the plug-in paints, so this blue must survive in the snapshot.
  picture.setPixel(39, 19, 0xFF0000FF);
  // The space in the name shows that an operation takes the rest of its line as one file name.
  test::writeBytes(folder / "a picture", platform::encodePicture(picture, platform::kPngMimeType).value());
  test::writeText(folder / "in", "blob");
  ASSERT_EQ(run("configure in\ntry save saved\nbackground a picture\nsnapshot shot.png", "--timing"), 0) << err;

  EXPECT_THAT(
      out, testing::MatchesRegex("time configure [0-9]+\ntime save [0-9]+\ntime background [0-9]+\ntime snapshot 0\n"));
  EXPECT_EQ(test::readText(folder / "saved"), "blob");
  const Gdiplus::Bitmap shot = platform::decodePicture(test::readBytes(folder / "shot.png")).value();
  EXPECT_EQ(shot.bounds(), picture.bounds());
  EXPECT_EQ(shot.pixel(19, 10), 0xFFFF0000);
  EXPECT_EQ(shot.pixel(39, 19), 0xFF0000FF);
}

// As on a full disk, or under a limit of the file size that would otherwise kill the program half-way through a file.
TEST_F(PluginHost, AFileThatCannotBeWrittenWholeLeavesTheOldOneAndNoPartOfItself) {
  for (const char* name : {"shot.png", "saved"}) test::writeText(folder / name, "old");
  test::writeText(folder / "in", std::string(3000, 'b'));
  int status = 0;
  {
    // The block ends the limit before the test reads the files back.
    const test::FileSizeLimit limit(1024, test::FileSizeLimit::Excess::Kills);
    status = run("try snapshot shot.png\nconfigure in\nsave saved");
  }
  EXPECT_EQ(status, 1);
  EXPECT_THAT(err, testing::MatchesRegex("s:1: cannot write shot.png\ns:3: cannot write saved\n"));
  for (const char* name : {"shot.png", "saved"}) EXPECT_EQ(test::readText(folder / name), "old") << name;
  const std::vector<std::filesystem::path> files{std::filesystem::directory_iterator(folder.path()), {}};
  // The test puts shot.png, saved, in and s there itself; a leftover part of a failed write would
  // raise the count.
  EXPECT_EQ(files.size(), 6U);
}

// By its first bytes.
std::string formatOf(const test::Bytes& file) {
  const std::string_view start(reinterpret_cast<const char*>(file.data()), file.size());
  if (start.starts_with("\x89PNG\r\n")) return "png";
  if (start.starts_with("\xFF\xD8\xFF")) return "jpeg";
  // The explicit length keeps the NUL inside the literal; without it the view would end after "MM"
  // and match too much.
  if (start.starts_with("II*") || start.starts_with(std::string_view("MM\0*", 4))) return "tiff";
  return "other";
}

TEST_F(PluginHost, SnapshotsTakeTheFormatThatTheirNameSays) {
  test::writeBytes(folder / "picture",
                   platform::encodePicture(Gdiplus::Bitmap(40, 20), platform::kPngMimeType).value());
  const std::pair<std::string, std::string> written[] = {
      {"a.png", "png"}, {"a.jpg", "jpeg"}, {"b.JPEG", "jpeg"}, {"a.tif", "tiff"}, {"b.Tiff", "tiff"}};
  // Only the last extension counts, and a bare "jpg" is a name without one.
  const char* const refused[] = {"a.gif", "a", "a.png.bak", "jpg"};
  std::string scenario = "background picture\n";
  std::string reports;
  for (const auto& [name, format] : written) scenario += "snapshot " + name + "\n";
  for (const char* name : refused) {
    scenario += fmt::format("try snapshot {}\n", name);
    reports += fmt::format("s:{}: cannot tell the format of {}: name it .png, .jpg or .tif\n",
                           std::ranges::count(scenario, '\n'), name);
  }
  ASSERT_EQ(run(scenario), 0);
  EXPECT_EQ(err, reports);

  const Gdiplus::Bitmap png = platform::decodePicture(test::readBytes(folder / "a.png")).value();
  for (const auto& [name, format] : written) {
    const test::Bytes file = test::readBytes(folder / name);
    EXPECT_EQ(formatOf(file), format) << name;
    const Gdiplus::Bitmap shot = platform::decodePicture(file).value();
    ASSERT_EQ(shot.bounds(), png.bounds()) << name;
    if (format == "tiff") {
      // TIFF has to keep every pixel, so it must equal the PNG exactly.
      EXPECT_EQ(shot, png);
    }
    // JPEG blurs the edges of what the plug-in draws a little; a wrong picture would be off by far more.
    int64_t difference = 0;
    for (size_t i = 0; i < png.pixels().size(); ++i) {
      difference += std::abs(Gdiplus::redOf(shot.pixels()[i]) - Gdiplus::redOf(png.pixels()[i]));
    }
    // An average of 4 levels of red per pixel, or 3200 in all for the 800 pixels.
    EXPECT_LE(difference, 4 * static_cast<int64_t>(png.pixels().size())) << name;
  }
  for (const char* name : refused) EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
}

TEST_F(PluginHost, RefusesABadStart) {
  test::writeText(folder / "s", "");
  // In turn: no scenario, an absent one, a folder, two scenarios, an unknown option, an option
  // without its value, and a text file as plug-in, which overrides the one that start() passes
  // first.
  for (const char* arguments : {"", "absent", ".", "s s", "--fast s", "s --language", "--plugin s s"}) {
    EXPECT_EQ(start(arguments), 1) << arguments;
    EXPECT_THAT(err, testing::StartsWith("plugin_host: "));
  }
  EXPECT_EQ(start("--help"), 0);
  EXPECT_THAT(out, HasSubstr("snapshot FILE.png"));
}

// The plug-in runs without them, so the scenario goes on; the folder is named all the same.
TEST_F(PluginHost, SaysWhenTheResourceFolderCannotBeRead) {
  test::writeText(folder / "file", "");
  const std::pair<std::string, bool> cases[] = {
      {"--resources absent", true}, {"--resources file", true}, {"--resources ''", true}, {"", false}};
  for (const auto& [options, isSaid] : cases) {
    EXPECT_EQ(run("get heard", options), 0) << options;
    EXPECT_EQ(err.find("plugin_host: the resources folder") != std::string::npos, isSaid) << options << ": " << err;
  }
  // Looks at the last case's run, so the case without the option has to stay at the end of the
  // list.
  EXPECT_THAT(err, testing::IsEmpty());
  run("get heard", "--resources absent");
  EXPECT_THAT(err, HasSubstr("\"absent\" cannot be read"));
}

TEST_F(PluginHost, OnlyAPluginCarriesAVersion) {
  const std::filesystem::path plugin = ECHO_PLUGIN;
  EXPECT_EQ(moduleVersionText(plugin.parent_path().string(), "echo_plugin.dll"), VERSION ".0");
  EXPECT_EQ(moduleVersionText(test::binaryFolder().string(), "plugin_host"), "devel");
  // The first 5000 bytes make a damaged plug-in, for which the version is empty rather than
  // "devel". The bytes that the span refers to live until the end of this statement.
  test::writeBytes(folder / "cut.so", std::span<const uint8_t>(test::readBytes(plugin)).first(5000));
  EXPECT_EQ(moduleVersionText(folder.path().string(), "cut.so"), "");
}

}  // namespace
