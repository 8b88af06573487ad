#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <map>

#include "platform/pictures/pictures.h"
#include "ruleengine/vcd/config/config_decoder.h"
#include "tests/support/plugin_driver.h"
#include "tests/support/test_files.h"
#include "tests/support/test_registry.h"

namespace {

using namespace test;
using namespace testing;
namespace fs = std::filesystem;

// The editor shows one hit, give or take a cell, on every object of the scene, and no other.
void expectHitsOn(const ClutteredScene& scene, const LabelledBoxes& hits) {
  EXPECT_EQ(hits.size(), scene.objects().size()) << PrintToString(hits);
  for (const Gdiplus::Rect& object : scene.objects()) {
    const auto isOnObject = [&](const LabelledBox& hit) {
      return hit.label == 1 && std::abs(hit.rect.x - object.x) <= 8 && std::abs(hit.rect.y - object.y) <= 8;
    };
    EXPECT_THAT(hits, Contains(Truly(isOnObject))) << object.x << ',' << object.y;
  }
}

void expectToFindUnseenObjects(PluginDriver& host) {
  const ClutteredScene unseen = wheelScene(2);
  host.show(unseen.picture());
  expectHitsOn(unseen, host.boxes());
}

size_t filesIn(const fs::path& folder) { return std::distance(fs::directory_iterator(folder), {}); }

size_t countSamples(PluginDriver& host) {
  const TempFolder folder;
  EXPECT_EQ(host.set("export", folder.path()), 0);
  return filesIn(folder / "0") + filesIn(folder / "1");
}

// The first detector of the saved blob.
ZORDetectorSettings savedDetector(const PluginDriver& host) {
  const Bytes blob = host.save();
  C_VCAConfigDecoder decoder;
  ZORDetectorSettings settings;
  EXPECT_TRUE(decoder.open(C_VCDBitReader(blob)) && decoder.decodeZORDetector(settings));
  return settings;
}

std::string pngFile(const fs::path& file, const Gdiplus::Bitmap& picture) {
  writeBytes(file, *platform::encodePicture(picture, platform::kPngMimeType));
  return file;
}

TEST(Training, LearnsFromMouseAndMenu) {
  PluginDriver host;
  const ClutteredScene lesson = wheelScene(1);
  host.show(lesson.picture());
  const Gdiplus::Rect first = lesson.objects().front();
  host.drag({first.x + 16, first.y + 16}, {first.x + 64, first.y + 64});
  for (const Gdiplus::Rect& object : std::span(lesson.objects()).subspan(1)) host.click({object.x + 32, object.y + 32});
  ASSERT_THAT(host.boxes(), UnorderedElementsAreArray(labelled(1, lesson.objects())));
  host.menu(u"Add negatives");
  ASSERT_EQ(host.set("learn", "65537"), 0);

  // Whatever it finds in pictures without objects is false.
  for (uint32_t seed = 10; seed < 14; ++seed) {
    host.show(ClutteredScene({640, 360}, {}, seed).picture());
    host.menu(u"Mark all as negative");
    host.menu(u"Add negatives");
    ASSERT_EQ(host.set("learn", "65537"), 0);
  }
  expectToFindUnseenObjects(host);
}

TEST(Training, LearnsFromABoxListAndKeepsItsOwnPicture) {
  PluginDriver host;
  ASSERT_EQ(host.teach(wheelScene(1)), 0);
  expectToFindUnseenObjects(host);

  // The host has freed that picture, and the new resolution replaces the back buffer.
  host.set("tabpage", "131073");
  EXPECT_THAT(host.boxes(), IsEmpty());
  host.set("vcdresolution", "320x200");
  host.set("vcdresolution", "640x360");
  host.set("tabpage", "65537");
  expectHitsOn(wheelScene(2), host.boxes());
}

TEST(Training, LearnAnswersWhetherAnythingWasLearnt) {
  const ClutteredScene scene = wheelScene(1);
  const auto list = [&](int label, size_t count) {
    return boxList(labelled(label, scene.clutterBoxes({64, 64}, count)));
  };
  const std::vector<std::pair<std::string, int>> cases = {
      {"", 0}, {list(1, 3), -1}, {list(1, 72) + list(0, 72), -1}, {list(1, 71) + list(0, 72), 0}};
  for (const auto& [boxes, result] : cases) {
    PluginDriver host;
    host.show(scene.picture());
    ASSERT_EQ(host.set("boundingboxes", boxes), 0);
    EXPECT_EQ(host.set("learn", "65537"), result) << boxes.size();
  }
}

TEST(Training, OnlyASucceedingLearnMarksTheDetectorAsTrained) {
  const ClutteredScene scene = wheelScene(1);
  const std::string positives = boxList(labelled(1, scene.objects()));
  PluginDriver host;
  host.show(scene.picture());
  host.set("boundingboxes", positives);
  ASSERT_EQ(host.set("learn", "65537"), -1);
  const ZORDetectorSettings untrained = savedDetector(host);
  EXPECT_FALSE(untrained.trained);
  EXPECT_EQ(untrained.patchWidth, 64);

  ASSERT_EQ(host.teach(scene), 0);
  const ZORDetectorSettings trained = savedDetector(host);
  ASSERT_TRUE(trained.trained);
  const auto clutter = [&](int label) { return boxList(labelled(label, scene.clutterBoxes({64, 64}, 72))); };
  host.set("boundingboxes", clutter(1) + clutter(0));
  ASSERT_EQ(host.set("learn", "65537"), -1);
  const ZORDetectorSettings kept = savedDetector(host);
  EXPECT_TRUE(kept.trained);
  EXPECT_EQ(kept.bias, trained.bias);
  EXPECT_TRUE(kept.weights == trained.weights);
}

platform::Point centreOf(const Gdiplus::Rect& rect) { return {rect.x + rect.width / 2, rect.y + rect.height / 2}; }

// Shows the scene and marks its first three objects, the first by a drag that sets the patch size.
void markThreePositives(PluginDriver& host, const ClutteredScene& scene) {
  const std::vector<Gdiplus::Rect>& objects = scene.objects();
  host.show(scene.picture());
  host.drag({objects[0].x + 16, objects[0].y + 16}, {objects[0].x + 64, objects[0].y + 64});
  host.click(centreOf(objects[1]));
  host.click(centreOf(objects[2]));
}

// Marks them, and learns: refused for want of a negative. The result of "learn".
int refuseThreePositives(PluginDriver& host, const ClutteredScene& scene) {
  markThreePositives(host, scene);
  return host.set("learn", "65537");
}
// A learn refused for want of a second label keeps the samples on show, to be completed and learnt again. The
// detector keeps them too, so that a new picture does not lose them; while they are on show, what the editor shows
// counts. Samples are counted as exported: negatives, positives.
TEST(Training, ARefusedLearnLeavesTheSamplesOnShow) {
  const ClutteredScene scene = wheelScene(1);
  const std::vector<Gdiplus::Rect> objects(scene.objects().begin(), scene.objects().begin() + 3);
  const Gdiplus::Rect clutter = scene.clutterBoxes({64, 64}, 1).front();
  const struct {
    const char* between;
    size_t negatives, positives;
  } cases[] = {{"nothing", 1, 3}, {"delete one", 1, 2}, {"new picture", 1, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.between);
    PluginDriver host;
    ASSERT_EQ(refuseThreePositives(host, scene), -1);
    EXPECT_THAT(host.boxes(), UnorderedElementsAreArray(labelled(1, objects)));

    if (c.between == std::string_view("delete one")) {
      host.click(centreOf(objects[1]));
      host.send(platform::Msg::KeyDown, platform::Key::Delete);
    } else if (c.between == std::string_view("new picture")) {
      host.show(wheelScene(2).picture());
      EXPECT_THAT(host.boxes(), IsEmpty());
    }
    host.click(centreOf(clutter), platform::MouseKey::Shift);
    ASSERT_EQ(host.set("learn", "65537"), 0);
    const TempFolder folder;
    ASSERT_EQ(host.set("export", folder.path()), 0);
    EXPECT_EQ(filesIn(folder / "0"), c.negatives);
    EXPECT_EQ(filesIn(folder / "1"), c.positives);
  }
}

// An export holds what the operator marked and has not learnt yet, after a refused learn or before any, as it holds
// what the detector keeps; the samples stay on show, and the next learn takes each of them once. Hits left as they were
// shown are the detector's, not the operator's. Counted as exported: negatives, positives.
TEST(Training, AnExportHoldsTheSamplesOnShow) {
  const ClutteredScene scene = wheelScene(1);
  const std::vector<Gdiplus::Rect> objects(scene.objects().begin(), scene.objects().begin() + 3);
  const Gdiplus::Rect clutter = scene.clutterBoxes({64, 64}, 1).front();
  for (const bool refused : {true, false}) {
    SCOPED_TRACE(refused ? "after a refused learn" : "before any");
    PluginDriver host;
    markThreePositives(host, scene);
    if (refused) {
      ASSERT_EQ(host.set("learn", "65537"), -1);
    }
    const TempFolder first;
    ASSERT_EQ(host.set("export", first.path()), 0);
    EXPECT_EQ(filesIn(first / "0"), 0U);
    EXPECT_EQ(filesIn(first / "1"), 3U);
    EXPECT_THAT(host.boxes(), UnorderedElementsAreArray(labelled(1, objects)));

    host.click(centreOf(clutter), platform::MouseKey::Shift);
    ASSERT_EQ(host.set("learn", "65537"), 0);
    // The hits now on show leave nothing more in the export.
    const TempFolder second;
    ASSERT_EQ(host.set("export", second.path()), 0);
    EXPECT_EQ(filesIn(second / "0"), 1U);
    EXPECT_EQ(filesIn(second / "1"), 3U);
  }
}

// Names each sample file of the folder by the crop whose colours it holds, "?" for none of them.
using NamedCrops = std::vector<std::pair<std::string, Gdiplus::Bitmap>>;
std::vector<std::string> cropsIn(const fs::path& folder, const NamedCrops& crops) {
  std::vector<std::string> names;
  for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
    const std::optional<Gdiplus::Bitmap> sample = platform::decodePicture(readBytes(file.path()));
    const auto found = std::ranges::find_if(crops, [&](const auto& crop) {
      const auto colour = [](Gdiplus::ARGB pixel) { return pixel & ~Gdiplus::kAlphaMask; };
      return sample && sample->bounds() == crop.second.bounds() &&
             std::ranges::equal(sample->pixels(), crop.second.pixels(), {}, colour, colour);
    });
    names.push_back(found == crops.end() ? "?" : found->first);
  }
  return names;
}

