#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/graphics/graphics.h"
#include "vcaPlugin/src/common/api/scene_graph.h"
#include "vcaPlugin/src/common/graphics/display/base/display_style.h"

// The figures that look the same with GDI+ and through a builder, so that they need to be described only once.
class DisplaySurface {
 public:
  using Points = std::span<const Gdiplus::PointF>;

  virtual ~DisplaySurface() = default;

  virtual void drawLines(const Gdiplus::Pen& pen, Points points) = 0;
  virtual void drawPolygon(const Gdiplus::Pen& pen, Points points) = 0;
  virtual void fillPolygon(Gdiplus::ARGB colour, Points points) = 0;
  // A sweep of 360 degrees gives the whole ellipse.
  virtual void drawArc(const Gdiplus::Pen& pen, const Gdiplus::RectF& ellipse, float start, float sweep) = 0;

  void drawLine(const Gdiplus::Pen& pen, Gdiplus::PointF from, Gdiplus::PointF to);
  // As four separate lines.
  void drawSides(const Gdiplus::Pen& pen, const Gdiplus::RectF& box);
};

class GdiplusSurface final : public DisplaySurface {
 public:
  GdiplusSurface(Gdiplus::Graphics& graphics, const Gdiplus::Font& font) : m_graphics(graphics), m_font(font) {}

  Gdiplus::Graphics& graphics() const { return m_graphics; }

  void drawLines(const Gdiplus::Pen& pen, Points points) override { m_graphics.drawLines(pen, points); }
  void drawPolygon(const Gdiplus::Pen& pen, Points points) override { m_graphics.drawPolygon(pen, points); }
  void fillPolygon(Gdiplus::ARGB colour, Points points) override { m_graphics.fillPolygon({colour}, points); }
  void drawArc(const Gdiplus::Pen& pen, const Gdiplus::RectF& ellipse, float start, float sweep) override;

  // The anchor is the left end, the middle or the right end of the text's top edge. Gives the rectangle it covers.
  Gdiplus::RectF drawText(Gdiplus::PointF anchor, Gdiplus::ARGB colour, std::u16string_view text,
                          Gdiplus::StringAlignment alignment, Gdiplus::ARGB background = Gdiplus::kTransparent);

 private:
  Gdiplus::Graphics& m_graphics;
  const Gdiplus::Font& m_font;
};

// Adds a node for each figure to the builder's open group. Repeated points are left out, and so is what lies beyond
// kMaxPoints.
class BuilderSurface final : public DisplaySurface {
 public:
  static constexpr size_t kMaxPoints = 2048;

  explicit BuilderSurface(SG::Builder4& builder) : m_builder(builder) {}

  SG::Builder4& builder() const { return m_builder; }

  void drawLines(const Gdiplus::Pen& pen, Points points) override { add(lines(points, strokeOf(pen))); }
  void drawPolygon(const Gdiplus::Pen& pen, Points points) override;
  void fillPolygon(Gdiplus::ARGB colour, Points points) override;
  void drawArc(const Gdiplus::Pen& pen, const Gdiplus::RectF& ellipse, float start, float sweep) override;
  void drawTextWithBuilder(Gdiplus::PointF place, Gdiplus::ARGB colour, std::u16string_view text, const TextSize& size);

  // Skips a null node.
  void add(const SG::NodeRef& node);
  SG::StyleRef strokeOf(const Gdiplus::Pen& pen);
  SG::StyleRef sized(const TextSize& size, const SG::StyleRef& base);
  // A line or a polyline; null for fewer than two different points.
  SG::NodeRef lines(Points points, const SG::StyleRef& style = {});

  // All that `draw` adds, as one node.
  template <class Draw>
  SG::NodeRef group(Draw draw) {
    m_builder.beginGroup();
    draw();
    return m_builder.endGroup();
  }

 private:
  void keepDistinct(Points points);
  SG::NodeRef keptLines(const SG::StyleRef& style);

  SG::Builder4& m_builder;
  std::vector<Gdiplus::PointF> m_kept;
};
