/*
 * Checks what a host application meets when it loads the plug-in: the exported functions, the
 * options and their refusals, help, display modes, metadata drawing and filtering, the scene graph
 * and the log files. Tests create a driver, feed it options or packets and look at return values,
 * saved configurations or the ink in the target picture. The logging tests point the plug-in at a
 * temporary folder through registry settings, and let the driver's scope end before they read the
 * final logs. An empty configuration has 8 bytes, which several tests use as proof that nothing
 * was stored.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "platform/windows/help.h"
#include "ruleengine/vcd/vocabulary/object_class.h"
#include "tests/support/bitmaps.h"
#include "tests/support/plugin_driver.h"
#include "tests/support/recording_builder.h"
#include "tests/support/stream_builder.h"
#include "tests/support/test_files.h"
#include "tests/support/test_registry.h"

namespace {

using namespace test;
using namespace testing;

// Packets go in one by one and in order, since a frame may be spread over more than one.
void feed(PluginDriver& host, const Packets& packets) {
  for (const Bytes& packet : packets) host.feed(packet);
}

TEST(Exports, AnnounceOneAlgorithm) {
  // Taking the pointer type from the declared function keeps the cast in step with its signature.
  const auto algorithms = reinterpret_cast<decltype(&getSupportedAlgorithms)>(pluginExport("getSupportedAlgorithms"));
  const auto plugins = reinterpret_cast<decltype(&getSupportedPlugins)>(pluginExport("getSupportedPlugins"));
  // The list ends with a zero, which is checked along with the one entry.
  EXPECT_THAT(std::vector(algorithms(), algorithms() + 2), ElementsAre(0x02000001, 0));
  EXPECT_EQ(std::u16string(plugins(0)->name), u"Vantrel");
  EXPECT_EQ(plugins(0x000A1234)->algorithmId, 0x02000001U);
  EXPECT_EQ(plugins(0x000B0F0B), nullptr);

  const auto create = reinterpret_cast<decltype(&createUiPlugin)>(pluginExport("createUiPlugin"));
  // The object must come to life without a language, builder or folder. The caller owns it, here
  // through unique_ptr.
  const std::unique_ptr<VcaUiPluginBase> bare(create(nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(bare->getConfigurationSize(), 8U);
}

TEST(Options, AnswersFitTheCallersBuffer) {
  PluginDriver host;
  EXPECT_EQ(host.get("proper"), "<panel><width>293</width><height>244</height></panel>");
  EXPECT_EQ(host.get("requirements"), "true");
  EXPECT_EQ(host.get("info"), "<info></info>");
  EXPECT_THAT(host.get("help"), EndsWith("help_en.htm"));
  // The second box names no size and takes that of the first. The answers below list the positive
  // box first, although it was sent last.
  host.set("boundingboxes", "0;0;0;2048;4096|1;1024;0");

  // The result is the length of the text without its terminator if there is a buffer, and the size
  // that a buffer needs if there is none: 35 characters against 36 bytes for the two boxes. One
  // byte less leaves room for whole entries only, so the second box is dropped and 19 characters
  // remain. A key may be shortened to "boun", but "pro" finds nothing.
  struct Case {
    const char* key;
    int size;  // 0 for no buffer
    int result;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"boun", 36, 35, "1;1024;0;2048;4096|0;0;0;2048;4096|"},
      {"boun", 35, 19, "1;1024;0;2048;4096|"},
      {"boun", 1, 0, ""},
      {"pro", 100, 0, ""},
      {nullptr, 100, 0, ""},
      {"boun", 0, 36, nullptr},
      {"requ", 0, 14, nullptr},
      {"name", 0, 1, nullptr},
      {"other", 0, 0, nullptr},
  };
  for (const Case& each : cases) {
    // The filling of 'x' would show up in the comparison if the terminator were not written. For
    // size 0 the vector is empty and its pointer is compared with null.
    std::vector<char> buffer(each.size, 'x');
    EXPECT_EQ(host->getOption(each.key, buffer.data(), each.size), each.result) << each.size;
    EXPECT_STREQ(buffer.data(), each.text);
  }
}

// The sizes refused for their area lie just above 4096 pixels: 33 x 125 is 4125, and 144 x 114 at
// half resolution is 72 x 57, or 4104. The size accepted at the end, 128 x 128, comes to exactly
// 64 x 64 = 4096 at half resolution.
TEST(Options, BadValuesAreRefusedWithoutChange) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"learnX", "1"},
      {nullptr, nullptr},
      {"selectGeo", nullptr},
      {"colorGeo", nullptr},
      {"image", nullptr},
      {"roi", "0;0;16384"},
      {"vcdresolution", "640"},
      {"vcdresolution", "99999x99999"},
      {"export", nullptr},
      {"boundingboxes", nullptr},
      {"boundingboxes", "1;0;0;2048;4096|1;5"},
      {"boundingboxes", "1;0;0;2048"},
      {"boundingboxes", "1;0;0;13200;2913"},  // 258 x 32
      {"boundingboxes", "1;0;0;1638;11833"},  // 32 x 130
      {"boundingboxes", "1;0;0;6656;11651"},  // 130 x 128
      {"boundingboxes", "1;0;0;-2048;4096"},
      {"boundingboxes", "1;0;0;100;100"},     // 2 x 1
      {"boundingboxes", "1;0;0;358;5825"},    // 7 x 64
      {"boundingboxes", "1;0;0;3277;455"},    // 64 x 5
      {"boundingboxes", "1;0;0;1690;11378"},  // 33 x 125: 4125 pixels, too many for full resolution
      {"boundingboxes", "1;0;0;3840;5825"},   // 75 x 64: odd at half resolution
      {"boundingboxes", "1;0;0;7373;10376"},  // 144 x 114: 72 x 57 at half resolution, too many again
  };
  // Every number is read whole, or not at all.
  const std::vector<std::pair<const char*, const char*>> unreadable = {
      {"boundingboxes", "1;a;b;c;d"},
      {"boundingboxes", "1;1638;3641;3277;29x13"},
      {"boundingboxes", "x;1;2;3;4"},
      {"boundingboxes", "1;1638;3641;;2913"},
      {"boundingboxes", "1;1638; 3641;3277;2913"},
      {"boundingboxes", "1;1638;3641;3277;2913;5"},
      {"boundingboxes", "1;1638;3641;3277;99999999999"},
      {"testboxes", "1;1638;3641;3277;29x13"},
      {"generate", nullptr},
      {"generate", "0x"},
      {"markAll", nullptr},
      {"markAll", "+1"},
      {"tabpage", "xyz"},
      {"tabpage", "65537 "},
      {"learn", "one"},
      {"learn", "4294967296"},
      {"condense", "1e5"},
      {"reset", "-65537"},
      {"deleteTab", "x"},
      {"changeTab", "0=Zero"},
      {"changeTab", "abc=Zero"},
      {"changeTab", "=Zero"},
      {"nameList", "0=Zero"},
      {"nameList", "65537=A|x=B"},
      {"vcdresolution", "640x36O"},
      {"vcdresolution", "x360"},
      {"roi", "0;0;16384;x"},
      {"roi", "0;0;16384;16384;5"},
      {"selectGeo", "1:x"},
      {"selectGeo", "256:1"},
      {"selectGeo", "1:2:3"},
      {"colorGeo", "2:FF123456|0:nonsense"},
      {"colorGeo", "x:FF123456"},
      {"ZORObjects", "all"},
      {"propertyPanel", "12a"},
  };
  const auto expectRefused = [](PluginDriver& host, const auto& list) {
    // The saved configuration, the boxes and the names together make up the state that a refusal
    // must not touch.
    const auto state = [&] { return toHex(host.save()) + " boxes " + host.get("boun") + " names " + host.get("name"); };
    const std::string before = state();
    for (const auto& [key, value] : list) {
      EXPECT_EQ(host.set(key, value), -1) << key << " " << PrintToString(value);
      // Compared after each entry, so that a change is reported with the value that caused it.
      EXPECT_EQ(state(), before) << key << " " << PrintToString(value);
    }
  };
  // Run without and with a detector, because a value could be refused merely for want of one to
  // receive it.
  for (const bool withDetector : {false, true}) {
    PluginDriver host;
    if (withDetector) host.set("tabpage", "65537");
    expectRefused(host, cases);
    // Among these are 4294967296, one more than 32 bits hold, and "640x36O", which ends in a
    // letter. Some have a sound first part, such as "65537=A|x=B", and must still change nothing.
    expectRefused(host, unreadable);
    // Still the size of an empty configuration, so no refused value left a trace in the detector.
    EXPECT_EQ(host.save().size(), 8U);
    EXPECT_EQ(host.set("applyOnClose", nullptr), 0);
    // The object still takes a good value after the refusals: 6554 x 11651 units are 128 x 128
    // pixels.
    EXPECT_EQ(host.set("boundingboxes", "1;0;0;6554;11651"), 0);
  }
  // Samples on show, which a wrong reading would move, label, add to or wipe.
  PluginDriver marked;
  marked.set("tabpage", "65537");
  // Without these samples the checks that follow would prove little, hence ASSERT.
  ASSERT_EQ(marked.set("boundingboxes", "1;1638;3641;3277;2913|0;8192;3641;3277;2913"), 0);
  expectRefused(marked, unreadable);
}

// Units of a 640 x 360 picture, where 3277 x 2913 is 64 x 32 pixels. Boxes lie within when their pixels do. A refused
// list leaves the samples as they were, and the detector without a patch size. Test boxes are held to the same.
TEST(Options, BoxesMustLieWithinThePicture) {
  // In the first list just the middle box lies outside, and the whole list must fall with it. The
  // value 65636 is 65536 + 100, so cutting it to 16 bits would make it look like a good position.
  const char* const outside[] = {
      "1;1638;3641;3277;2913|1;40000;-100;3277;2913|0;25395;23302;3277;2913",
      "1;-100;3641;3277;2913",
      "0;1638;-1;3277;2913",
      "1;29517;0;3277;2913",     // a pixel past the right edge
      "0;0;29901;3277;2913",     // and past the bottom one
      "1;65636;0;3277;2913",     // what 16 bits make 100
      "1;6554;3641;-3277;2913",  // which would reach left
      "0;1638;3641;3277;-2913",
  };
  PluginDriver host;
  host.set("tabpage", "65537");
  // The empty round has to come first, as samples set once stay for the rest of the test.
  for (const bool withSamples : {false, true}) {
    // The first ends at 32769 units, but at pixel 640.
    if (withSamples) {
      ASSERT_EQ(host.set("boundingboxes", "1;29492;0;3277;2913|0;0;29855;3277;2913"), 0);
    }
    const std::string before = host.get("boun");
    for (const char* list : outside) {
      // Boxes and test boxes go through the same lists, and neither option may alter the samples
      // that "boun" reports.
      EXPECT_EQ(host.set("boundingboxes", list), -1) << list;
      EXPECT_EQ(host.set("testboxes", list), -1) << list;
      EXPECT_EQ(host.get("boun"), before) << list;
    }
    if (!withSamples) {
      EXPECT_EQ(host.save().size(), 8U);
    }
  }
  // The accepted boxes touch the right and the bottom edge: 576 + 64 = 640 and 328 + 32 = 360.
  EXPECT_THAT(host.boxes(), ElementsAre(LabelledBox{1, {576, 0, 64, 32}}, LabelledBox{0, {0, 328, 64, 32}}));
}

TEST(Options, BoxesTakeThePatchSizeAndOthersAreSkipped) {
  PluginDriver host;
  host.set("tabpage", "65537");
  // The second box sets the patch size of 64 x 128 pixels, and the first, which differs from it,
  // is dropped.
  host.set("boundingboxes", "1;0;0;2048;2048|1;50;50;3277;11651");
  EXPECT_EQ(host.get("boun"), "1;50;50;3277;11651|");
  host.set("boundingboxes", "7;100;100|-1;200;200;0;0|1;300;300;2048|1;400;400");
  // Positions without a size, or with a size of zero, take the patch size. It is written as 3276 x
  // 11650, since 64 pixels are 3276.8 units and the fraction is cut. A label of 7 counts as 1 and
  // one of -1 as 0. The entry with a width but no height is left out, and so is the one after it.
  EXPECT_EQ(host.get("boun"), "1;100;100;3276;11650|0;200;200;3276;11650|");
}

TEST(Help, F1OpensThePage) {
  struct Viewer : platform::HelpViewer {
    std::u16string opened;
    // Keeps the path and reports success if there was one.
    bool openDocument(std::u16string_view path) override { return !(opened = path).empty(); }
    bool showCompiledHelp(platform::WindowHandle /*owner*/, std::u16string_view /*location*/) override { return false; }
  } viewer;
  platform::setHelpViewer(&viewer);
  PluginDriver().send(platform::Msg::KeyDown, platform::Key::F1);
  // The viewer is a local object, so the global pointer to it has to be cleared before the test
  // returns.
  platform::setHelpViewer(nullptr);
  EXPECT_TRUE(viewer.opened.ends_with(u"help_en.htm"));
}

