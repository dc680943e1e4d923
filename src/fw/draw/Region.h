// A region of device pixels bounded by polygons: the pixels whose centres lie inside the
// polygons under a fill rule (kAlternate: odd crossing count, kWinding: non-zero winding).
// All polygons of a region count together, as the figures of one path do; each polygon is
// closed from its last vertex back to its first.
#pragma once

#include <vector>

#include "fw/draw/DrawConstants.h"
#include "fw/draw/Rect.h"

namespace fw {

class Region {
 public:
  struct Vertex {
    double x = 0;
    double y = 0;
  };
  using Polygon = std::vector<Vertex>;
  // A run of pixels [left, right) in one row.
  struct Span {
    int left = 0;
    int right = 0;
  };

  Region() = default;
  // Polygons of fewer than three vertices are dropped; a fill mode other than kWinding is
  // taken as kAlternate.
  Region(std::vector<Polygon> polygons, int fillMode);

  [[nodiscard]] const std::vector<Polygon>& Polygons() const { return polygons_; }
  [[nodiscard]] int FillMode() const { return fillMode_; }

  // Whether the centre of device pixel (x, y) lies inside; a centre on an edge counts when the
  // edge is the left (or top) side of the inside.
  [[nodiscard]] bool Contains(int x, int y) const;
  // The pixels of row y that lie inside, left to right, disjoint and not touching.
  [[nodiscard]] std::vector<Span> Row(int y) const;
  // The pixels the polygons' extents touch; empty for an empty region. Cairo, clipping to
  // the region, may count pixels whose centres lie exactly on an edge either way; they lie
  // within this box.
  [[nodiscard]] Rect Box() const { return box_; }
  // True when no pixel centre lies inside.
  [[nodiscard]] bool IsEmpty() const { return empty_; }

 private:
  struct Crossing {
    double x;
    int winding;
  };
  // Where the polygons' edges cross the line through the pixel centres of row y, sorted.
  void Crossings(int y, std::vector<Crossing>& out) const;
  [[nodiscard]] bool Inside(int winding) const;
  void Measure();

  std::vector<Polygon> polygons_;
  int fillMode_ = kAlternate;
  Rect box_;
  bool empty_ = true;
};

}  // namespace fw
