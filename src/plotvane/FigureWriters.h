// The writers of the closed and outline figures: each adds one element (the crosswalk a group
// of several) with geometry only, as the figure writer contract of kFigureWriter says, and the
// path data of its outline. Presentation attributes are the owning shape's, except where a
// writer below says it writes a fill.
//
// Coordinates are the model's: integer logical units, y up. Geometry attributes go through
// FormatGeometryAttribute; points in path data are "%d,%d"; every path piece ends in one blank,
// which SvgWriteContext::SetPathData trims. A turn that is not a finite number is written as 0
// and recorded once; no path data holds an infinite or NaN value.
//
// Registered for their model classes by the three Register functions at the end, which
// RegisterSvgWriters calls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/SPoint.h"
#include "plotvane/SvgWriters.h"

class cfCrossWalk;
class olArc;
class olLn;
class olOffsetArc;
namespace fw {
class XmlDocument;
}

namespace plotvane {

// ---- Turns and points as text ----

// The rotation itself when finite; otherwise 0, recorded once per process (fw::Diagnostics).
[[nodiscard]] double FiniteTurn(double radians);
// The turn in degrees (radians / 0.017453292519943295; exactly 360 becomes 0) with "%.*f" of
// the decimals in the C locale: 6 for the "rotate(%f)" forms, 2 for "rotate(%0.2f)".
[[nodiscard]] std::wstring TurnDegreesText(double radians, int decimals);

// "x,y" of a point, as path data and transforms write it.
[[nodiscard]] std::wstring SvgPointText(const SPoint& point);

// ---- Closed figures ----

// cfWrap: the wrapped figure's writer with the same arguments; nothing without one.
class cfWrapWriter : public kFigureWriter {
 public:
  void RenderSvg(const kFigure& figure, SvgWriteContext& context, kParentResources& parents,
                 std::wstring_view role) const override;
  void AppendSvgPathData(const kFigure& figure, std::wstring& path) const override;
  [[nodiscard]] std::wstring Qry_TypeTag(const kFigure& figure) const override;
};

// "rect" turned about the origin around the counter-turned centre; "rectangle".
class cfRectWriter : public kFigureWriter {
 public:
  void RenderSvg(const kFigure& figure, SvgWriteContext& context, kParentResources& parents,
                 std::wstring_view role) const override;
  // "M" corner 0 " L" corner 1 " L" corner 2 " L" corner 3 " z " (the turned cached corners).
  void AppendSvgPathData(const kFigure& figure, std::wstring& path) const override;
  [[nodiscard]] std::wstring Qry_TypeTag(const kFigure& figure) const override;
};

// cfRect's element plus "trv-agent" "square"; "square".
class cfSqWriter : public cfRectWriter {
 public:
  void RenderSvg(const kFigure& figure, SvgWriteContext& context, kParentResources& parents,
                 std::wstring_view role) const override;
  [[nodiscard]] std::wstring Qry_TypeTag(const kFigure& figure) const override;
};

// "rect" turned about its own centre, "rx"/"ry" the corner radius; "roundedrectangle".
class cfRndRectWriter : public cfRectWriter {
 public:
  void RenderSvg(const kFigure& figure, SvgWriteContext& context, kParentResources& parents,
                 std::wstring_view role) const override;
  [[nodiscard]] std::wstring Qry_TypeTag(const kFigure& figure) const override;
};

// "circle" from the square's centre and half its side; "circle".
class cfCircWriter : public cfWrapWriter {
 public:
  void RenderSvg(const kFigure& figure, SvgWriteContext& context, kParentResources& parents,
                 std::wstring_view role) const override;
  [[nodiscard]] std::wstring Qry_TypeTag(const kFigure& figure) const override;
};

// "ellipse" turned about the origin ("rotate(%0.2f)"); "ellipse".
class cfEllipWriter : public kFigureWriter {
 public:
  void RenderSvg(const kFigure& figure, SvgWriteContext& context, kParentResources& parents,
                 std::wstring_view role) const override;
  [[nodiscard]] std::wstring Qry_TypeTag(const kFigure& figure) const override;
};

// One closed "path" (agent "closedPolyArc") of the edges' path data; nothing without edges.
// The appended path data of a polygon without edges is " z"; "polygon".
class cfPolygWriter : public kFigureWriter {
 public:
  void RenderSvg(const kFigure& figure, SvgWriteContext& context, kParentResources& parents,
                 std::wstring_view role) const override;
  void AppendSvgPathData(const kFigure& figure, std::wstring& path) const override;
  [[nodiscard]] std::wstring Qry_TypeTag(const kFigure& figure) const override;
};

// The crosswalk writes nothing through the figure contract; its owner calls the static
// RenderSvg with the crosswalk group current.
class cfCrossWalkWriter : public kFigureWriter {
 public:
  using kFigureWriter::RenderSvg;
  // Metadata on the current group, then its construction lines and the "crosswalkStripes"
  // group (bars or bands in the effective line colour); leaves the crosswalk group current.
  // The figure is not changed: the bands are built on a turned copy.
  static void RenderSvg(const cfCrossWalk& walk, SvgWriteContext& context, std::uint16_t lineWeight,
                        bool snapToStreet, kParentResources& parents);
};

// ---- Outline figures ----

// "line" from start to end; path data "M%d,%d L%d,%d ".
class olLnWriter : public kFigureWriter {
 public:
  void RenderSvg(const kFigure& figure, SvgWriteContext& context, kParentResources& parents,
                 std::wstring_view role) const override;
  void AppendSvgPathData(const kFigure& figure, std::wstring& path) const override;
  // The segment between the points at the two distances; nothing when they coincide.
  void AppendSvgPathRange(const kFigure& figure, std::wstring& path, double from,
                          double to) const override;

