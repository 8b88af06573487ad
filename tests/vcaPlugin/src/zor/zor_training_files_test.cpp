/*
 * Checks what the detector reads from and writes to disk: folders of sample pictures, where "0"
 * holds negatives and "1" positives, and the files of a test run. The tests work in a temporary
 * folder, lay out files there or let the detector save them, and compare the folder's content and
 * the detector's exported record before and after. Much of it is about refusals, which must leave
 * both the earlier files and the held samples as they were. The remaining test covers the counting
 * of hits against marked boxes on its own.
 */
#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <map>
#include <set>

#include "platform/pictures/pictures.h"
#include "tests/support/test_files.h"
#include "tests/vcaPlugin/src/zor/fixtures.h"
#include "vcaPlugin/src/zor/image/bitmap_conversion.h"
#include "vcaPlugin/src/zor/image/picture_files.h"
#include "vcaPlugin/src/zor/test_statistics.h"

namespace {

namespace fs = std::filesystem;
using namespace test;
using namespace testing;

class Files : public Test {
 protected:
  // As the plug-in passes it.
  std::u16string path(const char* name = "") const { return (folder / name).u16string() + u"\\"; }

  std::vector<std::string> filesIn(const char* name = "") const {
    // Directory iteration has no fixed order; the set sorts the relative names, so that tests can
    // compare lists and pick files by index.
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder / name)) {
      if (entry.is_regular_file()) files.insert(fs::relative(entry, folder / name));
    }
    return {files.begin(), files.end()};
  }

  void writePicture(const std::string& name, ZORSize size) {
    const Gdiplus::Bitmap picture = QZIM::toBitmap(noise(size, 1).view());
    // The pixels depend on the size alone, as the seed is fixed. If encoding fails, an empty file
    // is written and the test that loads it fails.
    writeBytes(folder / name, platform::encodePicture(picture, platform::kTiffMimeType).value_or(Bytes()));
  }

  static bool shows(const fs::path& file, const ClutteredScene& scene, const Gdiplus::Rect& box) {
    return QZIM::loadPicture(file) == scene.picture().clone(toRectF(box), Gdiplus::PixelFormat::Rgb32);
  }

  LogCapture log{2};
  TempFolder folder;
  // Must stay declared before the detector, whose initializer uses it.
  const ClutteredScene lesson = lessonScene();
  Detector detector = detectorOn(lesson);
};

TEST_F(Files, SavedSamplesLoadAndTrainAgain) {
  // 64 x 64 is learnt at full resolution, 128 x 96 at half. The second round saves into the folder
  // of the first and loads into a detector that still holds 64 x 64 samples, so both must be
  // replaced, not added to.
  for (const Gdiplus::Size size : {Gdiplus::Size{64, 64}, {128, 96}}) {
    const ClutteredScene trial = trialScene(size.width, size.height);
    const Detector source = detectorOn(trial);
    teach(*source, lessonScene(size.width, size.height));
    ASSERT_TRUE(source->saveSamples(path("new/65537")));

    ASSERT_TRUE(detector->loadSamples(path("new/65537")));
    EXPECT_EQ(detector->getPatchSize(), source->getPatchSize());
    EXPECT_THAT(recordOf(*detector).samples, UnorderedElementsAreArray(recordOf(*source).samples));
    ASSERT_TRUE(detector->train({}, {}));
    EXPECT_THAT(hitsIn(*detector, trial), UnorderedElementsAreArray(trial.objects()));
  }
  // The two byte-order marks that open a TIFF file. The explicit length keeps the zero byte in the
  // expected string.
  EXPECT_THAT(readText(folder / "new/65537/1/sample-0.tif").substr(0, 4),
              AnyOf(std::string("II*\0", 4), std::string("MM\0*", 4)));
  EXPECT_FALSE(detector->saveSamples(path("new/65537/1/sample-0.tif")));
}

