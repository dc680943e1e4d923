// What the French, sliding and pocket doors share: the rectangle along a leaf or panel line,
// painting a rectangle in one colour, the hit test of a rectangle, the "Open" tooltip of the
// active leaf, the panel's slide and the drag step of a panel's handle.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/SPoint.h"
#include "model/figure/CfRect.h"
#include "model/figure/Line.h"
#include "model/geom/LRect.h"

class SDC;
class kScale;
class olArc;

namespace door_kinds {

// Centre start + (end - start) / 2 (integer halves), width the rounded length, height, rotation
// kFullTurn - AngleOfLine(start, end); corners built.
[[nodiscard]] cfRect RectAlong(const olLn& line, std::int32_t height);
// The four corners as a polygon with a solid line of width 0 and a solid fill.
void PaintRect(SDC& dc, const cfRect& rect, std::int32_t lineRgb, std::int32_t fillRgb);
// An arc with a solid black line of the width.
void PaintArc(SDC& dc, const olArc& arc, std::int32_t width);
// Inside the rectangle or within the tolerance of one of its edges.
[[nodiscard]] bool RectHit(const cfRect& rect, const SPoint& point, double tolerance);
[[nodiscard]] bool InsideRect(const cfRect& rect, const SPoint& point);
// The box of the rectangle's corners joined into the box.
void JoinRect(LRect& box, const cfRect& rect);
// The box of the arc grown by grow on every side joined into the box.
void JoinArc(LRect& box, const olArc& arc, std::int32_t grow);
// The inches factor f of the scale: 1 for inches, else 0.0254 / metres per unit.
[[nodiscard]] double InchFactor(const kScale& scale);
// The nearest integer to 0.05 x r x f: half the swing's line width.
[[nodiscard]] std::int32_t HalfSwingWidth(const kScale& scale);
// The drag's closing snap: under 3 degrees 0, within 2 of 90 or -90 exactly that.
[[nodiscard]] std::int32_t SnapLeafAngle(std::int32_t angle);
// The drawing context's current pen width.
[[nodiscard]] std::int32_t CurrentPenWidth(const SDC& dc);
// "Open: n°" with |leafPos1| for active leaf 1, |leafPos2| for 2, when that is not 0; else empty.
[[nodiscard]] std::wstring OpenTooltip(std::int32_t activeLeaf, std::int32_t leafPos1,
                                       std::int32_t leafPos2);

// The rectangle of the panel line (height T) moved by its slide: panel 1 toward the line's end
// by |width x leafPos1 / 100|, panel 2 toward its start by -width x leafPos2 / 100 (integer
// division). The offset is stored in slide; false (after the rectangle is built, the offset
// left) for another panel number.
bool SlidePanel(const olLn& line, int panel, std::int32_t thickness, std::int32_t leafPos1,
                std::int32_t leafPos2, cfRect& rect, SPoint& slide);

// The pointer's position beside a panel line S -> E: L the truncated length, e the truncated
// distance from the line, o and u the distances along from S and from E (each the square root of
// the distance to the end squared less e squared).
struct PanelReach {
  std::int32_t length = 0;
  double fromStart = 0.0;
  double fromEnd = 0.0;
};
[[nodiscard]] PanelReach ReachOf(const olLn& line, const SPoint& point);

}  // namespace door_kinds