// What the operator marked stays until it is learnt or the operator removes it. Samples that leave the editor any
// other way, after a refused learn or before any, are kept by their detector as the editor showed them at that moment,
// cut from the picture that they were marked on, and learnt by the next learn; a reset forgets them. That learn, with a
// positive and a negative of another picture, shows what was kept.
TEST(Training, MarkedSamplesLeaveTheEditorAsTheyStand) {
  const ClutteredScene first = wheelScene(1);
  const ClutteredScene second = wheelScene(2);
  const std::vector<Gdiplus::Rect>& objects = first.objects();
  const Gdiplus::Rect clutter = first.clutterBoxes({64, 64}, 1).front();
  const Gdiplus::Rect secondClutter = second.clutterBoxes({64, 64}, 1).front();
  const Gdiplus::Rect moved = {objects[1].x + 16, objects[1].y + 16, 64, 64};
  const auto cropOf = [](const ClutteredScene& scene, const Gdiplus::Rect& rect) {
    return scene.picture().clone(Gdiplus::toRectF(rect), Gdiplus::PixelFormat::Argb32);
  };
  const NamedCrops crops = {
      {"a0", cropOf(first, objects[0])},           {"a1", cropOf(first, objects[1])},
      {"a1 moved", cropOf(first, moved)},          {"a2", cropOf(first, objects[2])},
      {"a3", cropOf(first, objects[3])},           {"a clutter", cropOf(first, clutter)},
      {"b0", cropOf(second, second.objects()[0])}, {"b clutter", cropOf(second, secondClutter)},
  };
  const TempFolder pictures;
  const std::string sameSize = pngFile(pictures / "second.png", second.picture());
  const std::string square = pngFile(pictures / "square.png", ClutteredScene({100, 100}, {}, 3).picture());
  using Names = std::vector<std::string>;
  const std::map<std::string_view, std::function<void(PluginDriver&)>> edits = {
      {"nothing", [](PluginDriver&) {}},
      {"delete one",
       [&](PluginDriver& host) {
         host.click(centreOf(objects[1]));
         host.send(platform::Msg::KeyDown, platform::Key::Delete);
       }},
      {"move one",
       [&](PluginDriver& host) {
         host.click(centreOf(objects[1]));
         host.drag(centreOf(objects[1]), centreOf(moved));
       }},
      {"add one", [&](PluginDriver& host) { host.click(centreOf(objects[3])); }},
      {"add a negative", [&](PluginDriver& host) { host.click(centreOf(clutter), platform::MouseKey::Shift); }},
  };
  const std::map<std::string_view, std::function<void(PluginDriver&)>> departures = {
      {"new picture", [&](PluginDriver& host) { host.show(second.picture()); }},
      {"picture file", [&](PluginDriver& host) { ASSERT_EQ(host.set("image", sameSize), 0); }},
      {"square picture file", [&](PluginDriver& host) { ASSERT_EQ(host.set("image", square), 0); }},
      {"frame size", [](PluginDriver& host) { ASSERT_EQ(host.set("vcdresolution", "640x640"), 0); }},
      {"frame size, clear",
       [](PluginDriver& host) {
         ASSERT_EQ(host.set("vcdresolution", "640x640"), 0);
         host.set("clear", "");
       }},
      {"clear", [](PluginDriver& host) { host.set("clear", ""); }},
      {"remove all", [](PluginDriver& host) { host.menu(u"Remove all"); }},
      {"empty box list", [](PluginDriver& host) { ASSERT_EQ(host.set("boundingboxes", ""), 0); }},
      {"another tab", [](PluginDriver& host) { host.set("tabpage", "65538"); }},
      {"the same tab", [](PluginDriver& host) { host.set("tabpage", "65537"); }},
      {"reset", [](PluginDriver& host) { host.set("reset", "65537"); }},
      {"reset from the menu", [](PluginDriver& host) { host.command(0x8105); }},
  };
  const struct {
    bool refused;  // by a learn before the edit
    std::string_view edit, departure;
    Names positives, negatives;  // of the first picture
  } cases[] = {
      {true, "nothing", "new picture", {"a0", "a1", "a2"}, {}},
      {true, "delete one", "new picture", {"a0", "a2"}, {}},
      {true, "move one", "new picture", {"a0", "a1 moved", "a2"}, {}},
      {true, "add one", "new picture", {"a0", "a1", "a2", "a3"}, {}},
      {true, "add a negative", "new picture", {"a0", "a1", "a2"}, {"a clutter"}},
      {true, "nothing", "picture file", {"a0", "a1", "a2"}, {}},
      {true, "nothing", "square picture file", {"a0", "a1", "a2"}, {}},
      {true, "add a negative", "frame size", {"a0", "a1", "a2"}, {"a clutter"}},
      {true, "nothing", "frame size, clear", {"a0", "a1", "a2"}, {}},
      {true, "delete one", "clear", {}, {}},
      {true, "add a negative", "remove all", {}, {}},
      {true, "move one", "empty box list", {"a0", "a1 moved", "a2"}, {}},
      {true, "add one", "another tab", {"a0", "a1", "a2", "a3"}, {}},
      {true, "nothing", "the same tab", {"a0", "a1", "a2"}, {}},
      {true, "delete one", "reset", {}, {}},
      {true, "add a negative", "reset", {}, {}},
      {true, "move one", "reset from the menu", {}, {}},
      {false, "nothing", "new picture", {"a0", "a1", "a2"}, {}},
      {false, "add a negative", "picture file", {"a0", "a1", "a2"}, {"a clutter"}},
      {false, "nothing", "square picture file", {"a0", "a1", "a2"}, {}},
      {false, "delete one", "frame size", {"a0", "a2"}, {}},
      {false, "move one", "empty box list", {"a0", "a1 moved", "a2"}, {}},
      {false, "add one", "another tab", {"a0", "a1", "a2", "a3"}, {}},
      {false, "nothing", "the same tab", {"a0", "a1", "a2"}, {}},
      {false, "nothing", "clear", {}, {}},
      {false, "nothing", "remove all", {}, {}},
      {false, "add a negative", "reset", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.refused ? "refused, " : "") + std::string(c.edit) + ", then " +
                 std::string(c.departure));
    PluginDriver host;
    if (c.refused) {
      ASSERT_EQ(refuseThreePositives(host, first), -1);
    } else {
      markThreePositives(host, first);
    }
    edits.at(c.edit)(host);
    departures.at(c.departure)(host);
    EXPECT_THAT(host.boxes(), IsEmpty());
    // A reset detector has no patch size, and so no record.
    if (!c.departure.starts_with("reset")) {
      EXPECT_FALSE(savedDetector(host).trained);
    }

    host.show(second.picture());
    host.set("tabpage", "65537");
    ASSERT_EQ(host.set("boundingboxes", boxList({{1, second.objects()[0]}, {0, secondClutter}})), 0);
    ASSERT_EQ(host.set("learn", "65537"), 0);
    const TempFolder folder;
    ASSERT_EQ(host.set("export", folder.path()), 0);
    Names positives = c.positives, negatives = c.negatives;
    positives.push_back("b0");
    negatives.push_back("b clutter");
    EXPECT_THAT(cropsIn(folder / "1", crops), UnorderedElementsAreArray(positives));
    EXPECT_THAT(cropsIn(folder / "0", crops), UnorderedElementsAreArray(negatives));
  }
}

