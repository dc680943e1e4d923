// The rectangle family: corners, record, hit tests, handles and handle drags, transforms with
// their angle rules, conversions, texts and drawing.
#include "model/figure/CfRect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/core/CNumber.h"
#include "fw/core/StringTable.h"
#include "model/ConversionContext.h"
#include "model/cmd/Event.h"
#include "model/dc/SDC.h"
#include "model/figure/CfEllip.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/FigureMath.h"
#include "model/figure/Line.h"
#include "model/figure/OutlineFigure.h"
#include "model/geom/Matrix.h"
#include "model/scale/Scale.h"
#include "model/shape/HandlePoint.h"
#include "model/shape/RiraTracker.h"
#include "resources/StringIds.h"

// Holds an oriented rectangle as a centre, a size, a rotation and four stored corners, and derives
// the square from it by keeping both sides equal. Hit tests, drawing and bounds read only the
// corners, so a change to the centre, size or rotation has to be followed by a rebuild of the
// corners. A handle drag runs from BuildHandles, which places the handles, through Qry_HandleRole,
// which turns a point into a kind, an index and an angle, to MoveHandle, which takes these three
// back. Transform changes the figure in place and keeps its type, while Qry_TransformedCopy may
// answer with another type of figure.
FW_IMPLEMENT_SERIAL(cfRect, closedFigure, 1)
FW_IMPLEMENT_SERIAL(cfSq, cfRect, 1)

namespace {

constexpr double kPi = 3.141592653589793;
// Rotations under one degree that Scale and the square's transforms leave out.
constexpr double kOneDegree = 0.017453292519943295;
// The diagonals of a transformed copy may differ by this share of the second one.
constexpr double kShearShare = 0.01;

constexpr int kCornerPriority = 3;
constexpr int kSidePriority = 2;
// Handles stand this many device pixels outside the figure.
constexpr double kHandleGapPixels = 4.0;

SPoint Turned(const SPoint& point, double angle, const SPoint& centre) {
  SPoint turned = point;
  turned.RotateAbout(angle, centre);
  return turned;
}

// The sum is formed in 64 bits, so a shift past the 32-bit range wraps instead of being a signed
// overflow.
SPoint Shifted(const SPoint& point, std::int32_t dx, std::int32_t dy) {
  return SPoint(WrapToInt32(std::int64_t{point.x} + dx), WrapToInt32(std::int64_t{point.y} + dy));
}

// Counter-clockwise angle of the vector from -> to.
double CounterClockwiseAngle(const SPoint& from, const SPoint& to) {
  // Points at equal height are answered here, which also covers two equal points: they give 0 and
  // never reach the division by a zero length.
  if (from.y == to.y) return to.x < from.x ? kPi : 0.0;
  const double dx = static_cast<double>(to.x) - from.x;
  const double dy = static_cast<double>(to.y) - from.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  double theta = std::acos(std::clamp(dx / length, -1.0, 1.0));
  // acos yields only 0 to pi, so the sign of the height difference picks the half plane, with y
  // growing upwards. From (0, 0) to (0, 10), acos gives pi/2, this line makes it 3 pi/2, and the
  // return gives pi/2.
  if (from.y < to.y) theta = kFullTurn - theta;
  return 6.283185307179586 - theta;
}

std::int32_t MeanRounded(double a, double b) { return RoundToInt((a + b) / 2); }

// An empty string from the table counts as absent and the fallback is used, so the size texts keep
// their label or separator.
std::wstring LoadOr(int id, const wchar_t* fallback) {
  std::wstring text = fw::StringTable::Load(static_cast<unsigned>(id));
  return text.empty() ? std::wstring(fallback) : text;
}

// The position is where the handle stands, the anchor the point of the figure it belongs to.
// Qry_HandleRole compares with ==, so an anchor has to be computed exactly as it is there.
void AppendHandle(SDC& dc, HandleList& handles, const SPoint& position, const SPoint& anchor,
                  int priority, int direction) {
  handles.push_back(std::make_unique<CRectHandlePoint>(
      position, anchor, 0u, CHandlePoint::kCrossCursor, priority, direction, dc, -1));
}

// The handle frame: the rectangle grown by g = ceil(4 device pixels) on every side when that
// leaves it a positive size.
kRect HandleFrame(const kRect& rect, const SDC& dc) {
  kRect frame(rect.centre, rect.width, rect.height, rect.rotation);
  // Rounded up, so the gap does not fall below four pixels. At 2.5 units per pixel g is 10, and a
  // width of 100 becomes 120 about the same centre.
  const auto g = static_cast<std::int64_t>(std::ceil(kHandleGapPixels * dc.luPerPixel));
  const std::int64_t width = std::int64_t{rect.width} + 2 * g;
  const std::int64_t height = std::int64_t{rect.height} + 2 * g;
  // A sum that is not positive leaves the frame equal to the rectangle, so the handles then stand
  // on the figure itself.
  if (width > 0 && height > 0) {
    frame.width = WrapToInt32(width);
    frame.height = WrapToInt32(height);
    frame.BuildCorners();
  }
  return frame;
}

}  // namespace

