/*
 * Reads and writes areas, lines and routes through one layout template per kind, called with
 * either a reader or a writer, so that the field order is the same both ways. Overloads on the
 * stream type handle the parts that may be missing at the end. After a successful read the
 * configured points are copied to the work arrays.
 */
#include "ruleengine/vcd/config/sections/geometry.h"

#include <algorithm>

#include "ruleengine/vcd/config/sections/wire.h"

static_assert(VCAConfigImageArea::kMaxDebounceTicks == wire::kMaxTimeTicks);

namespace {

bool pointCount(auto& io, auto& shape) { return wire::count(io, shape.pointCount, shape.kMinPoints, shape.kMaxPoints); }

bool points(auto& io, auto& shape, auto&... furtherColumns) {
  // pointCount must have passed its limits first, as it bounds the array access here. A route
  // passes distance as a further column, so its points travel as x, y, width; areas and lines pass
  // none.
  for (size_t i = 0; i < shape.pointCount; ++i) {
    if (!wire::fields(io, shape.x[i], shape.y[i], furtherColumns[i]...)) return false;
  }
  return true;
}

bool position(C_VCDBitReader& reader, PTZPosition& camera) {
  // Cleared first, so that a payload that ends here leaves zoom at 0 instead of an earlier
  // position.
  camera = {};
  return wire::fieldsIf(reader.bytesLeft() > 0, reader, camera.pan, camera.tilt, camera.zoom);
}
bool position(C_VCDBitWriter& writer, const PTZPosition& camera) {
  // With a zoom of 0, pan and tilt are left out too and read back as 0.
  return wire::fieldsIf(camera.zoom != 0, writer, camera.pan, camera.tilt, camera.zoom);
}

// Older routes end after their points.
bool routeOptions(C_VCDBitReader& reader, uint8_t& options) {
  options = reader.bytesLeft() > 0 ? reader.takeU8() : 0;
  return true;
}
// Written even when 0: if a position follows, its first byte would otherwise be read as the
// options.
bool routeOptions(C_VCDBitWriter& writer, uint8_t options) { return writer.putU8(options); }

bool areaLayout(auto& io, auto& area) {
  return wire::fields(io, area.id) && wire::time(io, area.debounceTicks) &&
         wire::fields(io, area.options, area.areaMode) && pointCount(io, area) && wire::reserved(io, 1) &&
         points(io, area) && position(io, area.position);
}

bool lineLayout(auto& io, auto& line) {
  return wire::fields(io, line.id) && wire::time(io, line.debounceTicks) && wire::fields(io, line.direction) &&
         pointCount(io, line) && wire::fields(io, line.options) && wire::reserved(io, 1) && points(io, line) &&
         position(io, line.position);
}

bool routeLayout(auto& io, auto& route) {
  return wire::fields(io, route.id) && wire::time(io, route.debounceTicks) &&
         wire::fields(io, route.direction, route.maxGap, route.minPercentage) && pointCount(io, route) &&
         points(io, route, route.distance) && routeOptions(io, route.options) && position(io, route.position);
}

void fillWorkPoints(auto& shape) {
  // The work arrays have twice the room, so the copy fits; entries past workPointCount keep what
  // they held.
  shape.workPointCount = shape.pointCount;
  std::copy_n(shape.x.begin(), shape.pointCount, shape.workX.begin());
  std::copy_n(shape.y.begin(), shape.pointCount, shape.workY.begin());
}

}  // namespace

bool decodeVCAConfigImageArea(C_VCDBitReader& reader, VCAConfigImageArea& area) {
  if (!areaLayout(reader, area)) return false;
  fillWorkPoints(area);
  return true;
}
bool writeVCAConfigImageArea(C_VCDBitWriter& writer, const VCAConfigImageArea& area) {
  return areaLayout(writer, area);
}

bool decodeVCAConfigLineSettings(C_VCDBitReader& reader, VCAConfigLineSettings& line) {
  if (!lineLayout(reader, line)) return false;
  fillWorkPoints(line);
  return true;
}
bool writeVCAConfigLineSettings(C_VCDBitWriter& writer, const VCAConfigLineSettings& line) {
  return lineLayout(writer, line);
}

bool decodeVCAConfigTrackSettings(C_VCDBitReader& reader, VCAConfigTrackSettings& route) {
  if (!routeLayout(reader, route)) return false;
  fillWorkPoints(route);
  // fillWorkPoints copies x and y alone, so the route's widths follow here.
  std::copy_n(route.distance.begin(), route.pointCount, route.workDistance.begin());
  return true;
}
bool writeVCAConfigTrackSettings(C_VCDBitWriter& writer, const VCAConfigTrackSettings& route) {
  return routeLayout(writer, route);
}