// The hits on show are the detector's, not the operator's: unchanged, they leave the editor without a trace, and one
// that the operator labelled negative is kept as a marked sample.
TEST(Training, OnlyHitsThatTheOperatorChangedAreKeptWhenTheyLeave) {
  for (const bool relabel : {false, true}) {
    SCOPED_TRACE(relabel);
    PluginDriver host;
    ASSERT_EQ(host.teach(wheelScene(1)), 0);
    ASSERT_EQ(countSamples(host), 106U);
    const ClutteredScene unseen = wheelScene(2);
    host.show(unseen.picture());
    ASSERT_THAT(host.boxes(), SizeIs(unseen.objects().size()));
    if (relabel) {
      host.click(centreOf(host.boxes().front().rect), platform::MouseKey::Shift);
      ASSERT_EQ(host.boxes().back().label, 0);
    }
    host.show(wheelScene(3).picture());
    EXPECT_EQ(countSamples(host), relabel ? 107U : 106U);
  }
}

// What the editor holds for a detector is that detector's, whatever id it has taken meanwhile: learnt straight away, or
// kept while another tab is shown, its samples are those marked, and the detector of its old id gets none.
TEST(Training, SamplesOnShowStayWithTheirDetectorWhenItIsRenumbered) {
  const ClutteredScene scene = wheelScene(1);
  const Gdiplus::Rect clutter = scene.clutterBoxes({64, 64}, 1).front();
  const struct {
    const char* option;
    const char* value;
    const char* owner;     // the id of the detector that refused the samples, afterwards
    const char* stranger;  // an id that must get none of them
  } cases[] = {
      {"changeTab", "131073=Cars", "131073", "65537"},
      {"nameList", "131073=Other|65537=Other", "131074", "131073"},
  };
  for (const auto& c : cases) {
    for (const bool throughAnotherTab : {false, true}) {
      SCOPED_TRACE(Message() << c.option << (throughAnotherTab ? ", through another tab" : ""));
      PluginDriver host;
      ASSERT_EQ(refuseThreePositives(host, scene), -1);
      ASSERT_EQ(host.set(c.option, c.value), 0);
      if (throughAnotherTab) {
        host.set("tabpage", c.stranger);
        host.set("tabpage", c.owner);
      }
      host.click(centreOf(clutter), platform::MouseKey::Shift);
      ASSERT_EQ(host.set("learn", c.owner), 0);
      const TempFolder folder;
      ASSERT_EQ(host.set("export", folder.path()), 0);
      EXPECT_EQ(filesIn(folder / "1"), 3U);
      EXPECT_EQ(filesIn(folder / "0"), 1U);
      host.set("tabpage", c.stranger);
      EXPECT_EQ(countSamples(host), 0U);
    }
  }
}

