// Conservative coverage of figures in bands of rows.
#include "fw/draw/CoverageBands.h"

#include <algorithm>
#include <cmath>

namespace fw {

// Collects, band by band, the columns a figure may touch, in place of an exact outline. Reset
// sizes the bands for a box, the additions turn shapes into column spans through Bands (which
// rows) and Add (which columns), and Finish sorts and merges them. Spans overlap freely until
// Finish has run. Rounding goes outwards, so a pixel touched just at its edge counts too.
void CoverageBands::Reset(const Rect& box) {
  box_ = box;
  // Rounds up: a box of 10 rows needs (10 + 3) / 4 = 3 bands, the last holding 2 rows.
  used_ = static_cast<std::size_t>((std::max(0, box.Height()) + kRows - 1) / kRows);
  if (bands_.size() < used_) bands_.resize(used_);
  for (std::size_t band = 0; band < used_; ++band) bands_[band].clear();
}

bool CoverageBands::Bands(double y0, double y1, std::size_t& first, std::size_t& last) const {
  // Rows touching [y0, y1]: from ceil(y0) - 1 to floor(y1).
  const double top = std::ceil(y0) - 1;
  // Edges count as touching: y0 = y1 = 2 gives rows 1 to 2.
  const double bottom = std::floor(y1);
  // The negated comparisons also turn away NaN coordinates.
  if (used_ == 0 || !(bottom >= box_.top) || !(top < box_.bottom) || top > bottom) return false;
  // Limits the band while it is still a double, since converting a far value to an integer would
  // be undefined.
  const auto band = [this](double row) {
    const double b = std::floor((row - box_.top) / kRows);
    if (!(b > 0)) return std::size_t{0};
    if (b >= static_cast<double>(used_)) return used_ - 1;
    return static_cast<std::size_t>(b);
  };
  first = band(top);
  last = band(bottom);
  return true;
}

void CoverageBands::Add(std::size_t first, std::size_t last, double x0, double x1) {
  // Columns touching [x0, x1], clamped first so that far coordinates convert safely.
  const double lo = std::clamp(std::ceil(x0) - 1, static_cast<double>(box_.left),
                               static_cast<double>(box_.right));
  // The right end is excluded: x0 = 2.5 and x1 = 3 give lo 2 and hi 4, columns 2 and 3.
  const double hi = std::clamp(std::floor(x1) + 1, static_cast<double>(box_.left),
                               static_cast<double>(box_.right));
  if (!(lo < hi)) return;
  const Span span{static_cast<int>(lo), static_cast<int>(hi)};
  for (std::size_t band = first; band <= last; ++band) bands_[band].push_back(span);
}

void CoverageBands::AddBox(double x0, double y0, double x1, double y1) {
  std::size_t first = 0;
  std::size_t last = 0;
  if (Bands(y0, y1, first, last)) Add(first, last, x0, x1);
}

void CoverageBands::AddSegment(double ax, double ay, double bx, double by, double radius) {
  if (ay > by) {
    std::swap(ax, bx);
    std::swap(ay, by);
  }
  std::size_t first = 0;
  std::size_t last = 0;
  if (!Bands(ay - radius, by + radius, first, last)) return;
  // A level segment would divide by zero below; its whole width goes into the bands it reaches.
  if (!(by - ay > 0)) {
    Add(first, last, std::min(ax, bx) - radius, std::max(ax, bx) + radius);
    return;
  }
  // A point within radius of the segment that touches the band's rows lies within radius,
  // across, of the part of the segment whose height is within radius of those rows.
  const double slope = (bx - ax) / (by - ay);
  for (std::size_t band = first; band <= last; ++band) {
    const double top = box_.top + static_cast<double>(band) * kRows;
    const double bottom = std::min(top + kRows, static_cast<double>(box_.bottom));
    const double y0 = std::max(ay, top - radius);
    const double y1 = std::min(by, bottom + radius);
    if (y0 > y1) continue;
    // For (0, 0) to (8, 8) with radius 1 and a box from row 0, band 0 takes heights 0 to 5, so x
    // runs from -1 to 6 before clamping.
    const double xa = ax + (y0 - ay) * slope;
    const double xb = ax + (y1 - ay) * slope;
    Add(band, band, std::min(xa, xb) - radius, std::max(xa, xb) + radius);
  }
}

void CoverageBands::Finish() {
  for (std::size_t band = 0; band < used_; ++band) {
    std::vector<Span>& spans = bands_[band];
    if (spans.size() < 2) continue;
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.left < b.left; });
    std::size_t kept = 0;
    for (std::size_t i = 1; i < spans.size(); ++i) {
      // Touching spans join as well, [2, 5) and [5, 9) to [2, 9); the maximum below keeps a wide
      // span that contains a shorter one.
      if (spans[i].left <= spans[kept].right) {
        spans[kept].right = std::max(spans[kept].right, spans[i].right);
      } else {
        spans[++kept] = spans[i];
      }
    }
    spans.resize(kept + 1);
  }
}

}  // namespace fw
