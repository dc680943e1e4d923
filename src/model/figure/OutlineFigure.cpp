// Default bodies of the outline figures and the behaviour every outline shares: the creation
// drag, the tracked end handle, the size and dimension texts and the dash walks.
#include "model/figure/OutlineFigure.h"

#include <algorithm>
#include <functional>

#include "foundation/FreeSub.h"
#include "fw/core/CNumber.h"
#include "fw/core/StringTable.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/figure/Tracer.h"
#include "model/scale/Scale.h"
#include "model/shape/DragTracker.h"
#include "model/shape/LinearHooks.h"
#include "model/shape/RiraTracker.h"
#include "model/shape/Shape.h"
#include "resources/StringIds.h"

// Builds dragging, labelling and dashing on a small set of virtual queries, so a derived figure
// gets them by overriding its end points, length, tangent points and trace. The creation drag
// keeps its state in the tracker and reaches the geometry through SetStart and then SetEnd. Both
// dash splitters share one walk that works purely on distances; its callback turns each range into
// tracers through NewTracerForRange, which relies on the virtual TraceRange. Queries that a
// derived figure leaves alone give neutral answers: zero, an empty text, null or false.
FW_IMPLEMENT_SERIAL(outlineFigure, kFigure, 1)

namespace {

// The dash walk of both splitters; emit receives each dash's range along the receiver.
double WalkDashes(double from, double to, double dash, double gap, double firstDash,
                  double firstGap, double minimumRest,
                  const std::function<void(double, double)>& emit) {
  // With range 0..10, dash 4, gap 2, first gap 3 and minimum rest 0, the walk emits 3..7 and
  // 9..10, moves on to 13 and answers -3. The position advances by the full dash although the
  // emitted end is cut, so the overshoot shows in the answer.
  double pos = from;
  // Tested before the other guards, so an empty or reversed range with a minimum rest of 0 emits
  // nothing, even when dash and gap are both zero.
  if (to - pos <= minimumRest) return to - pos;
  double dashLength = dash;
  double gapLength = gap;
  bool inGap = false;
  // A first dash wins over a first gap; when both are positive the first gap is ignored.
  if (firstDash > 0) {
    dashLength = firstDash;
  } else if (firstGap > 0) {
    gapLength = firstGap;
    inGap = true;
  }
  // A dash and a gap that do not move on would walk forever: the range is one dash.
  if (dash + gap <= 0) {
    emit(pos, to);
    return 0.0;
  }
  double lastDashAt = 0.0;
  bool dashed = false;
  while (to - pos > minimumRest) {
    // A gap emits nothing but may carry the position past the end, so a negative answer can also
    // come from a gap. Restoring the regular length here makes the first gap count once.
    if (inGap) {
      pos += gapLength;
      gapLength = gap;
      inGap = false;
    } else {
      // Lengths too small to move the position on (at its magnitude) stall the walk: the rest
      // of the range is one dash.
      if (dashed && pos <= lastDashAt) {
        emit(pos, to);
        return 0.0;
      }
      lastDashAt = pos;
      dashed = true;
      emit(pos, std::min(pos + dashLength, to));
      pos += dashLength;
      dashLength = dash;
      inGap = true;
    }
  }
  return to - pos;
}

}  // namespace

// Integer conversion adds no digit grouping or decimal separator, so the plain library call
// suffices here.
std::wstring FormatDimensionInt(long long value) { return std::to_wstring(value); }

// Six digits after the point. std::to_wstring on a double traditionally takes its decimal
// separator from the process's C locale, hence the separate formatter.
std::wstring FormatDimensionReal(double value) { return fw::FormatFixed(value, 6); }

int outlineFigure::Ntfy_mouse(event_mouse& event, ksRiraTracker& tracker) {
  // Read before the switch, so the move that activates the drag is not snapped: until SetStart has
  // run, the figure's start does not yet belong to this drag.
  const bool active = (tracker.State & ksRiraTracker::kActive) != 0;
  if ((event.keyFlags & key_flags::kControl) != 0 && active &&
      (event.kind == event_mouse::kMove || event.kind == event_mouse::kLeftUp)) {
    event.point = SPoint::SnapTo15Degrees(event.point, Qry_StartPoint());
    event.xLocked = 1;
    event.yLocked = 1;
  }
  switch (event.kind) {
    case event_mouse::kMove:
      if ((event.keyFlags & key_flags::kLeftButton) == 0) return kMouseGoOn;
      if ((tracker.State & ksRiraTracker::kActive) == 0) {
        // The drag starts where the button went down.
        tracker.StartPoint = event.previous;
        tracker.CurrentPoint = event.previous;
        tracker.State |= ksRiraTracker::kActive;
        if (EditorWindow* window = event.Qry_Window()) window->SetCapture();
      }
      tracker.CurrentPoint = event.point;
      SetStart(tracker.StartPoint);
      SetEnd(event.point);
      return kMouseGoOn;
    case event_mouse::kLeftUp:
      // A release without a preceding drag ends the creation and leaves the figure's ends
      // unchanged.
      if (!active) return kMouseStop;
      tracker.CurrentPoint = event.point;
      SetStart(tracker.StartPoint);
      SetEnd(event.point);
      if (EditorWindow* window = event.Qry_Window()) window->ReleaseCapture();
      return kMouseDone;
    case event_mouse::kRightUp:
    case event_mouse::kCancel:
      return kMouseStop;
    default:
      return kMouseGoOn;
  }
}

