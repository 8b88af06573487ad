#include <algorithm>
#include <array>

#include "ruleengine/base/saturate.h"
#include "vcaPlugin/src/common/graphics/display/base/areas.h"
#include "vcaPlugin/src/common/graphics/display/base/media_time.h"
#include "vcaPlugin/src/common/graphics/display/base/rescaling.h"
#include "vcaPlugin/src/common/graphics/display/objects/object_label.h"

using Gdiplus::PointF;
using Gdiplus::Rect;
using Gdiplus::RectF;

namespace {

using Kind = ObjectLabel::Kind;

constexpr VCDPoint kNowhere = {0, 0};
constexpr int64_t kGlideMilliseconds = 200;

// Relative to the label's place.
constexpr RectF kIconBox = {-5, 0, 10, 11};
constexpr RectF kIconHead = {3, -20, 4, 5};
constexpr RectF kIconShoulders = {1, -15, 8, 6};
constexpr RectF kIconExtent = {-6, -20, 15, 32};

RectF movedBy(const RectF& rect, PointF offset) {
  return {rect.x + offset.x, rect.y + offset.y, rect.width, rect.height};
}

// Whatever a box holds, the place stays where sums cannot overflow.
int32_t confined(int64_t coordinate, int64_t low, int64_t high) {
  return static_cast<int32_t>(std::max(low, std::min({coordinate, high, int64_t{Gdiplus::kMaxCoordinate}})));
}

void drawIcon(GdiplusSurface& surface, const DisplayStyle& style, Kind kind, PointF place) {
  const Gdiplus::Pen border = {style.masked(ColorSlot::IconPen), 1};
  const std::array corners = Gdiplus::cornersOf(movedBy(kIconBox, place));
  if (kind == Kind::Pennant) {
    const std::array triangle = {corners[0], corners[1], corners[3]};
    surface.fillPolygon(style.colour(ColorSlot::Pennant), triangle);
    surface.drawPolygon(border, triangle);
    return;
  }
  surface.fillPolygon(style.masked(ColorSlot::IconBackground), corners);
  surface.drawPolygon(border, corners);
  const Gdiplus::Brush person = {style.colour(ColorSlot::IconText)};
  surface.graphics().fillEllipse(person, movedBy(kIconHead, place));
  surface.graphics().fillPie(person, movedBy(kIconShoulders, place), 180, 180);
}

bool isIcon(const ObjectLabel& label) { return label.kind == Kind::Pennant || label.kind == Kind::MarkerIcon; }

}  // namespace

void aimLabel(VcdObjectRecord& record, const VcdObjectRecord* previous, uint32_t frameWidth) {
  if (record.m_labelTarget == kNowhere) {
    const VCDRectangle& box = record.m_shape.box();
    const int64_t rightmost = std::max<int64_t>(int64_t{frameWidth} - 50, box.x1);
    record.m_labelTarget = {confined((int64_t{box.x1} + box.x2) / 2, 4, rightmost),
                            confined(int64_t{box.y2} + 2, 10, Gdiplus::kMaxCoordinate)};
  }
  if (record.m_labelPos == kNowhere && previous) record.m_labelPos = previous->m_labelPos;
  if (record.m_labelPos == kNowhere) record.m_labelPos = record.m_labelTarget;
}

void rescaleLabel(VcdObjectRecord& record, PointF factor) {
  record.m_labelPos = rescaled(record.m_labelPos, factor);
  record.m_labelTarget = rescaled(record.m_labelTarget, factor);
}

void glideLabel(VcdObjectRecord& record, int64_t milliseconds) {
  if (milliseconds <= 0 || milliseconds > kGlideMilliseconds) {
    record.m_labelPos = record.m_labelTarget;
    return;
  }
  const auto step = [milliseconds](int64_t from, int64_t to) {
    return saturate<int32_t>((to - from) * milliseconds / kGlideMilliseconds);
  };
  record.m_labelPos +=
      {step(record.m_labelPos.x, record.m_labelTarget.x), step(record.m_labelPos.y, record.m_labelTarget.y)};
}

void catchUpLabel(VcdObjectRecord& record, uint64_t mediaTicks) {
  constexpr uint64_t kGlideTicks = mediaSeconds(kGlideMilliseconds) / 1000;
  // Without a media clock there is no telling, so it arrives.
  const auto ticksLeft = static_cast<int64_t>(mediaTicks == 0 ? 0 : kGlideTicks - std::min(mediaTicks, kGlideTicks));
  // Rounded towards the target, or the last few pixels would never be covered.
  const auto place = [ticksLeft](int64_t from, int64_t to) {
    return static_cast<int32_t>(to + (from - to) * ticksLeft / int64_t{kGlideTicks});
  };
  record.m_labelPos = {place(record.m_labelPos.x, record.m_labelTarget.x),
                       place(record.m_labelPos.y, record.m_labelTarget.y)};
}

Rect labelReach(const VcdObjectRecord& record, const ObjectLabel& label, const Gdiplus::Font& font) {
  if (label.kind == Kind::None) return {};
  const Gdiplus::SizeF size = font.measure(label.text);
  const RectF extent = isIcon(label) ? kIconExtent : RectF{-size.width / 2, 0, size.width, size.height};
  return united(areaAround(movedBy(extent, toPointF(record.m_labelPos))),
                areaAround(movedBy(extent, toPointF(record.m_labelTarget))));
}

Rect drawLabel(GdiplusSurface& surface, const DisplayStyle& style, const ObjectLabel& label, VCDPoint place) {
  if (isIcon(label)) {
    drawIcon(surface, style, label.kind, toPointF(place));
    return areaAround(movedBy(kIconExtent, toPointF(place)));
  }
  if (label.text.empty()) return {};
  GdiplusSurface text(surface.graphics(), style.labelFont());
  return areaAround(text.drawText(toPointF(place), style.colour(ColorSlot::IconText), label.text,
                                  Gdiplus::StringAlignment::Center, style.masked(ColorSlot::IconBackground)));
}