  // The four corners of a band of the thickness along the edge (start, positive side; start,
  // negative side; end, negative side; end, positive side), its ends slanted by the angles in
  // degrees; the array is left as it is for a thickness below 1.
  static void BuildEndCapBand(const olLn& edge, std::int32_t thickness, std::int16_t startAngle,
                              std::int16_t endAngle, SPointArray& points);
};

// "path" (agent "polyArc", fill "none"); path data from GetSvgPathData.
class olArcWriter : public kFigureWriter {
 public:
  void RenderSvg(const kFigure& figure, SvgWriteContext& context, kParentResources& parents,
                 std::wstring_view role) const override;
  void AppendSvgPathData(const kFigure& figure, std::wstring& path) const override;
  void AppendSvgPathRange(const kFigure& figure, std::wstring& path, double from,
                          double to) const override;

  // ["M%d,%d " start] then "L%d,%d " end for a straight arc (and for a curved one of radius 0,
  // written as its chord), else "A%s,%s 0 %d %d %d,%d " with the start-to-centre distance
  // (six decimals at most), the large-arc and sweep flags and the end.
  [[nodiscard]] static std::wstring GetSvgPathData(const olArc& arc, bool withMove);
  // Shortens the arc in place by the two distances along it (negative counts as 0); nothing
  // when both are 0 or together they exceed its length.
  static void TrimEnds(olArc& arc, double startDistance, double endDistance);
};

// One "path" (agent "polyArc", fill "none") of the segments' path data; nothing when empty.
class olPolyArcWriter : public kFigureWriter {
 public:
  void RenderSvg(const kFigure& figure, SvgWriteContext& context, kParentResources& parents,
                 std::wstring_view role) const override;
  void AppendSvgPathData(const kFigure& figure, std::wstring& path) const override;
  void AppendSvgPathRange(const kFigure& figure, std::wstring& path, double from,
                          double to) const override;
};

// The drawn chain's path; "offsetarc". The structured group and the transition attributes are
// static: their callers (street and stripe axes, poly offset arcs) name the offset arc.
class olOffsetArcWriter : public kFigureWriter {
 public:
  void RenderSvg(const kFigure& figure, SvgWriteContext& context, kParentResources& parents,
                 std::wstring_view role) const override;
  void AppendSvgPathData(const kFigure& figure, std::wstring& path) const override;
  void AppendSvgPathRange(const kFigure& figure, std::wstring& path, double from,
                          double to) const override;
  [[nodiscard]] std::wstring Qry_TypeTag(const kFigure& figure) const override;

  // The version the group writes: 1.
  [[nodiscard]] static int Qry_SvgVersion(const olOffsetArc& arc);
  // A "g" (agent "offsetArc", the role when not empty) after the current element with the
  // offset, ratio, position, curve radius and crossing point in its metadata, holding the base
  // with the role "axis" and the drawn chain with the role "riraPath"; the group is current
  // afterwards.
  static void WriteSvgGroup(const olOffsetArc& arc, SvgWriteContext& context,
                            kParentResources& parents, std::wstring_view role);
  // On the current element: "nstopOffset", "ntrLen" and "ntrPct" with the suffix, and for
  // "Start" "ntrCurveStartOffset", for "Stop" "ntrCurveStopOffset": how far (as a fraction of
  // the base's length) the curves begin before or end after the crossing. Four decimals.
  // Throws std::invalid_argument for an empty chain.
  static void WriteTransitionAttributes(const olOffsetArc& arc, fw::XmlDocument& markup,
                                        std::wstring_view suffix);
};

// The drawn chain's path (the poly offset arc's outline); the offset metadata of its
// transitions: "narcOffsetStart" and the start transition's attributes ("Start"), then
// "narcOffsetStop" and the end transition's ("Stop"), each only when that transition exists.
class olPolyOffsetArcWriter : public kFigureWriter {
 public:
  void RenderSvg(const kFigure& figure, SvgWriteContext& context, kParentResources& parents,
                 std::wstring_view role) const override;
  void AppendSvgPathData(const kFigure& figure, std::wstring& path) const override;
  void AppendSvgPathRange(const kFigure& figure, std::wstring& path, double from,
                          double to) const override;
  void WriteOffsetMetadata(const kFigure& figure, fw::XmlDocument& markup) const override;
};

// cfWrap, cfRect, cfSq, cfRndRect, cfCirc and cfEllip.
void RegisterClosedFigureWriters(kSvgWriterTable& table);
// olLn, olArc, olPolyArc and cfPolyg.
void RegisterOutlineFigureWriters(kSvgWriterTable& table);
// olOffsetArc and olPolyOffsetArc.
void RegisterOffsetArcWriters(kSvgWriterTable& table);
// cfCrossWalk.
void RegisterCrossWalkWriter(kSvgWriterTable& table);

}  // namespace plotvane
