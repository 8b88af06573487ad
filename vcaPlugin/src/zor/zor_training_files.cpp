#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "platform/files/file_kinds.h"
#include "platform/files/files.h"
#include "platform/files/process.h"
#include "platform/pictures/pictures.h"
#include "vcaPlugin/src/zor/base/detector_log.h"
#include "vcaPlugin/src/zor/image/bitmap_conversion.h"
#include "vcaPlugin/src/zor/image/picture_files.h"
#include "vcaPlugin/src/zor/relative_units.h"
#include "vcaPlugin/src/zor/zor_training.h"

namespace {

namespace fs = std::filesystem;

// The largest file that an import reads. The largest sample has 16,447 pixels (see keepsPatchSize), 263,152 bytes at
// four channels of 32 bits; the rest is room for what a picture file holds beside its pixels, a colour profile, say.
constexpr size_t kMaxSampleFileSize = size_t{4} << 20;

// Shared by all detectors, so that none overwrites the files of another.
std::atomic<uint32_t> g_nextStatisticsNumber = 1;
std::atomic<uint32_t> g_nextCropNumber = 0;

fs::path sampleFolder(std::u16string_view folder, bool positive) {
  return platform::nativePath(folder) / (positive ? "1" : "0");
}

fs::path resultsFile(const fs::path& folder, uint32_t number) {
  return folder / fmt::format("testresults-{}.txt", number);
}

// The next number whose file is not there yet, from another process or an earlier run; it is spent only on a file
// that this call creates.
std::optional<platform::NewFile> createResultsFile(const fs::path& folder) {
  constexpr uint32_t kMaxTaken = 9999;
  for (uint32_t number = g_nextStatisticsNumber, taken = 0; taken <= kMaxTaken; ++number, ++taken) {
    const fs::path file = resultsFile(folder, number);
    std::optional<platform::NewFile> created = platform::createFileNamed(file.string());
    if (created) {
      g_nextStatisticsNumber = number + 1;
      return created;
    }
    std::error_code ignored;
    if (!fs::exists(fs::symlink_status(file, ignored))) return std::nullopt;
  }
  return std::nullopt;
}

// The host's standard streams are its own: the reason goes into the log, the failure into the result.
bool reportFailure(const char* action, const fs::path& path) {
  detectorLog().error("ZORTraining::writeTestResults: cannot ", action, ": ", path.string());
  return false;
}

// A name that saveSamples() gives: "sample-", the index in decimal, ".tif".
bool isSavedSampleName(std::string_view name) {
  constexpr std::string_view kPrefix = "sample-";
  constexpr std::string_view kSuffix = ".tif";
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return false;
  const std::string_view index = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  return !index.empty() && (index == "0" || index.front() != '0') &&
         std::ranges::all_of(index, [](char c) { return c >= '0' && c <= '9'; });
}

// The files that imports of this process left out, by their canonical paths.
class LeftOutFiles {
 public:
  void leaveOut(const fs::path& file) { change(file, true); }
  void take(const fs::path& file) { change(file, false); }
  bool holds(const fs::path& file) const {
    const fs::path canonical = canonicalOf(file);
    const std::scoped_lock lock(m_guard);
    return !canonical.empty() && m_files.contains(canonical);
  }

 private:
  // Empty for a file that is not there.
  static fs::path canonicalOf(const fs::path& file) {
    std::error_code missing;
    fs::path canonical = fs::canonical(file, missing);
    return missing ? fs::path() : canonical;
  }

  void change(const fs::path& file, bool leftOut) {
    const fs::path canonical = canonicalOf(file);
    if (canonical.empty()) return;
    const std::scoped_lock lock(m_guard);
    if (leftOut) {
      m_files.insert(canonical);
    } else {
      m_files.erase(canonical);
    }
  }

  mutable std::mutex m_guard;
  std::set<fs::path> m_files;
};

LeftOutFiles& leftOutFiles() {
  static LeftOutFiles files;
  return files;
}

// In both sub-folders; only files, since a save writes no link. Nothing in a sub-folder that is a link, where the files
// that it shows belong to another place.
std::vector<fs::path> savedSamplesIn(std::u16string_view folder) {
  std::vector<fs::path> saved;
  for (const bool positive : {false, true}) {
    const fs::path labelFolder = sampleFolder(folder, positive);
    if (platform::fileKind(labelFolder) != platform::FileKind::Folder) continue;
    for (fs::path& file : platform::listFolder(labelFolder, ".tif").value_or(std::vector<fs::path>())) {
      if (isSavedSampleName(file.filename().string()) && platform::fileKind(file) == platform::FileKind::Regular) {
        saved.push_back(std::move(file));
      }
    }
  }
  return saved;
}

}  // namespace

