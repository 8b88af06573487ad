/*
 * Gives editing tests an editor without a window: a canvas that paints into a bitmap, and the one
 * object that show puts there. What an object invalidates comes back through paint, which draws it
 * into the bitmap at once. That lets pictureIsCurrent judge the repaints, while record draws the
 * same object into a scene that can be searched.
 */
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics/graphics.h"
#include "tests/support/recording_builder.h"
#include "vcaPlugin/src/common/graphics/objects/graphic_editor_ifc.h"
#include "vcaPlugin/src/common/graphics/objects/polygon.h"
#include "vcaPlugin/src/common/style/style_sheet.h"

namespace test {

using Vertices = std::vector<Gdiplus::PointF>;

// Returns a copy, so a test can hold on to the vertices while it goes on editing.
inline Vertices pixelsOf(const GO_Polygon& polygon) {
  return {polygon.pixelVertices().begin(), polygon.pixelVertices().end()};
}

inline std::vector<NormalizedPoint> storedOf(const GO_Polygon& polygon) {
  return {polygon.normalizedVertices().begin(), polygon.normalizedVertices().end()};
}

// An editor of one object on a 640 x 360 canvas. There is no window, so what is invalidated is painted at once.
class EditingTest : public testing::Test, public GraphicEditorI {
 protected:
  EditingTest() {
    styleSheet().setDefaults(0xFFFFFF);
    frame.setFrameSize(640, 360);
    frame.setTarget(platform::WindowHandle::None, &target, nullptr);
    frame.attachPlane(Canvas::Plane::Editor, this);
    // No object is shown yet, so this first painting draws none.
    frame.paint(true);
  }

  void paint(const Gdiplus::Rect& /*dirty*/) override {
    if (shown) shown->draw(m_graphics, nullptr, nullptr);
  }
  std::vector<const GO_ID*> identities() const override { return ids; }

  void show(GO_Polygon& polygon, const Vertices& vertices) {
    // Only the address is kept, so the object has to outlive the repaints that follow.
    shown = &polygon;
    polygon.setEditor(this);
    // A failure here leaves show but not the test that called it.
    ASSERT_TRUE(polygon.setPixelVertices(vertices));
    polygon.refresh();
  }

  // Whether the repaints that were asked for have left what painting everything would.
  bool pictureIsCurrent() {
    // The copy holds what partial repaints left; invalidating the whole frame then repaints the
    // target at once. This also mends the picture, so a later call judges only what has changed
    // since.
    const Gdiplus::Bitmap before = target;
    frame.invalidate(0, 0, 640, 360);
    return target == before;
  }

  static SceneNode record(GraphicObject& object) {
    RecordingBuilder builder;
    builder.beginGroup(true);
    // Without graphics to draw on, the object puts its shapes into the builder.
    object.draw(nullptr, &builder, nullptr);
    SceneNode scene = RecordingBuilder::read(builder.endGroup());
    EXPECT_EQ(builder.problem(), "");
    return scene;
  }

  Gdiplus::Bitmap target{640, 360};
  Canvas frame{nullptr, nullptr};
  GraphicObject* shown = nullptr;
  std::vector<const GO_ID*> ids;
};

}  // namespace test
