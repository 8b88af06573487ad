#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/file_draft.h"
#include "platform/graphics/bitmap.h"
#include "ruleengine/vcd/config/zor_detector_settings.h"
#include "vcaPlugin/src/zor/geometry.h"

// What a reading of sample files took, and how many it left out for each reason. A file goes to the first reason
// that holds.
struct ZORSampleReading {
  bool loaded = false;  // the answer of the reading
  ZORSize size;         // the one that decided; empty when no file could be a sample
  uint32_t taken = 0;
  uint32_t unreadable = 0;              // not a picture that can be read
  uint32_t unlearnable = 0;             // of a size that no detector learns (see keepsPatchSize)
  uint32_t otherSize = 0;               // of another size than `size`
  uint32_t noRoom = 0;                  // found when the detector had no room for another sample
  uint32_t refused = 0;                 // read, but not taken into the training set
  std::vector<std::string> passedOver;  // folders of sample files from which none was taken, as the log names them
  // Samples marked and not learnt yet that the import would drop, being of another size or finding no room: it is
  // refused for them, and nothing is replaced.
  uint32_t unlearntInTheWay = 0;

  explicit operator bool() const { return loaded; }
  uint32_t leftOut() const { return unreadable + unlearnable + otherSize + noRoom + refused; }
  // Adds the counts and the folders passed over; the result has loaded when either had, and the size of the first
  // that took any.
  ZORSampleReading& operator+=(const ZORSampleReading& other);
  // "2 not a readable picture, 1 of another size than 64 x 32": the reasons that left out any.
  std::string leftOutText() const;
};

// What a save of sample files answers: nothing when it wrote them all and left no earlier one, else why not, as in
// "cannot make the folder /data/lib/0".
struct ZORSampleSaving {
  std::string failure;

  explicit operator bool() const { return failure.empty(); }
};

// The new sample files of one save, each written whole beside its place, which none of them has taken yet: until
// commit() every file of the folder is as it was. Dropped without a commit, it removes what it wrote. Several drafts
// committed only once all of them are written replace the samples of several folders together.
struct ZORSampleDraft {
  explicit ZORSampleDraft(std::u16string_view folder, ZORSampleSaving refusal = {})
      : refusal(std::move(refusal)), folder(folder) {}

  ZORSampleSaving refusal;  // why the save cannot be done; no file of it is written then
  std::u16string folder;
  std::vector<platform::FileDraft> files;
  std::set<std::filesystem::path> places;  // where they go

  explicit operator bool() const { return static_cast<bool>(refusal); }
  // Puts every file in its place, then removes the sample files of an earlier save that none of them replaced (see
  // removeSavedSamples()). The draft is spent either way. A failure here may leave some files replaced.
  ZORSampleSaving commit();
};

// One trainable object detector: it learns from rectangles marked on its picture and finds their like again.
//
// Small patches are worked on at full resolution, those from 4160 pixels on in the picture reduced 2:1. In that
// working picture a patch has sides of at least 8 and at most 4096 pixels in all, and all samples of a detector have
// one size. Refusals are explained in the detector log. Not thread-safe; different objects may run side by side.
class ZORTrainingI {
 public:
  virtual ~ZORTrainingI() = default;

  // Forgets the samples and returns to the default settings. The id, the name, the picture and the test data stay, and
  // so do the weights: detect() finds with them until the next training.
  virtual void reset() = 0;

  // Copies `area` (pixels) of `picture`. A null picture or an unusable area leaves the detector without picture.
  // The region snaps to the 8-pixel cells of the working picture.
  virtual void setImage(const Gdiplus::Bitmap* picture, const Gdiplus::RectF& area) = 0;

  // Stores the marked patches of the picture as samples and trains on all samples. The first box chooses the
  // resolution, as setPatchSize() would for its size. False when the weights stay as they were: for a box of a wrong
  // size, boxes for which there is no room (2048 in all) or boxes without a picture (nothing is stored then), for 144
  // boxes or more, and while all samples have one label. The exported `trained` flag is set by the first training
  // that succeeds.
  virtual bool train(std::span<const ZORRect> positives, std::span<const ZORRect> negatives) = 0;

  // Stores the marked patches as train() does, without training. False, storing nothing, for a box of a wrong size,
  // without a picture, or when there is no room for all of them.
  virtual bool storeSamples(std::span<const ZORRect> positives, std::span<const ZORRect> negatives) = 0;
  // Whether samples were stored, or loaded, after the last training that succeeded: train() with no boxes learns them.
  virtual bool holdsUnlearntSamples() const = 0;

  // Names the samples stored so far, for withdrawSamples().
  virtual uint64_t sampleMark() const = 0;
  // Takes back every sample stored after the mark `since` and up to the mark `until`, so that the boxes of a refused
  // training can be handed over again once they have been completed. The weights stay.
  virtual void withdrawSamples(uint64_t since, uint64_t until) = 0;

  // Writes the hits inside the region, at most 100 and as many as fit, and returns their number.
  virtual uint32_t detect(std::span<ZORRect> results) = 0;

  // The `trained` flag that exportSettings() would give.
  virtual bool isTrained() const = 0;
  // Whether it keeps samples; they tie it to its patch size.
  virtual bool holdsSamples() const = 0;

  // The bytes to reserve for the exported record.
  virtual uint32_t trainingDataSize() const = 0;

  // Fills the whole record but weightsOmitted. False without a patch size, or when samples have another size than the
  // patch; those are exported empty. False too while the samples have another size than the weights, as after a
  // refused first training without setPatchSize(): importSettings() does not take such a record.
  virtual bool exportSettings(ZORDetectorSettings& record) const = 0;

