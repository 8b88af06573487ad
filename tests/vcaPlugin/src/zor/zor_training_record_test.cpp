/*
 * Moves detectors between objects through the settings record and the training buffer. The record
 * carries settings, weights and grey patches, and importing it computes the descriptors again; the
 * buffer carries descriptors and labels but no weights. The tests export from one detector, import
 * into another and compare records, buffers or hits. Records that contradict themselves or the
 * samples held must be refused as a whole.
 */
#include <functional>

#include "ruleengine/unzip/unzip.h"
#include "tests/vcaPlugin/src/zor/fixtures.h"

namespace {

using namespace test;
using namespace testing;

ZORStoredSample rawSample(uint32_t seed) { return {noise({16, 16}, seed).pixels, {}, seed % 2 == 1}; }

// A packed sample is its unpacked size in two bytes, high byte first, followed by a gzip stream:
// 01 00 is 256, the pixels of a 16 x 16 patch. Passing another size makes the two disagree.
Bytes packed(const Bytes& pixels, const char* announcedSize = "0100") {
  Bytes stream(1024);
  size_t written = 0;
  gzipBuffer(stream, written, pixels);
  stream.resize(written);
  return join(hex(announcedSize), stream);
}

class Record : public Test {
 protected:
  Record() {
    record.patchWidth = record.patchHeight = 16;
    record.samples = {rawSample(1), rawSample(2)};
  }