// A learn answers 0 only when it trained on every sample that it was given: those that the detector keeps from the
// editor count, and a learn without room for the marked samples leaves them on show.
TEST(Training, ALearnTrainsOnTheSamplesThatTheDetectorKeeps) {
  const ClutteredScene scene = wheelScene(1);
  const Gdiplus::Rect clutter = scene.clutterBoxes({64, 64}, 1).front();
  const struct {
    bool refused, negative;
    const char* departure;
    int result;
    size_t samples;
  } cases[] = {
      {true, true, "new picture", 0, 4},   {false, true, "new picture", 0, 4}, {true, true, "another tab", 0, 4},
      {true, false, "new picture", -1, 3}, {true, true, "clear", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Message() << c.refused << c.negative << ", " << c.departure);
    PluginDriver host;
    if (c.refused) {
      ASSERT_EQ(refuseThreePositives(host, scene), -1);
    } else {
      markThreePositives(host, scene);
    }
    if (c.negative) host.click(centreOf(clutter), platform::MouseKey::Shift);
    if (c.departure == std::string_view("new picture")) host.show(wheelScene(2).picture());
    if (c.departure == std::string_view("another tab")) host.set("tabpage", "131073");
    if (c.departure == std::string_view("clear")) host.set("clear", "");
    ASSERT_THAT(host.boxes(), IsEmpty());
    EXPECT_EQ(host.set("learn", "65537"), c.result);
    EXPECT_EQ(savedDetector(host).trained, c.result == 0 && c.samples > 0);
    EXPECT_EQ(countSamples(host), c.samples);
  }
}