// ---- cfRect ----

cfRect::cfRect(const SPoint& centre, std::int32_t width, std::int32_t height, double rotation)
    : rect_(centre, width, height, rotation) {}

cfRect::cfRect(const kRect& rect) : rect_(rect) {}

// Only the centre, size and rotation are asked of the other figure; its outline is not copied.
cfRect::cfRect(const closedFigure& other)
    : rect_(other.Qry_CenterPoint(), other.Qry_Width(), other.Qry_Height(), other.Qry_Rotation()) {}

cfRect::cfRect(const LRect& box) { rect_.SetFromRect(box); }

void cfRect::CopyGeometry(const cfRect& other) { rect_ = other.rect_; }

void cfRect::SetFromBox(const LRect& box) { rect_.SetFromRect(box); }

double cfRect::NormalizeRotation(double angle) {
  double u = angle;
  for (int turns = 0; turns < 3 && (u < 0.0 || u > kFullTurn); ++turns) {
    u += u < 0.0 ? kFullTurn : -kFullTurn;
  }
  // Written as a negated range test so that NaN, which fails both comparisons, gives 0 too, as
  // does an angle still out of range after three turns.
  if (!(u >= 0.0 && u <= kFullTurn)) return 0.0;
  // Angles within the tolerance of 0 or of a full turn become exactly 0, because other methods
  // compare the rotation with 0.0 to recognise an upright rectangle.
  if (u < kRect::kRotationTolerance || kFullTurn - u < kRect::kRotationTolerance) return 0.0;
  return u;
}

void cfRect::Serialize(fw::Archive& archive) { rect_.Serialize(archive); }

int cfRect::Ntfy_mouse(event_mouse& event, ksRiraTracker& tracker) {
  if ((tracker.State & ksRiraTracker::kActive) != 0 &&
      (event.kind == event_mouse::kMove || event.kind == event_mouse::kLeftUp) &&
      (event.keyFlags & key_flags::kControl) != 0) {
    // The event itself is changed before the base tool sees it, so that tool works with the
    // snapped point. Button release is included, otherwise the last point of a drag would leave
    // the diagonal.
    event.point = SPoint::SnapToDiagonal(event.point, event.previous);
    event.xLocked = 1;
    event.yLocked = 1;
  }
  return closedFigure::Ntfy_mouse(event, tracker);
}

void cfRect::WriteSizeText(std::wostream& out, const kScale& scale) const {
  out << scale.FormatLuForUser(rect_.width) << LoadOr(ids::strings::kSizeTimes, L" x ")
      << scale.FormatLuForUser(rect_.height);
}

bool cfRect::Qry_ContainsPoint(const SPoint& point) const {
  return point.IsInsidePolygon(rect_.corners.data(), 4);
}

bool cfRect::Qry_OnEdge(const SPoint& point, double tolerance) const {
  // The remainder closes the outline: for j = 3 the side runs from corner 3 back to corner 0.
  for (int j = 0; j < 4; ++j) {
    if (olLn(rect_.corners[j], rect_.corners[(j + 1) % 4]).Qry_OnEdge(point, tolerance)) {
      return true;
    }
  }
  return false;
}

