// What the drops on a network host share: the scale and tolerance of the event, the angle and
// length texts, the place of a new line between the lines it crosses, the line a drop lands on,
// the stretch preview and the library's symbol line.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/SPoint.h"
#include "model/geom/LRect.h"

class kCmdMachine;
class kEvent;
class kLnSymb;
class kNetLine;
class kScale;
class kShape;

namespace net_tools {

// The event's context scale, else the machine's drawing's, else a default scale.
[[nodiscard]] const kScale& ScaleOf(const kEvent& event, const kCmdMachine* machine);
// Six device pixels in logical units (24 in touch mode).
[[nodiscard]] double DropTolerance(const kEvent& event);
// Whole degrees of the text in radians (0 when it does not read).
[[nodiscard]] double AngleOf(std::wstring_view degrees);
// The length typed in the text, else that of the fallback in inches.
[[nodiscard]] double LengthOf(std::wstring_view text, const kScale& scale, double fallbackInches);
// The point moved the distance toward the target.
[[nodiscard]] SPoint Toward(SPoint from, const SPoint& target, double distance);
// The two rectangles overlap (touching is not overlapping).
[[nodiscard]] bool Overlaps(const LRect& a, const LRect& b);

struct LinePlace {
  SPoint start, end;
  kNetLine* startLine = nullptr;
  kNetLine* endLine = nullptr;
};
// A line through the point at the angle, in the frame of the lines' defined segments: from the
// nearest crossing line on one side to the nearest on the other, half a new line's length where
// there is none, an end on a crossed line moved onto that line's end within the snap distance.
// bound is the host's bounding rectangle (the probe's reach).
[[nodiscard]] LinePlace PlaceLine(const std::vector<kNetLine*>& lines, const LRect& bound,
                                  const SPoint& point, double angle, std::int32_t half,
                                  double snap);
// The first line (a vertical one only when asked) whose defined segment passes the point within
// the tolerance (at least half its width + 1), or null.
[[nodiscard]] const kNetLine* LineAt(const std::vector<kNetLine*>& lines, const SPoint& point,
                                     double tolerance, bool verticalOnly);
// Two marks either side of the stretch from a to b, the tolerance off it, as one preview shape.
[[nodiscard]] std::unique_ptr<kShape> StretchMarks(const SPoint& a, const SPoint& b,
                                                   double tolerance);
// The symbol line the library lists under the name, or null (no document, no symbol line).
[[nodiscard]] std::unique_ptr<kLnSymb> SymbolLine(const std::wstring& name, const kScale& scale);

}  // namespace net_tools