TEST(Modes, TheWordsForEverythingEditSamples) {
  // The two words differ in bit 0x10000 alone. Without it a click selects the sample; with it the
  // first message to the panel carries no selection.
  for (const auto& [flags, selectsSamples] : {std::pair{0xFF40U, true}, {0x1FF40U, false}}) {
    PluginDriver host;
    host->setMode(0, flags);
    host.set("boundingboxes", "1;0;0;3277;5825");
    // The box is 64 x 64 pixels at the origin, so this is its centre.
    host.click({32, 32});
    EXPECT_EQ(host.panel.sent.at(0).lParam != 0, selectsSamples);
  }
}

TEST(Metadata, AFrameIsShownWhenItsLastPacketHasCome) {
  PluginDriver host;
  host->setMode(0, DisplayFlag::Boxes);
  StreamBuilder stream;
  // The 2000 bytes under a tag to be ignored push the frame beyond one packet; the assertion below
  // makes sure of that.
  stream.beginFrame(3600).tag(VCD_IgnoreTag, Bytes(2000)).object(ObjectBuilder(7).box(100, 50, 200, 150));
  const Packets packets = stream.endFrame();
  ASSERT_EQ(packets.size(), 2U);
  feed(host, packets);
  const Gdiplus::Rect drawn = inkBounds(host.target);
  // The tolerance leaves room for the width of the outline around the box.
  EXPECT_NEAR(drawn.x, 100, 4);
  EXPECT_NEAR(drawn.right(), 200, 4);

  // Neither a frame without its information, nor one that comes in a pause or without a flag that asks for it.
  feed(host, stream.beginLayer(7200).object(ObjectBuilder(8).box(300, 50, 400, 150)).endFrame());
  // The earlier picture stays as it was, neither replaced nor cleared by what is turned down.
  EXPECT_EQ(inkBounds(host.target), drawn);
  host.set("pause", "1");
  feed(host, stream.frame(10800, {ObjectBuilder(8).box(300, 50, 400, 150)}));
  EXPECT_EQ(inkBounds(host.target), drawn);
  host.set("pause", "0");
  // The same object at a later time is drawn once the pause ends, so it was the pause that held
  // the frame before it back.
  feed(host, stream.frame(14400, {ObjectBuilder(8).box(300, 50, 400, 150)}));
  EXPECT_NEAR(inkBounds(host.target).x, 300, 4);
}