// Measures to the four sides only; a point inside the rectangle gets no special treatment.
double cfRect::Qry_Distance(const SPoint& point) const {
  double nearest = olLn(rect_.corners[0], rect_.corners[1]).Qry_Distance(point);
  for (int j = 1; j < 4; ++j) {
    nearest =
        std::min(nearest, olLn(rect_.corners[j], rect_.corners[(j + 1) % 4]).Qry_Distance(point));
  }
  return nearest;
}

void cfRect::BuildHandles(SDC& dc, HandleList& handles) const {
  const kRect frame = HandleFrame(rect_, dc);
  const Quad& f = frame.corners;
  const Quad& c = rect_.corners;
  // Opposite handles share a direction class: corners 1 and 2, sides 3 and 4.
  static constexpr int kCornerDirection[4] = {1, 2, 1, 2};
  static constexpr int kSideDirection[4] = {3, 4, 3, 4};
  for (int i = 0; i < 4; ++i) {
    const int next = (i + 1) % 4;
    // Positions come from the grown frame and anchors from the rectangle itself. Corner i is
    // followed by the side from i to i + 1, the same indices that Qry_HandleRole reports.
    AppendHandle(dc, handles, f[i], c[i], kCornerPriority, kCornerDirection[i]);
    AppendHandle(dc, handles, TruncatedMiddle(f[i], f[next]), TruncatedMiddle(c[i], c[next]),
                 kSidePriority, kSideDirection[i]);
  }
}

LRect cfRect::Qry_BoundRect() const { return QuadBoundRect(rect_.corners); }

std::unique_ptr<kFigure> cfRect::Clone() const { return std::make_unique<cfRect>(rect_); }

// Matches exactly, without a tolerance. Corners are tried first, so they win where a side's middle
// falls on a corner of a tiny rectangle. Without a match the three outputs stay as they were.
bool cfRect::Qry_HandleRole(const SPoint& point, int& kind, int& index, double& angle) const {
  const Quad& c = rect_.corners;
  for (int i = 0; i < 4; ++i) {
    if (point == c[i]) {
      kind = kCornerHandle;
      index = i;
      // The angle at corner i between the side to i + 1 and the diagonal. MoveHandle needs it to
      // rebuild the sides from the length of the diagonal alone.
      angle = AngleBetween(c[i], c[(i + 1) % 4], c[(i + 2) % 4]);
      return true;
    }
  }
  for (int j = 0; j < 4; ++j) {
    if (point == TruncatedMiddle(c[j], c[(j + 1) % 4])) {
      kind = kSideHandle;
      index = j;
      angle = AngleBetween(c[j], c[(j + 1) % 4], c[(j + 2) % 4]);
      return true;
    }
  }
  return false;
}

void cfRect::Transform(const kMatrix& matrix) {
  Quad c = rect_.corners;
  for (SPoint& p : c) matrix.Transform(p);
  TransformWithCorners(matrix, c);
}

// Expects the corners already transformed by the same matrix while rect_ still holds the old
// geometry, since the centre and the axis are transformed from it here.
void cfRect::TransformWithCorners(const kMatrix& matrix, const Quad& c) {
  // Opposite sides may differ slightly after rounding, so their mean is taken. Sides 1-2 and 0-3
  // are the width, sides 0-1 and 2-3 the height.
  const std::int32_t width = MeanRounded(c[1].Distance(c[2]), c[0].Distance(c[3]));
  const std::int32_t height = MeanRounded(c[2].Distance(c[3]), c[0].Distance(c[1]));
  SPoint centre = rect_.centre;
  matrix.Transform(centre);
  // A point along the rectangle's own x axis shows where the axis goes.
  const SPoint r0 = rect_.centre;
  // Taking width plus height as the distance keeps the point far from the centre, where rounding
  // to whole coordinates disturbs the angle little.
  SPoint r1(WrapToInt32(std::int64_t{r0.x} + rect_.width + rect_.height), r0.y);
  if (rect_.rotation != 0.0) r1.RotateAbout(rect_.rotation, r0);
  matrix.Transform(r1);
  const double u = NormalizeRotation(CounterClockwiseAngle(centre, r1));
  // Built upright first and turned afterwards, so the new angle replaces the old rotation instead
  // of adding to it.
  rect_ = kRect(centre, width, height, 0.0);
  if (u != 0.0) RotateAbout(u, centre);
}

