/*
 * Records scenes as plain values instead of drawing them. Operations that create something build a
 * SceneNode or a piece of text, and make() or extend() puts it into a reference-counted object
 * behind the handle that the caller gets. Passing such a handle back in copies its value, so a
 * finished tree does not depend on the handles it was built from. Groups collect nodes between
 * beginGroup() and endGroup(), and showScene() keeps a tree for tests to search, print or measure.
 * Broken rules are noted, not thrown, so the calling code runs on.
 */
#include "tests/support/recording_builder.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/text/unicode.h"

namespace test {
namespace {

// The object behind a handle. It starts with no references and deletes itself when release()
// brings the count back to zero. The number of living objects belongs to the builder and is held
// by reference, so an object destroyed after its builder would write to a dead variable.
template <class Base, class Value>
class Counted final : public Base {
 public:
  Counted(Value initial, int& liveObjects) : value(std::move(initial)), m_liveObjects(liveObjects) { ++m_liveObjects; }
  ~Counted() { --m_liveObjects; }

  void addRef() override { ++m_references; }
  void release() override {
    if (--m_references == 0) delete this;
  }

  // Const, because several handles may share the object; a change always means a new object.
  const Value value;

 private:
  int& m_liveObjects;
  int m_references = 0;
};

// The cast is unchecked and holds only for objects made as Counted with a string. A null handle
// reads as empty text, which lets a style or transform start from nothing.
template <class Base>
std::string textOf(const SG::Ref<Base>& object) {
  return object ? static_cast<Counted<Base, std::string>*>(object.get())->value : "";
}

// Puts a space only between two non-empty parts, so a text built up from an empty string gets no
// leading space.
std::string joined(const std::string& a, const std::string& b) { return a.empty() || b.empty() ? a + b : a + " " + b; }

std::string enclosed(char open, const std::string& text, char close) { return text.empty() ? "" : open + text + close; }

std::vector<SG::Point> copy(SG::Points points) { return {points.begin(), points.end()}; }

// The box is stored as x, y, width and height, not as two corners, with further numbers behind it:
// an arc from 0 over 90 in a box of 4 by 2 at the origin has the values 0 0 4 2 0 90.
SceneNode boxNode(const char* kind, const Gdiplus::RectF& box, std::initializer_list<double> more = {}) {
  SceneNode node = {kind, {}, {box.x, box.y, box.width, box.height}};
  node.values.insert(node.values.end(), more);
  return node;
}

// Ranks versions by their place in this list, not by number: Builder6 has rank 4 and Builder4, the
// newest, rank 5. A version that is not listed gets rank 6, past the end, and so counts as newer
// still.
ptrdiff_t ageRank(uint32_t version) {
  constexpr std::array kOldestFirst = {SG::Builder1::kVersion, SG::Builder2::kVersion, SG::Builder3::kVersion,
                                       SG::Builder5::kVersion, SG::Builder6::kVersion, SG::Builder4::kVersion};
  return std::find(kOldestFirst.begin(), kOldestFirst.end(), version) - kOldestFirst.begin();
}

}  // namespace

using Builder = RecordingBuilder;
using SG::NodeRef, SG::Point, SG::Points, SG::StyleRef, SG::TransformRef;

// Goes on below a match, so nested nodes of the same kind are found too. The results are copies
// with their whole subtrees; a nested match appears by itself and again inside the copy of its
// ancestor.
std::vector<SceneNode> SceneNode::findAll(std::string_view wanted) const {
  std::vector<SceneNode> found;
  if (kind == wanted) found.push_back(*this);
  for (const SceneNode& child : children) {
    const std::vector<SceneNode> below = child.findAll(wanted);
    found.insert(found.end(), below.begin(), below.end());
  }
  return found;
}

// Points are cut to four significant digits, so 123.456 reads 123.5, but values print in full: a
// float of 0.1, widened to double, reads 0.10000000149011612.
std::string SceneNode::toString() const {
  std::string arguments;
  // Adding 0 turns -0 into 0.
  for (const Point point : points)
    arguments = joined(arguments, fmt::format("{:.4g},{:.4g}", point.x + 0, point.y + 0));
  for (const double value : values) arguments = joined(arguments, fmt::format("{}", value));
  arguments = joined(arguments, enclosed('"', text, '"'));
  std::string below;
  for (const SceneNode& child : children) below = joined(below, child.toString());
  return kind + enclosed('(', arguments, ')') + enclosed('{', style, '}') + enclosed('[', below, ']');
}

namespace {

// Carries the mapping to the starting node's coordinates down the tree: a point p lands at p *
// scale + offset. The box that comes back is already in those coordinates, so the parent merges it
// as it is.
Gdiplus::RectF lineBoundsBelow(const SceneNode& node, Gdiplus::PointF scale, Gdiplus::PointF offset) {
  if (node.kind == "move") {
    Gdiplus::PointF factor = {1, 1};
    std::istringstream steps(node.text);
    for (std::string step; steps >> step;) {
      if (std::sscanf(step.c_str(), "scale=%f,%f", &factor.x, &factor.y) != 2) factor = {NAN, NAN};
    }
    const Point moved = node.points.at(0);
    // The offset has to be updated before the scale, since the move's own offset is subject only
    // to the scales above it. A move by (10, 20) with scale=2,3 takes the point (1, 1) to (12,
    // 23); nested in a second such move, the point lands at (34, 89).
    offset = {offset.x + moved.x * scale.x, offset.y + moved.y * scale.y};
    scale = {scale.x * factor.x, scale.y * factor.y};
  }
  // Inverted infinities let the first box set all four edges. If left is still infinite at the
  // end, nothing was included.
  float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  const auto include = [&](const Gdiplus::RectF& box) {
    // A negative width marks a subtree without points. Merged as a box, it would pull the origin
    // into the bounds.
    if (box.width < 0) return;
    left = std::min(left, box.x);
    top = std::min(top, box.y);
    right = std::max(right, box.right());
    bottom = std::max(bottom, box.bottom());
  };
  if (node.kind == "line" || node.kind == "polyline" || node.kind == "polygon") {
    // Points are mapped first and then enter as boxes of zero size, so a mirroring scale needs no
    // swapping of edges.
    for (const Point point : node.points) include({point.x * scale.x + offset.x, point.y * scale.y + offset.y, 0, 0});
  }
  for (const SceneNode& child : node.children) include(lineBoundsBelow(child, scale, offset));
  return left == INFINITY ? Gdiplus::RectF{0, 0, -1, -1} : Gdiplus::RectF{left, top, right - left, bottom - top};
}

}  // namespace

Gdiplus::RectF lineBounds(const SceneNode& node) { return lineBoundsBelow(node, {1, 1}, {}); }

// Copies the value out, children and all, so the result outlives the handle. The cast is
// unchecked: the node must have been made by a RecordingBuilder.
SceneNode Builder::read(const NodeRef& node) {
  return node ? static_cast<Counted<SG::Node, SceneNode>*>(node.get())->value : SceneNode{"null"};
}

// Reports one problem at a time. A noted misuse stays for good, while an open group or a pushed
// style is no longer reported once its stack is empty.
std::string Builder::problem() const {
  if (!m_misuse.empty()) return m_misuse;
  if (!m_openGroups.empty()) return "a group is open";
  return m_pushedStyles.empty() ? "" : "a style is pushed";
}

// Later misuses are dropped, as they may only follow from the first. The operation is not stopped,
// so a caller that cannot go on, such as endGroup(), has to return by itself.
void Builder::require(bool condition, const char* misuse) {
  if (!condition && m_misuse.empty()) m_misuse = misuse;
}

// With Builder3, rank 2, a call of textColor() is noted, as it needs Builder6, rank 4; Builder4,
// rank 5, may use it. The operation still gives its result.
void Builder::requireVersion(uint32_t version) {
  require(ageRank(version) <= ageRank(m_version), "an operation of a newer version");
}

// The style is flattened to text and replaces what the node had in that field. Only the new object
// adds to the live count; the children inside it are plain values.
NodeRef Builder::make(SceneNode node, const StyleRef& style) {
  node.style = textOf(style);
  return NodeRef(new Counted<SG::Node, SceneNode>(std::move(node), m_liveObjects));
}

// A null child is kept as a node of kind "null", so it shows in the recorded tree, as in
// move(3,4)[null].
NodeRef Builder::wrap(SceneNode node, const NodeRef& child) {
  node.children.push_back(read(child));
  return make(std::move(node));
}

// Leaves the base as it was, so one base can serve several styles. A setting given twice stays
// twice, as in "width=1 width=2".
StyleRef Builder::extend(const StyleRef& base, const std::string& setting) {
  return StyleRef(new Counted<SG::Style, std::string>(joined(textOf(base), setting), m_liveObjects));
}

// Steps keep the order of the calls. The space between them is what lineBoundsBelow() splits at,
// so a step must not contain one.
TransformRef Builder::extend(const TransformRef& base, const std::string& step) {
  return TransformRef(new Counted<SG::Transform, std::string>(joined(textOf(base), step), m_liveObjects));
}

void Builder::showScene(float width, float height, const NodeRef& scene) {
  m_scene = read(scene);
  m_sceneSize = {width, height};
  ++m_scenesShown;
}

// Groups nest: add() and endGroup() work on the one opened last. The redraw flag is not recorded.
void Builder::beginGroup(bool /*redraw*/) { m_openGroups.push_back({"group"}); }

void Builder::add(const NodeRef& node) {
  require(!m_openGroups.empty(), "add() outside a group");
  // A null node is skipped without being a misuse, unlike in wrap(), which records it.
  if (m_openGroups.empty() || !node) return;
  SceneNode added = read(node);
  // Going from the innermost style outwards and putting each in front leaves the outermost first:
  // with a, then b pushed and c its own, the style becomes "b c", then "a b c". Only the copy in
  // the group changes, not the node behind the handle or its children.
  for (auto pushed = m_pushedStyles.rbegin(); pushed != m_pushedStyles.rend(); ++pushed) {
    added.style = joined(*pushed, added.style);
  }
  m_openGroups.back().children.push_back(std::move(added));
}

NodeRef Builder::endGroup() {
  require(!m_openGroups.empty(), "endGroup() without a group");
  if (m_openGroups.empty()) return {};
  // The node must be moved out before its place on the stack goes. The finished group does not
  // join the group around it; the caller has to add() it.
  NodeRef group = make(std::move(m_openGroups.back()));
  m_openGroups.pop_back();
  return group;
}

// A null style is pushed as empty text: it adds nothing to the nodes but still needs its
// popStyle().
void Builder::pushStyle(const StyleRef& style) { m_pushedStyles.push_back(textOf(style)); }

void Builder::popStyle() {
  require(!m_pushedStyles.empty(), "popStyle() without a style");
  if (!m_pushedStyles.empty()) m_pushedStyles.pop_back();
}

// lineBoundsBelow() reads both parts back: the offset as the first point and the transform from
// the text.
NodeRef Builder::move(const NodeRef& node, Point offset, const TransformRef& transform) {
  return wrap({"move", {offset}, {}, textOf(transform)}, node);
}

TransformRef Builder::rotation(const TransformRef& base, float angle, Point position) {
  return extend(base, fmt::format("rotate={}@{},{}", angle, position.x, position.y));
}

// The wording must match the sscanf() pattern in lineBoundsBelow().
TransformRef Builder::scaling(const TransformRef& base, float x, float y) {
  return extend(base, fmt::format("scale={},{}", x, y));
}

TransformRef Builder::translation(const TransformRef& base, Point offset) {
  return extend(base, fmt::format("translate={},{}", offset.x, offset.y));
}

// Eight digits with leading zeros, so that equal colours give equal text: 0xc814 becomes
// fill=0000c814.
StyleRef Builder::fillColor(uint32_t color, const StyleRef& base) {
  return extend(base, fmt::format("fill={:08x}", color));
}

StyleRef Builder::strokeColor(uint32_t color, const StyleRef& base) {
  return extend(base, fmt::format("stroke={:08x}", color));
}

// Four digits hide the rounding noise of floats: 0.70000005 still reads width=0.7.
StyleRef Builder::strokeWidth(float width, const StyleRef& base) {
  return extend(base, fmt::format("width={:.4g}", width));
}

StyleRef Builder::fontFamily(std::string_view family, const StyleRef& base) {
  return extend(base, fmt::format("family={}", family));
}

StyleRef Builder::fontSize(float size, const StyleRef& base) { return extend(base, fmt::format("size={:.4g}", size)); }

StyleRef Builder::textAlignment(float x, float y, const StyleRef& base) {
  return extend(base, fmt::format("align={},{}", x, y));
}

// The format applies to each number of the pattern, so 3 and 1.5 give dash=3,1.5. The offset is
// not recorded.
StyleRef Builder::dashPattern(float /*offset*/, std::span<const float> pattern, const StyleRef& base) {
  return extend(base, fmt::format("dash={:.4g}", fmt::join(pattern, ",")));
}

NodeRef Builder::line(Point from, Point to, const StyleRef& style) { return make({"line", {from, to}}, style); }

NodeRef Builder::arc(const Box& box, float start, float sweep, const StyleRef& style) {
  return make(boxNode("arc", box, {start, sweep}), style);
}

NodeRef Builder::filledArc(const Box& box, float start, float sweep, const StyleRef& style) {
  return make(boxNode("filledArc", box, {start, sweep}), style);
}

NodeRef Builder::polygon(Points points, const StyleRef& style) {
  require(points.size() >= 3 && std::adjacent_find(points.begin(), points.end()) == points.end(),
          "a degenerate polygon");
  return make({"polygon", copy(points)}, style);
}

// Repeated points are accepted here as long as two neighbours differ: 0,0 0,0 4,0 passes. An empty
// list, a single point or equal points have no such pair and are noted.
NodeRef Builder::polyline(Points points, const StyleRef& style) {
  require(std::adjacent_find(points.begin(), points.end(), std::not_equal_to()) != points.end(),
          "a degenerate polyline");
  return make({"polyline", copy(points)}, style);
}

NodeRef Builder::text(std::u16string_view text, const StyleRef& style) {
  return make({"text", {}, {}, platform::toUtf8(text)}, style);
}

NodeRef Builder::rectangle(const Box& box, const StyleRef& style) { return make(boxNode("rectangle", box), style); }

NodeRef Builder::filledRectangle(const Box& box, const StyleRef& style) {
  return make(boxNode("filledRectangle", box), style);
}

NodeRef Builder::ellipse(const Box& box, const StyleRef& style) { return make(boxNode("ellipse", box), style); }

NodeRef Builder::filledEllipse(const Box& box, const StyleRef& style) {
  return make(boxNode("filledEllipse", box), style);
}

NodeRef Builder::clipped(const Box& box, const NodeRef& node) { return wrap(boxNode("clipped", box), node); }

NodeRef Builder::timed(uint64_t start, uint64_t end, const NodeRef& node) {
  // The casts are needed because a braced list rejects the narrowing from integer to double. Times
  // stay exact up to 2^53.
  return wrap({"timed", {}, {static_cast<double>(start), static_cast<double>(end)}}, node);
}

NodeRef Builder::place(const NodeRef& node, float angle, Point position) {
  requireVersion(Builder2::kVersion);
  return wrap({"place", {position}, {angle}}, node);
}

// Equal neighbours are accepted, unlike in a polygon.
NodeRef Builder::triangleStrip(Points points, const StyleRef& style) {
  requireVersion(Builder2::kVersion);
  require(points.size() >= 3, "a strip without a triangle");
  return make({"triangleStrip", copy(points)}, style);
}

NodeRef Builder::named(std::string_view name, const NodeRef& node) {
  requireVersion(Builder2::kVersion);
  return wrap({"named", {}, {}, std::string(name)}, node);
}

NodeRef Builder::translucent(float opacity, const NodeRef& node) {
  requireVersion(Builder2::kVersion);
  return wrap({"translucent", {}, {opacity}}, node);
}

NodeRef Builder::unscaled(const NodeRef& node) {
  requireVersion(Builder3::kVersion);
  return wrap({"unscaled"}, node);
}

void Builder::setFrameSize(float width, float height) {
  requireVersion(Builder5::kVersion);
  m_frameSize = {width, height};
}

StyleRef Builder::minTextSize(float size, const StyleRef& base) {
  requireVersion(Builder6::kVersion);
  return extend(base, fmt::format("min={:.4g}", size));
}

StyleRef Builder::maxTextSize(float size, const StyleRef& base) {
  requireVersion(Builder6::kVersion);
  return extend(base, fmt::format("max={:.4g}", size));
}

StyleRef Builder::textMargin(float x, float y, const StyleRef& base) {
  requireVersion(Builder6::kVersion);
  return extend(base, fmt::format("margin={},{}", x, y));
}

StyleRef Builder::textColor(uint32_t color, const StyleRef& base) {
  requireVersion(Builder6::kVersion);
  return extend(base, fmt::format("text={:08x}", color));
}

// The brackets keep the nested settings apart from those around them, as in box=<fill=ff000000
// width=1>.
StyleRef Builder::textPaint(const StyleRef& box, const StyleRef& base) {
  requireVersion(Builder6::kVersion);
  return extend(base, fmt::format("box=<{}>", textOf(box)));
}

// The values are the start followed by the durations. A null style leaves "<>", so the styles keep
// their positions: start 100, durations 50 and 60, and the styles width=1 and null give
// timedStyles(100 50 60 "<width=1> <>").
NodeRef Builder::timedStyles(uint64_t start, std::span<const uint64_t> durations, std::span<const StyleRef> styles,
                             const NodeRef& node) {
  requireVersion(Builder4::kVersion);
  SceneNode timedNode = {"timedStyles", {}, {static_cast<double>(start)}};
  timedNode.values.insert(timedNode.values.end(), durations.begin(), durations.end());
  for (const StyleRef& style : styles) timedNode.text = joined(timedNode.text, fmt::format("<{}>", textOf(style)));
  return wrap(std::move(timedNode), node);
}

// Leaves a node with an empty kind, which tells a cleared scene from a null one that was shown.
// The count and the size of the scenes shown stay.
void Builder::clearScenes() {
  requireVersion(Builder4::kVersion);
  m_scene = {};
}

NodeRef Builder::outline(Points points, uint8_t flags) {
  requireVersion(Builder4::kVersion);
  require(points.size() >= 3, "an outline of fewer than three points");
  return make({"outline", copy(points), {static_cast<double>(flags)}});
}

NodeRef Builder::directedLine(Point from, Point to, SG::LineDirection direction, uint8_t flags) {
  requireVersion(Builder4::kVersion);
  return make({"directedLine", {from, to}, {static_cast<double>(direction), static_cast<double>(flags)}});
}

NodeRef Builder::object(const SG::ObjectFigure& figure) {
  requireVersion(Builder4::kVersion);
  return make(
      {"object", copy(figure.outline), {static_cast<double>(figure.state), static_cast<double>(figure.marker)}});
}

NodeRef Builder::flowArrow(bool highlighted, uint8_t level) {
  requireVersion(Builder4::kVersion);
  return make({"flowArrow", {}, {static_cast<double>(highlighted), static_cast<double>(level)}});
}

// Keeps the number of points, not their coordinates.
NodeRef Builder::object3D(std::span<const SG::Point3> outline, bool alarm) {
  requireVersion(Builder4::kVersion);
  return make({"object3D", {}, {static_cast<double>(outline.size()), static_cast<double>(alarm)}});
}

NodeRef Builder::topmost(const NodeRef& node) {
  requireVersion(Builder4::kVersion);
  return wrap({"topmost"}, node);
}

// Notes refused requests too, so the order in which versions were tried can be checked. With
// answersEveryVersion set, the same builder is handed out and still reports its own version. It
// stays the factory's property.
SG::Interface* RecordingFactory::acquire(uint32_t version) {
  asked.push_back(version);
  if (version != builder.version() && !answersEveryVersion) return nullptr;
  ++acquired;
  return &builder;
}

// Any other pointer, null included, leaves the count alone.
void RecordingFactory::release(SG::Interface* released) {
  if (released == &builder) --acquired;
}

}  // namespace test