TEST(Metadata, TheFilterFollowsTabMenuAndOption) {
  PluginDriver host;
  host->setMode(0, kViewing | DisplayFlag::Boxes);
  StreamBuilder stream;
  uint32_t time = 0;
  // The objects of three detectors, from left to right.
  const auto shown = [&] {
    std::vector<ObjectBuilder> objects;
    for (const uint32_t detector : {0x10001, 0x10002, 0x20001}) {
      // The size grows with each object added, giving left edges of 100, 300 and 500.
      const auto left = static_cast<int32_t>(100 + 200 * objects.size());
      objects.push_back(ObjectBuilder(detector)
                            .box(left, 100, left + 50, 150)
                            .objectClass(ObjectClassId::Vantrel)
                            .detector({detector, 0, 0}));
    }
    // Each call feeds a frame with a later time than the one before, so that the filter in force
    // is applied to fresh data.
    feed(host, stream.frame(time += 3600, objects));
    std::string marks;
    for (const float left : {50.0F, 250.0F, 450.0F}) {
      // Each strip starts 50 pixels left of its box and is 150 wide, so it holds one object and
      // none of its neighbours.
      marks += inkBounds(host.target.clone({left, 100, 150, 50}, Gdiplus::PixelFormat::Argb32)).isEmpty() ? '.' : '#';
    }
    return marks;
  };
  EXPECT_EQ(shown(), "###");
  // 131072 is 0x20000: the upper half names a class and the lower half, being zero, no single
  // detector. Of the three ids just 0x20001 matches.
  host.set("ZORObjects", "131072");
  EXPECT_EQ(shown(), "..#");
  // 65538 is 0x10002. Choosing its tab shows the objects of its whole class, thus 0x10001 as well.
  host.set("tabpage", "65538");
  EXPECT_EQ(shown(), "##.");
  host.menu(u"Show current detector");
  EXPECT_EQ(shown(), ".#.");
  host.set("ZORObjects", "65537");
  EXPECT_EQ(shown(), "#..");
  // A refused value leaves the filter of the line before in force.
  EXPECT_EQ(host.set("ZORObjects", "first"), -1);
  EXPECT_EQ(shown(), "#..");
  host.set("ZORObjects", "-1");
  EXPECT_EQ(shown(), "###");
}