void cfRect::Scale(double factor) { rect_.Scale(factor); }

// Shifts the stored corners by the same amounts rather than rebuilding them, so no rounding
// enters. MoveHandle relies on this to put its fixed corner back exactly.
void cfRect::Offset(std::int32_t dx, std::int32_t dy) {
  rect_.centre = Shifted(rect_.centre, dx, dy);
  for (SPoint& corner : rect_.corners) corner = Shifted(corner, dx, dy);
}

void cfRect::Rotate(double angle) { RotateAbout(angle, rect_.centre); }

void cfRect::RotateAbout(double angle, const SPoint& centre) {
  // A turn about the own centre must leave it untouched. Rotate passes a reference to that very
  // centre, so the test also keeps the pivot from changing during its own turn.
  if (centre != rect_.centre) rect_.centre.RotateAbout(angle, centre);
  rect_.rotation = NormalizeRotation(rect_.rotation + angle);
  // Corners are computed anew from the centre, size and angle instead of being turned one by one,
  // so repeated rotations do not pile up rounding errors in the shape.
  RecalcCorners();
}

void cfRect::FlipHorizontalAbout(std::int32_t x) {
  if (x != rect_.centre.x) rect_.centre.x = MirrorCoordinate(x, rect_.centre.x);
  RecalcCorners();
}

void cfRect::FlipVerticalAbout(std::int32_t y) {
  if (y != rect_.centre.y) rect_.centre.y = MirrorCoordinate(y, rect_.centre.y);
  RecalcCorners();
}

void cfRect::Rira(SDC& dc) { dc.RiraPolygon(rect_.corners.data(), 4); }

