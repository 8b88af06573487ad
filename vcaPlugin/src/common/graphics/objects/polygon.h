#pragma once

#include <span>
#include <vector>

#include "platform/graphics/path.h"
#include "ruleengine/vcd/ptz/homo_transform.h"
#include "vcaPlugin/src/common/canvas.h"
#include "vcaPlugin/src/common/graphics/objects/graphic_object.h"

// A list of vertices, kept twice: normalised for storing, and in frame pixels for drawing and hit tests. With a home
// position the pixels follow the camera. They may then be clipped to another number of vertices, and while they are,
// the polygon cannot be changed.
class GO_Polygon : public GraphicObject {
 public:
  struct Look {
    bool filled = false;
    bool dashed = false;    // over a solid line in the second colour
    int32_t dashCount = 0;  // if positive, so many dashes share the outline
    bool halo = false;      // a wide line in the second colour under the outline
    // With alpha 0, a tint of the polygon's colour.
    Gdiplus::ARGB fillColor = Gdiplus::kTransparent;
  };

  GO_Polygon(Gdiplus::ARGB color, bool closed) : GraphicObject(color), m_closed(closed) {}
  // As clone(). The fill colour is not copied.
  GO_Polygon(const GO_Polygon& other);

  void draw(Gdiplus::Graphics* graphics, SG::Builder4* builder, const PTZPosition* position) override;
  // The distance from the outline, where a vertex counts as 5 pixels nearer. kFarAway outside bounds().
  int32_t hitTest(Gdiplus::PointF p, uint32_t& hits) const override;
  std::unique_ptr<GraphicObject> clone() const override;

  // Without a home position, the move ends at the frame's edge.
  virtual void moveBy(float dx, float dy);

  // Takes the editor's canvas, and a pen width that suits its frame. Null detaches, but keeps the canvas. Both must
  // outlive the polygon.
  void setEditor(GraphicEditorI* editor);

  // These drop repeated points and request no repaint. False, with nothing changed, above maxVertices().
  virtual bool setVertices(std::span<const NormalizedPoint> points);
  bool setVerticesXY(std::span<const uint32_t> xs, std::span<const uint32_t> ys);
  bool setPixelVertices(std::span<const Gdiplus::PointF> points);

  // The first position stays until one without zoom clears it.
  void setHomePosition(const PTZPosition& position);
  // Pan in bits 0 to 15, tilt in 16 to 31, zoom in 32 to 47.
  void setHomePosition(uint64_t packed);

  // One list from the other. Without a canvas these complain on the standard error stream.
  void updatePixels();
  void updateNormalized();
  NormalizedPoint toNormalized(Gdiplus::PointF p);

  // Brings outline, perimeter and bounds up to date with the pixel vertices; refresh() also repaints.
  void rebuildPath();
  void refresh();

  // The mean of the pixel vertices; (0, 0) without any.
  Gdiplus::PointF centroid() const;

  // Without a home position, these shorten a move so that (x, y) does not leave the frame.
  void clampMove(int32_t x, int32_t y, int32_t& dx, int32_t& dy) const;
  void clampMoveF(float x, float y, float& dx, float& dy) const;

  std::span<const Gdiplus::PointF> pixelVertices() const { return m_pixels; }
  std::span<const NormalizedPoint> normalizedVertices() const { return m_norm; }
  int32_t maxVertices() const { return m_maxVertices; }
  bool isClosed() const { return m_closed; }
  // Without the closing edge.
  float perimeter() const { return m_perimeter; }

  Look& look() { return m_look; }
  const Look& look() const { return m_look; }
  void setPenWidth(float width);

 protected:
  int32_t vertexCount() const { return static_cast<int32_t>(m_pixels.size()); }
  // Edge i leads from vertex i to the next.
  int32_t edgeCount() const { return m_closed || m_pixels.empty() ? vertexCount() : vertexCount() - 1; }
  // Counts round and round. There must be a vertex.
  int32_t wrapped(int32_t index) const { return (index % vertexCount() + vertexCount()) % vertexCount(); }
  Gdiplus::PointF vertex(int32_t index) const { return m_pixels[wrapped(index)]; }
  bool isClipped() const { return m_pixels.size() != m_norm.size(); }

  // As much of the step as moveBy() would take.
  Gdiplus::PointF clampedStep(Gdiplus::PointF step) const;
  // rebuildPath(), and a repaint of both the old place and the new one.
  void commitChange();
  // Draws over one edge in the polygon's colour.
  void drawEdge(Gdiplus::Graphics* graphics, SG::Builder4* builder, int32_t edge, float width) const;

  std::vector<Gdiplus::PointF> m_pixels;
  std::vector<NormalizedPoint> m_norm;
  int32_t m_maxVertices = 16;

 private:
  bool isAwayFromHome() const;
  bool requireCanvas() const;
  void followFrameSize();

  float emphasis() const;
  Gdiplus::ARGB fillColor() const;
  void drawWithGraphics(Gdiplus::Graphics& graphics) const;
  void drawWithBuilder(SG::Builder4& builder) const;

  Look m_look;
  bool m_closed;
  float m_perimeter = 0;
  Gdiplus::GraphicsPath m_path;
  HomoTransform m_toView;
  HomoTransform m_toHome;
};