TEST(SceneGraph, BothPlanesDrawThroughTheBuilder) {
  // Declared outside the block, so that the factory and its builder outlive the plug-in that draws
  // through them.
  RecordingFactory factory;
  {
    PluginDriver host(createPlugin("en", &factory));
    const RecordingBuilder& builder = factory.builder;
    const auto sceneLength = [&] { return builder.scene().toString().size(); };
    host->setMode(0, kEditingSamples | DisplayFlag::Boxes);
    // Paints once before measuring, so that the first length is that of a scene without samples or
    // objects.
    host.pump();
    const size_t empty = sceneLength();
    host.click({100, 100});
    const size_t withSample = sceneLength();
    feed(host, StreamBuilder().frame(3600, {ObjectBuilder(7).box(300, 50, 400, 150)}));
    EXPECT_GT(withSample, empty);
    // The scene grows twice, first by the editor's sample and then by the object from the
    // metadata, so neither plane replaces the other.
    EXPECT_GT(sceneLength(), withSample);
    EXPECT_EQ(builder.problem(), "");
    // With a builder at hand nothing is painted into the bitmap itself.
    EXPECT_EQ(inkBounds(host.target), Gdiplus::Rect{});
  }
}

TEST(Logging, TracesOperationsAndPacketsAndDumpsBlobs) {
  const TempFolder folder;
  const TempRegistry registry(0x2A24C, folder.path());
  const Bytes blob = hex("02000001 0011 0001 aa 00000000");
  {
    PluginDriver host;
    // A null blob gets no dump of its own: the first number, 0, still goes to the blob configured
    // next.
    host->configure(kAlgorithmId, nullptr, 100);
    host.configure(blob);
    host.save();
    host.set("learnX", "1");
    host.get("requ");
    StreamBuilder stream;
    feed(host, stream.frame(3600));
    // From here on packets are no longer traced, which the check for sequence number 2 relies on.
    host->setMode(0, DisplayFlag::EditorOnly);
    feed(host, stream.frame(7200));
  }
  std::string log;
  std::string streamDump;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    if (entry.path().extension() != ".log") continue;
    // Two kinds of log share the folder: the dump of the metadata stream, known by its prefix, and
    // the log of operations.
    if (entry.path().filename().string().starts_with("vcd-")) {
      streamDump = readText(entry);
      continue;
    }
    log = readText(entry);
    // The blobs are named after the log beside them. One counter serves both kinds, so the input
    // has number 0 and the saved configuration number 1.
    EXPECT_EQ(readBytes(entry.path().string() + "-input-0.qen"), blob);
    EXPECT_EQ(readBytes(entry.path().string() + "-current-1.qen"), blob);
  }
  // The line number in the source is left open, as it changes with each edit. The last pattern
  // needs the destructor to have run, which is why the driver sits in a block of its own.
  for (const char* line : {"\nplugin.cpp:[0-9]+ setMode 0 1c40 start\n", " configure end\n",
                           " setOption learnX 1 start\n", " setOption -1 end\n", " getOption true end\n",
                           "\nsequence number: 1\ntime: ", "\nheaderlength: 0\n", " ~Plugin end\n"}) {
    EXPECT_THAT(log, ContainsRegex(line));
  }
  EXPECT_THAT(log, Not(HasSubstr("sequence number: 2")));
  // The library that is loaded, wherever it lies and whatever the resource folder.
  const std::string library = std::filesystem::canonical(binaryFolder() / "plugin_zor.so").string();
  EXPECT_THAT(log, HasSubstr("\nplugin path: " + library + ", version: " VERSION ".0\n"));
  EXPECT_THAT(streamDump, HasSubstr("640"));
}