TEST_F(Files, CondensingRemovesEachDuplicateWithItsOwnCrop) {
  const Boxes boxes = {{0, 0, 32, 32}, {208, 32, 32, 32}, {464, 16, 32, 32}};
  const Detector source = detectorOn(lesson);
  source->setPatchSize(32, 32);
  // Without negatives this training is refused, but its two equal samples stay and can be
  // exported. The record carries grey patches only, so in the importing detector they have no
  // colour crop.
  train(*source, lesson, {boxes[0], boxes[0]}, {});
  detector->importSettings(recordOf(*source));
  train(*detector, lesson, {boxes[0], boxes[1]}, {boxes[1], boxes[2]});
  const auto before = recordOf(*detector).samples;
  ASSERT_THAT(before, SizeIs(6));

  EXPECT_TRUE(detector->condenseSamples());
  EXPECT_FALSE(detector->condenseSamples());
  // Samples 1 and 2 repeat sample 0. The higher index goes first and the last sample fills each
  // gap: 0 1 2 3 4 5 becomes 0 1 5 3 4, then 0 4 5 3. Samples 3 and 4 show the same box under
  // different labels and both stay.
  EXPECT_THAT(recordOf(*detector).samples, ElementsAre(before[0], before[4], before[5], before[3]));
  source->reset();
  source->importSettings(recordOf(*detector));
  // Importing computes the descriptors anew from the patches, so equal buffers prove that
  // condensing moved both lists alike.
  EXPECT_TRUE(trainingBufferOf(*detector) == trainingBufferOf(*source));

  ASSERT_TRUE(detector->saveSamples(path()));
  // File numbers count crops, not samples, and the imported sample 0 has none. The crops of
  // samples 2 to 5 lose their first, whose place the last one takes; therefore sample-0 shows
  // boxes[2].
  EXPECT_THAT(filesIn(), ElementsAre("0/sample-0.tif", "0/sample-2.tif", "1/sample-1.tif"));
  EXPECT_TRUE(shows(folder / "0/sample-0.tif", lesson, boxes[2]));
}

TEST_F(Files, SavingReplacesTheSampleFilesOfAnEarlierSaveAndNoOtherFile) {
  teach(*detector, lesson, 4);
  ASSERT_TRUE(detector->saveSamples(path("fresh")));
  const std::vector<std::string> saved = filesIn("fresh");
  ASSERT_THAT(saved, SizeIs(Lt(40)));

  // Near misses of the naming scheme: a leading zero, no number, a letter, another extension, a
  // folder too deep and one too high. A save may delete only names that it could have written
  // itself.
  std::vector<std::string> foreign = {"0/sample-01.tif", "0/sample-.tif",     "1/sample-2.png", "1/sample-x.tif",
                                      "1/mine.tif",      "1/tp/sample-3.tif", "notes.txt",      "sample-0.tif"};
  for (const std::string& name : foreign) writeText(folder / "again" / name, "earlier");
  // More numbers than the new save uses, so that the surplus has to be removed and not merely
  // overwritten.
  for (int index = 0; index < 40; ++index) {
    for (const char* label : {"0", "1"})
      writeText(folder / "again" / fmt::format("{}/sample-{}.tif", label, index), "");
  }
  ASSERT_TRUE(detector->saveSamples(path("again")));
  foreign.insert(foreign.end(), saved.begin(), saved.end());
  EXPECT_THAT(filesIn("again"), UnorderedElementsAreArray(foreign));
  for (const std::string& name : saved) EXPECT_EQ(readText(folder / "again" / name), readText(folder / "fresh" / name));

  // Without samples it would only remove them.
  const Detector empty = detectorOn(lesson);
  EXPECT_FALSE(empty->saveSamples(path("again")));
  EXPECT_THAT(filesIn("again"), UnorderedElementsAreArray(foreign));
  // A new folder holds nothing that could be lost, so saving no samples there succeeds.
  EXPECT_TRUE(empty->saveSamples(path("new")));
}

