// The ground a street covers: the closed outline from the first edge's start along that edge to
// its end, across to the last edge's end, back along the last edge and across to the start.
//
// Contract: containment counts the crossings of a ray to the right of the point with the traced
// closed outline, where every boundary edge owns its lower end and not its upper one (a level
// edge owns neither). A ray level with a joint of an edge chain, a corner or a traced vertex
// therefore counts once where the outline passes through it and not at all where it only touches
// it. Curved edges are traced in steps of kTraceStep, so a point within the chords' sagitta of a
// curve (under a tenth of a unit for radii over 100) answers for the chord; a point on the
// outline itself may answer either way.
#pragma once

#include "foundation/SPoint.h"

class outlineFigure;

namespace street_outline {

// Step along curved edges, logical units.
inline constexpr double kTraceStep = 8.0;

// The corners of the closed outline in order (the first one not repeated); straight edges give
// their two ends only.
void Trace(const outlineFigure& firstEdge, const outlineFigure& lastEdge, SPointArray& corners);
// Whether the point lies inside: Trace, then SPoint::IsInsidePolygon, whose crossing test puts
// a corner on the ray below it (the rule above).
[[nodiscard]] bool Contains(const outlineFigure& firstEdge, const outlineFigure& lastEdge,
                            const SPoint& point);

}  // namespace street_outline
