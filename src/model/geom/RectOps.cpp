// Rect and quad routines.
#include "model/geom/RectOps.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "model/dc/SDC.h"

namespace {

// Axis-aligned rect arithmetic and the routines over four-corner outlines, with y growing upward.
// Sizes and midpoints are worked out in 64 bits, since the difference of two 32-bit edges can
// exceed 32 bits, and are then narrowed to the 32-bit fields. Bounds and centres of a quad come
// from reducing it to its box and reusing the rect routines, while the crossing tests work on the
// quad's actual edges. Sizes are signed, so a rect with swapped edges yields a negative width or
// height.
std::int64_t Width(const LRect& rect) { return static_cast<std::int64_t>(rect.right) - rect.left; }
std::int64_t Height(const LRect& rect) { return static_cast<std::int64_t>(rect.top) - rect.bottom; }

// Coordinates computed in 64 bits come back to 32 bits by wrapping, as every point offset does.
std::int32_t Narrow(std::int64_t value) { return static_cast<std::int32_t>(value); }

// Truncation toward zero, kept within the 32-bit range; NaN gives 0.
std::int64_t TruncateClamped(double value) {
  // Must come first: std::clamp passes NaN through, and casting NaN to an integer is undefined.
  if (std::isnan(value)) return 0;
  return static_cast<std::int64_t>(std::trunc(std::clamp(value, double{INT_MIN}, double{INT_MAX})));
}

}  // namespace

LRect RectAroundPoint(const SPoint& point, int a, int b) {
  return LRect{Narrow(static_cast<std::int64_t>(point.x) - a),
               Narrow(static_cast<std::int64_t>(point.y) + b),
               Narrow(static_cast<std::int64_t>(point.x) + a),
               Narrow(static_cast<std::int64_t>(point.y) - b)};
}

LRect RectAtPoint(const SPoint& point) { return LRect{point.x, point.y, point.x, point.y}; }

// The existing edges take part in the result, so the caller must start from a meaningful rect.
// Starting from all zeros would pull the origin into the box.
void CRectUnionQuad(LRect& rect, const Quad& quad) {
  for (const SPoint& p : quad) {
    rect.left = std::min(rect.left, p.x);
    rect.top = std::max(rect.top, p.y);
    rect.right = std::max(rect.right, p.x);
    rect.bottom = std::min(rect.bottom, p.y);
  }
}

void CRectFitAspect(LRect& rect, const LRect& target) {
  const std::int64_t width = Width(rect);
  const std::int64_t height = Height(rect);
  const std::int64_t targetWidth = Width(target);
  const std::int64_t targetHeight = Height(target);
  // Gives up only when both dimensions of one rect are non-positive. A single zero height passes
  // and makes the ratio infinite, which the comparisons below still order correctly.
  if ((width <= 0 && height <= 0) || (targetWidth <= 0 && targetHeight <= 0)) return;
  const double e = static_cast<double>(width) / static_cast<double>(height);
  const double f = static_cast<double>(targetWidth) / static_cast<double>(targetHeight);
  LRect fitted = rect;
  if (e > f) {
    // Too wide: the height stays and the width shrinks around the middle. A 200 x 100 rect from
    // left 0 fitted to 1:1 gets g = 100, left 50 and right 150.
    const std::int64_t g = TruncateClamped(static_cast<double>(height) * f);
    fitted.left = Narrow(rect.left + (width - g) / 2);
    fitted.right = Narrow(static_cast<std::int64_t>(fitted.left) + g);
  } else if (e < f) {
    // Too tall: the width stays. A 100 x 200 rect with top 200 fitted to 2:1 gets g = 50, so top
    // moves by (50 - 200) / 2 = -75 to 125 and bottom becomes 75.
    const std::int64_t g = TruncateClamped(static_cast<double>(width) / f);
    fitted.top = Narrow(rect.top + (g - height) / 2);
    fitted.bottom = Narrow(static_cast<std::int64_t>(fitted.top) - g);
  } else {
    return;
  }
  // The work is done on a copy so that a collapsed result can be dropped. A 200 x 0 rect fitted to
  // 1:1 would become 0 x 0 and therefore stays as it was.
  if (Width(fitted) > 0 || Height(fitted) > 0) rect = fitted;
}