  // Writes the samples' labels and descriptors. Returns the length, or 0 when the buffer is too small.
  virtual uint32_t saveTrainingToBuffer(std::span<uint8_t> buffer) const = 0;

  // Takes over name, settings and weights and appends the record's samples; it does not train. A record that is
  // inconsistent or does not fit is refused and changes nothing. A sample that cannot be unpacked or stored is dropped.
  virtual bool importSettings(const ZORDetectorSettings& record) = 0;

  // Replaces the training set with what saveTrainingToBuffer() wrote. A refusal leaves it empty.
  virtual bool restoreTrainingFromBuffer(std::span<const uint8_t> buffer) = 0;

  // Writes the colour crops of the samples as TIFF files into the sub-folders "0" (negatives) and "1" (positives),
  // named "sample-N.tif" by their places in the list; a name that a file left out by an import has (see
  // isLeftOutSample()) is not taken, and the samples from there on take the next numbers. Once all are written, the
  // sample files that an earlier save left there are removed, so that the folder holds these samples alone; other
  // files, links, folders and the files left out stay. Imported samples have no colour crop. False when a crop
  // or a removal fails, and, with nothing changed, when there is no sample to write but the folder holds those of an
  // earlier save that are not left out, when a sub-folder is a symbolic link, or when a file's name is a folder's. The
  // answer tells why; the detector log does too.
  ZORSampleSaving saveSamples(std::u16string_view folder) const {
    ZORSampleDraft draft = draftSamples(folder);
    return draft ? draft.commit() : draft.refusal;
  }
  // The first step of saveSamples(): the sub-folders made and every file written beside its place, nothing else
  // changed. A refusal has written nothing, and tells why.
  virtual ZORSampleDraft draftSamples(std::u16string_view folder) const = 0;

  // Replaces the samples and the patch size with the ".tif" files of the sub-folders "0" and "1" of the folders, the
  // negatives of each folder first; it does not train. A missing sub-folder holds none. Of the files that can be
  // samples, the size that most of them share decides (of sizes that as many share, the one met first); the others
  // are left out. Samples that are not learnt yet stay when they have the size taken, and are left out otherwise.
  // False, with nothing changed, when no file is usable. The detector log warns of the files left out, and the
  // reading names the folders that gave no sample. Each file read counts as left out or taken from then on (see
  // isLeftOutSample()).
  virtual ZORSampleReading loadSamples(std::span<const std::u16string> folders) = 0;
  ZORSampleReading loadSamples(std::u16string_view folder) {
    const std::u16string one(folder);
    return loadSamples(std::span(&one, 1));
  }

  // The patch size in pixels of the full picture. Setting it chooses the resolution.
  virtual ZORSize getPatchSize() const = 0;
  virtual void setPatchSize(int32_t width, int32_t height) = 0;

  virtual ZORSize getRelativePatchSize() const = 0;

  // Converts pixels of the working picture to relative units and hands those numbers to setPatchSize().
  virtual void setScaledPatchSize(int32_t width, int32_t height) = 0;

  virtual void setDetectorId(uint32_t id) = 0;
  // A name of more than 63 characters is ignored.
  virtual void setDetectorName(std::string_view name) = 0;
  virtual uint32_t getDetectorId() const = 0;
  virtual const char* getDetectorName() const = 0;

  // Removes samples that nearly equal an earlier one of their label; it does not train. True when any was removed.
  virtual bool condenseSamples() = 0;

  virtual ZORRect getRegion() const = 0;
  virtual void setRegion(const ZORRect& region) = 0;

  virtual void setTestRange(ZORTestRange range) = 0;
  // The ground truth for writeTestResults(); the first 128 boxes are kept.
  virtual void setTestBoxes(std::span<const ZORRect> boxes) = 0;

  // Detects, compares the hits with the test boxes, and writes "testresults-N.txt" and a crop of every true hit, false
  // hit and missed box (sub-folders "tp", "fp", "fn") into `folder`, which must exist.
  virtual bool writeTestResults(std::u16string_view folder) = 0;
};

// Whether a detector keeps this patch size, in pixels of the full picture: it learns patches of it, and getPatchSize()
// gives it back after setPatchSize(). The working patch has sides of at least 8 and at most 4096 pixels in all; from
// 4160 pixels on, where it is half the size each way, both sides must be even.
bool keepsPatchSize(int32_t width, int32_t height);

// Removes the files that saveSamples() writes from the sub-folders "0" and "1" of `folder`, all but those in `keep` and
// those left out by an import; other files, links and the folders stay, and nothing goes from a sub-folder that is a
// link. True when none of them is left over.
bool removeSavedSamples(std::u16string_view folder, const std::set<std::filesystem::path>& keep = {});
// Whether they hold any such file, left out or not.
bool holdsSavedSamples(std::u16string_view folder);

// Whether an import of this process left the file out: loadSamples() read it and took no sample of it, or an import
// passed over its folder unread (leaveOutSamples()), and no later loadSamples() took it. Files are told apart by their
// canonical paths, so that every way to a file finds it; a missing file is none. Thread-safe.
bool isLeftOutSample(const std::filesystem::path& file);
// Counts the ".tif" files in the sub-folders "0" and "1" of each folder as left out.
void leaveOutSamples(std::span<const std::u16string> folders);

// The caller owns the result until destroyZORTraining(). Throws std::bad_alloc when memory runs out.
ZORTrainingI* createZORTraining(uint32_t detectorId);

// Null is ignored.
void destroyZORTraining(ZORTrainingI* training);

// Where the detector log of the whole process goes (null: nowhere, as before the first call) and what it holds: mask
// bit 2 errors, 4 warnings, 16 information. The stream must live until it is replaced. Not to be called while a
// detector works.
void setZORLogSink(std::ostream* stream, uint8_t mask);