// As under a limit of the file size, or on a full disk: a save whose files cannot all be written changes nothing.
TEST_F(Files, AFailedSaveLeavesTheEarlierOneAsItWasAndNothingOfItself) {
  teach(*detector, lesson, 4);
  ASSERT_TRUE(detector->saveSamples(path("kept")));
  std::map<std::string, Bytes> before;
  uintmax_t largest = 0;
  for (const std::string& name : filesIn("kept")) {
    before[name] = readBytes(folder / "kept" / name);
    largest = std::max<uintmax_t>(largest, before[name].size());
  }
  ASSERT_THAT(before, SizeIs(10));

  // Crops of 128 x 96 have three times the pixels of the 64 x 64 ones saved before. With the limit
  // at the largest earlier file, writing them fails.
  const ClutteredScene larger = lessonScene(128, 96);
  const Detector other = detectorOn(larger);
  teach(*other, larger, 4);
  bool saved = true;
  {
    // The limit ends with this block, before the test reads the files again.
    const FileSizeLimit limit(largest);
    saved = static_cast<bool>(other->saveSamples(path("kept")));
  }
  EXPECT_FALSE(saved);
  std::map<std::string, Bytes> after;
  for (const std::string& name : filesIn("kept")) after[name] = readBytes(folder / "kept" / name);
  // Compared as a plain truth value, so that a failure prints file names and not whole pictures.
  EXPECT_TRUE(after == before) << "files: " << PrintToString(filesIn("kept"));
}

TEST_F(Files, LoadsOnlyUsableFilesOfOneSize) {
  // Three sizes that cannot be learnt as they are: 130 x 128 still has 65 * 64 = 4160 pixels at
  // half resolution, 65 x 64 would come back as 64 x 64, and 7 is narrower than a cell of 8.
  writePicture("a/0/1 too big.tif", {130, 128});
  writePicture("a/0/2 too many weights.tif", {65, 64});
  writePicture("a/0/3 too narrow.tif", {7, 64});
  writeText(folder / "a/0/4 broken.tif", "II*");
  // Only the lower-case extension is looked for: this file is neither taken nor counted, or two
  // files would be of another size.
  writePicture("a/0/5.TIF", {16, 16});
  writePicture("a/0/6 first.tif", {24, 16});
  writePicture("a/1/1 other size.tif", {16, 24});
  writePicture("a/1/2 second.tif", {24, 16});
  teach(*detector, lesson, 4);

  LogCapture warnings{4};
  const ZORSampleReading loaded = detector->loadSamples(path("a"));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded.taken, 2U);
  EXPECT_EQ(loaded.leftOutText(),
            "1 not a readable picture, 3 of a size that no detector learns, 1 of another size than 24 x 16");
  EXPECT_THAT(warnings.take(), HasSubstr("took 2 sample files and left out 5: 1 not a readable picture"));
  EXPECT_EQ(detector->getPatchSize(), (ZORSize{24, 16}));
  const Bytes pixels = noise({24, 16}, 1).pixels;
  // The folder gives the label, "0" before "1". The samples taught earlier are gone: loading
  // replaces them.
  EXPECT_THAT(recordOf(*detector).samples,
              ElementsAre(ZORStoredSample{pixels, {}, false}, ZORStoredSample{pixels, {}, true}));

  // Across folders, too, the size that most files share decides, whichever comes first; a folder that gives none is
  // named. One without "0" or without "1" is read.
  writePicture("b/1/1.tif", {16, 24});
  writePicture("b/1/2.tif", {16, 24});
  writePicture("b/1/3.tif", {16, 24});
  writePicture("c/0/1.tif", {24, 16});
  // Over all three folders 24 x 16 occurs 1 + 2 = 3 times and 16 x 24 occurs 1 + 3 = 4 times, so
  // the later folders outvote the first, and "c" gives nothing.
  const std::u16string several[] = {path("c"), path("a"), path("b")};
  const ZORSampleReading loadedSeveral = detector->loadSamples(several);
  ASSERT_TRUE(loadedSeveral);
  EXPECT_EQ(loadedSeveral.taken, 4U);
  EXPECT_EQ(loadedSeveral.leftOutText(),
            "1 not a readable picture, 3 of a size that no detector learns, 3 of another size than 16 x 24");
  EXPECT_THAT(loadedSeveral.passedOver, ElementsAre(platform::nativePath(path("c")).string()));
  EXPECT_EQ(detector->getPatchSize(), (ZORSize{16, 24}));
  EXPECT_THAT(recordOf(*detector).samples, SizeIs(4));
}

