#include "ruleengine/vcd/dump/text/property_text.h"

#include <numbers>
#include <optional>

#include "ruleengine/base/log.h"
#include "ruleengine/unzip/unzip.h"
#include "ruleengine/vcd/dump/dump_printer.h"
#include "ruleengine/vcd/dump/text/formats.h"
#include "ruleengine/vcd/stream/payloads/histograms.h"
#include "ruleengine/vcd/stream/payloads/object_properties.h"
#include "ruleengine/vcd/vocabulary/vcd_object_tag.h"

namespace {

using DumpOption::ObjectContent;
using DumpOption::ObjectDetails;

// In Latin-1, not UTF-8.
constexpr std::string_view kDegreeSign = "\xB0";
constexpr size_t kMaxInflatedHistory = 1024;

float fromHundredths(uint16_t value) { return static_cast<float>(value) / 100; }

void printStatistics(C_VCDDumpPrinter& out, C_VCDBitReader& payload) {
  VCDObjectStatistics quarters;
  if (!out.shows(ObjectDetails, decodeVCDObjectStatistics(payload, quarters), "VCD_ObjectStatisticsTag ")) return;
  out.print("    texture deviation:{:g} signal deviation:{:g}\n", quarters.textureDeviation * 0.25,
            quarters.signalDeviation * 0.25);
}

void printSplitInfo(C_VCDDumpPrinter& out, C_VCDBitReader& payload) {
  if (uint32_t other = 0; out.shows(ObjectDetails, payload.readU32(other), "VCD_ObjectSplitInfoTag")) {
    out.print("   split oid:{}\n", other);
  }
}

void printClass(C_VCDDumpPrinter& out, C_VCDBitReader& payload) {
  C_VCAProbabilisticClass kind;
  if (!out.shows(ObjectDetails, decodeVCDObjectClass(payload, kind), "VCD_ObjectClassTag ")) return;
  out.print("    class:{} ({} {}) certainty:{}\n", getObjectClassKeyName(kind), kind.baseClass(), kind.subClass(),
            kind.certainty());
}

void printDetectorInfo(C_VCDDumpPrinter& out, C_VCDBitReader& payload) {
  VCDDetectorInfo info;
  if (!out.shows(ObjectDetails, decodeVCDDetectorInfo(payload, info), "VCD_ObjectDetectorInfoTag ")) return;
  out.print("    id:{} type:{} certainty:{}\n", hexText(info.detectorId), hexText(info.type), hexText(info.certainty));
}

void printHsvHistogram(C_VCDDumpPrinter& out, C_VCDBitReader& payload) {
  VCDHsvHistogram bins{};
  if (!out.shows(ObjectDetails, decodeVCDHsvHistogram(payload, bins), "VCD_ObjectHSVHistogramTag ")) return;
  out.print("    HSV histogram: hsv bin: value ");
  for (size_t bin = 0; bin < bins.size(); ++bin) {
    if (bins[bin] != 0) out.print("({},{},{}):{} ", bin / 16, bin / 4 % 4, bin % 4, bins[bin]);
  }
  out.print("\n");
}

void printGreyHistogram(C_VCDDumpPrinter& out, C_VCDBitReader& payload) {
  VCDGreyHistogram bins{};
  if (!out.shows(ObjectDetails, decodeVCDGreyHistogram(payload, bins), "VCD_ObjectHSVHistogramTag ")) return;
  out.print("    grey histogram:");
  for (const uint8_t bin : bins) out.print("{} ", bin);
  out.print("\n");
}

void printGlobalPosition(C_VCDDumpPrinter& out, C_VCDBitReader& payload) {
  VCDGlobalPosition at;
  if (!out.shows(ObjectDetails, decodeVCDGlobalPosition(payload, at), "VCD_ObjectGlobalPosition ")) return;
  const bool hasZ = at.flags & VCDGlobalPosition::kHasZ;
  if (at.flags & VCDGlobalPosition::kGeographic) {
    out.print("   (lat,long{}): ({:g}{}, {:g}{}, ", hasZ ? ",height" : "", at.x, kDegreeSign, at.y, kDegreeSign);
  } else {
    out.print("   (X,Y{}): ({:g}m, {:g}m, ", hasZ ? ",Z" : "", at.x, at.y);
  }
  if (hasZ) out.print("{:g}m", at.z);
  out.print(")\n");
}

void printCurrentGlobalPosition(C_VCDDumpPrinter& out, C_VCDBitReader& payload) {
  const auto metres = [](int32_t units) { return units / 65536.0; };
  const auto degrees = [](int64_t units) { return static_cast<double>(units) * 180 * 0x1p-63; };
  VCDCurrentGlobalPosition at;
  const bool decoded = decodeVCDCurrentGlobalPosition(payload, at);
  if (!out.shows(ObjectDetails, decoded, "VCD_ObjectCurrentGlobalPositionTag ")) return;
  if (at.hasCartesian()) {
    out.print("   (X,Y,Z): ({}, {}, {}) ({:g}m, {:g}m, {:g}m)\n", hexText(at.x), hexText(at.y), hexText(at.z),
              metres(at.x), metres(at.y), metres(at.z));
  }
  if (at.hasGeographic()) {
    out.print("(lat,long,height): ({}, {}, {}) ({:g}{}, {:g}{}, {:g}m)\n", hexText(at.latitude), hexText(at.longitude),
              hexText(at.height), degrees(at.latitude), kDegreeSign, degrees(at.longitude), kDegreeSign,
              metres(at.height));
  }
}

void printMetricMotion(C_VCDDumpPrinter& out, C_VCDBitReader& payload) {
  uint16_t units = 0;
  if (!out.shows(ObjectContent, payload.readU16(units), "VCD_ObjectVelocityTag ")) return;
  const double speed = units / 64.0;
  out.print("   metric motion:{:g} m/s  -> {:g} km/h\n", speed, speed * 3.6);
}

void printMetricSize(C_VCDDumpPrinter& out, C_VCDBitReader& payload) {
  VCDMetricSize size;
  if (!out.shows(ObjectContent, decodeVCDMetricSize(payload, size), "VCD_ObjectViewedAreaTag ")) return;
  if (size.area) out.print("   metric size:{:g} qm\n", fromHundredths(*size.area));
  if (size.width) out.print("   metric width:{:g} m\n", fromHundredths(*size.width));
  if (size.height) out.print("   metric height:{:g} m\n", fromHundredths(*size.height));
}

void printVideoSource(C_VCDDumpPrinter& out, C_VCDBitReader& payload) {
  VCDVideoSourceInfo source;
  if (!out.shows(ObjectContent, decodeVCDVideoSourceInfo(payload, source), "VCD_ObjectVideoSourceTag ")) return;
  out.print("line:{}{}{}\n", static_cast<char>(source.line), source.thermal ? " thermal" : "",
            source.shapeOutside ? " shape outside" : "");
}

// " l: 1.5m (stdev: 0.1)" or " l: 1.5(stdev: 0.1) m"
enum class UnitPlace { BeforeDeviation, Last };

void print3DBox(C_VCDDumpPrinter& out, C_VCDBitReader& payload, UnitPlace unitPlace) {
  using Box = VCD3DBoundingBox;
  Box box;
  if (!out.shows(ObjectContent, decodeVCD3DBoundingBox(payload, box), "VCD_Object3DBoundingBoxInfoTag ")) return;

  const auto printDimension = [&](uint8_t flag, char name, uint16_t Box::Fields::*field) {
    if (!(box.flags & flag)) return;
    const bool unitIsLast = unitPlace == UnitPlace::Last;
    out.print(" {}: {:g}{}", name, fromHundredths(box.values.*field), unitIsLast ? "" : "m");
    if (box.flags & Box::kHasDeviations) {
      out.print("{}(stdev: {:g})", unitIsLast ? "" : " ", fromHundredths(box.deviations.*field) / 2);
    }
    if (unitIsLast) out.print(" m");
  };
  const auto printAngle = [&](uint8_t flag, std::string_view name, uint8_t angle) {
    const float radians = static_cast<float>(static_cast<int8_t>(angle)) * (2 * std::numbers::pi_v<float> / 256);
    if (box.flags & flag) out.print("   box {} angle: {:g} degree\n", name, radians * 180.0 / std::numbers::pi);
  };
  out.print("   box dimension:");
  printDimension(Box::kHasLength, 'l', &Box::Fields::length);
  printDimension(Box::kHasWidth, 'w', &Box::Fields::width);
  printDimension(Box::kHasHeight, 'h', &Box::Fields::height);
  out.print("\n");
  printAngle(Box::kHasCartesianAngle, "cartesian", box.values.cartesianAngle);
  printAngle(Box::kHasGeodeticAngle, "geodetic", box.values.geodeticAngle);
}

void printPropertiesExtension(C_VCDDumpPrinter& out, C_VCDBitReader& payload) {
  uint8_t bits = 0;
  if (!out.shows(ObjectDetails, payload.readU8(bits), "VCD_ObjectPropertiesExtensionTag ")) return;
  if (bits & VCDPropertiesExtension::Stationary) out.print("    stationary\n");
}

// Groups of seven bits, the lowest first, with the top bit set in all bytes but the last.
std::optional<uint32_t> takeVariableNumber(C_VCDBitReader& reader) {
  uint64_t number = 0;
  uint8_t byte = 0;
  for (uint32_t shift = 0; shift < 32 && reader.readU8(byte); shift += 7) {
    number |= uint64_t{byte & 0x7FU} << shift;
    if (number > UINT32_MAX) break;
    if (!(byte & 0x80)) return static_cast<uint32_t>(number);
  }
  return std::nullopt;
}

void printHistoryEntry(C_VCDDumpPrinter& out, uint8_t id, C_VCDBitReader payload) {
  switch (id) {
    case VCD_ObjectClassTag:
    case VCD_ObjectHSVHistogramTag:
    case VCD_ObjectCurrentGlobalPositionTag:
    case VCD_ObjectVelocityTag:
    case VCD_ObjectViewedAreaTag:
    case VCD_ObjectVideoSourceTag:
    case VCD_ObjectDetectorInfoTag: return dumpPropertyValue(out, id, payload);
    case VCD_Object3DBoundingBoxInfoTag: return print3DBox(out, payload, UnitPlace::Last);
    default: return out.print("Unknown object property tag {}\n", hexText(id));
  }
}

}  // namespace

