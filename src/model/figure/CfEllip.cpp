// The ellipse figure: foci, sampling and tracing, hit tests, frame edits with their trace
// updates, conversions, the record and drawing.
#include "model/figure/CfEllip.h"

#include <algorithm>
#include <cmath>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/core/StringTable.h"
#include "model/ConversionContext.h"
#include "model/dc/SDC.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/FigureMath.h"
#include "model/scale/Scale.h"
#include "resources/StringIds.h"

// Treats an ellipse as a rectangle frame, which holds centre, size and rotation, plus a trace of
// outline points derived from it. Hit tests and distances work from the two foci computed from the
// frame, while sampled points give the box of a tilted ellipse and the polygon that replaces a
// sheared one. An edit changes the frame first and then brings the trace along, by shifting or
// mirroring it, marking it stale or resetting it. Drawing refreshes the trace before the figure
// goes to the context, so a new kind of edit has to deal with both members.
FW_IMPLEMENT_SERIAL(cfEllip, closedFigure, 1)

namespace {

constexpr double kPi = 3.141592653589793;

// An empty result from the string table selects the fallback, so a label is still written when the
// resource has no text.
std::wstring LoadOr(int id, const wchar_t* fallback) {
  std::wstring text = fw::StringTable::Load(static_cast<unsigned>(id));
  return text.empty() ? std::wstring(fallback) : text;
}

// Points of a trace at the step over the half-axes sum (at least eight, at most a million).
int TraceCount(std::int32_t width, std::int32_t height, double step) {
  // Written as a negation so that a NaN step takes this exit too, along with zero and negative
  // steps.
  if (!(step > 0.0)) return cfEllip::kMinTracePoints;
  // Half the axes' sum times pi is about half the outline's length. With width and height 100 and
  // step 8 this gives 100 * pi / 8 = 39.27, so 39 points. The cap is applied before the cast
  // because a double beyond the int range cannot be converted.
  const double n = (height * 0.5 + width * 0.5) * kPi / step;
  return std::max(cfEllip::kMinTracePoints, static_cast<int>(std::min(n, 1.0e6)));
}

}  // namespace

cfEllip::cfEllip(const kRect& rect) : frame_(rect) { ResetTraceFromFrame(); }

cfEllip::cfEllip(const closedFigure& other) : frame_(other) { ResetTraceFromFrame(); }

// The frame is rebuilt from the other frame's rect and the trace is taken over as it stands, step
// and stale mark included, so a copy does not lose a refined trace.
cfEllip::cfEllip(const cfEllip& other) : closedFigure(), frame_(other.frame_.Rect()) {
  trace_ = other.trace_;
}

void cfEllip::ResetTraceFromFrame() { trace_.TraceRect(frame_.Rect()); }

void cfEllip::Qry_Foci(SPoint& first, SPoint& second) const {
  const SPoint c = frame_.Qry_CenterPoint();
  first = c;
  second = c;
  const std::int32_t w = frame_.Qry_Width();
  const std::int32_t h = frame_.Qry_Height();
  // Equal axes have no major axis to choose; both outputs already hold the centre.
  if (w == h) return;
  const double a = w * 0.5;
  const double b = h * 0.5;
  if (a > b) {
    // Distance from centre to focus. Width 100 and height 60 give a = 50, b = 30 and e = 40, so
    // the foci lie 40 to either side of the centre before the rotation is applied.
    const std::int32_t e = RoundToInt(std::sqrt(a * a - b * b));
    first = SPoint(WrapToInt32(std::int64_t{c.x} + e), c.y);
    second = SPoint(WrapToInt32(std::int64_t{c.x} - e), c.y);
  } else {
    const std::int32_t e = RoundToInt(std::sqrt(b * b - a * a));
    first = SPoint(c.x, WrapToInt32(std::int64_t{c.y} + e));
    second = SPoint(c.x, WrapToInt32(std::int64_t{c.y} - e));
  }
  // The foci were placed for an upright frame, so the rotation about the centre must come last.
  const double phi = frame_.Qry_Rotation();
  if (phi != 0.0) {
    first.RotateAbout(phi, c);
    second.RotateAbout(phi, c);
  }
}

void cfEllip::SamplePoints(SPointArray& points, int count) const {
  points.RemoveAll();
  const SPoint c = frame_.Qry_CenterPoint();
  const double a = frame_.Qry_Width() * 0.5;
  const double b = frame_.Qry_Height() * 0.5;
  const double phi = frame_.Qry_Rotation();
  const double cosPhi = std::cos(phi);
  const double sinPhi = std::sin(phi);
  // A count of zero leaves the list empty; the test keeps the division from running with it.
  const double delta = count > 0 ? kFullTurn / count : 0.0;
  const double cosDelta = std::cos(delta);
  const double sinDelta = std::sin(delta);
  double cosT = 1.0;
  double sinT = 0.0;
  for (int i = 0; i < count; ++i) {
    points.Add(SPoint(RoundToInt(c.x + a * cosT * cosPhi - b * sinT * sinPhi),
                      RoundToInt(c.y + a * cosT * sinPhi + b * sinT * cosPhi)));
    // The angle advances by the addition formulas, so sine and cosine are called once per list and
    // not once per point. The new cosine waits in nextCos because the next line still needs the
    // old one.
    const double nextCos = cosT * cosDelta - sinT * sinDelta;
    sinT = sinT * cosDelta + cosT * sinDelta;
    cosT = nextCos;
  }
}

