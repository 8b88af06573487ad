#include <fmt/core.h>

#include <atomic>
#include <cstdio>

#include "platform/files/files.h"
#include "platform/files/process.h"
#include "platform/pictures/pictures.h"
#include "vcaPlugin/src/zor/image/bitmap_conversion.h"
#include "vcaPlugin/src/zor/image/picture_files.h"
#include "vcaPlugin/src/zor/relative_units.h"
#include "vcaPlugin/src/zor/zor_training.h"

namespace {

namespace fs = std::filesystem;

// Shared by all detectors, so that none overwrites the files of another.
std::atomic<uint32_t> g_nextStatisticsNumber = 1;
std::atomic<uint32_t> g_nextCropNumber = 0;

fs::path sampleFolder(std::u16string_view folder, bool positive) {
  return platform::nativePath(folder) / (positive ? "1" : "0");
}

bool appendToFile(const fs::path& path, std::string_view text) {
  const platform::File file = platform::openFile(path, "a+b");
  return file && std::fwrite(text.data(), 1, text.size(), file.get()) == text.size() && std::fflush(file.get()) == 0;
}

bool reportFailure(const char* action, const fs::path& path) {
  std::printf("Cannot %s: %s\n", action, path.c_str());
  return false;
}

}  // namespace

bool ZORTraining::saveSamples(std::u16string_view folder) const {
  for (const bool positive : {false, true}) {
    if (!platform::createFolders(sampleFolder(folder, positive))) return false;
  }
  bool complete = true;
  for (size_t index = 0; index < m_samples.size(); ++index) {
    const ZORSample& sample = m_samples[index];
    const fs::path file = sampleFolder(folder, sample.positive) / fmt::format("sample-{}.tif", index);
    complete &= QZIM::savePicture(sample.picture, file, platform::kTiffMimeType);
  }
  return complete;
}

bool ZORTraining::loadSamples(std::u16string_view folder) {
  if (!m_training) return false;
  const auto isUsable = [](const ZORSample& sample) {
    return keepsPatchSize(sample.picture.width(), sample.picture.height());
  };
  std::vector<ZORSample> samples = readSamples(folder, QZOD::kMaxSamples, isUsable);
  if (samples.empty()) return false;

  setPatchSize(samples.front().picture.width(), samples.front().picture.height());
  m_samples.clear();
  for (ZORSample& sample : samples) {
    sample.serial = ++m_lastSerial;
    m_samples.append(std::move(sample));
  }
  return m_training->reloadSamples(m_samples);
}

bool ZORTraining::appendSamples(std::u16string_view folder) {
  if (!m_training || m_training->samples().empty()) return loadSamples(folder);
  const auto matchesHeld = [this](const ZORSample& sample) {
    return sample.halfResolution == m_config.halfResolution && m_training->samples().accepts(sample.workingSize());
  };
  bool added = false;
  for (ZORSample& sample : readSamples(folder, m_training->samples().room(), matchesHeld)) {
    added |= addSample(std::move(sample));
  }
  return added;
}

// Negatives first. All have the size of the first that fits.
std::vector<ZORSample> ZORTraining::readSamples(std::u16string_view folder, size_t room, const SampleFilter& fits) {
  std::vector<ZORSample> samples;
  for (const bool positive : {false, true}) {
    const auto files = platform::listFolder(sampleFolder(folder, positive), ".tif");
    if (!files) return {};
    for (const fs::path& file : *files) {
      if (samples.size() == room) break;
      ZORSample sample{QZIM::loadPicture(file), positive};
      sample.halfResolution = needsHalfResolution(sample.picture.width(), sample.picture.height());
      if (!fits(sample) || (!samples.empty() && sample.size() != samples.front().size())) continue;
      samples.push_back(std::move(sample));
    }
  }
  return samples;
}

void ZORTraining::setTestBoxes(std::span<const ZORRect> boxes) {
  m_testBoxes.boxes.clear();
  m_testBoxes.boxes.appendAll(boxes.first(std::min(boxes.size(), ZORBoxList::kCapacity)));
}

bool ZORTraining::writeTestResults(std::u16string_view folder) {
  std::array<ZORRect, ZORBoxList::kCapacity> hits;
  const uint32_t hitCount = detect(hits);
  const TestStatistics statistics({hits.data(), hitCount}, m_testBoxes, m_testRange);

  const fs::path root = platform::nativePath(folder);
  const fs::path file = root / fmt::format("testresults-{}.txt", g_nextStatisticsNumber++);
  if (!appendToFile(file, statistics.summary())) return reportFailure("open", file);

  for (const ZORBoxList* list : {&statistics.truePositives, &statistics.falsePositives, &statistics.falseNegatives}) {
    if (!saveSampleImage(root, *list)) return reportFailure("save", root);
  }
  return true;
}

bool ZORTraining::saveSampleImage(const fs::path& folder, const ZORBoxList& list) const {
  if (list.boxes.empty() || m_picture.isEmpty()) return true;
  if (!platform::createFolders(folder / list.label)) return false;

  bool complete = true;
  for (const ZORRect& rect : list.boxes) {
    const HoGBox box = QZOD::toPixels(rect, m_fullPicture.size());
    const std::string name = fmt::format("sample-{}-{:x}-{:x}_{}-{}.tif", list.label, platform::processId(),
                                         g_nextCropNumber++, box.x + box.width / 2, box.y + box.height / 2);
    const Gdiplus::Bitmap crop = QZIM::crop(m_picture, {box.x, box.y, box.width, box.height});
    complete &= QZIM::savePicture(crop, folder / list.label / name, platform::kTiffMimeType);
  }
  return complete;
}
