// Free routines over the model's axis-aligned rect (left, top, right, bottom, y up) and over
// quads: four points in the corner order top left, bottom left, bottom right, top right.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/SPoint.h"
#include "model/geom/LRect.h"

class SDC;

using Quad = std::array<SPoint, 4>;

// left = x - a, right = x + a, top = y + b, bottom = y - b.
[[nodiscard]] LRect RectAroundPoint(const SPoint& point, int a, int b);
// All four edges through the point.
[[nodiscard]] LRect RectAtPoint(const SPoint& point);
// Grows the rect to take in the four points.
void CRectUnionQuad(LRect& rect, const Quad& quad);
// Shrinks the rect, centred, to the target's width : height ratio. Nothing changes when either
// rect has no positive dimension, or when the result would have none.
void CRectFitAspect(LRect& rect, const LRect& target);
[[nodiscard]] bool IsRectZero(const LRect& rect);
// The rects overlap or touch along an edge or at a corner (y up).
[[nodiscard]] bool RectsMeet(const LRect& a, const LRect& b);
// Every edge moved outward by grow (y up), in 64 bits and held at the 32-bit ends.
void InflateClamped(LRect& rect, std::int64_t grow);
// True when neither width nor height is positive.
[[nodiscard]] bool IsRectEmpty(const LRect& rect);
// "left,top,right,bottom".
[[nodiscard]] std::wstring RectText(const LRect& rect);
// (left + (right - left) / 2, bottom + (top - bottom) / 2), truncating.
[[nodiscard]] SPoint RectCenter(const LRect& rect);
// ((left + right) / 2, (top + bottom) / 2), truncating.
[[nodiscard]] SPoint RectCenterPoint(const LRect& rect);

void InitCornerPoints(Quad& quad, const SPoint& p0, const SPoint& p1, const SPoint& p2,
                      const SPoint& p3);
// (left, top), (left, bottom), (right, bottom), (right, top).
void InitCornerPointsFromRect(Quad& quad, const LRect& rect);
// {min x, max y, max x, min y} of the four points.
[[nodiscard]] LRect QuadBoundRect(const Quad& quad);
// (min x + (max x - min x) / 2, min y + (max y - min y) / 2), truncating.
[[nodiscard]] SPoint QuadCenter(const Quad& quad);
// True when an edge of one crosses an edge of the other (a quad wholly inside the other is
// not detected).
[[nodiscard]] bool QuadsOverlap(const Quad& a, const Quad& b);
// True when the segment p1 p2 crosses an edge of the quad.
[[nodiscard]] bool QuadCrossesSegment(const Quad& quad, const SPoint& p1, const SPoint& p2);
// Turns the four points about the centre (SPoint::RotateAbout).
void RotateQuad(Quad& quad, double angle, const SPoint& centre);
// Draws the closed outline: corner 0, 1, 2, 3 and back to 0.
void RiraQuad(const Quad& quad, SDC& dc);