void cfRect::MoveHandle(const SPoint& point, int kind, int index, double angle,
                        std::int32_t& /*extra1*/, std::int32_t& /*extra2*/) {
  // Other kinds and indices outside 0 to 3 leave the rectangle unchanged; the corner arithmetic
  // below depends on that range.
  if ((kind != kCornerHandle && kind != kSideHandle) || index < 0 || index > 3) return;
  // Kept to undo the whole step if the drag collapses the rectangle.
  const kRect saved = rect_;
  const int i = index;
  const int i1 = (i + 1) % 4;
  const int i2 = (i + 2) % 4;
  const int i3 = (i + 3) % 4;
  Quad c = rect_.corners;
  if (kind == kCornerHandle) {
    // The opposite corner stays; the new corner lies on the old diagonal's direction.
    const double d = c[i2].Distance(point);
    // The old x values are saved because c[i] is overwritten before they decide which sides were
    // vertical.
    const std::int32_t oldX = c[i].x;
    const std::int32_t oldX1 = c[i1].x;
    const std::int32_t oldX2 = c[i2].x;
    c[i] = Turned(Moved(c[i2], c[i3], d), angle, c[i2]);
    // With a vertical side the other two corners are combined from known coordinates, which keeps
    // an upright rectangle exactly upright; the trigonometric branch could be off by a unit.
    if (oldX == oldX1) {
      c[i1] = SPoint(c[i].x, c[i2].y);
      c[i3] = SPoint(c[i2].x, c[i].y);
    } else if (oldX1 == oldX2) {
      c[i1] = SPoint(c[i2].x, c[i].y);
      c[i3] = SPoint(c[i].x, c[i2].y);
    } else {
      // The new length of side i to i + 1, the diagonal times the cosine. For a height of 30 and a
      // width of 40 grabbed at corner 0 the cosine is 0.6, so a diagonal of 100 gives 60 by 80 and
      // the proportions stay.
      const double s = std::fabs(std::cos(angle)) * d;
      c[i1] = Turned(Moved(c[i], c[i2], s), -angle, c[i]);
      c[i3] = Turned(Moved(c[i2], c[i], s), -angle, c[i2]);
    }
  } else {
    // The opposite side stays; the dragged side's midpoint lands on the pointer.
    const SPoint o = TruncatedMiddle(c[i2], c[i3]);
    const SPoint q = Moved(o, point, o.Distance(point));
    std::int32_t dx = WrapToInt32(std::int64_t{q.x} - o.x);
    std::int32_t dy = WrapToInt32(std::int64_t{q.y} - o.y);
    // The sides leading to the fixed one are vertical here, so sideways movement is dropped. With
    // the fixed middle at (0, 0) and the pointer at (7, 30), the dragged side lands at y = 30.
    if (c[i].x == c[i3].x) {
      dx = 0;
    } else if (c[i].y == c[i3].y) {
      dy = 0;
    }
    c[i] = Shifted(c[i3], dx, dy);
    c[i1] = Shifted(c[i2], dx, dy);
  }
  // The rebuild from a truncated centre and rounded lengths can shift the corners by a little. The
  // corner opposite i is remembered and the result moved back onto it, otherwise the rectangle
  // would creep during a drag.
  const SPoint fixed = c[i2];
  rect_.centre = TruncatedMiddle(c[0], c[2]);
  rect_.height = RoundToInt(c[0].Distance(c[1]));
  rect_.width = RoundToInt(c[1].Distance(c[2]));
  RecalcCorners();
  if (rect_.corners[i2] != fixed) {
    Offset(WrapToInt32(std::int64_t{fixed.x} - rect_.corners[i2].x),
           WrapToInt32(std::int64_t{fixed.y} - rect_.corners[i2].y));
  }
  // Two coinciding corners mean that a side has shrunk to nothing. The earlier rectangle then
  // returns, since a collapsed one would have no direction left for the next drag.
  const bool collapsed = c[i] == c[i1] || c[i] == c[i2] || c[i] == c[i3] || c[i1] == c[i2] ||
                         c[i1] == c[i3] || c[i2] == c[i3];
  if (collapsed) rect_ = saved;
}

// Works for a drag in either direction and leaves the rotation as it is. From x = 10 to x = 3 the
// width is 7 and the centre 3 + 3 = 6, the half being truncated.
void cfRect::SetFromDrag(const SPoint& anchor, const SPoint& current) {
  const std::int64_t width = std::llabs(std::int64_t{current.x} - anchor.x);
  const std::int64_t height = std::llabs(std::int64_t{current.y} - anchor.y);
  rect_.width = WrapToInt32(width);
  rect_.height = WrapToInt32(height);
  rect_.centre = SPoint(WrapToInt32(std::min(anchor.x, current.x) + width / 2),
                        WrapToInt32(std::min(anchor.y, current.y) + height / 2));
  RecalcCorners();
}

std::unique_ptr<cfRect> cfRect::Qry_OrientedRect() const { return std::make_unique<cfRect>(rect_); }

std::unique_ptr<cfSq> cfRect::Qry_AsSquare() const {
  // The side is the truncated mean of both sizes: 5 and 8 give 6.
  return std::make_unique<cfSq>(rect_.centre, (rect_.height + rect_.width) / 2, rect_.rotation);
}

std::unique_ptr<cfEllip> cfRect::Qry_AsEllipse() const { return std::make_unique<cfEllip>(rect_); }

std::unique_ptr<closedFigure> cfRect::Qry_AsPolygon() const {
  if (rect_.rotation == 0.0) return std::make_unique<cfPolyg>(rect_.corners);
  // Corners alone carry no rotation, so the upright rectangle is converted first and the angle is
  // then handed to the polygon.
  const kRect upright(rect_.centre, rect_.width, rect_.height, 0.0);
  auto polygon = std::make_unique<cfPolyg>(upright.corners);
  polygon->SetRotation(rect_.rotation);
  return polygon;
}

