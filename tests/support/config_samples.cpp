/*
 * Builds a table of config sections in which payload bytes written out by hand stand beside the
 * record they spell. sample() ties the two to a decoder and an encoder and hides the record's type
 * in two closures: one encodes the record, the other decodes a payload and encodes what it read.
 * The section functions each return a group of samples, and configSamples() joins the groups once
 * and keeps them. configElement() and configBlob() wrap payloads in headers, so that the same
 * bytes can also be read as part of a whole config.
 */
#include "tests/support/config_samples.h"

#include <numeric>
#include <string>

namespace test {
namespace {

using D = C_VCAConfigDecoder;
using E = C_VCAConfigEncoder;
using Samples = std::vector<ConfigSample>;

// `decode` is an operation of the decoder or a payload function.
template <class Record>
ConfigSample sample(uint16_t tag, const std::string& payload, const Record& record, auto decode, auto encode,
                    std::vector<size_t> shorterForms = {}) {
  // Captures by copy, because `decode` and `encode` are parameters of sample() and are gone by the
  // time the closure runs.
  const auto recode = [=](D& decoder, E& encoder) {
    // Starts from default values and not from `record`, so a field that the decoder fails to fill
    // cannot come out right by borrowing from the sample.
    Record read{};
    bool good = false;
    // An operation of the decoder is called on the decoder itself; a payload function gets a
    // reader over the decoder's payload instead. The choice is made while compiling, since neither
    // call would compile for the other kind.
    if constexpr (std::is_member_pointer_v<decltype(decode)>) {
      good = (decoder.*decode)(read);
    } else {
      C_VCDBitReader reader = decoder.getPayloadReader();
      good = decode(reader, read);
    }
    // After a failed decode the encoder stays untouched. The result tells only whether decoding
    // worked; whether the bytes came out right has to be seen from what the encoder wrote.
    if (good) std::invoke(encode, encoder, read);
    return good;
  };
  // std::invoke accepts both a member of the encoder and a free function that takes the encoder
  // first. The closure owns a copy of the record, so the section functions can pass their locals.
  // hex() throws on a malformed payload, so a typing error shows up while the table is being
  // built.
  return {tag, hex(payload), std::move(shorterForms), [=](E& encoder) { return std::invoke(encode, encoder, record); },
          recode};
}

// The end is exclusive: lengths(28, 35) gives 28 to 34, for a payload of 35 bytes in full. `end`
// must not be below `first`, as the unsigned difference would wrap.
std::vector<size_t> lengths(size_t first, size_t end) {
  std::vector<size_t> all(end - first);
  std::iota(all.begin(), all.end(), first);
  return all;
}

// Two digits make a byte, so zeros(8) is sixteen characters.
std::string zeros(size_t bytes) { return std::string(2 * bytes, '0'); }

// Three points, x before y, in 16 bits each. It has to stand above kPolygons and kRegions, which
// are built from it: the constants of one file are initialized from top to bottom.
const std::string kTriangle = "0001 0002 0003 0004 0005 0006";
template <class Outline>
Outline triangle() {
  Outline outline;
  outline.points = {{{1, 2}, {3, 4}, {5, 6}}};
  return outline;
}

// Columns, rows, cell width and height, both margins, then one bit per cell, row by row from the
// most significant bit. Cell (0, 0) is bit 0 and gives 0x80; cell (2, 1) is bit 1 * 3 + 2 = 5 and
// gives 0x04; together they make 0x84.
const std::string kMask = "03 02 08 07 06 05 84";
VCAConfigSensitivityMask mask() {
  VCAConfigSensitivityMask made;
  // Designated initializers cannot name members of a base class, so the layout is assigned to the
  // base part alone. The cells, which are not in that part, are set separately.
  static_cast<CellGridLayout&>(made) = {
      .cols = 3, .rows = 2, .cellWidth = 8, .cellHeight = 7, .marginX = 6, .marginY = 5};
  made.setCell(0, 0);
  made.setCell(2, 1);
  return made;
}
VCAConfigSensitivityMask extendedMask() {
  VCAConfigSensitivityMask made = mask();
  made.extension1 = 0xE1;
  made.extension2 = 0xE2;
  return made;
}

const std::string kPolygons = "01 80 80" + kTriangle;
VCAConfigPolygonList polygons() {
  VCAConfigPolygonList list;
  // Overwrites the appended entry with the triangle and binds the reference to that entry in the
  // list. The flags have to follow, because the assignment replaces the whole polygon.
  VCAConfigPolygon& polygon = *appendPolygon(list) = triangle<VCAConfigPolygon>();
  polygon.active = polygon.flag2 = true;
  return list;
}

// 0x52 holds the kind, 5, in its upper half and the entry count, 2, in its lower half. That count
// is of entries and not of bytes: 0x12 with the two bytes after it is one entry and 0x20 alone is
// the other.
const std::string kRegions = "01 00 52" + kTriangle + "12aabb 20";
VCAConfigRegionList regions() {
  VCAConfigRegionList list;
  VCAConfigRegion& region = *appendRegion(list) = triangle<VCAConfigRegion>();
  region.kind = 5;
  region.entryCount = 2;
  region.entries = {0x12, 0xAA, 0xBB, 0x20};
  return list;
}

Samples pluginSections() {
  // One record serves two sections: tag 0x8101 carries the settings and the weights, tag 0x8102
  // the samples with detectorIdCopy and the sample size. The two ids differ, 0x10001 and 9, so
  // taking one for the other changes the bytes. The third weight, 99, is in neither payload: for a
  // patch of 5 by 1 only -1 and 2 are written, as ffff 0002.
  const ZORDetectorSettings detector{.samples = {{.stored = {7, 8}, .unpacked = {}, .positive = true}, {}},
                                     .detectorIdCopy = 9,
                                     .sampleWidth = 2,
                                     .sampleHeight = 1,
                                     .detectorId = 0x10001,
                                     .enabled = true,
                                     .halfResolution = true,
                                     .groupingEnabled = true,
                                     .trained = true,
                                     .minimumScore = -2,
                                     .overlapRatio = 0x4000,
                                     .minimumGroupSize = 3,
                                     .regionLeft = 4,
                                     .regionTop = 5,
                                     .regionRight = 6,
                                     .regionBottom = 7,
                                     .patchWidth = 5,
                                     .patchHeight = 1,
                                     .bias = -3,
                                     .weights = {-1, 2, 99}};
  // The payload ends with the bias, although a patch of 100 by 100 is set, because weightsOmitted
  // is on. Its flag byte 0x4c shares just the bit 0x08 with the 0xb8 of the first detector, and
  // `trained` is the one flag that both records set.
  const ZORDetectorSettings withoutWeights{.samples = {},
                                           .fullResolution = true,
                                           .trained = true,
                                           .weightsOmitted = true,
                                           .patchWidth = 100,
                                           .patchHeight = 100,
                                           .bias = 1};
  return {
      sample(0x8101, "00010001 b8 fffffffe 4000 0003 0004 0005 0006 0007 0005 0001 fffffffd ffff 0002", detector,
             &D::decodeZORDetector, encodeVCAConfigZORDetector),
      sample(0x8101, "00000000 4c" + zeros(8) + "0064 0064 00000001", withoutWeights, &D::decodeZORDetector,
             encodeVCAConfigZORDetector),
      sample(0x8102, "00000009 0002 0001 0002 00 80 0002 0708 00 0000", detector, decodeVCAConfigZORSamples,
             encodeVCAConfigZORSamples),
      sample(0x0101, "03 436172 02 00010001 00020001",
             ZORDetectorNameRecord{.name = {"Car"}, .count = 2, .ids = {0x10001, 0x20001}}, &D::decodeZORDetectorName,
             encodeVCAConfigZORDetectorName),
      sample(17, "01 0203 00 61", VCAConfigScript{.language = 1, .reserved = 0x203, .bytes = {'a'}}, &D::decodeScript,
             &E::encodeScript, {4}),
  };
}

Samples geometrySections() {
  // The debounce time travels in 16 bits, in units of 90000 / 256 ticks: 90000 ticks are 0x0100
  // here, and the 352 ticks of the line below are 0x0001, since 351.56 is rounded. The derived
  // member, 12, stands in the payload between the options and the point count.
  const VCAConfigImageArea area{{.id = 1,
                                 .debounceTicks = 90000,
                                 .options = 2,
                                 .pointCount = 3,
                                 .x = {4, 6, -1},
                                 .y = {5, 7, 8},
                                 .position = {9, 10, 11}},
                                12};
  // The position 9, 10 is in the record but not in the payload, which ends after the second point.
  // Unlike in the area, the point count comes before the options here: 02, then 04.
  const VCAConfigLineSettings line{
      {.id = 1, .debounceTicks = 352, .options = 4, .pointCount = 2, .x = {5, 7}, .y = {6, 8}, .position = {9, 10, 0}},
      1};
  VCAConfigTrackSettings route;
  // Only the base part can be filled by naming members, so the route's own fields follow one by
  // one. No debounce time is given, which is the 0000 after the id.
  static_cast<VCAConfigGeometry<2, 8>&>(route) = {
      .id = 1, .options = 4, .pointCount = 2, .x = {5, 8}, .y = {6, 9}, .position = {11, 12, 13}};
  route.direction = 1;
  route.minPercentage = 80;
  route.maxGap = 16;
  // Each distance is written straight after its point, so 7 follows (5, 6) and 10 follows (8, 9),
  // although the record keeps them in an array of their own.
  route.distance = {7, 10};
  // The lengths at the end of a call mark where a payload may stop early. For the area, 32 bytes
  // end before the position; for the route, 28 end before the options and 29 before the position.
  return {
      sample(2, "0001 0100 02 0c 03 00 00000004 00000005 00000006 00000007 ffffffff 00000008 0009 000a 000b", area,
             &D::decodeImageArea, &E::encodeImageArea, {32}),
      sample(20, "0001 0001 01 02 04 00 00000005 00000006 00000007 00000008", line, &D::decodeLineSettings,
             &E::encodeLineSettings),
      sample(21, "0001 0000 01 10 50 02 00000005 00000006 0007 00000008 00000009 000a 04 000b 000c 000d", route,
             &D::decodeTrackSettings, &E::encodeTrackSettings, {28, 29}),
  };
}

Samples detectorSections() {
  const VCAConfigCrowdDensityEstimatorSettings crowd{
      .areaCount = 2, .areas = {{{true, 3, {{{1, 2}, {3, 4}, {5, 6}}}}, {false, 4, {}}}}};
  // Each area starts with a byte whose top bit means inactive and whose low bits hold the point
  // count less 3. The active triangle is 0x00; the inactive area of 4 points is 0x80 + 1 = 0x81,
  // followed by 4 * 4 = 16 zero bytes.
  const std::string crowdBytes = "02 00" + kTriangle + "81" + zeros(16);
  // Tags 34 and 74 have the same bytes and the same decoder, and differ in the encoder. In tag 23
  // the count is 3 but only the thresholds 32 and 64 are written; the last, 128, stays out. The
  // counter's name fills a field of 64 bytes: two for "In" and 62 zeros.
  return {
      sample(10, "0001 00000002 0003", VCAConfigLoiteringSettings{.id = 1, .timeTicks = 2, .radius = 3},
             &D::decodeLoiteringSettings, &E::encodeLoiteringSettings, {6}),
      sample(22, "0001 0002 0003 00 01 80" + zeros(24),
             VCAConfigHSVSettings{.id = 1, .similarity = 2, .outlierThreshold = 3, .histogram = {1}},
             decodeVCAConfigHSVSettings, &E::encodeHSVSettings),
      sample(23, "03 20 40", VCAConfigHSVHistogramSettings{.count = 3, .thresholds = {32, 64, 128}},
             decodeVCAConfigHSVHistogramSettings, encodeVCAConfigHSVHistogramSettings),
      sample(29, "0001 0002 03 04 05 06 0007 0008 09 0a 000b",
             VCAConfigFlowDetectorSettings{.id = 1,
                                           .areaId = 2,
                                           .direction1 = 3,
                                           .tolerance1 = 4,
                                           .direction2 = 5,
                                           .tolerance2 = 6,
                                           .minSpeed = 7,
                                           .maxSpeed = 8,
                                           .minPercent = 9,
                                           .maxPercent = 10,
                                           .autoDirection = 11},
             &D::decodeFlowDetectorSettings, &E::encodeFlowDetectorSettings),
      sample(30, "80 0001 0002 03 04 00000005 0006" + zeros(10),
             VCAConfigAttributeDetectorSettings{.negate = true,
                                                .id = 1,
                                                .minHits = 2,
                                                .minProbability = 3,
                                                .stringMatch = 4,
                                                .debounceTicks = 5,
                                                .areaId = 6,
                                                .attributes = {}},
             decodeVCAConfigAttributeDetectorSettings, encodeVCAConfigAttributeDetectorSettings),
      sample(33, "0001 02 03 04 05 00000006",
             VCAConfigCrowdDensityEstimatorRuleEngineSettings{
                 .id = 1, .areaIndex = 2, .minPercent = 3, .maxPercent = 4, .analysisType = 5, .timeTicks = 6},
             decodeVCAConfigCrowdDensityEstimatorRuleEngineSettings, &E::encodeCrowdDensityEstimatorRuleEngineSettings),
      sample(34, crowdBytes, crowd, &D::decodeCrowdDensityEstimatorSettings, &E::encodeCrowdDensityEstimatorSettings),
      sample(74, crowdBytes, crowd, &D::decodeCrowdDensityEstimatorSettings, &E::encodeCrowdDensityEstimatorSettings2),
      sample(
          38, "0001 00000002 00000003 00000004 00000005 00000006 496e" + zeros(62),
          VCAConfigCounterSettings{.id = 1, .eventId = 2, .start = 3, .end = 4, .report = 5, .mode = 6, .name = {"In"}},
          decodeVCAConfigCounterSettings, &E::encodeCounterSettings),
      sample(44, "0001 00000002 0003 0004 0005",
             VCAConfigGroupSettings{.id = 1, .debounceTicks = 2, .distance = 3, .minCount = 4, .countAll = 5},
             decodeVCAConfigGroupSettings, encodeVCAConfigGroupSettings),
      sample(55, "0001 0002 03 04 0005 0006",
             VCAConfigMotionDetectorSettings{
                 .id = 1, .areaId = 2, .minPercent = 3, .maxPercent = 4, .minCluster = 5, .maxCluster = 6},
             decodeVCAConfigMotionDetectorSettings, &E::encodeMotionDetectorSettings),
      sample(56, "0001 0002 03 0004 0005 0006",
             VCAConfigBestFaceDetectorSettings{
                 .id = 1, .areaId = 2, .minQuality = 3, .minSize = 4, .minArea = 5, .maxArea = 6},
             decodeVCAConfigBestFaceDetectorSettings, encodeVCAConfigBestFaceDetectorSettings),
      sample(97, "0001 02 0003 0004 05",
             VCAConfigAudioAiDetectorSettings{
                 .id = 1, .audioType = 2, .frequency = 3, .frequencyTolerance = 4, .minLevel = 5},
             decodeVCAConfigAudioAiDetectorSettings, encodeVCAConfigAudioAiDetectorSettings),
  };
}

Samples cameraSections() {
  // The scales are fractions of 1 << 24. Tag 36 writes them as they are, but tag 0 writes the side
  // divided by the scale, with 16 fractional bits: 704 / 1 is 0x02c00000 and 576 / 0.5 = 1152 is
  // 0x04800000. A change to the width, the height or a scale therefore has to be worked into both
  // payloads.
  const VCAConfigSettingsObjectBasedVCA scene{.width = 704,
                                              .height = 576,
                                              .value1 = 1,
                                              .value2 = 2,
                                              .camera = {.tilt = 3,
                                                         .roll = 4,
                                                         .height = 5,
                                                         .xScale = 1 << 24,
                                                         .yScale = 1 << 23,
                                                         .blockFlags = 0x80,
                                                         .extendedBlock = {6, 7, 8, 9},
                                                         .firstPair = {10, 11},
                                                         .secondPair = {12, 13}},
                                              .flags = 0x80,
                                              .mask = mask()};
  // The payload of tag 36 has no place for the two extensions of this mask and holds kMask alone.
  // The 0037 after the mask is the length of the camera block with its own two bytes: 2 + 53 = 55.
  VCAConfigSettingsObjectBasedVCA extendedScene = scene;
  extendedScene.mask = extendedMask();
  // The three items start with 03, 04 and 05 in the payload. The middle one has no such number in
  // the record, so its 04 has to come from the kind of item it is. The 03 before them all is their
  // count.
  const VCAConfigAdditionalCalibration shapes{
      .first = 0x12,
      .last = 2,
      .items = {{3, {1, 2}, {3, 4}, 7}, {{1, 2}, {3, 4}, {5, 6}}, {5, {1, 2}, {3, 4}, {5, 6}, 8}}};
  // Tag 65 and the global settings of tag 85 write different parts of this record. The value 3 and
  // pair4 are only in tag 65, the points only in tag 85, and pair2 with its 4 and 5 is in neither.
  const VCAConfigCameraSettings camera{.calibrated = true,
                                       .mode = 5,
                                       .hasPair1 = true,
                                       .pair1 = {1, 2},
                                       .value = 3,
                                       .pair2 = {4, 5},
                                       .hasPair3 = true,
                                       .pair3 = {6, 7},
                                       .hasSeries = true,
                                       .pair4 = {8, 9},
                                       .hasPoints = true,
                                       .points = {1, 10, {{{11, 12}}}}};
  // An optional number stays out of the payload when the flag before it is false: 16 is missing,
  // while 17 follows a true flag and ends the payload as 00000011.
  const VCAConfigGlobalCameraSettings global{camera, 1, {13}, true, {14, 15}, false, 16, true, 17};
  // The payload does not keep the order of the extras: secondExtra, 10 and 11, comes before
  // firstExtra, 12 and 13. second2 and second3 take 64 bits each, so 0x600000007 shows whether the
  // upper half survives. The three flags are the top bits of 0xe0.
  const VCAConfigCameraSettingsWorldSystem world{.hasFirst = true,
                                                 .first = {1, 2, 3, 4},
                                                 .hasSecond = true,
                                                 .second1 = 5,
                                                 .second2 = 0x600000007,
                                                 .second3 = 8,
                                                 .second4 = 9,
                                                 .hasExtras = true,
                                                 .firstExtra = {12, 13},
                                                 .secondExtra = {10, 11}};
  const std::string worldBytes =
      "e0 00000001 00000002 00000003 00000004 00000005 0000000600000007 0000000000000008 "
      "00000009 0000000a 0000000b 0000000c 0000000d";
  // The level takes the upper half of its byte, so 9 is written as 0x90. The value 3 is not in the
  // payload.
  const VCAConfigInteriorCameraCalibration interior{.hasMode = true,
                                                    .mode = 7,
                                                    .hasPair1 = true,
                                                    .pair1 = {1, 2},
                                                    .value = 3,
                                                    .hasPair3 = true,
                                                    .pair3 = {6, 7},
                                                    .points = {},
                                                    .hasLevel = true,
                                                    .level = 9,
                                                    .levelPair = {8, 9}};
  return {
      sample(0, "02c0 0240 0001 0002 00000003 00000004 00000005 02c00000 04800000" + kMask, scene,
             &D::decodeSettingsObjectBasedVCA, &E::encodeSettingsObjectBasedVCA, lengths(28, 35)),
      sample(36,
             "02c0 0240 0001 0002 80" + kMask +
                 "0037 00000003 00000004 00000005 01000000 00800000 80 00000006 00000007 00000008 00000009 "
                 "0000000a 0000000b 0000000c 0000000d",
             extendedScene, &D::decodeSettingsObjectBasedVCA, encodeVCAConfigSettingsObjectBasedVCA2),
      sample(75, "02c0 0240", VCAConfigFrameResolution{.width = 704, .height = 576}, &D::decodeFrameResolution,
             encodeVCAConfigFrameResolution),
      sample(32, "12 03 03 0001 0002 0003 0004 00000007 04" + kTriangle + "05" + kTriangle + "00000008 02", shapes,
             &D::decodeAdditionalCalibrationInformation, &E::encodeAdditionalCalibrationInformation),
      sample(65, "dc a0 00000001 00000002 00000003 00000006 00000007 00000008 00000009", camera,
             &D::decodeCameraSettings, &E::encodeCameraSettings),
      sample(85,
             "cf40 a0 00000001 00000002 00000006 00000007 01 0000000d 0001 000a 000b 000c 0000000e 0000000f 00000011",
             global, &D::decodeGlobalCameraSettings, encodeVCAConfigGlobalCameraSettings),
      sample(66, worldBytes, world, &D::decodeCameraSettingsWorldSystem, &E::encodeCameraSettingsWorldSystem),
      sample(86, worldBytes, world, &D::decodeCameraSettingsWorldSystem,
             encodeVCAConfigGlobalCameraWorldCoordinateSystem),
      sample(76, "ab e0 00000001 00000002 00000006 00000007 90 00000008 00000009", interior,
             &D::decodeInteriorCameraCalibration, &E::encodeInteriorCameraCalibration),
  };
}

Samples maskSections() {
  const VCAConfigTamperHeader header{.valueCount = 2, .values = {1, 2}, .value1 = 3, .value2 = 4, .value3 = 5};
  // hasExtra is the bit 0x40 and isPolygon, in the next record, the bit 0x80. The mask's own
  // extensions are not written here; the 0001 0002 at the end are extra1 and extra2.
  const VCAConfigSensitiveArea cells{
      .hasExtra = true, .mask = extendedMask(), .polygons = {}, .extra1 = 1, .extra2 = 2};
  const VCAConfigSensitiveArea outlines{.isPolygon = true, .mask = {}, .polygons = polygons()};
  // The payload of tag 1 holds the cells but not the size of their grid, so columns and rows have
  // to be set before decoding. Without them the decoder could not know that 0x84 stands for 3 by 2
  // cells.
  const auto firstTamper = [](C_VCDBitReader& reader, VCAConfigTamperDetection& tamper) {
    tamper.mask.cols = 3;
    tamper.mask.rows = 2;
    return decodeVCAConfigTamperDetection(reader, tamper);
  };
  // && reads the polygons only once the options byte has been read.
  const auto privacyMask = [](C_VCDBitReader& reader, VCAConfigGlobalPrivacyMask& privacy) {
    return reader.readU8(privacy.options) && decodeVCAConfigPolygonList(reader, privacy.polygons);
  };
  VCAConfigTamperDetection usualCells{header, mask()};
  // Replaces the layout and keeps the cells that are set. With cells of 5 by 5 and margins of 5
  // and 6, the encoder of tag 18 writes only columns, rows and cells, 10 bytes in all; for the
  // layout of mask() it appends 08 07 06 05, which makes 14. Both forms are sampled below, and the
  // longer one lists 10 to 13 as shorter forms.
  static_cast<CellGridLayout&>(usualCells.mask) = {3, 2, 5, 5, 5, 6};
  return {
      sample(67, kMask + "00e1 00e2", extendedMask(), &D::decodeSensitivityMaskBlockBased,
             &E::encodeSensitivityMaskBlockBased, lengths(7, 11)),
      sample(68, kPolygons, polygons(), &D::decodeSensitivityMaskPolygonBased, &E::encodeSensitivityMaskPolygonBased),
      sample(77, "40" + kMask + "0001 0002", cells, &D::decodeSensitiveArea3, encodeVCAConfigSensitiveArea3),
      sample(77, "80" + kPolygons, outlines, &D::decodeSensitiveArea3, encodeVCAConfigSensitiveArea3),
      sample(81, kRegions, regions(), &D::decodeManOverboardAccentuatedStartRegions, &E::encodeFireDetectionMask),
      sample(0xFF11, kRegions, regions(), &D::decodeManOverboardAccentuatedStartRegions,
             encodeVCAConfigManOverboardAccentuatedStartRegions),
      sample(93, "07" + kPolygons, VCAConfigGlobalPrivacyMask{7, polygons()}, privacyMask,
             encodeVCAConfigGlobalPrivacyMask),
      sample(1, "02 01 02 03 0004 84", usualCells, firstTamper, encodeVCAConfigTamperDetection),
      sample(18, "02 01 02 03 0004 05 03 02 84", usualCells, &D::decodeTamperDetection,
             encodeVCAConfigTamperDetection2),
      sample(18, "02 01 02 03 0004 05 03 02 84 08 07 06 05", VCAConfigTamperDetection{header, mask()},
             &D::decodeTamperDetection, encodeVCAConfigTamperDetection2, lengths(10, 14)),
      sample(73, "02 01 02 03 0004 05" + kPolygons, VCAConfigTamperDetection3{header, outlines},
             &D::decodeTamperDetection3, &E::encodeTamperDetection3),
      sample(78, "02 01 02 03 0004 05 40" + kMask + "0001 0002", VCAConfigTamperDetection3{header, cells},
             &D::decodeTamperDetection4, &E::encodeTamperDetection4),
      sample(8, "00b0 0090 01 0002 0003" + kMask, VCAConfigSettingsBlockBasedVMD{176, 144, 1, 2, 3, mask()},
             &D::decodeSettingsBlockBasedVMD, encodeVCAConfigSettingsBlockBasedVMD),
      sample(26, "00b0 0090 00000000" + kMask, VCAConfigSettingsCrowdAnalysis{176, 144, mask()},
             &D::decodeSettingsCrowdAnalysis, encodeVCAConfigSettingsCrowdAnalysis),
  };
}

Samples analysisSections() {
  // The flag is the top bit and the mode the two bits after it: 0x80 + (2 << 5) = 0xc0.
  const VCAConfigFireDetectionSettings fire{.flag = true, .mode = 2, .value1 = 3, .value2 = 4};
  // Two sections share this record: tag 90 writes outputFlags as 0x42 and tag 272 only
  // trafficFlag, as the top bit.
  const VCAConfigObjectOutputSettings output{.outputFlags = 0x42, .trafficFlag = true};
  const uint8_t byte = 0x42;
  // Where a flag in the record is false, the values behind it are set all the same, and the
  // payload shows that they are left out: the second sample of tag 9 lacks 03 04 and that of tag
  // 70 lacks 02. In tag 27 a flag shares 16 bits with its number: true and 2 make 0x8002, false
  // and the largest number, 0x7FFF, leave the top bit clear.
  return {
      sample(9, "f0 0001 02 03 04", VCAConfigExtendedSettingsObjectBasedVCA{0xF0, 1, 2, true, 3, 4},
             &D::decodeExtendedSettingsObjectBasedVCA, encodeVCAConfigExtendedSettingsObjectBasedVCA, {3, 4, 5}),
      sample(9, "f0 0001 02", VCAConfigExtendedSettingsObjectBasedVCA{0xF0, 1, 2, false, 3, 4},
             &D::decodeExtendedSettingsObjectBasedVCA, encodeVCAConfigExtendedSettingsObjectBasedVCA, {3}),
      sample(13, "0001 02", VCAConfigTrajectorySettings{1, 2}, &D::decodeTrajectorySettings,
             &E::encodeTrajectorySettings),
      sample(24, "01 02", VCAConfigHeadDetectionSettings{1, 2}, &D::decodeHeadDetectionSettings,
             encodeVCAConfigHeadDetectionSettings),
      sample(27, "01 8002 7fff", VCAConfigBlockTrackingSettings{1, true, 2, false, 0x7FFF},
             &D::decodeBlockTrackingSettings, encodeVCAConfigBlockTrackingSettings),
      sample(64, "0001 0002 0003 0004", VCAConfigObjectSizeSettings{1, 2, true, 3, 4}, &D::decodeObjectSizeSettings,
             &E::encodeObjectSizeSettings, lengths(4, 8)),
      sample(69, "c0 0001 0002 0003 0004 0005 0006",
             VCAConfigIdleObjectDetectionSettings{true, true, false, 1, true, {2, 3, 4, 5, 6}},
             &D::decodeIdleObjectDetectionSettings, &E::encodeIdleObjectDetectionSettings, {3, 4}),
      sample(70, "01 02", VCAConfigTrackingSettings{1, true, 2}, &D::decodeTrackingSettings, &E::encodeTrackingSettings,
             {1}),
      sample(70, "01", VCAConfigTrackingSettings{1, false, 2}, &D::decodeTrackingSettings, &E::encodeTrackingSettings),
      sample(71, "40", VCAConfigNoiseSuppresionSettings{false, true}, &D::decodeNoiseSuppresionSettings,
             &E::encodeNoiseSuppresionSettings),
      sample(79, "c0 0003 04", fire, &D::decodeFlameDetectionSettings, &E::encodeFlameDetectionSettings),
      sample(80, "c0 0003 04", fire, &D::decodeSmokeDetectionSettings, &E::encodeSmokeDetectionSettings),
      sample(90, "42", output, &D::decodeObjectOutputSettings, encodeVCAConfigObjectOutputSettings),
      sample(272, "80", output, &D::decodeTrafficDetector, encodeVCAConfigTrafficDetector),
      sample(35, "42", byte, &D::decodeObjectClassificationSettings, encodeVCAConfigObjectClassificationSettings),
      sample(37, "42", byte, &D::decodeSensitivitySettingsObjectBasedVca,
             encodeVCAConfigSensitivitySettingsObjectBasedVca),
      sample(39, "42", byte, &D::decodeFaceDetectionSettings, encodeVCAConfigFaceDetectionSettings),
      sample(63, "42", byte, &D::decodeModeByte, &E::encodeLimits),
      sample(72, "42", byte, &D::decodeSettingsBlockBasedVMD2, &E::encodeSettingsBlockBasedVMD2),
      sample(100, "42", byte, &D::decodeSnapshotExtractionSettings, encodeVCAConfigSnapshotExtractionSettings),
      sample(101, "42", byte, &D::decodeConnectedTrailerSettings, encodeVCAConfigConnectedTrailerSettings),
  };
}

Samples otherSections() {
  // Only differences from the defaults are written, each as twice the capability's number plus its
  // new state: 4 switched on is 2 * 4 + 1 = 0x09, and 18 switched off is 2 * 18 = 0x24.
  DeviceCapability capabilities = DeviceCapability::defaults();
  capabilities.set(4);
  capabilities.set(18, false);
  const auto capabilityChanges = [](C_VCDBitReader& reader, DeviceCapability& read) {
    // The payload lists changes, so decoding has to start from the defaults and not from an empty
    // set.
    read = DeviceCapability::defaults();
    return decodeVCAConfigDeviceCapability(reader, read);
  };
  const auto alarmBits = [](C_VCDBitReader& reader, Bytes& bytes) {
    uint8_t count = 0;
    // The decoder needs room to write into before the count is known. Cutting the vector back to
    // the count afterwards leaves just the bytes that were read, without padding.
    bytes.resize(8);
    const bool good = decodeVCAConfigByteList(reader, bytes, count);
    bytes.resize(count);
    return good;
  };
  C_VCAAttributeMap attributes;
  attributes.m_duration = 90000;
  // The first group is null on purpose and is written as an empty one, the single 00 after the
  // attributes. The second has one category, written as 01 07 016d: the count, the number 7 and a
  // text of length 1.
  attributes.m_groups = {nullptr, std::make_shared<C_CategoryGroup>(1)};
  attributes.m_groups[1]->addCategory(7, "m");
  attributes.addClassAttribute(10, "g", 1);
  attributes.setAttribute(300, std::make_shared<C_VCAConfigStringAttribute>("a"));
  // In tag 98 the duration uses the same unit as the debounce times above, so 90000 ticks are
  // again 0x0100. In tag 0xFF10 the flags 0x50 let only 2, 4 and 5 of the seven numbers through.
  return {
      sample(31, "02 09 24", capabilities, capabilityChanges, encodeVCAConfigDeviceCapability),
      sample(43, "01 02 03 04", VCAConfigSupportedTasks{1, 2, {3, 4}}, decodeVCAConfigSupportedTasks,
             encodeVCAConfigSupportedTasks),
      sample(49, "02 03 04", Bytes{3, 4}, alarmBits, encodeVCAConfigAlarmBitMask),
      sample(89, "85 00" + kTriangle + kPolygons + "0007",
             VCAConfigManOverboardDetection{triangle<VCAConfigOutline<35>>(), true, 5, polygons(), 7},
             &D::decodeManOverboardDetection, encodeVCAConfigManOverboardDetection, lengths(14, 31)),
      sample(0xFF10, "50 00000002 00000004 00000005 01 0008 0009 000a 000b",
             VCAConfigManOverboardCameraSettings{0x50, {1, 2, 3, 4, 5, 6, 7}, 1, {{{8, 9}}}, {{{10, 11}}}},
             &D::decodeManOverboardCameraSettings, encodeVCAConfigManOverboardCameraSettings),
      sample(98, "40 0100 0002 02  00 000a 01 0167  01 012c 0161  00  01 07 016d", attributes,
             &D::decodeObjectAttributes, &E::encodeObjectAttributes),
  };
}

}  // namespace

Bytes configElement(uint16_t tag, std::span<const uint8_t> payload) {
  // The buffer has room for the longest header, and join() takes only the part that was written,
  // so a shorter header leaves no unused zero bytes before the payload.
  Bytes header(kLongElementHeader);
  C_VCDBitWriter writer(header);
  writer.putU16(tag);
  writer.putLength(payload.size());
  return join(writer.written(), payload);
}

Bytes configBlob(uint32_t algorithmId, std::span<const uint8_t> elements) {
  // Parentheses make a vector of that many zero bytes; braces would make one byte with that value.
  // The same holds for the zeros that close the blob, in the size of a short header. `elements`
  // may be several results of configElement() in a row.
  Bytes id(kConfigIdSize);
  C_VCDBitWriter(id).putU32(algorithmId);
  return join(id, elements, Bytes(kShortElementHeader));
}

// The table is built on the first call, and the reference stays valid until the program ends. Tags
// are not unique in it: 9, 18, 70, 77 and 0x8101 each come more than once, so a tag alone does not
// identify a sample.
const std::vector<ConfigSample>& configSamples() {
  static const Samples all = [] {
    Samples joined;
    // A new section function has to be added to this list, or its samples never reach the table.
    for (const auto& make : {pluginSections, geometrySections, detectorSections, cameraSections, maskSections,
                             analysisSections, otherSections}) {
      for (ConfigSample& made : make()) joined.push_back(std::move(made));
    }
    return joined;
  }();
  return all;
}

}  // namespace test