// A pipe would keep the import waiting for a writer, /dev/zero has no end, and a picture padded to 8 MiB is larger than
// any sample picture: none of them is read, and all count as not readable. A link to a sample picture is one.
TEST_F(Files, LoadsOnlyRegularFilesOfASizeThatASamplePictureCanHave) {
  writePicture("0/a.tif", {24, 16});
  writePicture("1/b.tif", {24, 16});
  fs::create_symlink(folder / "1/b.tif", folder / "1/link.tif");
  fs::copy_file(folder / "1/b.tif", folder / "1/padded.tif");
  fs::resize_file(folder / "1/padded.tif", 8 << 20);
  fs::create_symlink("/dev/zero", folder / "1/zero.tif");
  fs::create_directory(folder / "1/folder.tif");
  const fs::path pipe = folder / "1/pipe.tif";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

  // Loading runs on its own thread so that a hang becomes a failure after 20 seconds. Opening and
  // closing the write end then gives the waiting reader an end of file; otherwise get() below
  // would block for good.
  std::future<ZORSampleReading> loading = std::async(std::launch::async, [&] { return detector->loadSamples(path()); });
  if (loading.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
    ADD_FAILURE() << "the import waits for a writer of the pipe";
    ::close(::open(pipe.c_str(), O_WRONLY | O_NONBLOCK));
  }
  const ZORSampleReading loaded = loading.get();
  EXPECT_EQ(loaded.taken, 3U);
  EXPECT_EQ(loaded.leftOutText(), "4 not a readable picture");
}

TEST_F(Files, LoadingStopsWhenFull) {
  writePicture("0/first.tif", {8, 8});
  fs::create_directory(folder / "1");
  // Hard links make 2050 regular files without writing the picture again. With the first file
  // there are 2051 for 2048 places, which leaves 3 over; read twice, 4102 - 2048 = 2054.
  for (int i = 0; i < 2050; ++i) fs::create_hard_link(folder / "0/first.tif", folder / fmt::format("1/{}.tif", i));
  const ZORSampleReading loaded = detector->loadSamples(path());
  EXPECT_TRUE(loaded);
  EXPECT_EQ(loaded.leftOutText(), "3 beyond the room for samples");
  const std::u16string twice[] = {path(), path()};
  const ZORSampleReading loadedTwice = detector->loadSamples(twice);
  EXPECT_TRUE(loadedTwice);
  EXPECT_EQ(loadedTwice.leftOutText(), "2054 beyond the room for samples");
  EXPECT_THAT(recordOf(*detector).samples, SizeIs(2048));
}

TEST_F(Files, AFolderWithoutSamplesChangesNothing) {
  writePicture("unusable/0/a.tif", {4, 4});
  fs::create_directory(folder / "unusable/1");
  fs::create_directory(folder / "empty");
  teach(*detector, lesson, 4);
  const ZORDetectorSettings before = recordOf(*detector);
  for (const char* name : {"missing", "empty", "unusable"}) {
    EXPECT_FALSE(detector->loadSamples(path(name))) << name;
    EXPECT_TRUE(recordOf(*detector) == before) << name;
  }
}

TEST_F(Files, TestResultsHaveALineAndACropOfEveryVerdict) {
  const ClutteredScene trial = trialScene();
  const Boxes& objects = trial.objects();
  const Gdiplus::Rect missed{560, 280, 41, 40};
  teach(*detector, lesson);
  show(*detector, trial);
  // A box matches by its top left corner, not its size: the 8 x 8 box at x = 258 belongs to the
  // object at 256.
  detector->setTestBoxes(trial.toRelative(Boxes{objects[0], missed, {258, 240, 8, 8}}));
  // Tolerances are in units of 1 / 32768 of the picture: 103 * 640 / 32768 is just over the 2
  // pixels needed, while vertically the corner must be exact.
  detector->setTestRange({103, 0});
  ASSERT_TRUE(detector->writeTestResults(path()));

  const auto crop = [](const char* label, const char* centre) {
    return MatchesRegex(fmt::format("{0}/sample-{0}-{1:x}-[0-9a-f]+_{2}\\.tif", label, getpid(), centre));
  };
  // Sorted names put "fn" first, then "fp", then "testresults", then "tp"; the indexes below rely
  // on it.
  const auto files = filesIn();
  ASSERT_THAT(files, UnorderedElementsAre(crop("fn", "580-300"), crop("fp", "464-96"), crop("tp", "80-144"),
                                          crop("tp", "288-272"), MatchesRegex("testresults-[1-9][0-9]*\\.txt")));
  EXPECT_TRUE(shows(folder / files[0], trial, missed));
  EXPECT_TRUE(shows(folder / files[1], trial, objects[2]));
  EXPECT_EQ(readText(folder / files[2]), "TP: 2 FP: 1 FN: 1 TPR, Recall: 66.67 PPV, Precision: 66.67\n");
}