bool removeSavedSamples(std::u16string_view folder, const std::set<std::filesystem::path>& keep) {
  bool removed = true;
  for (const fs::path& file : savedSamplesIn(folder)) {
    if (!keep.contains(file) && !isLeftOutSample(file)) removed &= platform::removeFile(file);
  }
  return removed;
}

bool holdsSavedSamples(std::u16string_view folder) { return !savedSamplesIn(folder).empty(); }

void leaveOutSamples(std::span<const std::u16string> folders) {
  for (const std::u16string& folder : folders) {
    for (const bool positive : {false, true}) {
      for (const fs::path& file :
           platform::listFolder(sampleFolder(folder, positive), ".tif").value_or(std::vector<fs::path>())) {
        leftOutFiles().leaveOut(file);
      }
    }
  }
}

bool isLeftOutSample(const std::filesystem::path& file) { return leftOutFiles().holds(file); }

ZORSampleReading& ZORSampleReading::operator+=(const ZORSampleReading& other) {
  if (taken == 0 && other.taken > 0) size = other.size;
  if (size.empty()) size = other.size;
  loaded |= other.loaded;
  taken += other.taken;
  unreadable += other.unreadable;
  unlearnable += other.unlearnable;
  otherSize += other.otherSize;
  noRoom += other.noRoom;
  refused += other.refused;
  unlearntInTheWay += other.unlearntInTheWay;
  passedOver.insert(passedOver.end(), other.passedOver.begin(), other.passedOver.end());
  return *this;
}

std::string ZORSampleReading::leftOutText() const {
  const std::string otherSizeReason = fmt::format("of another size than {} x {}", size.width, size.height);
  const std::pair<uint32_t, std::string_view> reasons[] = {
      {unreadable, "not a readable picture"},
      {unlearnable, "of a size that no detector learns"},
      {otherSize, otherSizeReason},
      {noRoom, "beyond the room for samples"},
      {refused, "refused by the training set"},
  };
  std::string text;
  for (const auto& [count, reason] : reasons) {
    if (count > 0) text += fmt::format("{}{} {}", text.empty() ? "" : ", ", count, reason);
  }
  return text;
}

namespace {

ZORSampleDraft refuseSave(std::u16string_view folder, std::string reason) {
  detectorLog().warning("ZORTraining::saveSamples: ", reason);
  return ZORSampleDraft(folder, {std::move(reason)});
}

// The first file name from `number` on in that folder that no file left out by an import has.
fs::path freeSampleName(const fs::path& labelFolder, size_t& number) {
  fs::path file = labelFolder / fmt::format("sample-{}.tif", number);
  while (isLeftOutSample(file)) file = labelFolder / fmt::format("sample-{}.tif", ++number);
  return file;
}

}  // namespace

ZORSampleSaving ZORSampleDraft::commit() {
  const auto fail = [this](std::string reason) {
    files.clear();
    detectorLog().warning("ZORTraining::saveSamples: ", reason);
    return ZORSampleSaving{std::move(reason)};
  };
  if (!refusal) return refusal;
  // The earlier files go only once all of these are there.
  size_t misplaced = 0;
  for (platform::FileDraft& draft : files) misplaced += draft.commit() ? 0 : 1;
  if (misplaced > 0) {
    return fail(fmt::format("cannot put {} of {} sample files in their places in {}", misplaced, files.size(),
                            platform::nativePath(folder).string()));
  }
  files.clear();
  if (!removeSavedSamples(folder, places)) {
    return fail("cannot remove the earlier sample files in " + platform::nativePath(folder).string());
  }
  return {};
}

