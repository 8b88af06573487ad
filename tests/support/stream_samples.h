#pragma once

#include <vector>

#include "tests/support/stream_builder.h"

// Sound specimens of what the metadata stream can hold.
namespace test {

// A tag of every kind that has a reader, and objects with every property that has one.
std::vector<Tag> sampleTags();

// What the typed getters make of the current tag, and for an object record of each of its properties.
struct GetterResults {
  int accepted = 0;  // getters that gave true
  int refusedProperties = 0;
};
// Aborts when a getter leaves a count that its record has no room for.
GetterResults callEveryGetter(C_VCDLayerDecoder_RTP_Base& decoder);

}  // namespace test
