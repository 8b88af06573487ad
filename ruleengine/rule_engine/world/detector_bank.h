#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "ruleengine/rule_engine/detectors/colour/hsv_histogram_conversion.h"
#include "ruleengine/rule_engine/detectors/colour/simplex_emd.h"
#include "ruleengine/rule_engine/detectors/objects/attribute_detector.h"
#include "ruleengine/rule_engine/scene/detector_queries.h"
#include "ruleengine/rule_engine/world/detector_store.h"
#include "ruleengine/rule_engine/world/detector_table.h"
#include "ruleengine/vcd/attributes/attribute_list.h"

class C_VCDBestFaceDetector;
class C_VCDCrowdDensityEstimator;
class C_VCDFlowDetector;
class C_VCDGroupDetector;
class C_VCDHSVDetector;
class C_VCDLoiteringDetector;
class C_VCDMotionDetector;
class C_VCDSoundDetector;

// The part of the world state that builds the detectors from their sections, runs them and answers for them. It also
// keeps the objects' attribute lists, which only detectors read.
class C_VCDDetectorBank : public virtual I_ObjectDetectors, public virtual I_FrameDetectors {
 public:
  explicit C_VCDDetectorBank(VCDWorldData& world) : m_world(world), m_store(world) {}

  static bool isDetectorSection(uint16_t tag);

  uint32_t firstArea() const final { return nextArea(0); }
  uint32_t nextArea(uint32_t id) const final { return m_tables.areas.next(id); }
  bool hasArea(uint32_t id) const final { return m_tables.areas.has(id); }
  bool isPointInArea(uint32_t id, int32_t x, int32_t y) const final;
  bool isBoxTouchingArea(uint32_t id, int32_t left, int32_t top, int32_t right, int32_t bottom) const final;
  bool isBoxInArea(uint32_t id, int32_t left, int32_t top, int32_t right, int32_t bottom) const final;
  bool getAreaValue(uint32_t id, uint32_t& value) const final;
  uint8_t getAreaMode(uint32_t id) const final;
  uint32_t getAreaObjectCount(uint32_t id) const final;
  bool isObjectInArea(uint32_t id, const C_VCDObjectState& object) const final;
  bool isFaceInArea(uint32_t id, const C_VCDObjectState& face) const final { return isObjectInArea(id, face); }

  bool isLoitering(uint32_t id, const C_VCDObjectState& object) const final;
  bool isInGroup(uint32_t id, const C_VCDObjectState& object) const final;
  uint8_t getAttributeDetectorResult(uint32_t id, const C_VCDObjectState& object) const final;

  uint32_t firstColourDetector() const final { return nextColourDetector(0); }
  uint32_t nextColourDetector(uint32_t id) const final { return m_tables.colours.next(id); }
  bool hasColourDetector(uint32_t id) const final { return m_tables.colours.has(id); }
  uint8_t getColourMatch(uint32_t id, const C_VCDObjectState& object) const final;
  bool matchesColourDetector(uint32_t index, std::span<const uint8_t> histogram) final;
  bool hsvToBin(uint32_t hue, uint32_t saturation, uint32_t value, uint32_t& bin) const final {
    return m_colourBins.hsvToBin(hue, saturation, value, bin);
  }
  bool binToHsv(uint32_t bin, uint32_t& hue, uint32_t& saturation, uint32_t& value) const final {
    return m_colourBins.binToHsv(bin, hue, saturation, value);
  }

  uint32_t firstSoundDetector() const final { return nextSoundDetector(0); }
  uint32_t nextSoundDetector(uint32_t id) const final { return m_tables.sounds.next(id); }
  bool hasSoundDetector(uint32_t id) const final { return m_tables.sounds.has(id); }
  uint8_t getSoundDetectorState(uint32_t id) const final;

  uint32_t firstMotionDetector() const final { return nextMotionDetector(0); }
  uint32_t nextMotionDetector(uint32_t id) const final { return m_tables.motions.next(id); }
  bool hasMotionDetector(uint32_t id) const final { return m_tables.motions.has(id); }
  uint8_t getMotionDetectorState(uint32_t id) const final;

  uint32_t firstFlowDetector() const final { return nextFlowDetector(0); }
  uint32_t nextFlowDetector(uint32_t id) const final { return m_tables.flows.next(id); }
  bool hasFlowDetector(uint32_t id) const final { return m_tables.flows.has(id); }
  uint8_t getFlowDetectorState(uint32_t id) const final;
  bool getFlowHistogram(uint32_t id, std::span<uint32_t> directions) const final;

  uint32_t firstCrowdEstimator() const final { return nextCrowdEstimator(0); }
  uint32_t nextCrowdEstimator(uint32_t id) const final { return m_tables.crowds.next(id); }
  bool hasCrowdEstimator(uint32_t id) const final { return m_tables.crowds.has(id); }
  uint8_t getCrowdEstimatorState(uint32_t id) const final;
  uint8_t getCrowdLevel(uint32_t id) const final;

