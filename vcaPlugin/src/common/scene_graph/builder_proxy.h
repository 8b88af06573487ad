/*
 * Relays scene-building calls to a host builder through raw pointers, one for each interface
 * version. attach() has to come first, since the basic drawing operations go through m_b1 without
 * a check. The inline forwards of newer operations test the pointer of the version they depend on;
 * when it is null they hand back the node or base style they were given, or do nothing. Callers
 * can therefore nest and chain these calls the same way on old and new hosts. The proxy itself
 * keeps no scene data, just the pointers.
 */
#pragma once

#include "vcaPlugin/src/common/api/scene_graph.h"

// Presents the newest builder interface whatever the host has. What the host lacks is emulated with older operations,
// or leaves the given node or style as it is. Degenerate polygons and polylines never reach the host.
//
// Builder operations may be called only after attach() has succeeded. Not thread-safe.
class SGBuilderProxy final : public SG::Builder4 {
 public:
  using NodeRef = SG::NodeRef;
  using StyleRef = SG::StyleRef;
  using TransformRef = SG::TransformRef;
  using Point = SG::Point;
  using Points = SG::Points;
  using Box = Gdiplus::RectF;

  // Every pointer starts as null, so a proxy that was never attached has nothing to forward to.
  SGBuilderProxy() = default;
  ~SGBuilderProxy() override;
  // A copy would share the raw host pointers, while one proxy is meant to keep the builder until
  // its own destruction.
  SGBuilderProxy(const SGBuilderProxy&) = delete;
  SGBuilderProxy& operator=(const SGBuilderProxy&) = delete;

  // Takes the newest builder that the factory offers and keeps it until destruction. Call once. False when none fits.
  bool attach(SG::Factory* factory);

  // Static, so points can be tested before attach() and without a proxy.
  static bool isDrawablePolygon(Points points);

  // Stays 0 whatever attach() has found, so it tells a caller nothing about what the host
  // supports.
  uint32_t version() const override { return 0; }

  void showScene(float width, float height, const NodeRef& scene) override { m_b1->showScene(width, height, scene); }
  // The proxy does not count open groups or pushed styles. Callers must pair beginGroup() with
  // endGroup() and pushStyle() with popStyle() themselves, on early exits too.
  void beginGroup(bool redraw = true) override { m_b1->beginGroup(redraw); }
  void add(const NodeRef& node) override { m_b1->add(node); }
  NodeRef endGroup() override { return m_b1->endGroup(); }
  // Default arguments follow the static type of the call: these apply when called through the
  // proxy type, those of the base interface when called through a base reference. Keep the two the
  // same.
  NodeRef move(const NodeRef& node, Point offset, const TransformRef& transform = {}) override {
    return m_b1->move(node, offset, transform);
  }
  TransformRef rotation(const TransformRef& base, float angle, Point position) override {
    return m_b1->rotation(base, angle, position);
  }
  TransformRef scaling(const TransformRef& base, float x, float y) override { return m_b1->scaling(base, x, y); }
  TransformRef translation(const TransformRef& base, Point offset) override { return m_b1->translation(base, offset); }
  StyleRef fillColor(uint32_t color, const StyleRef& base = {}) override { return m_b1->fillColor(color, base); }
  StyleRef strokeColor(uint32_t color, const StyleRef& base = {}) override { return m_b1->strokeColor(color, base); }
  StyleRef strokeWidth(float width, const StyleRef& base = {}) override { return m_b1->strokeWidth(width, base); }
  StyleRef fontFamily(std::string_view family, const StyleRef& base = {}) override {
    return m_b1->fontFamily(family, base);
  }
  StyleRef fontSize(float size, const StyleRef& base = {}) override { return m_b1->fontSize(size, base); }
  StyleRef textAlignment(float x, float y, const StyleRef& base = {}) override {
    return m_b1->textAlignment(x, y, base);
  }
  // The pattern is passed on as a view and the proxy keeps no copy, so the caller's array has to
  // live at least until the call returns.
  StyleRef dashPattern(float offset, std::span<const float> pattern, const StyleRef& base = {}) override {
    return m_b1->dashPattern(offset, pattern, base);
  }
  void pushStyle(const StyleRef& style) override { m_b1->pushStyle(style); }
  void popStyle() override { m_b1->popStyle(); }
  NodeRef line(Point from, Point to, const StyleRef& style = {}) override { return m_b1->line(from, to, style); }
  NodeRef arc(const Box& box, float start, float sweep, const StyleRef& style = {}) override {
    return m_b1->arc(box, start, sweep, style);
  }
  NodeRef filledArc(const Box& box, float start, float sweep, const StyleRef& style = {}) override {
    return m_b1->filledArc(box, start, sweep, style);
  }
  NodeRef polygon(Points points, const StyleRef& style = {}) override;
  NodeRef polyline(Points points, const StyleRef& style = {}) override;
  NodeRef text(std::u16string_view text, const StyleRef& style = {}) override { return m_b1->text(text, style); }
  NodeRef rectangle(const Box& box, const StyleRef& style = {}) override { return m_b1->rectangle(box, style); }
  NodeRef filledRectangle(const Box& box, const StyleRef& style = {}) override {
    return m_b1->filledRectangle(box, style);
  }
  NodeRef ellipse(const Box& box, const StyleRef& style = {}) override { return m_b1->ellipse(box, style); }
  NodeRef filledEllipse(const Box& box, const StyleRef& style = {}) override { return m_b1->filledEllipse(box, style); }
  NodeRef clipped(const Box& box, const NodeRef& node) override { return m_b1->clipped(box, node); }
  NodeRef timed(uint64_t start, uint64_t end, const NodeRef& node) override { return m_b1->timed(start, end, node); }

