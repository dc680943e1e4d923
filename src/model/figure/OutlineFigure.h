// The base of the open figures (segments, arcs, chains of both): end points and length, points
// along and beside the outline, tangents, nearest points, traces, derived copies (parallel,
// trimmed, split into segments), intersections by double dispatch, partial drawing and editing
// of the ends. The bodies here are the defaults; the outline-wide ones are the creation drag,
// the size and dimension texts, the tracked point of an end handle and the dash walks.
//
// Conventions: distances along an outline are doubles from its start; a sideways offset is
// positive to the left of the direction of travel and one under 1 in magnitude leaves the point
// where it is; angles of travel are radians counter-clockwise; intersection hits carry the
// distance along each of the two figures (first along the receiver unless the swapped flag is
// set) plus the collection's bases.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/figure/Figure.h"

class olArc;
class olLn;
class kIntersectColl;
class kTracer;

class outlineFigure;
// Outline figures the caller owns, in order.
using OutlineList = std::vector<std::unique_ptr<outlineFigure>>;
// Traced pieces the caller owns, in order.
using TracerList = std::vector<std::unique_ptr<kTracer>>;

class outlineFigure : public kFigure {
  FW_DECLARE_SERIAL(outlineFigure)

 public:
  // String id of the size label "Length: ".
  static constexpr int kLengthLabelId = 5698;

  outlineFigure() = default;
  ~outlineFigure() override = default;

  // Creation by dragging from the button-down point to the release; Ctrl snaps the free end to
  // multiples of 15 degrees about the start.
  int Ntfy_mouse(event_mouse& event, ksRiraTracker& tracker) override;
  // "Length: " and the length in the scale's real units.
  void WriteSizeText(std::wostream& out, const kScale& scale) const override;
  // A linear shape owning a clone (LinearHooks); null without the linear shapes.
  [[nodiscard]] std::unique_ptr<kShape> NewShapeWrapper() const override;
  // The dragged end (kind 2 start, 3 end) snaps about the other end: to 15 degrees with Ctrl,
  // else to the axes.
  void Ntfy_trackPoint(ksDragTracker& tracker, event_mouse& event) override;

