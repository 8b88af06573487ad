/*
 * Feeds arbitrary settings and training data to one long-lived detector and uses it after each
 * successful import or restore. run() reads the sections in the order in which inputOf() writes
 * them, so the two must change together. freshDetector() sets the shared object up again before an
 * input, and exercise() aborts if a complete, trained export cannot be imported.
 */
#include <array>
#include <cstdlib>
#include <memory>
#include <utility>

#include "fuzz/fuzz_target.h"
#include "ruleengine/unzip/unzip.h"
#include "ruleengine/vcd/config/config_decoder.h"
#include "ruleengine/vcd/config/config_encoder.h"
#include "tests/support/cluttered_scene.h"
#include "vcaPlugin/src/zor/zor_training_i.h"

// An input is a detector section's payload, a sample section's payload and a training buffer, as far as it goes.
namespace {

const test::ClutteredScene& scene() {
  static const test::ClutteredScene instance({83, 70}, {{16, 16, 8, 8}}, 1);
  return instance;
}

// One object serves all inputs: under AddressSanitizer, making one takes far longer than using it.
ZORTrainingI& freshDetector() {
  // The object keeps what the last input taught it, so the settings, the training and the picture
  // are all set again below.
  static const std::unique_ptr<ZORTrainingI> detector(createZORTraining(1));
  setZORLogSink(nullptr, 0);
  ZORDetectorSettings withoutWeights;
  withoutWeights.trained = true;
  detector->importSettings(withoutWeights);
  detector->reset();
  detector->setImage(&scene().picture(), scene().area());
  return *detector;
}

bool teach(ZORTrainingI& detector) {
  static const auto positives = scene().toRelative(scene().objects());
  static const auto negatives = scene().toRelative(scene().clutterBoxes({8, 8}, 2));
  return detector.train(positives, negatives);
}

// Detects before it trains, so that imported weights are used as they came. Results are ignored up
// to the export, because until then the calls only have to survive.
void exercise(ZORTrainingI& detector) {
  std::array<ZORRect, 128> hits;
  detector.detect(hits);
  teach(detector);
  detector.condenseSamples();
  detector.train({}, {});
  detector.setImage(&scene().picture(), scene().area());
  detector.detect(hits);

  ZORDetectorSettings record;
  const bool complete = detector.exportSettings(record) && record.trained;
  // This resets the very object that `detector` refers to, so the record has to be exported
  // before.
  if (complete && !freshDetector().importSettings(record)) std::abort();
}

test::Bytes inputOf(const ZORDetectorSettings& record, const ZORTrainingI& detector) {
  test::Bytes input(4096);
  C_VCDBitWriter writer(input);
  writeVCAConfigZORDetector(writer, record);
  writeVCAConfigZORSamples(writer, record);
  const size_t length = input.size() - writer.bytesLeft();
  input.resize(length + detector.saveTrainingToBuffer(std::span(input).subspan(length)));
  return input;
}

}  // namespace

void fuzz::run(std::span<const uint8_t> input) {
  C_VCDBitReader reader(input);
  ZORDetectorSettings record;
  // A failed decode does not end the run: the import is still tried with whatever the record holds
  // by then.
  if (decodeVCAConfigZORDetector(reader, record)) decodeVCAConfigZORSamples(reader, record);

  ZORTrainingI& detector = freshDetector();
  if (detector.importSettings(record)) exercise(detector);
  // What follows the two sections is the training buffer. The detector is not made fresh here, so
  // the restore also meets the state that the first exercise left.
  if (detector.restoreTrainingFromBuffer(reader.remaining())) exercise(detector);
}

std::vector<test::Bytes> fuzz::seeds() {
  ZORTrainingI& detector = freshDetector();
  teach(detector);
  ZORDetectorSettings raw;
  detector.exportSettings(raw);

  ZORDetectorSettings packed = raw;
  packed.sampleEncoding = ZORSampleEncoding::Gzip;
  // Packs the stored samples again one by one, so that a seed also reaches the unpacking.
  for (ZORStoredSample& sample : packed.samples) {
    std::array<uint8_t, 256> stream;
    size_t length = 0;
    gzipBuffer(stream, length, sample.stored);
    sample.stored = test::join(test::hex("0040"), std::span(stream).first(length));
  }

  // Weights alone, as a configuration carries them, for a patch that is no multiple of a cell.
  ZORDetectorSettings halved = raw;
  halved.samples.clear();
  halved.patchWidth = 12;
  std::swap(halved.fullResolution, halved.halfResolution);
  return {inputOf(raw, detector), inputOf(packed, detector), inputOf(halved, detector)};
}
