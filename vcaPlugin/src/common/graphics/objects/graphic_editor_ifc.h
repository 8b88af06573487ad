#pragma once

#include <cstdint>
#include <vector>

#include "vcaPlugin/src/common/graphic_plane.h"

// How the host names an object: by a group, and an id within it.
struct GO_ID {
  uint32_t id = 0;
  uint32_t group = 0;
};

// What graphic objects know of the plane that edits them.
class GraphicEditorI : public GraphicPlane {
 public:
  static constexpr uint32_t kIdsPerGroup = 32;

  // An editor repaints object by object.
  void repaintAll() override {}

  // Of the objects that the editor holds.
  virtual std::vector<const GO_ID*> identities() const { return {}; }

  // Whether a sample may have this size in pixels, beside the rules that its kind sets.
  virtual bool acceptsSampleSize(int32_t /*width*/, int32_t /*height*/) const { return true; }

  // The lowest id that no object of the group has, leaving `asking` aside; kIdsPerGroup when all are taken.
  uint32_t lowestFreeId(uint32_t group, const GO_ID* asking = nullptr) const;
};
