// Drawings made with the program's own model for the rendering library's end-to-end fixtures
// and its conversion benchmark: a scene diagram with every layer the conversion arranges, a
// symbol drawing with its thumbnail, a diagram template, and a large diagram of many shapes.
#pragma once

#include <memory>
#include <string>

class kDrawing;

namespace test {

// "Scene" (scene kind 3, 1 inch to 20 feet at 381 units per foot, so the conversion rescales
// it): the layers "Streets", "Map", "Field Measurements" (blue line), "Labels", "Symbols",
// "Drag Image" and "My Layer #2" holding rectangles, squares, rounded rectangles, circles,
// ellipses, a polygon, both crosswalk styles, a bitmap frame, text boxes and labelled shapes
// with line and fill styles.
[[nodiscard]] std::unique_ptr<kDrawing> SceneDiagram();
// "Stop sign": the layers "Symbol" and "Thumbnail", no scene kind (loading derives 9).
[[nodiscard]] std::unique_ptr<kDrawing> SymbolDrawing();
// "Intersection template": a diagram with an icon label, for a template document.
[[nodiscard]] std::unique_ptr<kDrawing> TemplateDiagram();
// The description a diagram template keeps in its document header.
[[nodiscard]] std::wstring TemplateDescription();
// "Lines" (a diagram at the standard scale): the layer "Lines" holding lines with the three head
// kinds at either end and at both, labels at the six positions, an arc and a chain with heads,
// a dashed line and a dimension line labelled with its length.
[[nodiscard]] std::unique_ptr<kDrawing> LinesDiagram();
// "Offsets" (a diagram at the standard scale): the layer "Offsets" holding lines over lane
// shifts of straight and curved bases to either side, with heads and a label, one whose offset
// is too small to shift, one reduced to fit its base, and over poly offset chains shifted at
// both ends and at the start (with heads and a label).
[[nodiscard]] std::unique_ptr<kDrawing> OffsetLinesDiagram();
// "Callouts" (a diagram at the standard scale): the layer "Notes" holding the three callout
// styles upright and turned, with the three arrow kinds, one without an arrow and one whose
// note has no text.
[[nodiscard]] std::unique_ptr<kDrawing> CalloutsDiagram();
// "Plans" (a diagram at the standard scale): the layer "Plans" holding floor plans: four walls
// with a patterned wall, a doorway, a standard door, a French door, a window, a sliding door and
// a name label; a hexagon of 120-degree corners with a window and a left and a right pocket
// door; an L-shaped plan of 90-degree corners turned by 30 degrees, with a garage door showing
// its overhead door, a door hinged at its stop and a label on a background; and four walls of
// their own styles (one thicker and dashed) with corners of 90 and 120 degrees, upright and
// turned by 30 degrees.
[[nodiscard]] std::unique_ptr<kDrawing> PlansDiagram();
// "Markings" (a diagram at the standard scale): the layer "Markings" holding free stripes of
// every pattern kind alone along lines; a line of sections with an invisible one and a break;
// a lane shift's offset arc; every kind in turn along an arc and along a chain of a line and an
// arc shifted at its start; and parking rows side by side, end to end, with tees, and at 60
// degrees along a slanted curb.
[[nodiscard]] std::unique_ptr<kDrawing> MarkingsDiagram();
// "Symbol lines" (a diagram at the standard scale): the layer "Symbol lines" holding a fence
// (posts between two rails bounding a fill band), a guard rail along an arc (two rail lines and
// posts repeated as shapes, its axis drawn) and a dimension symbol (the line as a shadow on it,
// ticks at both ends, its length as the label), and a printed measuring tape far below them.
[[nodiscard]] std::unique_ptr<kDrawing> SymbolLinesDiagram();
// "Symbols" (a diagram at the standard scale): the layer "Symbols" holding a placed car symbol
// turned by 30 degrees and labelled on its right, an upright truck labelled above, a vehicle of
// the class "Unit" labelled in its text member, a camera link labelled in its label place, an
// arrow link of three members, and a lasso over the lower row.
[[nodiscard]] std::unique_ptr<kDrawing> SymbolsDiagram();
// "Articulated" (a diagram at the standard scale): the layer "Figures" holding a figure of a
// torso and an arm of three limbs, posed (upper arm raised and stretched, elbow bent) and moved,
// and a callout whose body holds a label place and whose leader ends in an arrow.
[[nodiscard]] std::unique_ptr<kDrawing> ArticDiagram();
// "Streets" (a diagram at the standard scale): the layer "Streets" holding a paved two-lane
// street with shoulders and a name; four lanes with a painted divider; two lanes with a two-way
// left-turn lane; a gravel and a dirt street; streets along an arc, an offset arc and a chain of a
// line and an arc (the chain's named); and a named street with shoulders crossed by an
// intersection area.
[[nodiscard]] std::unique_ptr<kDrawing> StreetsDiagram();
// "Junctions" (a diagram at the standard scale): the layer "Streets" holding a cross junction
// of two-lane streets and a two-lane street ending at a four-lane one, with the curb returns of
// their corners.
[[nodiscard]] std::unique_ptr<kDrawing> JunctionsDiagram();
// "Surface junctions" (a diagram at the standard scale): on "Streets", without curb returns, a
// row each of paved, gravel and dirt streets: a cross junction, a street ending at another, and
// two streets meeting one from both sides at different places.
[[nodiscard]] std::unique_ptr<kDrawing> SurfaceJunctionsDiagram();
// "Street grid" (a diagram at the standard scale): count two-lane streets on "Streets", half of
// them along x and the others along y, 300 ft apart, crossing one another; no curb returns.
[[nodiscard]] std::unique_ptr<kDrawing> StreetGridDiagram(int count);
// "Curved streets" (a diagram at the standard scale): count four-lane streets along arcs in rows
// of ten on "Streets", each with a name.
[[nodiscard]] std::unique_ptr<kDrawing> CurvedStreetsDiagram(int count);
// A diagram of count closed shapes and text boxes on "Symbols" in a grid, every fifth with a
// label.
[[nodiscard]] std::unique_ptr<kDrawing> LargeDiagram(int count);
// Counter tops: "Counter tops" (a diagram at the standard scale): the layer "Kitchen" holding an
// L of two sections with a round outer corner and an angled end, a U of three sections with
// rounded inner corners, and a straight counter standing on one side.
[[nodiscard]] std::unique_ptr<kDrawing> CounterTopsDiagram();

}  // namespace test