void dumpPropertyValue(C_VCDDumpPrinter& out, uint8_t id, C_VCDBitReader payload) {
  switch (id) {
    case VCD_ObjectStatisticsTag: return printStatistics(out, payload);
    case VCD_ObjectSplitInfoTag: return printSplitInfo(out, payload);
    case VCD_ObjectClassTag: return printClass(out, payload);
    case VCD_ObjectDetectorInfoTag: return printDetectorInfo(out, payload);
    case VCD_ObjectHSVHistogramTag: return printHsvHistogram(out, payload);
    case VCD_ObjectGreyHistogramTag: return printGreyHistogram(out, payload);
    case VCD_ObjectGlobalPositionTag: return printGlobalPosition(out, payload);
    case VCD_ObjectCurrentGlobalPositionTag: return printCurrentGlobalPosition(out, payload);
    case VCD_ObjectVelocityTag: return printMetricMotion(out, payload);
    case VCD_ObjectViewedAreaTag: return printMetricSize(out, payload);
    case VCD_ObjectVideoSourceTag: return printVideoSource(out, payload);
    case VCD_Object3DBoundingBoxInfoTag: return print3DBox(out, payload, UnitPlace::BeforeDeviation);
    case VCD_ObjectPropertiesExtensionTag: return printPropertiesExtension(out, payload);
    default:
      if (out.test(ObjectDetails)) out.print("Object Tag {} not analyzed\n", hexText(id));
  }
}

// The object id and the start time, then for each value: property id, length, bytes, milliseconds until the next.
void dumpPropertyHistory(C_VCDDumpPrinter& out, std::span<const uint8_t> payload) {
  C_VCDBitReader reader(payload);
  if (!reader.skipBytes(2 * sizeof(uint32_t))) return;
  for (uint8_t id = 0; reader.readU8(id);) {
    const std::optional<uint32_t> length = takeVariableNumber(reader);
    if (!length || *length > reader.bytesLeft()) return;
    printHistoryEntry(out, id, C_VCDBitReader(reader.takeBytes(*length)));
    if (!takeVariableNumber(reader)) return;
  }
}

void dumpCompressedPropertyHistory(C_VCDDumpPrinter& out, std::span<const uint8_t> payload) {
  std::array<uint8_t, kMaxInflatedHistory> inflated{};
  if (size_t size = 0; unzipBuffer(payload, inflated, size)) {
    dumpPropertyHistory(out, std::span(inflated).first(size));
  } else if (vcaLogEnabled()) {
    vcaLogString("Unable to unzip object properties\n");
  }
}