// Square samples, half of them positive, as an export writes them.
void writeExport(const fs::path& folder, int side, int count) {
  const ClutteredScene scene = wheelScene(1);
  for (const int label : {0, 1}) fs::create_directories(folder / std::to_string(label));
  for (int index = 0; index < count; ++index) {
    const Gdiplus::Rect area = {index % 576, (index / 576) * 90 % 296, side, side};
    const Gdiplus::Bitmap crop = scene.picture().clone(Gdiplus::toRectF(area), Gdiplus::PixelFormat::Argb32);
    const fs::path file = folder / std::to_string(index % 2) / ("sample-" + std::to_string(index) + ".tif");
    writeBytes(file, *platform::encodePicture(crop, platform::kTiffMimeType));
  }
}

// 2,048 samples of 64 x 64: as many as a detector holds.
void writeFullExport(const fs::path& folder) { writeExport(folder, 64, 2048); }

// An import that would drop samples that the operator marked and no learn has taken yet, for being of another size
// than its own or for want of room, is refused and replaces nothing: the next learn takes them.
TEST(Training, AnImportThatCannotKeepTheMarkedSamplesIsRefused) {
  const TempFolder otherSize, full;
  writeExport(otherSize.path(), 48, 4);
  writeFullExport(full.path());
  const Gdiplus::Rect clutter = wheelScene(1).clutterBoxes({64, 64}, 1).front();
  for (const fs::path& folder : {otherSize.path(), full.path()}) {
    SCOPED_TRACE(folder == full.path() ? "full" : "of another size");
    PluginDriver host;
    markThreePositives(host, wheelScene(1));
    EXPECT_EQ(host.set("import", folder), -1);
    host.show(wheelScene(1).picture());
    host.click(centreOf(clutter), platform::MouseKey::Shift);
    ASSERT_EQ(host.set("learn", "65537"), 0);
    EXPECT_EQ(countSamples(host), 3U + 1);
  }
}

TEST(Training, ALearnWithoutRoomForTheMarkedSamplesLeavesThemOnShow) {
  const TempFolder folder;
  writeFullExport(folder.path());
  PluginDriver host;
  host.show(wheelScene(1).picture());
  host.set("tabpage", "65537");
  ASSERT_EQ(host.set("import", folder.path()), 0);
  ASSERT_EQ(countSamples(host), 2048U);
  ASSERT_EQ(host.set("boundingboxes", "0;16384;16384"), 0);
  const LabelledBoxes marked = host.boxes();
  ASSERT_THAT(marked, SizeIs(1));
  EXPECT_EQ(host.set("learn", "65537"), -1);
  EXPECT_EQ(host.boxes(), marked);
  EXPECT_EQ(countSamples(host), 2048U);
  // Removed by the operator, they are gone, and there is nothing left to learn.
  host.set("clear", "");
  EXPECT_EQ(host.set("learn", "65537"), 0);
}

// Sizes in pixels of the picture, around the limits of 4096 and 4160 pixels, and at the ends of the editor's range.
TEST(Training, EverySizeThatABoxListTakesCanBeLearnt) {
  const ClutteredScene scene = wheelScene(1);
  const struct {
    int32_t width, height;
    bool taken;
  } cases[] = {{8, 8, true},    {256, 8, true},    {8, 128, true},   {64, 64, true},   {63, 65, true},
               {65, 64, false}, {66, 64, true},    {33, 128, false}, {34, 128, true},  {46, 100, true},
               {72, 64, true},  {256, 64, true},   {128, 128, true}, {33, 125, false}, {64, 65, false},
               {75, 64, false}, {144, 114, false}, {142, 114, true}, {7, 64, false},   {64, 7, false},
               {256, 16, true}, {2, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Message() << c.width << " x " << c.height);
    PluginDriver host;
    host.show(scene.picture());
    const LabelledBoxes boxes = {{1, {16, 16, c.width, c.height}}, {0, {320, 180, c.width, c.height}}};
    ASSERT_EQ(host.set("boundingboxes", boxList(boxes)), c.taken ? 0 : -1);
    if (!c.taken) continue;
    ASSERT_THAT(host.boxes(), SizeIs(2));
    EXPECT_EQ(host.boxes().front().rect.width, c.width);
    EXPECT_EQ(host.set("learn", "65537"), 0);
    EXPECT_TRUE(savedDetector(host).trained);
  }
}

TEST(Training, SamplesOfAnotherDetectorsSizeAreRefused) {
  PluginDriver host;
  ASSERT_EQ(host.teach(wheelScene(1)), 0);
  host.set("tabpage", "131073");
  host.click({100, 100});
  EXPECT_EQ(host.set("learn", "65537"), -1);
  expectHitsOn(wheelScene(1), host.boxes());
}

TEST(Training, ADeletedDetectorIsMadeAnewUnderItsId) {
  PluginDriver host;
  host.set("tabpage", "196609");
  EXPECT_EQ(host.set("deleteTab", "196609"), 0);
  EXPECT_EQ(host.set("learn", "196609"), 0);
  EXPECT_EQ(host.set("deleteTab", "65537"), -1);
  EXPECT_EQ(host.set("deleteTab", "196609"), 0);
}