// The dump reads what the plug-in's own decoder reads: RTP packets up to their largest size.
TEST(Logging, TheStreamDumpTakesEveryTagOfALargePacket) {
  const TempFolder folder;
  const TempRegistry registry(0x20009, folder.path());
  Bytes packet = hex("80e20001 00000e10 ffffffff");
  // A tag takes 8 bytes, so 760 of them make the 6080 bytes of payload expected below, after a
  // header of 12.
  for (int tag = 0; tag < 760; ++tag) packet = join(packet, hex("00020004 00000001"));
  {
    PluginDriver host;
    host.feed(packet);
  }
  std::string dump;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    if (entry.path().filename().string().starts_with("vcd-")) dump = readText(entry);
  }
  EXPECT_THAT(dump, HasSubstr("size (header/payload): (12/6080)"));
  // Heading and content are counted apart, so a tag that is listed but not decoded would be
  // noticed.
  EXPECT_EQ(occurrences(dump, " Layer0 Tag 0x0002 AlarmFlags "), 760U);
  EXPECT_EQ(occurrences(dump, "  bitmask: 0x80000000\n"), 760U);
}

// A folder that cannot be read leaves the object without styles, translations and help; its log says so at the start.
TEST(Logging, SaysWhenTheResourceFolderCannotBeRead) {
  TempPluginLog pluginLog;
  const TempFolder folder;
  // An ordinary file is a path that exists and yet cannot be read as a folder.
  writeText(folder.path() / "file", "");
  const std::filesystem::path resources = sourceFolder() / "resources";
  const std::pair<std::filesystem::path, bool> cases[] = {
      {folder.path() / "absent", true}, {folder.path() / "file", true}, {resources, false}};
  for (const auto& [resourceFolder, isSaid] : cases) {
    std::string help;
    {
      PluginDriver host(createPlugin("de", nullptr, resourceFolder));
      help = host.get("help");
    }
    const std::string log = pluginLog.take();
    // The path must appear in full, so that the log tells which folder was meant.
    const std::string line = "resource folder \"" + resourceFolder.string() + "\" cannot be read";
    EXPECT_EQ(log.find(line) != std::string::npos, isSaid) << log;
    // The absence of help and the line in the log must go together; for the real folder neither
    // may occur.
    EXPECT_EQ(help.empty(), isSaid) << resourceFolder;
  }
}

