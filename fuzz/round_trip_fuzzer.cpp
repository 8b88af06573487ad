/*
 * Decodes a payload, writes the result, decodes that again and aborts when the two results
 * disagree. run() picks the path by tag id, and a payload that the first decoder refuses ends the
 * run quietly. The coded bytes sit in a buffer that written() uses again, so a record has to be
 * read back before the next one of its kind is written. Compressed maps and polygons do not keep
 * everything and are compared with what should be left.
 */
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "fuzz/fuzz_target.h"
#include "ruleengine/vcd/attributes/attribute_text.h"
#include "ruleengine/vcd/maps/map_coders.h"
#include "ruleengine/vcd/maps/map_payloads.h"
#include "ruleengine/vcd/maps/polar_vectors.h"
#include "ruleengine/vcd/shape/shape_codec.h"
#include "ruleengine/vcd/trajectory/resampling.h"
#include "ruleengine/vcd/trajectory/trajectory_codec.h"
#include "tests/support/stream_samples.h"

// Tries the writers of the metadata stream: whatever a reader accepts must come back unchanged through its writer. An
// input is a byte with the id of a tag, and that tag's payload.
namespace fuzz {
namespace {

// Keeps the runs short. The arithmetic does not depend on the length.
constexpr size_t kMostPointsToResample = 300;

// Unlike assert, this stays active when NDEBUG is defined.
void check(bool invariant) {
  if (!invariant) std::abort();
}

// A reader over what `encode` has written, valid until the next call; nothing when the record was refused.
template <class Encode, class... Arguments>
std::optional<C_VCDBitReader> written(Encode encode, const Arguments&... arguments) {
  // Static, because the returned reader still looks at these bytes after the function has ended.
  // Each instantiation has a buffer of its own, 1 MiB in size.
  static test::Bytes buffer(1 << 20);
  C_VCDBitWriter writer(buffer);
  if (!encode(writer, arguments...)) return std::nullopt;
  return C_VCDBitReader(writer.written());
}

// Refusal by the encoder is a failure here, so this suits only records that the encoder must
// accept whenever the decoder has produced them. Bits left over after decoding fail too, as writer
// and reader would then disagree about the length.
template <class Record, class Encode, class Decode>
void checkComesBack(const Record& record, Encode encode, Decode decode) {
  std::optional<C_VCDBitReader> coded = written(encode, record);
  Record back{};
  check(coded && decode(*coded, back) && coded->bitsLeft() == 0 && back == record);
}

// prepare() runs before write() and announces the size, which must match what is then written. The
// grid does not come from the compressed cells: the reading coder and the new map both get it from
// the original map.
template <class Coder, class Map>
Map throughCompression(const Map& map) {
  Coder writing;
  const uint32_t size = writing.prepare(map);
  std::optional<C_VCDBitReader> coded = written([&](C_VCDBitWriter& writer) { return writing.write(writer, map); });
  Map back{.grid = map.grid};
  check(coded && coded->size() == size && Coder(map.grid).read(*coded, back));
  return back;
}

// Only whether a cell is zero survives the compression: a cell of 7 has to come back as 1, and 0
// as 0.
void tryCompression(const VCDMotionMap& map) {
  const VCDMotionMap back = throughCompression<C_VCDMotionMapCoder>(map);
  map.grid.forEachCell([&](uint32_t x, uint32_t y) { check(back.cell(x, y) == (map.cell(x, y) != 0)); });
}

// A cell with level 0 loses its direction and comes back as the default cell; others keep
// direction and level.
void tryCompression(const VCDBlockTrackingMapPolar& map) {
  const VCDBlockTrackingMapPolar back = throughCompression<C_VCDBlockTrackingMapPolarCoder>(map);
  map.grid.forEachCell([&](uint32_t x, uint32_t y) {
    const VCDPolarCell cell = map.cell(x, y);
    check(back.cell(x, y) == (cell.level() == 0 ? VCDPolarCell() : VCDPolarCell(cell.direction(), cell.level())));
  });
}

template <class Coder, class Map>
void tryCompressedMap(C_VCDBitReader& payload, bool (*decodeHeader)(C_VCDBitReader&, VCDMapGrid&)) {
  Map map;
  // Not used further, but it stands between the header and the cells and must be read past.
  uint32_t time = 0;
  if (decodeHeader(payload, map.grid) && payload.readU32(time) && Coder(map.grid).read(payload, map))
    tryCompression(map);
}

void tryMotionMap(C_VCDBitReader& payload) {
  VCDMotionMap map;
  if (!decodeVCDMotionMap(payload, map)) return;
  checkComesBack(map, encodeVCDMotionMap, decodeVCDMotionMap);
  tryCompression(map);
}

void tryVectorMap(C_VCDBitReader& payload) {
  VCDBlockTrackingMap map;
  if (!decodeVCDBlockTrackingMap(payload, map)) return;
  checkComesBack(map, encodeVCDBlockTrackingMap, decodeVCDBlockTrackingMap);
  // The conversion gives the polar coder maps that did not come straight out of a polar payload.
  VCDBlockTrackingMapPolar polar;
  toPolarMap(map, polar);
  tryCompression(polar);
}

void tryPolarMap(C_VCDBitReader& payload) {
  VCDBlockTrackingMapPolar map;
  if (!decodeVCDBlockTrackingMapPolar(payload, map)) return;
  checkComesBack(map, encodeVCDBlockTrackingMapPolar, decodeVCDBlockTrackingMapPolar);
  tryCompression(map);
}

template <class Trajectory, class Encode, class Decode>
void tryTrajectory(C_VCDBitReader& payload, Encode encode, Decode decode) {
  // Both paths use this allocator, so it is declared first and destroyed last.
  typename Trajectory::DynamicAllocator nodes;
  Trajectory path(&nodes);
  Trajectory back(&nodes);
  if (!decode(payload, path)) return;
  // The encoder may refuse a path that the decoder accepted; only what it does write is compared.
  if (std::optional<C_VCDBitReader> coded = written(encode, path)) {
    check(decode(*coded, back) && back == path && std::equal(path.begin(), path.end(), back.begin(), back.end()));
  }

  size_t samples = 0;
  // A point counts for itself and for its m_splits: splits of 0, 2 and 3 make 1 + 3 + 4 = 8
  // samples. expand() must produce exactly that many points, on the decoded path and again after
  // simplify().
  for (const auto& point : path) samples += 1 + point.m_splits;
  if (samples > kMostPointsToResample) return;
  check(expand(path) && path.m_points.size() == samples);
  simplify(path, path.m_tolerance);
  check(expand(path) && path.m_points.size() == samples);
  // Nothing is compared after these two calls; they only have to run through.
  path.setCoordinateScale(path.m_tolerance);
  path.makeTimesAbsolute();
}

void tryObjectTrajectory(C_VCDBitReader& payload, bool isTag2) {
  tryTrajectory<VCDTrajectory>(
      payload, [=](auto& writer, const auto& path) { return encodeVCDTrajectory(writer, path, isTag2); },
      [=](auto& reader, auto& path) { return decodeVCDTrajectory(reader, path, isTag2, /*signedFirst=*/true); });
}

// The attributes are held through pointers, so lists are compared by their printed text plus the
// string and the bytes of each attribute.
std::string textOf(const C_VCDAttributeList& list) {
  std::ostringstream text;
  printAttributeList(text, list);
  for (const auto& [id, attribute] : list.m_attributes) {
    text << attribute->getString() << test::toHex(attribute->getBytes());
  }
  return text.str();
}

void tryAttributes(C_VCDBitReader& payload) {
  C_VCDAttributeList list;
  C_VCDAttributeList back;
  if (!decodeVCDAttributeList(payload, list)) return;
  if (std::optional<C_VCDBitReader> coded = written(encodeVCDAttributeList, list)) {
    check(coded->size() == encodedAttributeListSize(list));
    check(decodeVCDAttributeList(*coded, back) && textOf(back) == textOf(list));
  }
}

void tryPolygon(const C_VCDShape& shape) {
  std::optional<C_VCDBitReader> coded = written(encodeVCDShapePolygon, shape);
  // Refusal is checked as well: the encoder must refuse exactly the shapes that are not valid.
  check(coded.has_value() == shape.isValid());
  if (!coded) return;
  C_VCDShape back;
  // The area comes back one lower: 500 is read as 499.
  check(decodeVCDShapePolygon(*coded, back) && back.box() == shape.box() && back.area() == shape.area() - 1);
  check(back.centroid() == shape.centroid() && back.startPoint() == shape.startPoint());
  check(back.basePoint() == shape.basePoint());
  // A point that repeats the start is dropped, and the widest steps cannot be sent.
  if (shape.pointCount() > 0 && shape.point(0) != shape.startPoint() && shape.deltaWidth() < 16) {
    check(std::ranges::equal(back.points(), shape.points()));
  }
}

// Each property is offered to all three decoders in turn, and one that returns false skips its
// check.
void tryObject(std::span<const uint8_t> payload) {
  test::Bytes record = test::join(payload);
  C_VCDObjectDecoder object;
  for (object.beginObject(record); object.hasProperty(); object.nextProperty()) {
    if (C_VCDShape shape; object.decodeCurrentShape(shape)) tryPolygon(shape);
    if (VCDHsvHistogram bins; object.decodeHsvHistogram(bins)) {
      checkComesBack(bins, encodeVCDHsvHistogram, decodeVCDHsvHistogram);
    }
    if (VCDColorHistogram histogram; object.decodeColorHistogram(histogram)) {
      checkComesBack(histogram, encodeVCDColorHistogram, decodeVCDColorHistogram);
    }
  }
}

}  // namespace

void run(std::span<const uint8_t> input) {
  C_VCDBitReader reader(input);
  switch (reader.takeU8()) {
    case VCD_MotionMapTag: return tryMotionMap(reader);
    case VCD_BlockTrackingMapTag: return tryVectorMap(reader);
    case VCD_BlockTrackingMapPolarTag: return tryPolarMap(reader);
    case VCD_CompressedMotionMapTag:
      return tryCompressedMap<C_VCDMotionMapCoder, VCDMotionMap>(reader, decodeVCDCompressedMotionMapHeader);
    case VCD_CompressedBlockTrackingMapPolarTag:
      return tryCompressedMap<C_VCDBlockTrackingMapPolarCoder, VCDBlockTrackingMapPolar>(
          reader, decodeVCDCompressedPolarMapHeader);
    case VCD_TrajectoryTag: return tryObjectTrajectory(reader, /*isTag2=*/false);
    case VCD_TrajectoryTag2: return tryObjectTrajectory(reader, /*isTag2=*/true);
    case VCD_FaceTrajectoryTag:
      return tryTrajectory<VCDFaceTrajectory>(reader, encodeVCDFaceTrajectory, decodeVCDFaceTrajectory);
    case VCD_AttributeListTag: return tryAttributes(reader);
    case VCD_ObjectPropTag: return tryObject(reader.remaining());
    default: return;
  }
}

std::vector<test::Bytes> seeds() {
  // The compressed maps: two cells, of which the second moves.
  std::vector<test::Bytes> inputs = {test::hex("37 08444000 00000e10 2400"),
                                     test::hex("35 08444009 400a 00000e10 200080")};
  for (const test::Tag& tag : test::sampleTags()) {
    // Built the way run() takes it apart: the tag id in one byte, then the payload.
    inputs.push_back(test::join(test::Bytes{static_cast<uint8_t>(tag.id)}, tag.payload));
  }
  return inputs;
}

}  // namespace fuzz
