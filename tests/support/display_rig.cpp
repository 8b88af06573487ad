/*
 * Plays the host for a display on a canvas, so that tests can look at the pixels it paints. A
 * frame goes from the stream builder as packets to the decoder, whose tags are dealt out to the
 * display, and the canvas paints if the window was posted a message meanwhile. The canvas's media
 * time is the clock for all of it: it stamps the frames and moves on with each one fed.
 */
#include "tests/support/display_rig.h"

#include <algorithm>

#include "vcaPlugin/src/common/style/style_sheet.h"

namespace test {

ObjectBuilder chainCodeObject(uint32_t id, const std::vector<VCDPoint>& corners) {
  // By the signs of dy and dx.
  constexpr uint8_t kCodes[3][3] = {{3, 2, 1}, {4, 8, 0}, {5, 6, 7}};
  const auto sign = [](int32_t value) { return (value > 0) - (value < 0); };
  Bytes codes;
  VCDPoint point = corners.front();
  // Counting up to size() with the modulo adds the side from the last corner back to the first,
  // which closes the chain.
  for (size_t i = 1; i <= corners.size(); ++i) {
    for (const VCDPoint corner = corners[i % corners.size()]; point != corner;) {
      const VCDPoint step = {sign(corner.x - point.x), sign(corner.y - point.y)};
      // From (0,0) to (2,-2) the step is (1,-1), so row 0, column 2: code 1, twice. The 8 in the
      // middle is never reached, as the loop ends once the point is on the corner.
      codes.push_back(kCodes[step.y + 1][step.x + 1]);
      point += step;
    }
  }
  return ObjectBuilder(id).cellShape(polygonShape(corners), codes);
}

DisplayRig::DefaultStyle::DefaultStyle() {
  styleSheet().setDefaults(0xFFFFFF);
  styleSheet().setFont(FontSlot::OnScreenLabel, "Arial", 2, 400);
}

DisplayRig::DisplayRig(uint32_t displayFlags, Road road, int32_t zoom) : target(640 * zoom, 360 * zoom), m_zoom(zoom) {
  if (road == Road::Builder) {
    m_proxy.attach(&factory);
    canvas.setBuilder(&m_proxy);
    display.setBuilder(&m_proxy);
  }
  canvas.setFrameSize(640, 360);
  canvas.setMediaTime(kStartTime);
  canvas.attachPlane(Canvas::Plane::Display, &display);
  canvas.setFlags(displayFlags);
  canvas.setTarget(road == Road::GdiplusWithoutWindow ? platform::WindowHandle::None : window.handle(), &target,
                   nullptr);
  // The first frame has the whole picture repainted, and so has the one that erases it.
  showFrame();
  showFrame();
}

// Members are destroyed in reverse order, the display before the canvas it is attached to, so the
// canvas shuts down while both still exist.
DisplayRig::~DisplayRig() { canvas.shutDown(); }

void DisplayRig::showFrame(const std::vector<ObjectBuilder>& objects, const std::function<void()>& fillLayers) {
  // The stamp is read before feed() moves the clock: the first frame carries 900000 and is painted
  // at 903600.
  feed(stream.frame(static_cast<uint32_t>(canvas.mediaTime()), objects), fillLayers);
}

void DisplayRig::feed(const Packets& packets, const std::function<void()>& fillLayers) {
  wait(kFrameTime);
  for (const Bytes& packet : packets) {
    for (m_decoder.decode(packet); m_decoder.hasTag(); m_decoder.nextTag()) {
      if (VCDFrameInfo info; m_decoder.getFrameInfo(info)) {
        display.beginFrame();
        display.setFrameSize(info.skip, info.width, info.height);
      } else if (m_decoder.getTag() == VCD_ObjectPropTag) {
        display.decodeObjects(m_decoder.getPayload());
      } else if (m_decoder.getTag() == VCD_ObjectExtensionTag) {
        display.updateObject(m_decoder.getPayload());
      } else if (m_decoder.getTag() == VCD_FaceObjectPropertiesTag) {
        display.decodeFaceObject(m_decoder.getPayload());
      }
    }
  }
  if (fillLayers) fillLayers();
  display.refresh();
  paintWhatIsDirty();
}

void DisplayRig::tick(int count) {
  for (int i = 0; i < count; ++i) {
    canvas.dispatchMessage(PlaneNotification::Tick, 0, 0);
    paintWhatIsDirty();
  }
}

void DisplayRig::paintWhatIsDirty() {
  // Taking the messages empties the queue, so one request leads to one painting. Any posted
  // message counts, whatever its id.
  if (!window.takePosted().empty()) canvas.paint(true);
}

bool DisplayRig::isUpToDate() {
  // The copy must come before the repaint, which draws over the target.
  const Gdiplus::Bitmap before = target;
  canvas.invalidateAll();
  paintWhatIsDirty();
  return target == before;
}

bool DisplayRig::shows(ColorSlot colour, int32_t x, int32_t y) const {
  const auto channelsAgree = [](Gdiplus::ARGB a, Gdiplus::ARGB b) {
    const auto agree = [&](auto channel) { return std::abs(channel(a) - channel(b)) <= 4; };
    return agree(Gdiplus::redOf) && agree(Gdiplus::greenOf) && agree(Gdiplus::blueOf);
  };
  // The neighbourhood grows with the zoom: at zoom 2, x = 10 covers the columns 18 to 22.
  for (int32_t row = (y - 1) * m_zoom; row <= (y + 1) * m_zoom; ++row) {
    for (int32_t column = (x - 1) * m_zoom; column <= (x + 1) * m_zoom; ++column) {
      const Gdiplus::ARGB pixel = target.pixel(column, row);
      if (Gdiplus::alphaOf(pixel) >= 0x40 && channelsAgree(pixel, styleColor(colour))) return true;
    }
  }
  return false;
}

bool DisplayRig::isBlank() const {
  return std::ranges::all_of(target.pixels(), [](Gdiplus::ARGB pixel) { return Gdiplus::alphaOf(pixel) == 0; });
}

}  // namespace test