std::unique_ptr<cfRect> cfRect::TransformedRect(const kMatrix& matrix) const {
  Quad c = rect_.corners;
  for (SPoint& p : c) matrix.Transform(p);
  const double a = c[0].Distance(c[2]);
  const double b = c[1].Distance(c[3]);
  // A rectangle has equal diagonals, so unequal ones reveal a shear. The factor 2 makes the limit
  // two percent: against b = 100, a = 101 passes and a = 102.5 gives null.
  if (std::fabs(a - b) > 2 * b * kShearShare) return nullptr;
  auto copy = std::make_unique<cfRect>(rect_);
  copy->TransformWithCorners(matrix, c);
  return copy;
}

std::unique_ptr<closedFigure> cfRect::Qry_TransformedCopy(const kMatrix& matrix) const {
  if (std::unique_ptr<cfRect> rect = TransformedRect(matrix)) return rect;
  // The matrix shears the rectangle.
  std::unique_ptr<closedFigure> polygon = Qry_AsPolygon();
  polygon->Transform(matrix);
  return polygon;
}

std::wstring cfRect::Qry_DimensionText(int /*unused*/, std::uint16_t addition) const {
  // The addition enlarges both sizes before the area is formed: 100 wide and 50 high with an
  // addition of 2 gives 102, 52 and an area of 5304.0.
  const std::int64_t height = std::int64_t{addition} + rect_.height;
  const std::int64_t width = std::int64_t{addition} + rect_.width;
  return L"_height_=" + FormatDimensionInt(height) + L";_width_=" + FormatDimensionInt(width) +
         L";_rotation_=" + FormatDimensionReal(rect_.rotation) + L";_rcorner_=0;_area_=" +
         fw::FormatFixed(static_cast<double>(width) * static_cast<double>(height), 1);
}

// Sets the angle outright, whereas Rotate adds to the present one. The centre stays.
void cfRect::SetRotation(double angle) {
  rect_.rotation = NormalizeRotation(angle);
  RecalcCorners();
}

// Replaces the vertical extent only; the centre's x and the width stay, and the rotation is
// cleared. A span from bottom 10 to top 31 gives height 21 and centre y 20.
void cfRect::FitVerticalSpan(const LRect& span) {
  const std::int64_t height = std::int64_t{span.top} - span.bottom;
  rect_.centre.y = WrapToInt32(span.bottom + height / 2);
  rect_.height = WrapToInt32(height);
  rect_.rotation = 0.0;
  RecalcCorners();
}

// ---- cfSq ----

cfSq::cfSq(const SPoint& centre, std::int32_t side, double rotation)
    : cfRect(centre, side, side, rotation) {}

// Takes the other figure's width as the side and ignores its height, so 40 by 20 gives 40 here,
// while Qry_AsSquare gives 30.
cfSq::cfSq(const closedFigure& other)
    : cfRect(other.Qry_CenterPoint(), other.Qry_Width(), other.Qry_Width(), other.Qry_Rotation()) {}

void cfSq::Serialize(fw::Archive& archive) {
  // The schema byte precedes the rectangle's record, so the order of these two calls is part of
  // the stored layout.
  SerializeByte(archive, kSchema);
  cfRect::Serialize(archive);
}

void cfSq::WriteSizeText(std::wostream& out, const kScale& scale) const {
  out << LoadOr(ids::strings::kWidthLabel, L"Width: ") << scale.FormatLuForUser(rect_.width);
}

// Corners only: a side handle would change one of the two sizes and the figure would stop being
// square.
void cfSq::BuildHandles(SDC& dc, HandleList& handles) const {
  const kRect frame = HandleFrame(rect_, dc);
  static constexpr int kCornerDirection[4] = {1, 2, 1, 2};
  for (int i = 0; i < 4; ++i) {
    AppendHandle(dc, handles, frame.corners[i], rect_.corners[i], kCornerPriority,
                 kCornerDirection[i]);
  }
}

std::unique_ptr<kFigure> cfSq::Clone() const {
  return std::make_unique<cfSq>(rect_.centre, rect_.width, rect_.rotation);
}