// Objects made together share the second that their file names tell.
TEST(Logging, ObjectsOfTheSameSecondKeepLogsAndDumpsOfTheirOwn) {
  constexpr size_t kObjects = 6;
  const TempFolder folder;
  const TempRegistry registry(0x2A049, folder.path());
  {
    std::vector<std::unique_ptr<PluginDriver>> hosts;
    // The objects are made in a loop of their own, close together, and stay alive side by side
    // while they write.
    for (size_t i = 0; i < kObjects; ++i) hosts.push_back(std::make_unique<PluginDriver>());
    for (size_t i = 0; i < kObjects; ++i) {
      // One byte differs in each blob, so that a dump written over by another object would be
      // missing from the set below.
      hosts[i]->configure(join(hex("02000001 0011 0001"), Bytes{static_cast<uint8_t>(i)}, hex("00000000")));
      feed(*hosts[i], StreamBuilder().frame(3600));
    }
  }
  std::map<std::string, std::vector<std::string>> byKind;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    // Both kinds end in ".log", so the prefix is put before the extension to keep them apart.
    const std::string kind =
        name.starts_with("vcd-") ? "vcd" + entry.path().extension().string() : entry.path().extension().string();
    byKind[kind].push_back(readText(entry));
  }
  // A kind without files yields an empty list here, so its absence shows up as a wrong count.
  ASSERT_EQ(byKind[".log"].size(), kObjects);
  ASSERT_EQ(byKind["vcd.log"].size(), kObjects);
  EXPECT_EQ(byKind["vcd.bin"].size(), kObjects);
  std::set<std::string> blobs(byKind[".qen"].begin(), byKind[".qen"].end());
  EXPECT_EQ(blobs.size(), kObjects);
  std::set<std::string> firstLines;
  for (const std::string& log : byKind[".log"]) {
    firstLines.insert(log.substr(0, log.find('\n')));
    // One start in each log shows that no two objects wrote into the same file.
    EXPECT_EQ(occurrences(log, " configure start"), 1U) << log;
  }
  EXPECT_EQ(firstLines.size(), kObjects);
  for (const std::string& dump : byKind["vcd.log"]) EXPECT_EQ(occurrences(dump, "ssrc "), 1U) << dump;
}

