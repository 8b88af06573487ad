#include "ruleengine/rule_engine/detectors/geometric/line_crossing.h"

#include <utility>

#include "ruleengine/base/log.h"
#include "ruleengine/rule_engine/detectors/detector_support.h"

using geometry::Point2d;

namespace {

// The values of VCAConfigLineSettings::direction that let only one sign through.
constexpr uint8_t kOnlyNegative = 1;
constexpr uint8_t kOnlyPositive = 2;

// The segments whose sides PendingCrossing keeps; only a line clipped at the edge of the picture has more.
constexpr size_t kKeptSides = 16;
static_assert(VCAConfigLineSettings::kMaxPoints - 1 <= kKeptSides);

bool liesRightOf(Point2d point, Point2d a, Point2d b) { return cross2(point - a, b - a) > 0; }

}  // namespace

bool C_VCDLineCrossing::configure(std::span<const uint8_t> payload) {
  if (!decodeSettings(payload, decodeVCAConfigLineSettings, m_line)) return false;
  m_view = {.position = m_line.position};
  return true;
}

void C_VCDLineCrossing::setResolution(uint16_t width, uint16_t height, const PTZPosition& position,
                                      PTZ_TransformIfc* transform, bool force) {
  const GeometryView view{width, height, position};
  if (view == m_view && !force) return;
  m_view = view;
  m_view.place(m_line, transform, false);
}

int8_t C_VCDLineCrossing::crossingSign(Point2d from, Point2d to, const uint16_t* fromSides) const {
  for (size_t i = 1; i < m_line.workPointCount; ++i) {
    const Point2d a = workPoint(m_line, i - 1);
    const Point2d b = workPoint(m_line, i);
    const bool endsPositive = liesRightOf(to, a, b);
    const bool startsPositive =
        fromSides != nullptr && i <= kKeptSides ? (*fromSides >> (i - 1) & 1) != 0 : liesRightOf(from, a, b);
    if (startsPositive == endsPositive) continue;
    if ((cross2(a - to, from - to) > 0) != (cross2(b - to, from - to) > 0)) return endsPositive ? 1 : -1;
  }
  return 0;
}

// The point that the next crossing test starts from is the record's newest, judged against the line as it was placed
// in the old frame.
void C_VCDLineCrossing::rescaleExtState(std::byte* extState, const C_VCDObjectState& record, const FrameResize& resize,
                                        const CameraView& camera) const {
  PendingCrossing& pending = stateIn(extState);
  pending.box = resize(pending.box);
  // Sides from an earlier change still belong to the point, which has not been seen since.
  if (pending.keptSegments != 0 || record.m_historyCount == 0) return;

  VCAConfigLineSettings before = m_line;
  GeometryView{resize.fromWidth, resize.fromHeight, camera.position}.place(before, camera.transform, false);
  if (before.workPointCount < 2) return;
  const Point2d point = testPoint(record.newestEntry(), m_line.options);
  pending.sides = 0;
  for (size_t i = 1; i < before.workPointCount && i <= kKeptSides; ++i) {
    if (liesRightOf(point, workPoint(before, i - 1), workPoint(before, i))) pending.sides |= 1U << (i - 1);
  }
  pending.keptSegments = static_cast<uint8_t>(before.workPointCount - 1);
}

void C_VCDLineCrossing::processObject(const C_VCDObjectState& object, std::byte* extState, C_EventSink& sink) {
  PendingCrossing& pending = stateIn(extState);
  if (object.m_historyCount < 2) {
    pending = {};
    return;
  }

  const VCDHistoryEntry& entry = object.newestEntry();
  // Sides kept of another number of segments, which only a mapping from another camera position gives, fit none.
  const bool hasSides = std::exchange(pending.keptSegments, 0) + size_t{1} == m_line.workPointCount;
  const int8_t sign = crossingSign(testPoint(object.historyEntry(1), m_line.options), testPoint(entry, m_line.options),
                                   hasSides ? &pending.sides : nullptr);
  if (vcaLogEnabled()) {
    vcaLog("%u ObjectState of id %u: pos: %d,%d base: %d,%d", entry.time, object.m_id, entry.position.x,
           entry.position.y, entry.base.x, entry.base.y);
    vcaLog(" isCrossing %d\n", sign);
  }
  if (sign != 0 && sign != pending.sign) pending = {.sign = sign, .time = entry.time, .box = object.m_box};
  if (pending.sign == 0 || ticksSince(pending.time, entry.time) < m_line.debounceTicks) return;

  if (m_line.direction != (pending.sign > 0 ? kOnlyNegative : kOnlyPositive)) {
    sendObjectEvent(sink, VCAEventType::CrossedLine, id(), object, pending.time, pending.box);
  }
  pending.sign = 0;
}