// Only the direction of side 1-2 is read from the corners; the side and the centre come from the
// caller, because transformed corners need not form a square.
void cfSq::SetFromCorners(const Quad& corners, std::int32_t side, const SPoint& centre) {
  double u = -AngleOfLine(corners[1], corners[2]);
  if (u > -kOneDegree && u < kOneDegree) u = 0.0;
  rect_ = kRect(centre, side, side, 0.0);
  if (u != 0.0) RotateAbout(u, centre);
}

void cfSq::Transform(const kMatrix& matrix) {
  Quad c = rect_.corners;
  for (SPoint& p : c) matrix.Transform(p);
  SPoint centre = rect_.centre;
  matrix.Transform(centre);
  const double a = c[0].Distance(c[3]);
  const double b = c[0].Distance(c[1]);
  // A transform that grows the diagonal keeps the longer side when the context asks for it.
  const bool enlarges =
      c[0].DistanceSquared(c[2]) > rect_.corners[0].DistanceSquared(rect_.corners[2]);
  const bool keepLarger = enlarges && kConversionContext::Current().squareTransformKeepsLarger;
  // The figure stays a square even under an uneven stretch. Side 10 stretched threefold in x gives
  // a = 30 and b = 10, so the new side is 10, or 30 when the larger one is kept.
  SetFromCorners(c, RoundToInt(keepLarger ? std::max(a, b) : std::min(a, b)), centre);
}

void cfSq::Scale(double factor) {
  Quad c = rect_.corners;
  for (SPoint& p : c) p.Scale(factor);
  SPoint centre = rect_.centre;
  centre.Scale(factor);
  // Corners are rounded separately when scaled, so the two adjacent sides are averaged.
  SetFromCorners(c, MeanRounded(c[0].Distance(c[3]), c[0].Distance(c[1])), centre);
}

void cfSq::SetFromDrag(const SPoint& anchor, const SPoint& current) {
  // Snapping the pointer to the diagonal through the anchor gives the base method equal spans in x
  // and y, and so equal sides.
  cfRect::SetFromDrag(anchor, SPoint::SnapToDiagonal(current, anchor));
}

// Unlike Transform, this follows the stretch: a shear gives a polygon, unequal sides a rectangle,
// and only equal sides a square again.
std::unique_ptr<closedFigure> cfSq::Qry_TransformedCopy(const kMatrix& matrix) const {
  std::unique_ptr<cfRect> rect = TransformedRect(matrix);
  if (!rect) return cfRect::Qry_TransformedCopy(matrix);
  if (rect->Qry_Height() != rect->Qry_Width()) return rect;
  return std::make_unique<cfSq>(rect->Qry_CenterPoint(), rect->Qry_Width(), rect->Qry_Rotation());
}

// ---- crop and lasso frames ----

namespace {

kRect BoxRect(const LRect& box) {
  kRect rect;
  rect.SetFromRect(box);
  return rect;
}

}  // namespace

std::unique_ptr<kFigure> cfRectCrop::Clone() const {
  // The copy is built from the bounding box, not from the stored rectangle.
  return std::make_unique<cfRectCrop>(BoxRect(Qry_BoundRect()));
}

std::unique_ptr<kFigure> cfRectLasso::Clone() const {
  return std::make_unique<cfRectLasso>(BoxRect(Qry_BoundRect()));
}

int cfRect::Qry_NameId() const { return ids::strings::kRectName; }

int cfRect::Qry_ToolMessageId() const { return ids::strings::kRectToolMessage; }

int cfSq::Qry_NameId() const { return ids::strings::kSquareName; }

int cfSq::Qry_ToolMessageId() const { return ids::strings::kSquareToolMessage; }

int cfRectCrop::Qry_NameId() const { return ids::strings::kCropImageName; }

int cfRectCrop::Qry_ToolMessageId() const { return ids::strings::kCropImageToolMessage; }

int cfRectLasso::Qry_NameId() const { return ids::strings::kLassoZoomName; }

int cfRectLasso::Qry_ToolMessageId() const { return ids::strings::kLassoZoomToolMessage; }