void outlineFigure::WriteSizeText(std::wostream& out, const kScale& scale) const {
  std::wstring label = fw::StringTable::Load(ids::strings::kLengthLabel);
  if (label.empty()) label = L"Length: ";
  out << label << scale.FormatLuForUser(RoundToInt(Qry_Length()));
}

std::unique_ptr<kShape> outlineFigure::NewShapeWrapper() const {
  std::unique_ptr<kFigure> clone = Clone();
  // The cast is checked while the clone is still owned, so a failed cast destroys it. Ownership is
  // released only afterwards and passes straight to a new pointer of the outline type.
  auto* outline = dynamic_cast<outlineFigure*>(clone.get());
  if (outline == nullptr) return nullptr;
  (void)clone.release();
  return LinearHooks::NewFromOutline(std::unique_ptr<outlineFigure>(outline));
}

void outlineFigure::Ntfy_trackPoint(ksDragTracker& tracker, event_mouse& event) {
  SPoint anchor;
  // The anchor is the end that stays put: dragging the start (2) measures from the end, and the
  // reverse for 3. Other kinds return with the event unchanged.
  if (tracker.DragKind == 2) {
    anchor = Qry_EndPoint();
  } else if (tracker.DragKind == 3) {
    anchor = Qry_StartPoint();
  } else {
    return;
  }
  if ((event.keyFlags & key_flags::kControl) != 0) {
    event.point = SPoint::SnapTo15Degrees(event.point, anchor);
    event.xLocked = 1;
    event.yLocked = 1;
  } else {
    event.SnapToAxis(anchor);
  }
}

std::wstring outlineFigure::StraightDimensionText() const {
  // Length is rounded to a whole number while the rotation keeps six decimals. The subtraction
  // turns the clockwise angle into a counter-clockwise one without reducing it, so an angle of 0
  // is written as a full turn, 6.283185.
  return L"_length_=" + FormatDimensionInt(RoundToInt(Qry_Length())) + L";_rotation_=" +
         FormatDimensionReal(kFullTurn - AngleOfLine(Qry_StartPoint(), Qry_EndPoint()));
}

std::wstring outlineFigure::Qry_DimensionText(const kScale& /*scale*/, int /*option*/) const {
  return Qry_IsStraight() ? StraightDimensionText() : std::wstring();
}

std::wstring outlineFigure::Qry_SegmentTag() const { return std::wstring(); }

const outlineFigure* outlineFigure::Qry_ReservedFigure() const { return nullptr; }

SPoint outlineFigure::Qry_StartPoint() const { return SPoint(); }

SPoint outlineFigure::Qry_EndPoint() const { return SPoint(); }

SPoint outlineFigure::Qry_MidPoint() const { return SPoint(); }

double outlineFigure::Qry_Length() const { return 0.0; }

bool outlineFigure::Qry_IsStraight() const { return false; }

SPoint outlineFigure::Qry_PointAtLength(double /*distance*/) const { return SPoint(); }

SPoint outlineFigure::Qry_OffsetPoint(const SPoint& /*point*/, double /*offset*/) const {
  return SPoint();
}

// The angle is not written here, so a caller that may meet this default must initialise its
// variable first.
SPoint outlineFigure::Qry_PointTangentAt(double /*distance*/, double /*sideOffset*/,
                                         double* /*angle*/) const {
  return SPoint();
}

SPoint outlineFigure::Qry_NearestPoint(const SPoint& /*point*/) const { return SPoint(); }

double outlineFigure::Qry_DistanceFromStart(const SPoint& /*point*/) const { return 0.0; }

void outlineFigure::TraceRange(SPointArray& /*points*/, double /*step*/, double /*from*/,
                               double /*to*/) const {}