TEST(Training, ResetForgetsSamplesAndSize) {
  for (const bool byCommand : {false, true}) {
    PluginDriver host;
    ASSERT_EQ(host.teach(wheelScene(1)), 0);
    if (byCommand) {
      host.command(0x8105);
    } else {
      EXPECT_EQ(host.set("reset", "65537"), 0);
    }
    EXPECT_THAT(host.boxes(), IsEmpty());
    EXPECT_EQ(countSamples(host), 0U);
    EXPECT_EQ(host.save().size(), 8U);
  }
}

TEST(Training, CondenseDropsRepeatedSamples) {
  PluginDriver host;
  host.teach(wheelScene(1));
  host.teach(wheelScene(1));
  ASSERT_EQ(countSamples(host), 212U);
  EXPECT_EQ(host.set("condense", "65537"), 0);
  EXPECT_LE(countSamples(host), 106U);
  expectToFindUnseenObjects(host);
}

TEST(Training, ExportedSamplesTrainAnotherObject) {
  const TempFolder folder;
  PluginDriver teacher;
  teacher.teach(wheelScene(1));
  ASSERT_EQ(teacher.set("export", folder / "new/samples"), 0);

  PluginDriver pupil;
  pupil.set("tabpage", "65537");
  EXPECT_EQ(pupil.set("import", folder / "new"), -1);
  EXPECT_EQ(pupil.set("import", folder / "new/samples"), 0);
  EXPECT_EQ(countSamples(pupil), 106U);
  expectToFindUnseenObjects(pupil);
}

TEST(Training, WithoutACurrentDetectorAllAreExportedAndImportedIntoOne) {
  const TempFolder folder;
  PluginDriver teacher;
  teacher.teach(wheelScene(1), "65537");
  teacher.teach(wheelScene(3), "131073");
  teacher.set("tabpage", "196609");
  teacher.set("boundingboxes", boxList({{1, {0, 0, 32, 32}}, {0, {64, 0, 32, 32}}}));
  teacher.set("learn", "196609");
  // In a full store the id 0 finds no room for a detector, and stays current.
  for (uint32_t id = 1; id <= 61; ++id) teacher.set("condense", std::to_string(id));
  teacher.set("condense", "0");
  for (uint32_t id = 1; id <= 61; ++id) teacher.set("deleteTab", std::to_string(id));
  ASSERT_EQ(teacher.set("export", folder.path()), 0);
  EXPECT_EQ(filesIn(folder / "196609/1"), 1U);

  // The detector of another size sorts last, and a folder without a number does not count.
  fs::rename(folder / "196609", folder / "9");
  fs::copy(folder / "65537", folder / "abc", fs::copy_options::recursive);
  PluginDriver pupil;
  ASSERT_EQ(pupil.set("import", folder.path()), 0);
  EXPECT_EQ(countSamples(pupil), 212U);
  expectToFindUnseenObjects(pupil);
}

// The 106 samples of a taught detector: in "one" as an export of it writes them, in "all" as an export of all
// detectors would.
void exportInBothLayouts(const fs::path& folder) {
  PluginDriver teacher;
  teacher.teach(wheelScene(1));
  ASSERT_EQ(teacher.set("export", folder / "one"), 0);
  fs::create_directory(folder / "all");
  fs::copy(folder / "one", folder / "all/65537", fs::copy_options::recursive);
}

// Taken whatever is current.
TEST(Training, ExportedSamplesComeBackWhateverIsCurrent) {
  const TempFolder folder;
  ASSERT_NO_FATAL_FAILURE(exportInBothLayouts(folder.path()));

  for (const char* layout : {"one", "all"}) {
    for (const char* current : {"", "65537", "131073"}) {
      SCOPED_TRACE(Message() << layout << ", current " << current);
      PluginDriver pupil;
      if (*current) pupil.set("tabpage", current);
      ASSERT_EQ(pupil.set("import", folder / layout), 0);
      EXPECT_EQ(countSamples(pupil), 106U);
      expectToFindUnseenObjects(pupil);
    }
  }
}

// Samples on show go with their detector when it is deleted: a new one of the same id, filled by an import, gets
// none of them and loses none of its own.
TEST(Training, SamplesOnShowGoWithTheirDetectorWhenItIsDeleted) {
  const TempFolder folder;
  ASSERT_NO_FATAL_FAILURE(exportInBothLayouts(folder.path()));
  const ClutteredScene scene = wheelScene(1);
  const struct {
    const char* option;
    const char* value;
    bool deletes;
  } cases[] = {
      {"deleteTab", "65537", true},
      {"deleteTab", "0", true},
      {"nameList", "131073=Other", true},
      {"nameList", "65537=Cars|131073=Other", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Message() << c.option << ' ' << c.value);
    PluginDriver host;
    ASSERT_EQ(refuseThreePositives(host, scene), -1);
    ASSERT_EQ(host.set(c.option, c.value), 0);
    EXPECT_EQ(host.boxes().size(), c.deletes ? 0U : 3U);
    host.set("clear", "");
    ASSERT_EQ(host.set("import", folder / "one"), 0);
    host.click(centreOf(scene.clutterBoxes({64, 64}, 1).front()), platform::MouseKey::Shift);
    ASSERT_EQ(host.set("learn", "65537"), 0);
    EXPECT_EQ(countSamples(host), 106U + 1);
  }
}