void cfEllip::TracePoints(SPointArray& points, double step) const {
  SamplePoints(points, TraceCount(frame_.Qry_Width(), frame_.Qry_Height(), std::max(1.0, step)));
}

SPoint cfEllip::PointAtAngle(double t) const {
  // t is the ellipse parameter, not the direction seen from the centre. With width 100, height 60
  // and t = 45 degrees the offset is (35, 21), which lies at about 31 degrees.
  const SPoint c = frame_.Qry_CenterPoint();
  // Coordinates wrap as the figures' do: a centre near the end of the range does not overflow.
  SPoint point(
      WrapToInt32(std::int64_t{c.x} + RoundToInt(frame_.Qry_Width() * 0.5 * std::cos(t))),
      WrapToInt32(std::int64_t{c.y} + RoundToInt(frame_.Qry_Height() * 0.5 * std::sin(t))));
  const double phi = frame_.Qry_Rotation();
  if (phi != 0.0) point.RotateAbout(phi, c);
  return point;
}

void cfEllip::Serialize(fw::Archive& archive) {
  SerializeByte(archive, kSchema);
  frame_.Serialize(archive);
  if (archive.IsStoring()) {
    // Without a trace of its own the figure stores the step of one never refined.
    archive << (kConversionContext::Current().ellipseWithoutTracer ? kTracer::kCoarseStep
                                                                   : trace_.step);
    return;
  }
  // The stored step is read to move past it and then dropped: the trace is rebuilt from the loaded
  // frame.
  static_cast<void>(archive.Read<double>());
  ResetTraceFromFrame();
}

void cfEllip::WriteSizeText(std::wostream& out, const kScale& scale) const {
  const std::int32_t w = frame_.Qry_Width();
  if (w != frame_.Qry_Height()) {
    frame_.WriteSizeText(out, scale);
    return;
  }
  // Equal axes are reported as a circle, by half the width.
  out << LoadOr(ids::strings::kRadiusLabel, L"Radius: ")
      << scale.FormatLuForUser(RoundToInt(w * 0.5));
}

bool cfEllip::Qry_ContainsPoint(const SPoint& point) const {
  // The frame test comes first and rejects far points before any square root is taken.
  if (!frame_.Qry_ContainsPoint(point)) return false;
  const std::int32_t w = frame_.Qry_Width();
  const std::int32_t h = frame_.Qry_Height();
  if (w == h) return point.Distance(frame_.Qry_CenterPoint()) <= w * 0.5;
  SPoint f1;
  SPoint f2;
  Qry_Foci(f1, f2);
  const double major = 2.0 * std::max(w / 2, h / 2);
  // Inside, the distances to the foci add up to less than the major axis. For 100 by 60 with foci
  // at +40 and -40, a point 49 right of the centre gives 9 + 89 = 98, which is below 100.
  return major > point.Distance(f1) + point.Distance(f2);
}

bool cfEllip::Qry_OnEdge(const SPoint& point, double tolerance) const {
  return Qry_Distance(point) <= tolerance;
}

double cfEllip::Qry_Distance(const SPoint& point) const {
  const std::int32_t w = frame_.Qry_Width();
  const std::int32_t h = frame_.Qry_Height();
  if (w == h) return std::fabs(w * 0.5 - point.Distance(frame_.Qry_CenterPoint()));
  SPoint f1;
  SPoint f2;
  Qry_Foci(f1, f2);
  const double major = std::max(w, h);
  // Exact along the major axis, an estimate elsewhere. For 100 by 60, a point 60 right of the
  // centre gives (20 + 100 - 100) / 2 = 10, the true gap; a point 40 above it gives about 6.6
  // where the true gap is 10. Qry_OnEdge compares its tolerance with this value.
  return std::fabs(major - (point.Distance(f1) + point.Distance(f2))) * 0.5;
}

void cfEllip::BuildHandles(SDC& dc, HandleList& handles) const { frame_.BuildHandles(dc, handles); }

LRect cfEllip::Qry_BoundRect() const {
  SPoint f1;
  SPoint f2;
  Qry_Foci(f1, f2);
  // Foci sharing an x or a y mean that the axes run along the coordinate axes, where the frame's
  // box fits the ellipse. A tilted frame's box would be larger than the curve, hence the sampling
  // below.
  if (f1.x == f2.x || f1.y == f2.y || frame_.Qry_Width() == frame_.Qry_Height()) {
    return frame_.Qry_BoundRect();
  }
  SPointArray points;
  SamplePoints(points, kBoxSamples);
  if (points.GetSize() == 0) return frame_.Qry_BoundRect();
  LRect box{points[0].x, points[0].y, points[0].x, points[0].y};
  for (int i = 1; i < points.GetSize(); ++i) {
    box.left = std::min(box.left, points[i].x);
    box.right = std::max(box.right, points[i].x);
    // In this box top is the largest y and bottom the smallest.
    box.top = std::max(box.top, points[i].y);
    box.bottom = std::min(box.bottom, points[i].y);
  }
  return box;
}