  bool isAlarmBitSet(uint32_t number) const final;

 protected:
  friend class C_VCDObjectTracker;

  // False, with the reason in the log, for a damaged section, an id out of range and a full store.
  bool addDetector(uint16_t tag, std::span<const uint8_t> payload);
  bool configureColourBins(std::span<const uint8_t> payload) { return m_colourBins.configure(payload); }
  // With `keepKnowledge`, the detectors configured next take over what those of the same kinds at the same places
  // knew about the objects and faces.
  void clearDetectors(bool keepKnowledge = false);
  const C_VCDDetectorStore& detectorStore() const { return m_store; }

  // Right after a record has entered its map, and right before it leaves.
  void attachRecord(const C_VCDObjectState& record);
  void detachRecord(const C_VCDObjectState& record);

  void fitDetectorsToFrame(PTZ_TransformIfc* transform);
  // Moves what the detectors keep about each record into the pixels of the new frame size, while the records are still
  // in those of the old one. `transform` is the one that placed the detectors in the old frame.
  void rescaleParts(const FrameResize& resize, PTZ_TransformIfc* transform);
  void runObjectDetectors(const C_VCDObjectState& object);
  void runFaceDetectors(const C_VCDObjectState& face);
  void runFrameDetectors();

  // Ignores the list of an unknown object. The detectors judge it at the time of the frame that has brought it.
  void storeAttributes(C_VCDAttributeList list, uint32_t frameTime);
  C_VCDAttributeList* attributesOf(uint32_t objectId);
  // Judges the lists that have arrived since the last call.
  void runAttributeDetectors();
  void clearAttributes();

 private:
  // As the newest frame has told it.
  PTZPosition cameraPosition() const;

  class SceneView final : public I_DetectorScene {
   public:
    explicit SceneView(const C_VCDDetectorBank& bank) : m_bank(bank), m_world(bank.m_world) {}

    uint32_t getCurrentTime() const override { return m_world.currentTime; }
    uint16_t getFrameWidth() const override { return m_world.width; }
    uint16_t getFrameHeight() const override { return m_world.height; }
    uint32_t getPixelScaleX(int32_t x, int32_t y) const override { return m_world.camera.getPixelScaleX(x, y); }
    uint32_t getPixelScaleY(int32_t x, int32_t y) const override { return m_world.camera.getPixelScaleY(x, y); }
    const C_VCDObjectState* getObject(uint32_t id) const override { return m_world.objects.find(id); }
    const C_VCDObjectState* firstObject() const override { return m_world.objects.first(); }
    const C_VCDObjectState* nextObject(const C_VCDObjectState& object) const override {
      return m_world.objects.next(object);
    }
    const C_VCDRegionDetector* findArea(uint32_t id) const override { return m_bank.m_tables.areas.find(id); }
    bool isFaceInArea(uint32_t id, const C_VCDObjectState& face) const override {
      return m_bank.isFaceInArea(id, face);
    }

   private:
    const C_VCDDetectorBank& m_bank;
    const VCDWorldData& m_world;
  };

  // Lines and routes only send events, so nobody asks for them by id.
  struct Tables {
    DetectorTable<C_VCDRegionDetector, DetectorLimit::kMaxId> areas;
    DetectorTable<C_VCDLoiteringDetector, DetectorLimit::kMaxId> loiterings;
    DetectorTable<C_VCDGroupDetector, DetectorLimit::kMaxGroupId> groups;
    DetectorTable<C_VCDHSVDetector, DetectorLimit::kMaxId> colours;
    DetectorTable<C_VCDBestFaceDetector, DetectorLimit::kMaxBestFaceId> bestFaces;
    DetectorTable<C_VCDSoundDetector, DetectorLimit::kMaxSoundId> sounds;
    DetectorTable<C_VCDMotionDetector, DetectorLimit::kMaxId> motions;
    DetectorTable<C_VCDFlowDetector, DetectorLimit::kMaxId> flows;
    DetectorTable<C_VCDCrowdDensityEstimator, DetectorLimit::kMaxCrowdId> crowds;
  };

  struct StoredAttributes {
    C_VCDAttributeList list;
    uint32_t frameTime = 0;
    bool fresh = false;
  };

  bool addAttributeDetector(std::span<const uint8_t> payload);
  // The detector's part of the record's extended state; null without either.
  template <class Table>
  const std::byte* extStateOf(const Table& table, uint32_t id, const C_VCDObjectState& record) const;

  VCDWorldData& m_world;
  SceneView m_view{*this};
  C_VCDDetectorStore m_store;
  Tables m_tables;
  C_VCDHSVHistogramConversion m_colourBins;
  C_VCDSimplexEMD m_emdWorkspace;
  std::vector<C_VCDAttributeDetector> m_attributeDetectors;
  std::vector<C_VCDAttributeDetector> m_keptAttributeDetectors;  // whose notes the next ones may take over
  std::map<uint32_t, StoredAttributes> m_attributes;             // by object id
};
