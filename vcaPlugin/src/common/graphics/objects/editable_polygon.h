#pragma once

#include "vcaPlugin/src/common/graphics/objects/polygon.h"

// A polygon that the operator draws point by point and then edits by vertex and edge. While the camera's view clips it
// to another number of vertices, all changes are refused.
class GO_EditablePolygon : public GO_Polygon {
 public:
  struct Settings {
    bool roundHandles = false;
    bool edgesEditable = false;
    bool rectilinear = false;  // Edges stay parallel to the axes, and actions neither add nor remove vertices.
    bool convexRequired = false;
  };

  static constexpr int32_t kNothing = -1;

  GO_EditablePolygon(Gdiplus::ARGB color, bool closed, const Settings& settings)
      : GO_Polygon(color, closed), m_settings(settings) {}
  // As clone(): with nothing hovered.
  GO_EditablePolygon(const GO_EditablePolygon& other) : GO_Polygon(other), m_settings(other.m_settings) {}

  void draw(Gdiplus::Graphics* graphics, SG::Builder4* builder, const PTZPosition* position) override;
  // The hovered vertex, else the hovered edge, else all of it. Whether the result isValid() is the editor's to ask.
  void move(int32_t dx, int32_t dy) override;
  // Fetches the hovered vertex, if it lies outside the frame.
  void dragTo(int32_t x, int32_t y) override;
  // A handle nearer than 7 pixels, or else an edge nearer than 5.
  void hover(Gdiplus::PointF p) override;
  // False when a point was not added or inserted, although there was a place for it.
  bool doAction(uint32_t action, int32_t x, int32_t y) override;
  // At a point; with a negative coordinate, anywhere.
  uint32_t allowedActions(int32_t x, int32_t y) const override;
  // Open, or closed without crossing or touching itself. While something is hovered, only what it can change is
  // checked.
  bool isValid() const override;
  // Always true unless the polygon is closed and required to be convex.
  bool isConvex(const Gdiplus::PointF* extra) const override;
  bool isEditing() const override { return m_hoverVertex != kNothing; }
  std::unique_ptr<GraphicObject> clone() const override;

  // While a polygon is drawn, its last vertex follows the mouse. Of these, only setLastVertex() repaints.
  //
  // Appends a vertex. False when it cannot, and when a point on the first vertex or a double click ends the drawing,
  // which drops the last vertex.
  virtual bool addPoint(Gdiplus::PointF p);
  virtual bool duplicateLast();
  // False, with nothing changed, when the polygon would not stay valid and convex.
  virtual bool setLastVertex(Gdiplus::PointF p);
  // Drops last vertices until the polygon is valid and convex. False when too little is left to keep.
  bool finishEdit();

  // Adds the point nearest to (x, y) of the line that leads to vertex `index`. Requests no repaint.
  virtual bool insertVertex(int32_t index, float x, float y);
  // kNothing stands for the hovered vertex, or else the last. Gives the index, or kNothing when too few vertices would
  // remain or the new edge would meet another. Requests no repaint.
  int32_t removeVertex(int32_t index);

  // The vertex at which the nearest edge within 20 pixels ends, or kNothing. So it is, too, when the gap between the
  // ends of an open polygon is nearest.
  int32_t nearestEdge(int32_t x, int32_t y) const;
  // A vertex outside the frame has its handle just inside it, on the way to `towards`.
  Gdiplus::PointF handlePosition(Gdiplus::PointF vertex, Gdiplus::PointF towards) const;
  bool isOutsideFrame(Gdiplus::PointF p) const;

  const Settings& settings() const { return m_settings; }
  int32_t hoveredVertex() const { return m_hoverVertex; }
  int32_t hoveredEdge() const { return m_hoverEdge; }

 protected:
  Gdiplus::Rect repaintArea() const override;

 private:
  bool isVertex(int32_t index) const { return index >= 0 && index < vertexCount(); }
  bool isFull() const { return vertexCount() >= m_maxVertices; }
  bool isVerticalEdge(int32_t edge) const;
  Gdiplus::PointF handleOf(int32_t index) const;
  int32_t nearestOfEdges(int32_t count, Gdiplus::PointF p, int32_t reach) const;

  bool applyAction(uint32_t action, int32_t x, int32_t y);
  void moveEdge(int32_t dx, int32_t dy);
  void moveVertex(int32_t dx, int32_t dy);
  void placeVertex(int32_t index, Gdiplus::PointF p);
  void dropLastVertex();

  bool isEdgeClear(int32_t edge) const;

  Settings m_settings;
  int32_t m_hoverVertex = kNothing;
  int32_t m_hoverEdge = kNothing;
};
