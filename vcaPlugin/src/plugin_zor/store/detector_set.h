#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ruleengine/vcd/config/nerux_format.h"
#include "ruleengine/vcd/config/tlv_buffer.h"
#include "vcaPlugin/src/plugin_zor/store/detector_names.h"
#include "vcaPlugin/src/zor/zor_training_i.h"

// The detectors of one plug-in object with their names, the picture that they work on, and the configuration blob in
// which the host stores them. A detector lives until it is deleted or the store is cleared. Whatever makes one throws
// std::bad_alloc when memory runs out. Callers hold the plug-in lock.
class DetectorSet {
 public:
  static constexpr uint32_t kAlgorithmId = 0x02000001;
  static constexpr size_t kMaxDetectors = 64;

  struct NamedId {
    uint32_t id = 0;
    std::string_view name;
  };

  // Null when there is none.
  ZORTrainingI* find(uint32_t id) const;
  ZORTrainingI* current() const { return find(m_currentId); }
  // 0 for none. There need not be a detector with this id.
  uint32_t currentId() const { return m_currentId; }
  bool isFull() const { return m_detectors.size() == kMaxDetectors; }

  // A new detector, for an id that is not in use. 0 stands for the first free id, which then becomes the current one.
  // Null when the store is full.
  ZORTrainingI* addDetector(uint32_t id);
  // Makes the id current, and sees to it that it has a detector (room permitting) that has the picture. 0 adds a
  // detector unless the current id is 0 already.
  void select(uint32_t id);
  // Renumbers and renames a detector, or makes it. False, with nothing changed, when the new id belongs to another one
  // or there is no room.
  bool changeDetector(uint32_t oldId, uint32_t newId, std::string_view name);
  // Removes the detector and its name; 0 stands for the current id, which stays. False when there was neither.
  bool deleteDetector(uint32_t id);
  // Replaces all names and deletes the detectors that are not listed. Ids change as far as it takes to give each name
  // an object class of its own, so the list must have fewer items than there are classes.
  void setNameList(std::span<const NamedId> list);
  // Drops the current detector's near-duplicate samples, and trains it again if there were any.
  void condenseCurrent();
  // Of detectors, names and blob. The picture stays.
  void clear();

  const DetectorNames& names() const { return m_names; }
  std::string detectorName() const { return m_names.idsAndNames(); }

  // Keeps a copy. The current detector gets it now, the others when they are selected.
  void setBackground(const Gdiplus::Bitmap& picture, const Gdiplus::RectF& area);
  // The size in pixels that kZORUnit stands for.
  ZORSize backgroundSize() const { return {m_resolution.width, m_resolution.height}; }
  void setBackgroundSize(ZORSize size) { m_resolution.setResolution(size.width, size.height); }

  // The blob: the algorithm id, the detectors by id, the names, the elements that mean nothing here, the end element.
  // It holds weights, but no samples.

  // Replaces the detectors, their names and the kept elements by those of the blob, and keeps a copy of it. False, with
  // nothing changed, for an element that is cut or malformed, a record that a detector cannot take, a 65th detector,
  // or more foreign elements than can be kept.
  bool configure(std::span<const uint8_t> blob);
  bool hasBlob() const { return !m_blob.empty(); }
  // Takes in one whole element and leaves all else as it is; a foreign one replaces its predecessor. False, with
  // nothing changed, where configure() would refuse a blob for it.
  bool applyElement(std::span<const uint8_t> element);
  bool hasSeenTag(uint16_t tag) const { return m_seenTags.contains(tag); }
  void markTagSeen(uint16_t tag) { m_seenTags.insert(tag); }

  // Enough for encode().
  uint32_t encodedSize() const;
  // Replaces the blob; a failure leaves it empty.
  bool encode();
  // The length, or 0 when the buffer is too small.
  size_t encodeInto(std::span<uint8_t> buffer) const;
  // The blob's length, or 0, with nothing copied, when it does not fit.
  size_t copyOut(std::span<uint8_t> buffer) const;

  // Samples as picture files, in the sub-folders "0" (negative) and "1" (positive).

  // With id 0 every detector saves, each into a sub-folder named by its id (not into one that is a symbolic link), all
  // or none: every detector's files are written before any takes its place, and when one cannot be, the answer names
  // each detector that failed and why, and no file has changed.
  // Each save replaces only the sample files of its own "0" and "1" (see saveSamples()): the exports of other
  // detectors, in either layout, stay.
  ZORSampleSaving exportDetectors(std::u16string_view folder, uint32_t id) const;
  // Replaces the samples of the detector with that id, or of the current one for id 0, and trains it; a missing
  // detector is added. Of the exports that the folder holds it takes one, the first that gives a sample of: the
  // files "sample-N.tif" of one detector in "0" and "1", those of all detectors in the sub-folders named by a number,
  // the operator's own ".tif" files in "0" and "1" (see loadSamples() for the files taken). Not loaded when none was;
  // the reading tells what was left out, and names the folders passed over.
  ZORSampleReading importDetectors(std::u16string_view folder, uint32_t id);

 private:
  using Detector = std::unique_ptr<ZORTrainingI, decltype(&destroyZORTraining)>;

  static Detector makeDetector(uint32_t id) { return {createZORTraining(id), destroyZORTraining}; }
  uint32_t firstFreeId() const;
  void giveBackground(ZORTrainingI& detector);
  void destroyDetector(const ZORTrainingI* detector);
  void nameDetectors();

  bool decode(std::span<const uint8_t> blob);
  bool decodeDetector(std::span<const uint8_t> payload);
  bool decodeName(std::span<const uint8_t> payload);
  bool replaceKeptElement(std::span<const uint8_t> element);
  void giveDefaultName(const ZORTrainingI& detector);

  std::vector<Detector> m_detectors;  // the oldest first
  uint32_t m_currentId = 0;
  DetectorNames m_names;

  Gdiplus::Bitmap m_background;
  Gdiplus::RectF m_backgroundRect;
  std::set<const ZORTrainingI*> m_haveBackground;
  NeruxFormat m_resolution;

  std::vector<uint8_t> m_blob;
  std::set<uint16_t> m_seenTags;
  TLVBuffer m_keptTags;
};

// The algorithm id that leads a blob; 0 when it is too short for one.
uint32_t readBlobMagic(std::span<const uint8_t> blob);
