#pragma once

class C_VCDDumpPrinter;
class C_VCDLayerDecoder;

// The current tag, a trajectory of either form: its control points as they travel, then every sample they stand for.
void dumpTrajectory(C_VCDDumpPrinter& out, const C_VCDLayerDecoder& decoder);