  LogCapture log{2};
  Detector detector{createZORTraining(1)};
  ZORDetectorSettings record;
};

TEST_F(Record, CarriesADetectorIntoAFreshObject) {
  for (const Gdiplus::Size size : {Gdiplus::Size{64, 64}, {72, 64}}) {
    const ClutteredScene lesson = lessonScene(size.width, size.height);
    const ClutteredScene trial = trialScene(size.width, size.height);
    const Detector source = detectorOn(lesson);
    source->setDetectorName("Wheel");
    teach(*source, lesson);
    ASSERT_TRUE(source->exportSettings(record));

    detector.reset(createZORTraining(1));
    ASSERT_TRUE(detector->importSettings(record));
    EXPECT_TRUE(recordOf(*detector) == record);
    EXPECT_TRUE(trainingBufferOf(*detector) == trainingBufferOf(*source));
    EXPECT_THAT(hitsIn(*detector, trial), AllOf(SizeIs(3), Eq(hitsIn(*source, trial))));

    EXPECT_TRUE(detector->importSettings(record));
    // Importing adds to the held samples; it does not replace them.
    EXPECT_THAT(recordOf(*detector).samples, SizeIs(2 * record.samples.size()));
  }
}

TEST_F(Record, ConvertsTheSettings) {
  detector->setRegion({100, 200, 300, 400});
  record.weightsOmitted = true;
  EXPECT_FALSE(detector->exportSettings(record));
  ZORDetectorSettings expected{.samples = {},
                               .detectorIdCopy = 1,
                               .detectorId = 1,
                               .enabled = true,
                               .fullResolution = true,
                               .groupingEnabled = true,
                               .weightsOmitted = true,
                               .overlapRatio = 16384,
                               .minimumGroupSize = 1,
                               .regionLeft = 100,
                               .regionTop = 200,
                               .regionRight = 400,
                               .regionBottom = 600};
  EXPECT_TRUE(record == expected);

  // Fills the name to its last byte without a terminator. The import must not read on past the
  // array, and the export gives the name back cut by one character.
  expected.name.fill('x');
  expected.overlapRatio = 32768;
  expected.minimumScore = -5;
  expected.enabled = expected.groupingEnabled = false;
  detector.reset(createZORTraining(2));
  EXPECT_TRUE(detector->importSettings(expected));
  EXPECT_EQ(detector->getRegion(), (ZORRect{100, 200, 300, 400}));
  detector->exportSettings(record);
  expected.name.back() = '\0';
  EXPECT_TRUE(record == expected);
}

TEST_F(Record, HoldsNoWeightsThatWereNotTrained) {
  teach(*detector, lessonScene(), 4);
  detector->reset();
  teach(*detector, lessonScene(36, 32), 4);
  record = recordOf(*detector);
  // 36 x 32 has 4 x 4 whole cells, so 16 * 32 = 512 weights are in use. The first training filled
  // all 2048 and reset() keeps them; the export must show zeros beyond the new ones.
  EXPECT_NE(std::count(&record.weights[0], &record.weights[512], 0), 512);
  EXPECT_EQ(std::count(&record.weights[512], record.weights.end(), 0), 2048 - 512);

  // 4125 pixels, worked on at full resolution: more than any weights can cover.
  detector->setPatchSize(33, 125);
  EXPECT_FALSE(detector->exportSettings(record));
  EXPECT_FALSE(record.trained);
  EXPECT_THAT(record.samples, AllOf(SizeIs(10), Each(Property(&ZORStoredSample::storedSize, 0))));
}

TEST_F(Record, SamplesAreNeverReadAtTheSizeOfOlderWeights) {
  teach(*detector, lessonScene(32, 32), 4);
  detector->reset();
  // Refused for lack of negatives, this leaves 64 x 64 samples beside the weights of 32 x 32. A
  // record has one patch size for both, so it cannot describe this state.
  ASSERT_FALSE(teach(*detector, lessonScene(), 0));
  EXPECT_FALSE(detector->exportSettings(record));
  EXPECT_FALSE(Detector(createZORTraining(1))->importSettings(record));
}

TEST_F(Record, AHostileOneChangesNothing) {
  using Damage = std::function<void(ZORDetectorSettings&)>;
  // Each entry breaks one rule against the two 16 x 16 samples already held. 65535 * 65535 does
  // not fit in a signed 32-bit number, and 2047 more samples would make 2049, one above the room.
  const std::pair<const char*, Damage> cases[] = {
      {"big patch", [](auto& r) { r.samples = {}, r.patchWidth = 65, r.patchHeight = 64; }},
      {"huge patch", [](auto& r) { r.patchWidth = r.patchHeight = 65535; }},
      {"patch without a cell", [](auto& r) { r.patchWidth = 4; }},
      {"other size than the samples held", [](auto& r) { r.patchWidth = 8; }},
      {"no room", [](auto& r) { r.samples.assign(2047, rawSample(3)); }},
      {"short raw sample", [](auto& r) { r.samples[1].stored.pop_back(); }},
      {"short unpacked sample", [](auto& r) { r.samples[1].unpacked = {1}; }},
      {"short packed sample", [](auto& r) { r.sampleEncoding = ZORSampleEncoding::Gzip, r.samples[1].stored = {1}; }},
  };
  ASSERT_TRUE(detector->importSettings(record));
  const ZORDetectorSettings before = recordOf(*detector);
  for (const auto& [name, damage] : cases) {
    ZORDetectorSettings hostile = record;
    // Changed in every case, so that a setting applied before the refusal would show in the
    // comparison.
    hostile.detectorId = 99;
    hostile.trained = true;
    damage(hostile);
    EXPECT_FALSE(detector->importSettings(hostile)) << name;
    EXPECT_TRUE(recordOf(*detector) == before) << name;
  }
  EXPECT_TRUE(detector->train({}, {}));
}

TEST_F(Record, UnpacksSamplesAndDropsThoseThatFail) {
  const Bytes pixels = rawSample(1).stored;
  record.sampleEncoding = ZORSampleEncoding::Gzip;
  // Two of seven survive: the packed one with 256 pixels and the last, which arrives already
  // unpacked. The others unpack to 255 or 257 bytes, announce 0, or have a missing or cut stream.
  // Such a sample is dropped alone, and the import still succeeds.
  record.samples = {{packed(Bytes(255)), {}},     {packed(pixels), {}, true}, {packed(Bytes(257)), {}},
                    {packed(pixels, "0000"), {}}, {hex("0100"), {}},          {hex("0100 1f8b 0102"), {}},
                    {{}, rawSample(2).stored}};
  EXPECT_TRUE(detector->importSettings(record));
  EXPECT_THAT(recordOf(*detector).samples, ElementsAre(rawSample(1), rawSample(2)));
  EXPECT_THAT(trainingBufferOf(*detector), SizeIs(16 + 2 * (1 + 2 * 128)));
}

TEST_F(Record, TheTrainingBufferCarriesTheLesson) {
  const ClutteredScene trial = trialScene();
  const Detector source = detectorOn(trial);
  teach(*source, lessonScene());
  EXPECT_FALSE(detector->restoreTrainingFromBuffer(Bytes(15)));
  ASSERT_TRUE(detector->restoreTrainingFromBuffer(trainingBufferOf(*source)));
  ASSERT_TRUE(detector->train({}, {}));
  EXPECT_THAT(hitsIn(*detector, trial), UnorderedElementsAreArray(trial.objects()));
}

}  // namespace