ZORSampleDraft ZORTraining::draftSamples(std::u16string_view folder) const {
  // Such a save would only remove the samples of an earlier one: more likely an import was forgotten.
  if (m_samples.empty() && std::ranges::any_of(savedSamplesIn(folder), std::not_fn(isLeftOutSample))) {
    return refuseSave(folder, "no samples to replace those in " + platform::nativePath(folder).string());
  }
  for (const bool positive : {false, true}) {
    const fs::path labelFolder = sampleFolder(folder, positive);
    // The earlier samples behind a link could not be replaced, and would come back with the next import.
    if (platform::fileKind(labelFolder) == platform::FileKind::Link)
      return refuseSave(folder, labelFolder.string() + " is a symbolic link");
    if (!platform::createFolders(labelFolder))
      return refuseSave(folder, "cannot make the folder " + labelFolder.string());
  }
  ZORSampleDraft draft(folder);
  // A file that an import left out keeps its name: the samples after it take the numbers after it.
  for (size_t index = 0, number = 0; index < m_samples.size(); ++index, ++number) {
    const ZORSample& sample = m_samples[index];
    number = std::max(number, index);
    const fs::path file = freeSampleName(sampleFolder(folder, sample.positive), number);
    // No file can be renamed over a folder: that would fail only after other files had taken their places.
    if (platform::fileKind(file) == platform::FileKind::Folder)
      return refuseSave(folder, file.string() + " is a folder");
    std::optional<platform::FileDraft> written = QZIM::draftPicture(sample.picture, file, platform::kTiffMimeType);
    // The drafts written so far go with `draft`; no file has been touched.
    if (!written) return refuseSave(folder, "cannot write " + file.string());
    draft.files.push_back(std::move(*written));
    draft.places.insert(file);
  }
  return draft;
}

ZORSampleReading ZORTraining::loadSamples(std::span<const std::u16string> folders) {
  ZORSampleReading reading;
  if (!m_training) return reading;
  std::vector<uint32_t> takenFrom(folders.size());
  std::vector<ZORSample> samples = readSamples(folders, reading, takenFrom);
  if (!samples.empty()) {
    std::vector<ZORSample> unlearnt = unlearntSamplesLike(samples.front());
    // What the operator marked stays until it is learnt or removed.
    if (const size_t dropped = marksDroppedBy(samples.size(), unlearnt); dropped > 0) {
      reading.unlearntInTheWay = static_cast<uint32_t>(dropped);
      return reading;
    }
    setPatchSize(samples.front().picture.width(), samples.front().picture.height());
    m_samples.clear();
    for (ZORSample& sample : samples) {
      sample.serial = m_lastSerial = nextSerial();
      m_samples.append(std::move(sample));
    }
    // They keep their serials, and so stay unlearnt until the next training.
    for (ZORSample& sample : unlearnt) {
      if (!m_samples.full()) m_samples.append(std::move(sample));
    }
    const auto kept = static_cast<uint32_t>(m_samples.size() - samples.size());
    reading.loaded = m_training->reloadSamples(m_samples);
    reading.taken =
        static_cast<uint32_t>(m_training->samples().size()) - std::min<uint32_t>(kept, m_training->samples().size());
    reading.refused = static_cast<uint32_t>(samples.size()) - reading.taken;
    for (size_t source = 0; source < folders.size(); ++source) {
      if (takenFrom[source] == 0) reading.passedOver.push_back(platform::nativePath(folders[source]).string());
    }
  }
  warnOfLeftOut(folders, reading);
  return reading;
}

size_t ZORTraining::marksDroppedBy(size_t incoming, std::span<const ZORSample> kept) const {
  const auto isUnlearntMark = [this](const ZORSample& sample) {
    return sample.marked && sample.serial > m_learntSerial;
  };
  const size_t room = QZOD::kMaxSamples - std::min<size_t>(incoming, QZOD::kMaxSamples);
  const auto keptMarks =
      static_cast<size_t>(std::ranges::count_if(kept.first(std::min(room, kept.size())), isUnlearntMark));
  return static_cast<size_t>(std::ranges::count_if(m_samples, isUnlearntMark)) - keptMarks;
}

// Copies of those that an operator marked and no training has learnt yet, of the size and resolution of `like`.
std::vector<ZORSample> ZORTraining::unlearntSamplesLike(const ZORSample& like) const {
  std::vector<ZORSample> unlearnt;
  for (const ZORSample& sample : m_samples) {
    if (sample.serial > m_learntSerial && sample.size() == like.size() &&
        sample.halfResolution == like.halfResolution) {
      unlearnt.push_back(sample);
    }
  }
  return unlearnt;
}