std::unique_ptr<kFigure> cfEllip::Clone() const { return std::make_unique<cfEllip>(*this); }

bool cfEllip::Qry_HandleRole(const SPoint& point, int& kind, int& index, double& angle) const {
  return frame_.Qry_HandleRole(point, kind, index, angle);
}

void cfEllip::Transform(const kMatrix& matrix) {
  frame_.Transform(matrix);
  // The old points no longer match the frame; the mark asks for a new trace at the next refresh.
  trace_.stale = 1;
}

void cfEllip::Scale(double factor) {
  frame_.Scale(factor);
  trace_.stale = 1;
}

void cfEllip::Offset(std::int32_t dx, std::int32_t dy) {
  frame_.Offset(dx, dy);
  // A shift moves the existing points along with the frame, so a refined trace stays usable. The
  // two flips work the same way.
  trace_.Offset(dx, dy);
}

void cfEllip::RotateAbout(double angle, const SPoint& centre) {
  frame_.RotateAbout(angle, centre);
  trace_.stale = 1;
}

void cfEllip::FlipHorizontalAbout(std::int32_t x) {
  frame_.FlipHorizontalAbout(x);
  trace_.FlipHorizontalAbout(x);
}

void cfEllip::FlipVerticalAbout(std::int32_t y) {
  frame_.FlipVerticalAbout(y);
  trace_.FlipVerticalAbout(y);
}

void cfEllip::Rira(SDC& dc) {
  // The refresh must precede the drawing call, since edits may have left the trace stale.
  trace_.RefreshEllipse(*this, dc);
  dc.RiraEllipseFigure(*this);
}

void cfEllip::MoveHandle(const SPoint& point, int kind, int index, double angle,
                         std::int32_t& extra1, std::int32_t& extra2) {
  frame_.MoveHandle(point, kind, index, angle, extra1, extra2);
  // A handle drag can change size, centre and rotation together, so the trace starts again from
  // the frame's corners.
  ResetTraceFromFrame();
}

void cfEllip::SetFromDrag(const SPoint& anchor, const SPoint& current) {
  frame_.SetFromDrag(anchor, current);
  ResetTraceFromFrame();
}

std::unique_ptr<cfRect> cfEllip::Qry_OrientedRect() const {
  return std::make_unique<cfRect>(frame_.Rect());
}

std::unique_ptr<cfSq> cfEllip::Qry_AsSquare() const { return frame_.Qry_AsSquare(); }

std::unique_ptr<cfEllip> cfEllip::Qry_AsCircle() const { return frame_.Qry_AsCircle(); }

std::unique_ptr<cfEllip> cfEllip::Qry_AsEllipse() const { return std::make_unique<cfEllip>(*this); }

std::unique_ptr<cfEllip> cfEllip::Qry_AsCircumscribedEllipse() const {
  return std::make_unique<cfEllip>(*this);
}

std::unique_ptr<closedFigure> cfEllip::Qry_TransformedCopy(const kMatrix& matrix) const {
  std::unique_ptr<closedFigure> result = frame_.Qry_TransformedCopy(matrix);
  // If the frame is still a rectangle after the matrix, its ellipse is the answer. Another figure
  // type, or null, goes on to the polygon.
  if (const auto* rect = dynamic_cast<const cfRect*>(result.get())) {
    return std::make_unique<cfEllip>(rect->Rect());
  }
  // A shear: a polygon of sample points about (h + w) / 25 apart, from an unrotated copy whose
  // polygon then takes the rotation.
  const std::int32_t w = frame_.Qry_Width();
  const std::int32_t h = frame_.Qry_Height();
  // The sum is taken in 64 bits because two large sides can exceed 32. Dividing by 25 makes the
  // count independent of size: 12.5 * pi = 39.27, so 39 points; a frame of size zero has step 0
  // and gets the minimum of eight.
  const double step = static_cast<double>(std::int64_t{h} + w) / 25.0;
  const int count = TraceCount(w, h, step);
  const double phi = frame_.Qry_Rotation();
  SPointArray points;
  if (phi == 0.0) {
    SamplePoints(points, count);
  } else {
    cfEllip upright(*this);
    upright.SetRotation(0.0);
    upright.SamplePoints(points, count);
  }
  std::unique_ptr<cfPolyg> polygon = cfPolyg::FromPoints(points);
  if (!polygon) return nullptr;
  // The rotation has to be applied before the matrix; a shear followed by a rotation gives a
  // different shape.
  if (phi != 0.0) polygon->SetRotation(phi);
  polygon->Transform(matrix);
  return polygon;
}

void cfEllip::SetRotation(double angle) {
  frame_.SetRotation(angle);
  ResetTraceFromFrame();
}

int cfEllip::Qry_NameId() const { return ids::strings::kEllipseName; }

int cfEllip::Qry_ToolMessageId() const { return ids::strings::kEllipseToolMessage; }