bool IsRectZero(const LRect& rect) {
  return rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0;
}

bool IsRectEmpty(const LRect& rect) { return Width(rect) <= 0 && Height(rect) <= 0; }

std::wstring RectText(const LRect& rect) {
  return std::to_wstring(rect.left) + L"," + std::to_wstring(rect.top) + L"," +
         std::to_wstring(rect.right) + L"," + std::to_wstring(rect.bottom);
}

bool RectsMeet(const LRect& a, const LRect& b) {
  return std::max(a.left, b.left) <= std::min(a.right, b.right) &&
         std::max(a.bottom, b.bottom) <= std::min(a.top, b.top);
}

SPoint RectCenter(const LRect& rect) {
  return SPoint(Narrow(rect.left + Width(rect) / 2), Narrow(rect.bottom + Height(rect) / 2));
}

// Halves the sum rather than the size, so it can differ from RectCenter by one when coordinates
// are negative: edges -3 and 0 give -1 here but -2 there.
SPoint RectCenterPoint(const LRect& rect) {
  return SPoint(Narrow((static_cast<std::int64_t>(rect.left) + rect.right) / 2),
                Narrow((static_cast<std::int64_t>(rect.top) + rect.bottom) / 2));
}

void InitCornerPoints(Quad& quad, const SPoint& p0, const SPoint& p1, const SPoint& p2,
                      const SPoint& p3) {
  quad = {p0, p1, p2, p3};
}

void InitCornerPointsFromRect(Quad& quad, const LRect& rect) {
  quad = {SPoint(rect.left, rect.top), SPoint(rect.left, rect.bottom),
          SPoint(rect.right, rect.bottom), SPoint(rect.right, rect.top)};
}

LRect QuadBoundRect(const Quad& quad) {
  // Seeded with a real corner so that the union holds nothing but the quad's own points.
  LRect box{quad[0].x, quad[0].y, quad[0].x, quad[0].y};
  CRectUnionQuad(box, quad);
  return box;
}

SPoint QuadCenter(const Quad& quad) {
  const LRect box = QuadBoundRect(quad);
  return RectCenter(box);
}

bool QuadCrossesSegment(const Quad& quad, const SPoint& p1, const SPoint& p2) {
  for (std::size_t i = 0; i < quad.size(); ++i) {
    // The modulo joins the last corner back to the first, so the closing edge is tested too.
    if (p1.SegmentsIntersect(p2, quad[i], quad[(i + 1) % quad.size()])) return true;
  }
  return false;
}

bool QuadsOverlap(const Quad& a, const Quad& b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (QuadCrossesSegment(b, a[i], a[(i + 1) % a.size()])) return true;
  }
  return false;
}

void RotateQuad(Quad& quad, double angle, const SPoint& centre) {
  for (SPoint& p : quad) p.RotateAbout(angle, centre);
}

void RiraQuad(const Quad& quad, SDC& dc) {
  dc.MoveTo(quad[0]);
  dc.LineTo(quad[1]);
  dc.LineTo(quad[2]);
  dc.LineTo(quad[3]);
  dc.LineTo(quad[0]);
}

// Unlike Narrow, an edge that would pass the 32-bit end stops there instead of wrapping to the
// opposite side. A negative grow moves the edges inward and can swap them.
void InflateClamped(LRect& rect, std::int64_t grow) {
  const auto held = [](std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  };
  rect.left = held(std::int64_t{rect.left} - grow);
  rect.bottom = held(std::int64_t{rect.bottom} - grow);
  rect.right = held(std::int64_t{rect.right} + grow);
  rect.top = held(std::int64_t{rect.top} + grow);
}