  NodeRef place(const NodeRef& node, float angle, Point position) override;
  NodeRef triangleStrip(Points points, const StyleRef& style = {}) override;
  // These two are declared by version 2, but trusted only from version 3 on.
  NodeRef named(std::string_view name, const NodeRef& node) override { return m_b3 ? m_b2->named(name, node) : node; }
  // The test is on m_b3 but the call goes through m_b2, so m_b2 must be set whenever m_b3 is. On
  // older hosts the opacity is dropped and the node comes back as it was.
  NodeRef translucent(float opacity, const NodeRef& node) override {
    return m_b3 ? m_b2->translucent(opacity, node) : node;
  }

  NodeRef unscaled(const NodeRef& node) override { return m_b3 ? m_b3->unscaled(node) : node; }

  // Without m_b5 the size is dropped silently; the caller gets no sign of it.
  void setFrameSize(float width, float height) override {
    if (m_b5) m_b5->setFrameSize(width, height);
  }

  // The fallback is base rather than an empty style, so a chain keeps its other parts:
  // minTextSize(8, fontSize(12)) without m_b6 still yields the style with font size 12.
  StyleRef minTextSize(float size, const StyleRef& base = {}) override {
    return m_b6 ? m_b6->minTextSize(size, base) : base;
  }
  StyleRef maxTextSize(float size, const StyleRef& base = {}) override {
    return m_b6 ? m_b6->maxTextSize(size, base) : base;
  }
  StyleRef textMargin(float x, float y, const StyleRef& base = {}) override {
    return m_b6 ? m_b6->textMargin(x, y, base) : base;
  }
  StyleRef textColor(uint32_t color, const StyleRef& base = {}) override {
    return m_b6 ? m_b6->textColor(color, base) : base;
  }
  // Without m_b6 the box style is ignored and base alone comes back.
  StyleRef textPaint(const StyleRef& box, const StyleRef& base = {}) override {
    return m_b6 ? m_b6->textPaint(box, base) : base;
  }

  NodeRef timedStyles(uint64_t start, std::span<const uint64_t> durations, std::span<const StyleRef> styles,
                      const NodeRef& node) override;
  // Nothing is sent to the host without m_b4, so callers cannot count on earlier scenes being gone
  // afterwards.
  void clearScenes() override {
    if (m_b4) m_b4->clearScenes();
  }
  NodeRef outline(Points points, uint8_t flags) override;
  NodeRef directedLine(Point from, Point to, SG::LineDirection direction, uint8_t flags) override;
  NodeRef object(const SG::ObjectFigure& figure) override;
  NodeRef flowArrow(bool highlighted, uint8_t level) override;
  NodeRef object3D(std::span<const SG::Point3> outline, bool alarm) override;
  NodeRef topmost(const NodeRef& node) override { return m_b4 ? m_b4->topmost(node) : node; }

 private:
  template <class Builder>
  bool negotiate(SG::Factory& factory);
  NodeRef emptyNode();

  SG::Factory* m_factory = nullptr;
  // All lead to the one host object; those of interfaces that it lacks are null.
  SG::Builder1* m_b1 = nullptr;
  SG::Builder2* m_b2 = nullptr;
  SG::Builder3* m_b3 = nullptr;
  SG::Builder5* m_b5 = nullptr;
  SG::Builder6* m_b6 = nullptr;
  // The newest interface despite its number: the class implements Builder4, and that type also has
  // the operations forwarded through m_b5 and m_b6. Do not read the digits as an order of age.
  SG::Builder4* m_b4 = nullptr;
};