// An import replaces what the detector learnt, but not what the operator marked and it has not learnt yet.
TEST(Training, AnImportKeepsTheMarkedSamplesThatAreNotLearntYet) {
  const TempFolder folder;
  ASSERT_NO_FATAL_FAILURE(exportInBothLayouts(folder.path()));
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused);
    PluginDriver host;
    if (refused) {
      ASSERT_EQ(refuseThreePositives(host, wheelScene(1)), -1);
    } else {
      markThreePositives(host, wheelScene(1));
    }
    host.show(wheelScene(2).picture());
    ASSERT_EQ(host.set("import", folder / "one"), 0);
    EXPECT_EQ(countSamples(host), 106U + 3);
    EXPECT_TRUE(savedDetector(host).trained);
  }
}

// Marks are cut from the detector's picture; without one, a learn cannot take them.
TEST(Training, ALearnWithoutAPictureLeavesTheMarkedSamplesOnShow) {
  const TempFolder folder;
  ASSERT_NO_FATAL_FAILURE(exportInBothLayouts(folder.path()));
  PluginDriver host;
  host.set("tabpage", "65537");
  ASSERT_EQ(host.set("import", folder / "one"), 0);
  host.click({100, 100});
  host.click({300, 200}, platform::MouseKey::Shift);
  const LabelledBoxes marked = host.boxes();
  ASSERT_THAT(marked, SizeIs(2));
  EXPECT_EQ(host.set("learn", "65537"), -1);
  EXPECT_EQ(host.boxes(), marked);
  EXPECT_EQ(countSamples(host), 106U);
}

// Marked samples that leave the editor where their detector cannot keep them are lost, but not without a trace.
TEST(Training, MarkedSamplesThatTheirDetectorCannotKeepAreLogged) {
  const TempPluginLog log;
  const TempFolder full;
  writeFullExport(full.path());
  {
    PluginDriver withoutPicture;
    withoutPicture.click({100, 100});
    withoutPicture.click({300, 200}, platform::MouseKey::Shift);
    withoutPicture.set("tabpage", "131073");

    PluginDriver withoutRoom;
    withoutRoom.show(wheelScene(1).picture());
    withoutRoom.set("tabpage", "65537");
    ASSERT_EQ(withoutRoom.set("import", full.path()), 0);
    ASSERT_EQ(withoutRoom.set("boundingboxes", "0;16384;16384"), 0);
    withoutRoom.show(wheelScene(2).picture());
    EXPECT_EQ(countSamples(withoutRoom), 2048U);

    PluginDriver configured;
    markThreePositives(configured, wheelScene(1));
    const Bytes blob = configured.save();
    ASSERT_EQ(configured.configure(blob), 0);
  }
  const std::string text = log.text();
  const std::string reason = ", and detector 65537 could not keep them (no picture, another patch size, or no room)\n";
  EXPECT_THAT(text, HasSubstr("2 marked samples left the editor" + reason));
  EXPECT_THAT(text, HasSubstr("1 marked samples left the editor" + reason));
  EXPECT_THAT(text, HasSubstr("3 marked samples left the editor with a new configuration\n"));
}

// A second export into the folder of a first, with patches of the same size and of another one.
TEST(Training, AnExportLeavesOnlyItsOwnSamples) {
  const ClutteredScene scene = wheelScene(1);
  for (const int side : {64, 48}) {
    SCOPED_TRACE(side);
    const TempFolder folder;
    PluginDriver first;
    first.teach(scene);
    ASSERT_EQ(first.set("export", folder.path()), 0);
    // What an export of all detectors left there is not this export's, and stays.
    fs::create_directories(folder / "131073/0");
    fs::copy(folder / "1", folder / "131073/1", fs::copy_options::recursive);

    PluginDriver second;
    second.show(scene.picture());
    second.set("boundingboxes", boxList({{1, {16, 16, side, side}}, {0, {320, 180, side, side}}}));
    ASSERT_EQ(second.set("learn", "65537"), 0);
    ASSERT_EQ(second.set("export", folder.path()), 0);
    EXPECT_EQ(filesIn(folder / "0") + filesIn(folder / "1"), 2U);
    EXPECT_EQ(filesIn(folder / "131073/1"), 6U);

    PluginDriver pupil;
    ASSERT_EQ(pupil.set("import", folder.path()), 0);
    EXPECT_EQ(countSamples(pupil), 2U);
  }
}

// More likely the operator forgot to import them first. Into "all" it writes the folders of one detector, and replaces
// nothing there.
TEST(Training, AnExportWithoutSamplesRemovesNoneOfAnEarlierOne) {
  const TempFolder folder;
  ASSERT_NO_FATAL_FAILURE(exportInBothLayouts(folder.path()));

  PluginDriver empty;
  empty.set("tabpage", "65537");
  for (const char* layout : {"one", "all"}) {
    EXPECT_EQ(empty.set("export", folder / layout), *layout == 'o' ? -1 : 0) << layout;
    EXPECT_EQ(filesIn(folder / layout / (*layout == 'o' ? "1" : "65537/1")), 6U) << layout;
  }
  EXPECT_EQ(empty.set("export", folder / "new"), 0);
}

TEST(Training, AnImportLogsWhatItLeftOut) {
  const TempPluginLog pluginLog;
  const TempFolder folder;
  {
    PluginDriver teacher;
    teacher.teach(wheelScene(1));
    ASSERT_EQ(teacher.set("export", folder.path()), 0);
    writeText(folder / "1/broken.tif", "II*");
    pngFile(folder / "1/small.tif", ClutteredScene({16, 16}, {}, 1).picture());
    PluginDriver pupil;
    ASSERT_EQ(pupil.set("import", folder.path()), 0);
    EXPECT_EQ(countSamples(pupil), 106U);
    EXPECT_EQ(pupil.set("import", folder / "1"), -1);
    EXPECT_EQ(pupil.set("import", folder / "missing"), -1);
  }
  const std::string log = pluginLog.text();
  EXPECT_THAT(log, HasSubstr("took 106 sample files and left out 2: 1 not a readable picture, 1 of another size "
                             "than 64 x 64\n"));
  EXPECT_THAT(log, HasSubstr("/1: no sample files in 0/ and 1/ or in sub-folders named by a number\n"));
  EXPECT_THAT(log, HasSubstr("/missing: no folder that can be read\n"));
}