std::unique_ptr<outlineFigure> outlineFigure::NewOffset(int /*distance*/) const { return nullptr; }

void outlineFigure::AppendSegments(OutlineList& /*list*/, bool /*reversed*/) const {}

std::unique_ptr<outlineFigure> outlineFigure::NewTrimmed(double /*trimStart*/,
                                                         double /*trimEnd*/) const {
  return nullptr;
}

bool outlineFigure::Qry_HasOffset() const { return false; }

// False leaves all four outputs untouched; they may be read only after true.
bool outlineFigure::Qry_OffsetTransitions(double& /*startOffset*/, double& /*startPosition*/,
                                          double& /*endOffset*/, double& /*endPosition*/) const {
  return false;
}

bool outlineFigure::IntersectWith(const outlineFigure& /*other*/, kIntersectColl& /*result*/,
                                  bool /*swapped*/) const {
  return false;
}

bool outlineFigure::IntersectWithArc(const olArc& /*arc*/, kIntersectColl& /*result*/,
                                     bool /*swapped*/) const {
  return false;
}

bool outlineFigure::IntersectWithLine(const olLn& /*line*/, kIntersectColl& /*result*/,
                                      bool /*swapped*/) const {
  return false;
}

bool outlineFigure::IntersectWith2(const outlineFigure& /*other*/, kIntersectColl& /*result*/,
                                   bool /*swapped*/) const {
  return false;
}

std::wstring outlineFigure::Qry_ClassTag() const { return L"outlinefigure"; }

// The non-const overload casts const away from this answer, so an override must return a figure
// that may really be modified.
const outlineFigure* outlineFigure::Qry_Base() const { return this; }

void outlineFigure::RiraTrimmed(SDC& /*dc*/, double /*trimStart*/, double /*trimEnd*/) {}

void outlineFigure::SetStart(const SPoint& /*point*/) {}

void outlineFigure::SetEnd(const SPoint& /*point*/) {}

void outlineFigure::AssignFrom(const outlineFigure& /*other*/) {}

bool outlineFigure::EditPointAt(const SPoint& /*point*/) { return false; }

void outlineFigure::ClearOffsetBelow(double /*value*/) {}

void outlineFigure::SvgPathWrite(SvgWriter& /*writer*/, double /*start*/, double /*end*/) const {}

// Both distances count from the outline's start. A figure without its own TraceRange yields a
// tracer built from no points, not null.
std::unique_ptr<kTracer> outlineFigure::NewTracerForRange(double step, double from,
                                                          double to) const {
  SPointArray points;
  TraceRange(points, step, from, to);
  return std::make_unique<kTracer>(points);
}

double outlineFigure::SplitIntoDashes(TracerList& list, double step, double from, double to,
                                      double dash, double gap, double firstDash, double firstGap,
                                      double minimumRest) const {
  return WalkDashes(from, to, dash, gap, firstDash, firstGap, minimumRest,
                    [&](double p, double q) { list.push_back(NewTracerForRange(step, p, q)); });
}

double outlineFigure::SplitIntoDashPairs(TracerList& listA, TracerList& listB,
                                         const outlineFigure& outlineA,
                                         const outlineFigure& outlineB, double halfWidth,
                                         double step, double from, double to, double dash,
                                         double gap, double firstDash, double firstGap,
                                         double minimumRest) const {
  // The piece of a side outline beside the centre line's range p..q.
  const auto side = [&](const outlineFigure& outline, double offset, double p, double q) {
    // A side outline differs in length from the centre line on a bend, so distances are carried
    // over by projecting the point beside the centre. On a counter-clockwise centre arc of radius
    // 100, distance 78.5 (45 degrees) with half width 10 becomes about 70.7 on concentric side A
    // and 86.4 on B. Distance 0 skips the projection, so the dash begins exactly at the side's
    // start.
    const double start =
        p == 0.0 ? 0.0 : outline.Qry_DistanceFromStart(Qry_PointTangentAt(p, offset, nullptr));
    const double end =
        std::min(outline.Qry_Length(),
                 outline.Qry_DistanceFromStart(Qry_PointTangentAt(q, offset, nullptr)));
    return outline.NewTracerForRange(step, start, end);
  };
  return WalkDashes(from, to, dash, gap, firstDash, firstGap, minimumRest, [&](double p, double q) {
    // Both lists grow together, so pieces appended in the same step belong to the same dash.
    listA.push_back(side(outlineA, halfWidth, p, q));
    listB.push_back(side(outlineB, -halfWidth, p, q));
  });
}
