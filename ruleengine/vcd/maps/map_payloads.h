#pragma once

#include "ruleengine/vcd/maps/cell_maps.h"

class C_VCDBitReader;
class C_VCDBitWriter;

// The payloads of the uncompressed map tags.
//
// A reader gives false for a cut payload or an unacceptable header. The header is stored only once it is accepted, so
// the record stays safe to walk; its cells may be partly overwritten.
//
// A writer gives false without room, for a grid beyond the limits and for a header value that does not fit its field.
bool decodeVCDMotionMap(C_VCDBitReader& reader, VCDMotionMap& map);
bool encodeVCDMotionMap(C_VCDBitWriter& writer, const VCDMotionMap& map);

bool decodeVCDBlockTrackingMap(C_VCDBitReader& reader, VCDBlockTrackingMap& map);
bool encodeVCDBlockTrackingMap(C_VCDBitWriter& writer, const VCDBlockTrackingMap& map);

bool decodeVCDBlockTrackingMapPolar(C_VCDBitReader& reader, VCDBlockTrackingMapPolar& map);
bool encodeVCDBlockTrackingMapPolar(C_VCDBitWriter& writer, const VCDBlockTrackingMapPolar& map);

// The headers of the compressed motion map and polar map tags, up to the byte boundary. Time stamps and maps for the
// coders of map_coders.h follow. False for a cut header; the limits of the grid are the caller's to check.
bool decodeVCDCompressedMotionMapHeader(C_VCDBitReader& reader, VCDMapGrid& grid);
bool decodeVCDCompressedPolarMapHeader(C_VCDBitReader& reader, VCDMapGrid& grid);