TEST(Training, OnceADetectorIsCurrentOnlyItsSamplesAreExported) {
  PluginDriver teacher;
  teacher.teach(wheelScene(1), "65537");
  teacher.teach(wheelScene(3), "131073");
  const TempFolder folder;
  ASSERT_EQ(teacher.set("export", folder.path()), 0);
  EXPECT_EQ(filesIn(folder / "1"), 6U);
  EXPECT_EQ(filesIn(folder.path()), 2U);

  // A configuration makes its first detector current.
  PluginDriver pupil;
  ASSERT_EQ(pupil.configure(teacher.save()), 0);
  const TempFolder restored;
  ASSERT_EQ(pupil.set("export", restored.path()), 0);
  EXPECT_EQ(filesIn(restored.path()), 2U);
  EXPECT_EQ(filesIn(restored / "1"), 0U);
}

TEST(Training, TestResultsCountHitsAndMisses) {
  PluginDriver teacher;
  teacher.teach(wheelScene(1));
  const ClutteredScene scene = wheelScene(2);
  PluginDriver host;
  host.show(scene.picture());
  const TempFolder folder;
  EXPECT_EQ(host.set("testresult", folder.path()), -1);
  EXPECT_EQ(host.set("testrange", "500x800"), -1);
  host.configure(teacher.save());

  LabelledBoxes truth = labelled(1, scene.objects());
  truth[0].label = 0;
  truth[1].rect.y += 40;
  EXPECT_EQ(host.set("testboxes", boxList(truth)), 0);
  EXPECT_EQ(host.set("testboxes", "1;2"), -1);
  EXPECT_EQ(host.set("testrange", "500x800"), 0);
  EXPECT_EQ(host.set("testresult", folder / "missing"), -1);
  const auto expectCounts = [&](const TempFolder& results) {
    ASSERT_EQ(host.set("testresult", results.path()), 0);
    EXPECT_EQ(filesIn(results / "tp"), 4U);
    EXPECT_EQ(filesIn(results / "fp"), 2U);
    EXPECT_EQ(filesIn(results / "fn"), 1U);
  };
  expectCounts(folder);
  // A test box beside the picture would be a miss that no hit can reach; a list that holds one changes nothing.
  EXPECT_EQ(host.set("testboxes", "1;1638;3641;3277;5825|1;40000;-100;1638;2913"), -1);
  expectCounts(TempFolder());
}

// The host's standard output holds its answers: the reason goes into the plug-in log.
TEST(Training, TestResultsThatCannotBeWrittenSaySoInTheLogAlone) {
  const TempPluginLog pluginLog;
  const TempFolder folder;
  {
    PluginDriver host;
    host.teach(wheelScene(1));
    testing::internal::CaptureStdout();
    int status = 0;
    {
      const ReadOnlyFolder readOnly(folder.path());
      status = host.set("testresult", folder.path());
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(status, -1);
  }
  const std::string log = pluginLog.text();
  EXPECT_THAT(log, HasSubstr("testresult " + folder.path().string() +
                             ": the results or their crops could not be "
                             "written there\n"));
  EXPECT_EQ(filesIn(folder.path()), 0U);
}

// A pipe would keep the option waiting for a writer, and /dev/zero has no end: neither is read.
TEST(Training, OnlyARegularFileIsReadAsAPicture) {
  const TempFolder folder;
  fs::create_symlink("/dev/zero", folder / "zero.png");
  const fs::path pipe = folder / "pipe.png";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  PluginDriver host;
  for (const char* name : {"pipe.png", "zero.png"}) {
    std::future<int> answer = std::async(std::launch::async, [&] { return host.set("image", folder / name); });
    if (answer.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
      ADD_FAILURE() << name << ": the option waits for a writer";
      ::close(::open(pipe.c_str(), O_WRONLY | O_NONBLOCK));
    }
    EXPECT_EQ(answer.get(), -1) << name;
  }
}

TEST(Training, PictureFilesAreScaledIntoTheBackground) {
  const TempFolder folder;
  PluginDriver host;
  host.teach(wheelScene(1));
  ASSERT_EQ(host.set("image", pngFile(folder / "scene.png", wheelScene(2).picture())), 0);
  const LabelledBoxes hits = host.boxes();
  expectHitsOn(wheelScene(2), hits);

  writeText(folder / "text.png", "no picture");
  EXPECT_EQ(host.set("image", folder / "text.png"), -1);
  EXPECT_EQ(host.set("image", folder / "missing.png"), -1);
  EXPECT_EQ(host.set("image", pngFile(folder / "icon.png", {64, 64})), 0);
  EXPECT_EQ(host.boxes(), hits);

  // A square picture makes the background 640 x 640, of which the patch is a tenth each way.
  EXPECT_EQ(host.set("image", pngFile(folder / "square.png", {100, 100})), 0);
  host.set("boundingboxes", "1;0;0");
  EXPECT_EQ(host.get("boun"), "1;0;0;3276;3276|");
}

}  // namespace
