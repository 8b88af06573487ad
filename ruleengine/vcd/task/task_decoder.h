#pragma once

#include <cstdint>
#include <memory>

#include "ruleengine/vcd/task/task_info.h"

// Reads the task blocks of a script. They live in comments, so the script's parser never sees them:
//
//   //@Task T:2 V:0 I:1 "Entrance" {
//   //[1.a=s1:1;1.b=1;1.c=32;1.d=31;4.a=i:1;]
//   external Event #1 := {CrossedLine #1};
//   //@}
//
// Every text here ends at its first NUL.

// The first block header in the text; null when there is none, or no text.
const char* findTaskHeader(const char* text);

// Reads the block that starts at `header`. Gives 0, or -1 for a malformed block, which leaves the record partly filled.
// A faulty option only ends the list of options.
int decodeTask(C_VCATaskInfo& task, const char* header);

class C_VCATaskDecoderIfc {
 public:
  virtual ~C_VCATaskDecoderIfc() = default;

  // False at the script's end and at a malformed block; the call after that goes on behind that block's header.
  virtual bool decodeNext() = 0;
  virtual const C_VCATaskInfo& taskInfo() const = 0;
};

class C_VCAGeoDecoderIfc {
 public:
  virtual ~C_VCAGeoDecoderIfc() = default;

  // Geometry is read by the script's parser, so this decoder has nothing to do and always gives true.
  virtual bool decode() = 0;
};

// Null when memory runs out. The script must outlive its decoder.
std::unique_ptr<C_VCATaskDecoderIfc> createVCATaskDecoder(const char* script, uint32_t length);
std::unique_ptr<C_VCAGeoDecoderIfc> createVCAGeoDecoder();