namespace {

struct SampleFile {
  fs::path path;
  bool positive = false;
  size_t source = 0;  // the folder's place in the list given
};

// Of each folder the negatives first; a missing sub-folder holds none.
std::vector<SampleFile> sampleFilesIn(std::span<const std::u16string> folders) {
  std::vector<SampleFile> files;
  for (size_t source = 0; source < folders.size(); ++source) {
    for (const bool positive : {false, true}) {
      for (fs::path& path :
           platform::listFolder(sampleFolder(folders[source], positive), ".tif").value_or(std::vector<fs::path>())) {
        files.push_back({std::move(path), positive, source});
      }
    }
  }
  return files;
}

// The size that most of them have; of sizes that as many have, the one met first. Nothing when none has a size.
std::optional<ZORSize> mostCommonSize(std::span<const std::optional<ZORSize>> sizes) {
  std::map<std::pair<uint32_t, uint32_t>, std::pair<size_t, size_t>> found;  // count, and the first place
  for (size_t index = 0; index < sizes.size(); ++index) {
    if (!sizes[index]) continue;
    auto& [count, first] = found.try_emplace({sizes[index]->width, sizes[index]->height}, 0, index).first->second;
    ++count;
  }
  const auto commoner = [](const auto& a, const auto& b) {
    return a.second.first < b.second.first || (a.second.first == b.second.first && a.second.second > b.second.second);
  };
  const auto most = std::ranges::max_element(found, commoner);
  if (most == found.end()) return std::nullopt;
  return ZORSize{most->first.first, most->first.second};
}

}  // namespace

// Every file is read twice, once for its size and, of the size chosen, once more for its pixels, so that no more than
// the samples taken are held at a time.
std::vector<ZORSample> ZORTraining::readSamples(std::span<const std::u16string> folders, ZORSampleReading& reading,
                                                std::span<uint32_t> takenFrom) {
  const std::vector<SampleFile> files = sampleFilesIn(folders);
  std::vector<std::optional<ZORSize>> sizes(files.size());
  for (size_t index = 0; index < files.size(); ++index) {
    const Gdiplus::Bitmap picture = QZIM::loadPicture(files[index].path, kMaxSampleFileSize);
    if (picture.isEmpty()) {
      ++reading.unreadable;
    } else if (!keepsPatchSize(picture.width(), picture.height())) {
      ++reading.unlearnable;
    } else {
      sizes[index] = ZORSize{static_cast<uint32_t>(picture.width()), static_cast<uint32_t>(picture.height())};
    }
    if (!sizes[index]) leftOutFiles().leaveOut(files[index].path);
  }
  const std::optional<ZORSize> size = mostCommonSize(sizes);
  if (!size) return {};
  reading.size = *size;

  std::vector<ZORSample> samples;
  for (size_t index = 0; index < files.size(); ++index) {
    if (!sizes[index]) continue;
    if (*sizes[index] != *size) {
      ++reading.otherSize;
    } else if (samples.size() == QZOD::kMaxSamples) {
      ++reading.noRoom;
    } else if (ZORSample sample{QZIM::loadPicture(files[index].path, kMaxSampleFileSize), files[index].positive};
               sample.size() != *size) {
      ++reading.unreadable;  // changed since it was first read
    } else {
      sample.halfResolution = needsHalfResolution(sample.picture.width(), sample.picture.height());
      samples.push_back(std::move(sample));
      ++takenFrom[files[index].source];
      leftOutFiles().take(files[index].path);
      continue;
    }
    leftOutFiles().leaveOut(files[index].path);
  }
  return samples;
}

void ZORTraining::warnOfLeftOut(std::span<const std::u16string> folders, const ZORSampleReading& reading) {
  if (reading.leftOut() == 0) return;
  std::string names;
  for (const std::u16string& folder : folders)
    names += (names.empty() ? "" : ", ") + platform::nativePath(folder).string();
  detectorLog().warning("ZORTraining::loadSamples: ", names, ": took ", reading.taken, " sample files and left out ",
                        reading.leftOut(), ": ", reading.leftOutText());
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
  std::optional<platform::NewFile> results = createResultsFile(root);
  if (!results) return reportFailure("create", resultsFile(root, g_nextStatisticsNumber));
  const std::string name = results->name;
  const std::string summary = statistics.summary();
  const std::span text(reinterpret_cast<const uint8_t*>(summary.data()), summary.size());
  if (!platform::writeWhole(std::move(*results), text)) return reportFailure("write", name);

  for (const ZORBoxList* list : {&statistics.truePositives, &statistics.falsePositives, &statistics.falseNegatives}) {
    if (!saveSampleImage(root, *list)) return reportFailure("save the crops into", root / list->label);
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
    complete &= QZIM::saveNewPicture(crop, folder / list.label / name, platform::kTiffMimeType).has_value();
  }
  return complete;
}