// Object A of one second logs, dumps and stores packets; then the folder takes no new file, as when it is made
// read-only or its file system runs out of room, and object B of the same second starts. B writes nothing, since every
// name it would take is A's, and A goes on without new files, saying so in its logs.
TEST(Logging, WhereNoNameOfItsOwnCanBeCreatedNoFileIsWrittenOverOrAppendedTo) {
  const TempFolder folder;
  const TempRegistry registry(0x2206C, folder.path());
  const Bytes blob = hex("02000001 0011 0001 aa 00000000");
  const auto files = [&] {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      contents[entry.path().filename().string()] = readText(entry);
    return contents;
  };
  // The file names tell the second in which an object starts.
  std::this_thread::sleep_until(std::chrono::ceil<std::chrono::seconds>(std::chrono::system_clock::now()));
  std::map<std::string, std::string> before;
  {
    PluginDriver a;
    StreamBuilder streamOfA;
    for (uint32_t frame = 1; frame <= 3; ++frame)
      feed(a, streamOfA.frame(frame * 3600, {ObjectBuilder(1).box(0, 0, 50, 50)}));
    // Taken while A is still alive, as the state that B must leave alone.
    before = files();
    // Declared after A and therefore destroyed before it, so the folder is writable again by the
    // time A ends.
    const ReadOnlyFolder readOnly(folder.path());
    {
      PluginDriver b;
      b.configure(blob);
      StreamBuilder streamOfB;
      for (uint32_t frame = 1; frame <= 3; ++frame)
        feed(b, streamOfB.frame(frame * 3600, {ObjectBuilder(2).box(9, 9, 90, 90)}));
    }
    // A's fourth packet and its configuration come while the folder takes no new file. The logs
    // already open still grow.
    feed(a, streamOfA.frame(4 * 3600, {ObjectBuilder(1).box(0, 0, 50, 50)}));
    a.configure(blob);
  }
  const std::map<std::string, std::string> after = files();
  // Two logs and one stored packet for each of the three frames.
  ASSERT_EQ(before.size(), 5U);
  // Equal counts, together with the search for each old name below, show that no file was added or
  // lost.
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [name, content] : before) {
    SCOPED_TRACE(name);
    ASSERT_EQ(after.count(name), 1U);
    const std::string& now = after.at(name);
    if (name.ends_with(".bin")) {
      EXPECT_EQ(now, content);
    } else {
      // A log may have grown at its end, but what stood in it before must be unchanged.
      EXPECT_EQ(now.substr(0, content.size()), content);
    }
    if (!name.ends_with(".log")) continue;
    if (name.starts_with("vcd-")) {
      // The four packets of A and none of B's three.
      EXPECT_EQ(occurrences(now, "ssrc "), 4U);
      // The packet that could not be stored is still named in the dump, though no file of that
      // name exists.
      EXPECT_THAT(now, HasSubstr("-000003-004.bin\n"));
    } else {
      EXPECT_EQ(occurrences(now, "plugin path: "), 2U);
      // Likewise the log of operations names the blob that it could not write.
      EXPECT_THAT(now, HasSubstr(".log-input-0.qen"));
    }
  }
}

}  // namespace
