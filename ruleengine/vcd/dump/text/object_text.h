#pragma once

class C_VCDDumpPrinter;
class C_VCDLayerDecoder;
class C_VCDObjectDecoderIfc;

// Starts `object` on the layer decoder's current tag and writes the record, property by property. An extension
// describes a part of an object, and needs no shape.
void dumpObject(C_VCDDumpPrinter& out, C_VCDObjectDecoderIfc& object, C_VCDLayerDecoder& layer, bool isExtension);
