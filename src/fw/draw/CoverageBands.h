// Where a figure may cover pixels of a box, for the raster operations: the box's rows in bands
// of kRows, each band with sorted, disjoint column intervals. Additions may take in more pixels
// than the figure covers, never fewer.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "fw/draw/Rect.h"

namespace fw {

class CoverageBands {
 public:
  static constexpr int kRows = 4;

  // Starts over on box (device pixels, not empty) with nothing covered.
  void Reset(const Rect& box);
  // Every pixel that touches the rectangle [x0, x1] x [y0, y1].
  void AddBox(double x0, double y0, double x1, double y1);
  // Every pixel that touches a point within radius of the segment from (ax, ay) to (bx, by).
  void AddSegment(double ax, double ay, double bx, double by, double radius);
  // Sorts and merges each band's intervals; once, after the additions, before Visit.
  void Finish();
  // Calls visit(const Rect&) with each covered rectangle inside the box, top to bottom and
  // left to right within a band; the rectangles do not overlap.
  template <typename Visitor>
  void Visit(Visitor&& visit) const {
    for (std::size_t band = 0; band < used_; ++band) {
      const int top = box_.top + static_cast<int>(band) * kRows;
      const int bottom = std::min(top + kRows, box_.bottom);
      for (const Span& span : bands_[band]) visit(Rect{span.left, top, span.right, bottom});
    }
  }

 private:
  struct Span {
    int left;
    int right;  // excluded
  };
  // The columns touching [x0, x1], inside the box, in bands first to last.
  void Add(std::size_t first, std::size_t last, double x0, double x1);
  // The bands of the box's rows touching [y0, y1]; false when there are none.
  [[nodiscard]] bool Bands(double y0, double y1, std::size_t& first, std::size_t& last) const;

  Rect box_;
  std::vector<std::vector<Span>> bands_;  // kept between figures for their capacity
  std::size_t used_ = 0;
};

}  // namespace fw