  // "_length_=%d;_rotation_=%f" for a straight figure, empty otherwise (C locale).
  [[nodiscard]] virtual std::wstring Qry_DimensionText(const kScale& scale, int option) const;
  // Empty by default.
  [[nodiscard]] virtual std::wstring Qry_SegmentTag() const;
  // Null by default.
  [[nodiscard]] virtual const outlineFigure* Qry_ReservedFigure() const;
  // The point queries answer (0, 0) and the measures 0.0 by default.
  [[nodiscard]] virtual SPoint Qry_StartPoint() const;
  [[nodiscard]] virtual SPoint Qry_EndPoint() const;
  // The point half way along.
  [[nodiscard]] virtual SPoint Qry_MidPoint() const;
  [[nodiscard]] virtual double Qry_Length() const;
  [[nodiscard]] virtual bool Qry_IsStraight() const;
  // The point at the distance along the outline from its start.
  [[nodiscard]] virtual SPoint Qry_PointAtLength(double distance) const;
  // The point moved sideways by the offset (positive to the left of the direction of travel).
  [[nodiscard]] virtual SPoint Qry_OffsetPoint(const SPoint& point, double offset) const;
  // The point at the distance along the outline shifted sideways by the offset; when angle is
  // given it receives the direction of travel there (radians, counter-clockwise).
  [[nodiscard]] virtual SPoint Qry_PointTangentAt(double distance, double sideOffset,
                                                  double* angle) const;
  [[nodiscard]] virtual SPoint Qry_NearestPoint(const SPoint& point) const;
  // The distance along the outline from its start to a point on it.
  [[nodiscard]] virtual double Qry_DistanceFromStart(const SPoint& point) const;
  // Appends the points of the outline between the two distances, arcs stepped by step.
  virtual void TraceRange(SPointArray& points, double step, double from, double to) const;
  // A new outline parallel at the sideways distance; null by default.
  [[nodiscard]] virtual std::unique_ptr<outlineFigure> NewOffset(int distance) const;
  // Appends the outline as new arcs (straight ones for straight pieces), reversed when asked.
  virtual void AppendSegments(OutlineList& list, bool reversed) const;
  // A copy shortened at both ends, or null when nothing would remain; null by default.
  [[nodiscard]] virtual std::unique_ptr<outlineFigure> NewTrimmed(double trimStart,
                                                                  double trimEnd) const;
  [[nodiscard]] virtual bool Qry_HasOffset() const;
  // Start offset, start position, end offset, end position of offset transitions; false when
  // the outline has none (the default).
  virtual bool Qry_OffsetTransitions(double& startOffset, double& startPosition, double& endOffset,
                                     double& endPosition) const;
  // Intersections with another outline, added to the collection. With swapped false the first
  // parameter of each hit is measured along the receiver. True when a hit was added; the
  // defaults add nothing.
  virtual bool IntersectWith(const outlineFigure& other, kIntersectColl& result,
                             bool swapped) const;
  virtual bool IntersectWithArc(const olArc& arc, kIntersectColl& result, bool swapped) const;
  virtual bool IntersectWithLine(const olLn& line, kIntersectColl& result, bool swapped) const;
  virtual bool IntersectWith2(const outlineFigure& other, kIntersectColl& result,
                              bool swapped) const;
  // "outlinefigure" by default.
  [[nodiscard]] virtual std::wstring Qry_ClassTag() const;
  // The outline that carries the geometry; this by default.
  [[nodiscard]] virtual const outlineFigure* Qry_Base() const;
  [[nodiscard]] outlineFigure* Qry_Base() {
    return const_cast<outlineFigure*>(std::as_const(*this).Qry_Base());
  }
  // Draws the outline with the two lengths cut off its ends; nothing by default.
  virtual void RiraTrimmed(SDC& dc, double trimStart, double trimEnd);
  virtual void SetStart(const SPoint& point);
  virtual void SetEnd(const SPoint& point);
  // Takes over the other outline's geometry; nothing by default.
  virtual void AssignFrom(const outlineFigure& other);
  // Edits the end lying at the point in the point dialog; true when confirmed. False by default.
  virtual bool EditPointAt(const SPoint& point);
  virtual void ClearOffsetBelow(double value);
  // SVG of the part between two lengths from the start; nothing by default.
  virtual void SvgPathWrite(SvgWriter& writer, double start, double end) const;

  // The outline between the two distances traced into a new tracer.
  [[nodiscard]] std::unique_ptr<kTracer> NewTracerForRange(double step, double from,
                                                           double to) const;
  // Cuts the range into dashes (tracers appended to the list) separated by gaps. A first dash
  // over 0 replaces the dash length once; otherwise a first gap over 0 opens the walk. The walk
  // stops once no more than minimumRest remains; the answer is what remains (negative when the
  // last dash was cut at the end). A dash plus gap that does not advance makes the range one
  // dash.
  double SplitIntoDashes(TracerList& list, double step, double from, double to, double dash,
                         double gap, double firstDash, double firstGap, double minimumRest) const;
  // The same walk along this centre line, each dash given as a piece of both side outlines:
  // A at +halfWidth, B at -halfWidth.
  double SplitIntoDashPairs(TracerList& listA, TracerList& listB, const outlineFigure& outlineA,
                            const outlineFigure& outlineB, double halfWidth, double step,
                            double from, double to, double dash, double gap, double firstDash,
                            double firstGap, double minimumRest) const;

 protected:
  // "_length_=<rounded length>;_rotation_=<2 pi - clockwise angle of start->end>".
  [[nodiscard]] std::wstring StraightDimensionText() const;
};

// The dimension-text number formats, C locale whatever the user's locale.
[[nodiscard]] std::wstring FormatDimensionInt(long long value);
[[nodiscard]] std::wstring FormatDimensionReal(double value);
