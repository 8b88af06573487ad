#pragma once

#include <string>
#include <vector>

#include "vcaPlugin/src/common/api/scene_graph.h"

namespace test {

// A node as a plain value.
struct SceneNode {
  std::string kind;  // the operation that made it; "group" for endGroup()
  std::vector<SG::Point> points = {};
  std::vector<double> values = {};  // its other numbers, in the order of the arguments
  std::string text = {};            // UTF-8; for "move", the transform
  // Settings such as "stroke=ff00c814 width=0.7 dash=3,3", in the order given, those of pushed styles first.
  std::string style = {};
  std::vector<SceneNode> children = {};

  // All nodes of a kind, this one included, in drawing order.
  std::vector<SceneNode> findAll(std::string_view wanted) const;

  // kind(points values "text"){style}[children], without the parts that are empty:
  //   group[line(0,0 4,0){stroke=ffffffff width=0.7} move(3,4)[text("I"){size=6}]]
  std::string toString() const;
};

// The bounds of the points of all lines, polylines and polygons below the node, in the node's own coordinates: a "move"
// applies its scaling, then its offset; any other transform makes the bounds NaN. Width -1 when there are no points.
Gdiplus::RectF lineBounds(const SceneNode& node);

// A host's builder that keeps the last scene shown and notes every misuse. It must outlive the references it gives out.
class RecordingBuilder : public SG::Builder4 {
 public:
  using NodeRef = SG::NodeRef;
  using StyleRef = SG::StyleRef;
  using TransformRef = SG::TransformRef;
  using Box = Gdiplus::RectF;

  // Calling an operation that this version lacks is a misuse.
  explicit RecordingBuilder(uint32_t version = SG::Builder4::kVersion) : m_version(version) {}

  // The kind is "null" for a null reference.
  static SceneNode read(const NodeRef& node);

  const SceneNode& scene() const { return m_scene; }
  int scenesShown() const { return m_scenesShown; }
  Gdiplus::SizeF sceneSize() const { return m_sceneSize; }
  Gdiplus::SizeF frameSize() const { return m_frameSize; }
  // Nodes, styles and transforms to which somebody still holds a reference.
  int liveObjects() const { return m_liveObjects; }
  // Empty while all is well; else the first misuse, or that a group or a pushed style is still open.
  std::string problem() const;

  uint32_t version() const override { return m_version; }
  void showScene(float width, float height, const NodeRef& scene) override;
  void beginGroup(bool redraw) override;
  void add(const NodeRef& node) override;
  NodeRef endGroup() override;
  NodeRef move(const NodeRef& node, SG::Point offset, const TransformRef& transform) override;
  TransformRef rotation(const TransformRef& base, float angle, SG::Point position) override;
  TransformRef scaling(const TransformRef& base, float x, float y) override;
  TransformRef translation(const TransformRef& base, SG::Point offset) override;
  StyleRef fillColor(uint32_t color, const StyleRef& base) override;
  StyleRef strokeColor(uint32_t color, const StyleRef& base) override;
  StyleRef strokeWidth(float width, const StyleRef& base) override;
  StyleRef fontFamily(std::string_view family, const StyleRef& base) override;
  StyleRef fontSize(float size, const StyleRef& base) override;
  StyleRef textAlignment(float x, float y, const StyleRef& base) override;
  StyleRef dashPattern(float offset, std::span<const float> pattern, const StyleRef& base) override;
  void pushStyle(const StyleRef& style) override;
  void popStyle() override;
  NodeRef line(SG::Point from, SG::Point to, const StyleRef& style) override;
  NodeRef arc(const Box& box, float start, float sweep, const StyleRef& style) override;
  NodeRef filledArc(const Box& box, float start, float sweep, const StyleRef& style) override;
  NodeRef polygon(SG::Points points, const StyleRef& style) override;
  NodeRef polyline(SG::Points points, const StyleRef& style) override;
  NodeRef text(std::u16string_view text, const StyleRef& style) override;
  NodeRef rectangle(const Box& box, const StyleRef& style) override;
  NodeRef filledRectangle(const Box& box, const StyleRef& style) override;
  NodeRef ellipse(const Box& box, const StyleRef& style) override;
  NodeRef filledEllipse(const Box& box, const StyleRef& style) override;
  NodeRef clipped(const Box& box, const NodeRef& node) override;
  NodeRef timed(uint64_t start, uint64_t end, const NodeRef& node) override;
  NodeRef place(const NodeRef& node, float angle, SG::Point position) override;
  NodeRef triangleStrip(SG::Points points, const StyleRef& style) override;
  NodeRef named(std::string_view name, const NodeRef& node) override;
  NodeRef translucent(float opacity, const NodeRef& node) override;
  NodeRef unscaled(const NodeRef& node) override;
  void setFrameSize(float width, float height) override;
  StyleRef minTextSize(float size, const StyleRef& base) override;
  StyleRef maxTextSize(float size, const StyleRef& base) override;
  StyleRef textMargin(float x, float y, const StyleRef& base) override;
  StyleRef textColor(uint32_t color, const StyleRef& base) override;
  StyleRef textPaint(const StyleRef& box, const StyleRef& base) override;
  NodeRef timedStyles(uint64_t start, std::span<const uint64_t> durations, std::span<const StyleRef> styles,
                      const NodeRef& node) override;
  void clearScenes() override;
  NodeRef outline(SG::Points points, uint8_t flags) override;
  NodeRef directedLine(SG::Point from, SG::Point to, SG::LineDirection direction, uint8_t flags) override;
  NodeRef object(const SG::ObjectFigure& figure) override;
  NodeRef flowArrow(bool highlighted, uint8_t level) override;
  NodeRef object3D(std::span<const SG::Point3> outline, bool alarm) override;
  NodeRef topmost(const NodeRef& node) override;

 private:
  NodeRef make(SceneNode node, const StyleRef& style = {});
  NodeRef wrap(SceneNode node, const NodeRef& child);
  StyleRef extend(const StyleRef& base, const std::string& setting);
  TransformRef extend(const TransformRef& base, const std::string& step);
  void require(bool condition, const char* misuse);
  void requireVersion(uint32_t version);

  uint32_t m_version;
  std::vector<SceneNode> m_openGroups;
  std::vector<std::string> m_pushedStyles;
  SceneNode m_scene;
  int m_scenesShown = 0;
  Gdiplus::SizeF m_sceneSize;
  Gdiplus::SizeF m_frameSize;
  int m_liveObjects = 0;
  std::string m_misuse;
};

// Offers one builder, for exactly its version.
class RecordingFactory : public SG::Factory {
 public:
  explicit RecordingFactory(uint32_t version = SG::Builder4::kVersion) : builder(version) {}

  RecordingBuilder builder;
  std::vector<uint32_t> asked;
  int acquired = 0;  // and not yet released
  bool answersEveryVersion = false;

  SG::Interface* acquire(uint32_t version) override;
  void release(SG::Interface* released) override;
};

}  // namespace test