TEST_F(Files, TestResultsWithoutAPictureHaveOnlyTheLine) {
  detector->setImage(nullptr, {});
  detector->setTestBoxes(std::vector<ZORRect>(200, {0, 0, 999, 999}));
  EXPECT_TRUE(detector->writeTestResults(path()) && detector->writeTestResults(path()));
  ASSERT_THAT(filesIn(), SizeIs(2));
  // The list of test boxes holds 128, and the rest of the 200 are dropped. Without any hit
  // precision would be 0 / 0, so the line ends before the rates.
  EXPECT_EQ(readText(folder / filesIn()[0]), "TP: 0 FP: 0 FN: 128\n");
  EXPECT_FALSE(detector->writeTestResults(path("missing")));
}

// A failure goes to the result and the log, never to the host's standard output, and spends no file number. A file of
// that name is never written into, whoever made it.
TEST_F(Files, TestResultsThatCannotBeWrittenSaySoInTheLogAndSpendNoNumber) {
  detector->setImage(nullptr, {});
  ASSERT_TRUE(detector->writeTestResults(path()));
  const std::string first = filesIn().at(0);
  // The number goes on from earlier runs in this process, so the test reads it from the first file
  // instead of expecting 1.
  const int number = std::stoi(first.substr(first.find('-') + 1));
  const auto resultFile = [&](int offset) { return folder / fmt::format("testresults-{}.txt", number + offset); };

  LogCapture errors{2};
  testing::internal::CaptureStdout();
  bool written = true;
  {
    const ReadOnlyFolder readOnly(folder.path());
    written = detector->writeTestResults(path());
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_FALSE(written);
  // The failed attempt names the number that the next successful one then uses.
  EXPECT_THAT(errors.take(), HasSubstr(resultFile(1).filename().string()));

  ASSERT_TRUE(detector->writeTestResults(path()));
  EXPECT_TRUE(fs::exists(resultFile(1)));
  // Takes the next name in advance: the writer must step over it to the number after.
  writeText(resultFile(2), "earlier");
  ASSERT_TRUE(detector->writeTestResults(path()));
  EXPECT_EQ(readText(resultFile(2)), "earlier");
  EXPECT_EQ(readText(resultFile(3)), "TP: 0 FP: 0 FN: 0\n");
}

TEST(TestStatistics, CountsEachBoxOnce) {
  // Hits lie at most 10 across and 5 down from a box, limits included. In the second case both
  // hits fall to the first box, which counts once; the spare hit is no false positive, and the
  // second box is missed. In the third case 11 and 6 are each one too far. The rates appear only
  // if there are both boxes and hits to divide by.
  const struct {
    std::vector<ZORRect> hits, boxes;
    const char* summary;
  } cases[] = {
      {{{0, 0}, {99, 0}}, {}, "TP: 0 FP: 2 FN: 0\n"},
      {{{10, 5}, {9, 4}}, {{0, 0}, {1, 1}}, "TP: 1 FP: 0 FN: 1 TPR, Recall: 50.00 PPV, Precision: 100.00\n"},
      {{{11, 0}, {0, 6}}, {{0, 0}}, "TP: 0 FP: 2 FN: 1 TPR, Recall: 0.00 PPV, Precision: 0.00\n"},
  };
  for (const auto& c : cases) {
    ZORBoxList truth("relevant");
    truth.boxes.appendAll(c.boxes);
    EXPECT_EQ(TestStatistics(c.hits, truth, {10, 5}).summary(), c.summary);
  }
}

}  // namespace
