// The closed-figure base: box-drag creation with an XOR rubber band, the oriented box and the
// conversions built on it, the size queries and the dimension text; cfWrap's forwarding.
#include "model/figure/ClosedFigure.h"

#include <cmath>
#include <optional>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/figure/CfEllip.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/CfRect.h"
#include "model/figure/OutlineFigure.h"
#include "model/geom/Rect.h"
#include "model/shape/RiraTracker.h"
#include "model/shape/CfWrap.h"
#include "model/shape/Shape.h"
#include "model/style/Style.h"

// Supplies the default behaviour of closed figures: creation by dragging, conversion to other
// figures, size queries and dimension text. The size queries and several conversions rest on
// Qry_OrientedRect, which turns a clone upright, takes its box and turns that box back; a derived
// class can therefore change them by overriding the rotation, clone, centre or box queries. Star
// and regular polygons are built from a figure's width and centre alone. cfWrap owns another
// closed figure, which may be null, and hands calls on to it, with a neutral answer when it is
// empty.
FW_IMPLEMENT_SERIAL(closedFigure, kFigure, 1)
FW_IMPLEMENT_SERIAL(cfWrap, closedFigure, 1)

namespace {

// XOR pen in white, no fill, transparent background: drawing an outline twice restores the
// screen.
void MakeRubberBandStyle(kStyle& style) {
  style.SetLineColorRgb(0xFFFFFF, 0);
  style.SetLinePattern(0);
  style.SetNoFill();
  style.SetRop2(7);
  style.SetBkMode(1);
}

// Draws the figure once in the rubber-band style; nothing without a drawing context.
void DrawRubberBand(kFigure& figure, SDC* dc) {
  if (dc == nullptr) return;
  kStyle band;
  MakeRubberBandStyle(band);
  // The scope has to outlive the drawing call, since the band style applies to the context through
  // it.
  const SDCStyleScope scope(*dc, band);
  figure.RiraPlain(*dc);
}

// Set while the base Qry_Rotation asks the base Qry_OrientedRect, which asks Qry_Rotation
// back: a figure overriding neither has the rotation 0 of its bounding box.
thread_local bool rotationAsked = false;

}  // namespace

// ---- closedFigure ----

int closedFigure::Ntfy_mouse(event_mouse& event, ksRiraTracker& tracker) {
  // Read before the switch, so the first move of a drag still sees the inactive state after the
  // tracker has been marked active.
  const bool active = (tracker.State & ksRiraTracker::kActive) != 0;
  switch (event.kind) {
    case event_mouse::kMove: {
      // Moves without the left button leave the figure and the tracker untouched.
      if ((event.keyFlags & key_flags::kLeftButton) == 0) return kMouseGoOn;
      SDC* dc = event.Qry_Dc();
      kStyle band;
      MakeRubberBandStyle(band);
      std::optional<SDCStyleScope> scope;
      // One scope covers both the erasing and the new drawing. Without a context the figure still
      // follows the drag, unseen.
      if (dc != nullptr) scope.emplace(*dc, band);
      if (active) {
        // Erases the previous outline by drawing it again, which works only while the figure still
        // has its old geometry, so it must precede SetFromDrag.
        if (dc != nullptr) RiraPlain(*dc);
      } else {
        // The anchor is the position before this move, so the distance covered by the first move
        // counts as part of the box. Nothing has been drawn yet, hence no erasing here.
        tracker.StartPoint = event.previous;
        tracker.CurrentPoint = event.previous;
        tracker.State |= ksRiraTracker::kActive;
        if (EditorWindow* window = event.Qry_Window()) window->SetCapture();
      }
      tracker.CurrentPoint = event.point;
      SetFromDrag(tracker.StartPoint, event.point);
      if (dc != nullptr) RiraPlain(*dc);
      return kMouseGoOn;
    }
    case event_mouse::kLeftUp:
      // A button released without a preceding drag creates nothing.
      if (!active) return kMouseStop;
      // Removes the last outline before the geometry changes to the final point; the finished
      // figure is not drawn here.
      DrawRubberBand(*this, event.Qry_Dc());
      tracker.CurrentPoint = event.point;
      SetFromDrag(tracker.StartPoint, event.point);
      if (EditorWindow* window = event.Qry_Window()) window->ReleaseCapture();
      return kMouseDone;
    case event_mouse::kRightUp:
    case event_mouse::kCancel:
      return kMouseStop;
    default:
      return kMouseGoOn;
  }
}

std::unique_ptr<kShape> closedFigure::NewShapeWrapper() const {
  std::unique_ptr<kFigure> clone = Clone();
  auto* closed = dynamic_cast<closedFigure*>(clone.get());
  if (closed == nullptr) return nullptr;
  // Ownership is given up only after the cast has succeeded; a clone of another type is still
  // freed by its own pointer.
  clone.release();
  return std::make_unique<kCfWrap>(std::unique_ptr<closedFigure>(closed));
}

// The inner box is tight in the figure's own axes: a 100 x 20 bar turned by 45 degrees gives about
// 100 x 20 again, not the larger upright box. Both turns use the figure's centre, so a box centred
// elsewhere still lands in the right place. Rotation 0 or a null clone gives the upright box.
std::unique_ptr<cfRect> closedFigure::Qry_OrientedRect() const {
  const double angle = Qry_Rotation();
  if (angle != 0.0) {
    if (std::unique_ptr<kFigure> copy = Clone()) {
      const SPoint centre = Qry_Center();
      copy->RotateAbout(-angle, centre);
      auto rect = std::make_unique<cfRect>(copy->Qry_BoundRect());
      rect->RotateAbout(angle, centre);
      return rect;
    }
  }
  return std::make_unique<cfRect>(Qry_BoundRect());
}

std::unique_ptr<cfSq> closedFigure::Qry_AsSquare() const {
  const double angle = Qry_Rotation();
  if (angle != 0.0) {
    if (std::unique_ptr<kFigure> copy = Clone()) {
      const SPoint centre = Qry_Center();
      copy->RotateAbout(-angle, centre);
      const cfRect box(copy->Qry_BoundRect());
      // The side is the integer mean of the upright box's sides: 100 x 51 gives 151 / 2 = 75.
      auto square = std::make_unique<cfSq>(box.Qry_CenterPoint(),
                                           (box.Qry_Height() + box.Qry_Width()) / 2, 0.0);
      square->RotateAbout(angle, centre);
      return square;
    }
  }
  return cfRect(Qry_BoundRect()).Qry_AsSquare();
}

std::unique_ptr<cfEllip> closedFigure::Qry_AsCircle() const {
  if (const std::unique_ptr<cfSq> square = Qry_AsSquare()) {
    if (std::unique_ptr<cfEllip> ellipse = square->Qry_AsEllipse()) return ellipse;
  }
  // This fallback starts from the upright bounding box, whose sides may differ.
  return cfRect(Qry_BoundRect()).Qry_AsEllipse();
}

std::unique_ptr<cfEllip> closedFigure::Qry_AsEllipse() const {
  // The call lands in cfRect's override, so it does not come back to this function.
  if (const std::unique_ptr<cfRect> rect = Qry_OrientedRect()) return rect->Qry_AsEllipse();
  return cfRect(Qry_BoundRect()).Qry_AsEllipse();
}

std::unique_ptr<cfEllip> closedFigure::Qry_AsCircumscribedEllipse() const {
  const std::unique_ptr<cfRect> rect = Qry_OrientedRect();
  if (!rect) return nullptr;
  const kRect frame(rect->Qry_CenterPoint(), rect->Qry_Width(), rect->Qry_Height(),
                    rect->Qry_Rotation());
  return frame.NewInscribedEllipse();
}

// Null is the default answer, so callers must be ready for it; cfRect and cfRndRect override this.
std::unique_ptr<closedFigure> closedFigure::Qry_AsPolygon() const { return nullptr; }

// The figure itself stays unchanged and the copy keeps its type, unlike the rectangle overrides,
// which may return a polygon.
std::unique_ptr<closedFigure> closedFigure::Qry_TransformedCopy(const kMatrix& matrix) const {
  std::unique_ptr<kFigure> copy = Clone();
  auto* closed = dynamic_cast<closedFigure*>(copy.get());
  if (closed == nullptr) return nullptr;
  copy.release();
  std::unique_ptr<closedFigure> result(closed);
  result->Transform(matrix);
  return result;
}

double closedFigure::Qry_Rotation() const {
  // Reached when Qry_OrientedRect asks back during the call below. The answer 0 sends it to the
  // upright box, whose rotation of 0 becomes the result, and ends the recursion.
  if (rotationAsked) return 0.0;
  rotationAsked = true;
  // Clears the flag on every way out, exceptions included; a flag left set would make later base
  // calls on this thread answer 0.
  struct Reset {
    ~Reset() { rotationAsked = false; }
  } reset;
  const std::unique_ptr<cfRect> rect = Qry_OrientedRect();
  return rect ? rect->Qry_Rotation() : 0.0;
}

// Builds a new oriented rectangle on each call, as height and centre do, so a caller needing
// several values does better to fetch the rectangle once.
std::int32_t closedFigure::Qry_Width() const {
  const std::unique_ptr<cfRect> rect = Qry_OrientedRect();
  return rect ? rect->Qry_Width() : 0;
}

std::int32_t closedFigure::Qry_Height() const {
  const std::unique_ptr<cfRect> rect = Qry_OrientedRect();
  return rect ? rect->Qry_Height() : 0;
}

SPoint closedFigure::Qry_CenterPoint() const {
  const std::unique_ptr<cfRect> rect = Qry_OrientedRect();
  return rect ? rect->Qry_CenterPoint() : SPoint();
}

SPoint closedFigure::Qry_SideHandlePoint(double distance) const {
  const SPoint centre = Qry_CenterPoint();
  // Rounded up, so the point starts no nearer than asked: width 101 and distance 4 give 54.5,
  // hence 55 to the right of the centre, and the turn then moves it onto the figure's own axis.
  const double reach = std::ceil(Qry_Width() * 0.5 + distance);
  SPoint point(static_cast<std::int32_t>(centre.x + static_cast<std::int64_t>(reach)), centre.y);
  point.RotateAbout(Qry_Rotation(), centre);
  return point;
}

bool closedFigure::Qry_IsUniform() const { return false; }

std::wstring closedFigure::Qry_DimensionText(int /*unused*/, std::uint16_t addition) const {
  const std::unique_ptr<cfRect> rect = Qry_OrientedRect();
  if (!rect) return std::wstring();
  const std::wstring width = L"_width_=" + FormatDimensionInt(addition + rect->Qry_Width());
  const std::wstring rotation = L";_rotation_=" + FormatDimensionReal(rect->Qry_Rotation());
  // A uniform figure leaves out its height. A 30 x 20 figure with addition 2 begins
  // "_height_=22;_width_=32", a uniform one of width 30 with "_width_=32".
  if (Qry_IsUniform()) return width + rotation;
  return L"_height_=" + FormatDimensionInt(addition + rect->Qry_Height()) + L";" + width + rotation;
}

std::wstring closedFigure::Qry_TypeTag() const { return std::wstring(); }

// cfWrap overrides this to pass through to its inner figure, so callers reach the real figure
// behind a wrapper.
const closedFigure* closedFigure::Qry_CoreFigure() const { return this; }

void closedFigure::Exec_Reserved() {}

bool closedFigure::Qry_CanRotate() const { return true; }

bool closedFigure::Qry_HasRotationHandle() const { return true; }

void closedFigure::Exec_AfterHandleMove(kShape& /*owner*/, kLayer* /*layer*/, int /*handleKind*/) {}

void closedFigure::SetRotation(double angle) {
  const double current = Qry_Rotation();
  // Only the difference is applied: going from 0.5 to 0.2 turns by -0.3. An equal angle is
  // skipped, so the points are not turned for nothing.
  if (angle != current || std::isnan(angle)) RotateAbout(angle - current, Qry_Center());
}

void closedFigure::Exec_FitToLayer(kLayer& /*layer*/) {}

void closedFigure::FitVerticalSpan(const LRect& /*span*/) {}

std::unique_ptr<fw::Region> closedFigure::NewOutlineRegion(SDC& dc) {
  // Rira is virtual, so the region follows whatever outline the derived figure draws. The lambda
  // holds references and must run before this call returns.
  return dc.OutlineRegion([&] { Rira(dc); });
}

int closedFigure::Exec_AfterCommand(const kCmd& /*command*/, kLayer* /*layer*/, kShape& /*owner*/) {
  return 0;
}

std::unique_ptr<cfPolyg> closedFigure::NewStarPolygon(const closedFigure& figure, std::int16_t n) {
  // For six points, 1 / sqrt(3) is the ratio at which the edges of two overlapping triangles
  // cross, so the star's edges run straight through the notches.
  const double ratio = n == 5 ? 0.3819653016466596 : (n == 6 ? std::sqrt(3.0) / 3.0 : 0.333);
  const double half = figure.Qry_Width() * 0.5;
  // The outer radius truncates while the inner one is rounded from the full half width: width 200
  // with n = 5 gives 100 and 38.
  const auto outer = static_cast<std::int32_t>(half);
  const std::int32_t inner = RoundToInt(half * ratio);
  SPointArray points;
  // Tips and notches alternate, so n tips give 2n points. The first tip points straight up and
  // each notch lies half a step further; for n = 5, tips stand at 0, 72, 144 degrees and notches
  // at 36, 108. With n of 0 or less the loop, and its division by n, never runs.
  for (int i = 0; i < n; ++i) {
    SPoint tip(0, outer);
    tip.RotateAbout(i * (kFullTurn / n), SPoint());
    points.Add(tip);
    SPoint notch(0, inner);
    notch.RotateAbout((i + 0.5) * (kFullTurn / n), SPoint());
    points.Add(notch);
  }
  std::unique_ptr<cfPolyg> polygon = cfPolyg::FromPoints(points);
  // The points were laid out around the origin, so the polygon still has to be moved to the
  // figure. The figure's rotation is not taken over.
  if (polygon) polygon->MoveCenterTo(figure.Qry_CenterPoint());
  return polygon;
}

std::unique_ptr<cfPolyg> closedFigure::NewRegularPolygon(const closedFigure& figure, std::int16_t n,
                                                         double startAngle) {
  const auto radius = static_cast<std::int32_t>(figure.Qry_Width() * 0.5);
  SPointArray points;
  for (int i = 0; i < n; ++i) {
    SPoint corner(0, radius);
    // The start angle turns the whole ring. For n = 4 and width 100 the corners lie 50 from the
    // centre on the axes; a start of an eighth of a turn puts them near (±35, ±35), with level
    // sides.
    corner.RotateAbout((kFullTurn / n) * i + startAngle, SPoint());
    points.Add(corner);
  }
  std::unique_ptr<cfPolyg> polygon = cfPolyg::FromPoints(points);
  if (polygon) polygon->MoveCenterTo(figure.Qry_CenterPoint());
  return polygon;
}

// ---- cfWrap ----

cfWrap::cfWrap(std::unique_ptr<closedFigure> inner) : inner_(std::move(inner)) {}

cfWrap::~cfWrap() = default;

// The previous inner figure is destroyed here, so pointers obtained earlier from Qry_CoreFigure no
// longer hold.
void cfWrap::SetInner(std::unique_ptr<closedFigure> inner) { inner_ = std::move(inner); }

// The record is just the inner object, with no schema byte of the wrapper's own; loading replaces
// the current inner figure.
void cfWrap::Serialize(fw::Archive& archive) {
  if (archive.IsStoring()) {
    archive.WriteObject(inner_.get());
  } else {
    inner_ = archive.ReadObjectAs<closedFigure>();
  }
}

int cfWrap::Ntfy_mouse(event_mouse& event, ksRiraTracker& tracker) {
  // An empty wrapper has nothing to drag out, so it ends the tracking at once.
  return inner_ ? inner_->Ntfy_mouse(event, tracker) : kMouseStop;
}

int cfWrap::Qry_NameId() const { return inner_ ? inner_->Qry_NameId() : 0; }

int cfWrap::Qry_ToolMessageId() const { return inner_ ? inner_->Qry_ToolMessageId() : 0; }

void cfWrap::WriteSizeText(std::wostream& out, const kScale& scale) const {
  if (inner_) inner_->WriteSizeText(out, scale);
}

void cfWrap::WriteTrackingText(std::wostream& out, const kScale& scale, int handleKind,
                               int handleIndex) const {
  if (inner_) inner_->WriteTrackingText(out, scale, handleKind, handleIndex);
}

void cfWrap::WriteHandleText(std::wostream& out, const kScale& scale) const {
  if (inner_) inner_->WriteHandleText(out, scale);
}

bool cfWrap::Qry_ContainsPoint(const SPoint& point) const {
  return inner_ && inner_->Qry_ContainsPoint(point);
}

bool cfWrap::Qry_OnEdge(const SPoint& point, double tolerance) const {
  return inner_ && inner_->Qry_OnEdge(point, tolerance);
}

double cfWrap::Qry_Distance(const SPoint& point) const {
  // Unlike the other queries, an empty wrapper falls back to the base class here and not to a
  // fixed value.
  return inner_ ? inner_->Qry_Distance(point) : closedFigure::Qry_Distance(point);
}

void cfWrap::BuildHandles(SDC& dc, HandleList& handles) const {
  if (inner_) inner_->BuildHandles(dc, handles);
}

void cfWrap::BuildHandles2(SDC& dc, HandleList& handles) const {
  if (inner_) inner_->BuildHandles2(dc, handles);
}

LRect cfWrap::Qry_BoundRect() const { return inner_ ? inner_->Qry_BoundRect() : LRect{}; }

LRect cfWrap::Qry_BoundRect2() const { return inner_ ? inner_->Qry_BoundRect2() : LRect{}; }

SPoint cfWrap::Qry_Center() const { return inner_ ? inner_->Qry_Center() : SPoint(); }

// The result is a copy of the inner figure without a wrapper around it, and null when there is
// none.
std::unique_ptr<kFigure> cfWrap::Clone() const { return inner_ ? inner_->Clone() : nullptr; }

std::unique_ptr<kShape> cfWrap::NewShapeWrapper() const {
  return inner_ ? inner_->NewShapeWrapper() : nullptr;
}

int cfWrap::Qry_Cursor() const { return inner_ ? inner_->Qry_Cursor() : 0; }

bool cfWrap::Qry_HandleRole(const SPoint& point, int& kind, int& index, double& angle) const {
  // When empty this returns false and leaves kind, index and angle as they were, so callers must
  // check the result before reading them.
  return inner_ && inner_->Qry_HandleRole(point, kind, index, angle);
}

bool cfWrap::Qry_HandleRole2(const SPoint& point, int& kind, int& index) const {
  return inner_ && inner_->Qry_HandleRole2(point, kind, index);
}

void cfWrap::Transform(const kMatrix& matrix) {
  if (inner_) inner_->Transform(matrix);
}

void cfWrap::Scale(double factor) {
  if (inner_) inner_->Scale(factor);
}

void cfWrap::Offset(std::int32_t dx, std::int32_t dy) {
  if (inner_) inner_->Offset(dx, dy);
}

void cfWrap::MoveCenterTo(const SPoint& point) {
  if (inner_) inner_->MoveCenterTo(point);
}

void cfWrap::Rotate(double angle) {
  if (inner_) inner_->Rotate(angle);
}

void cfWrap::RotateAbout(double angle, const SPoint& centre) {
  if (inner_) inner_->RotateAbout(angle, centre);
}

void cfWrap::FlipHorizontalAbout(std::int32_t x) {
  if (inner_) inner_->FlipHorizontalAbout(x);
}

void cfWrap::FlipVerticalAbout(std::int32_t y) {
  if (inner_) inner_->FlipVerticalAbout(y);
}

void cfWrap::Rira(SDC& dc) {
  if (inner_) inner_->Rira(dc);
}

void cfWrap::RiraActive(SDC& dc) {
  if (inner_) inner_->RiraActive(dc);
}

void cfWrap::RiraPlain(SDC& dc) {
  if (inner_) inner_->RiraPlain(dc);
}

void cfWrap::Ntfy_trackPoint(ksDragTracker& tracker, event_mouse& event) {
  if (inner_) inner_->Ntfy_trackPoint(tracker, event);
}

void cfWrap::MoveHandle(const SPoint& point, int kind, int index, double angle,
                        std::int32_t& extra1, std::int32_t& extra2) {
  // With no inner figure both extra values keep what the caller put in them.
  if (inner_) inner_->MoveHandle(point, kind, index, angle, extra1, extra2);
}

void cfWrap::SetFromDrag(const SPoint& anchor, const SPoint& current) {
  if (inner_) inner_->SetFromDrag(anchor, current);
}

double cfWrap::Qry_Rotation() const { return inner_ ? inner_->Qry_Rotation() : 0.0; }

std::int32_t cfWrap::Qry_Width() const { return inner_ ? inner_->Qry_Width() : 0; }

std::int32_t cfWrap::Qry_Height() const { return inner_ ? inner_->Qry_Height() : 0; }

SPoint cfWrap::Qry_CenterPoint() const { return inner_ ? inner_->Qry_CenterPoint() : SPoint(); }

SPoint cfWrap::Qry_SideHandlePoint(double distance) const {
  return inner_ ? inner_->Qry_SideHandlePoint(distance) : SPoint();
}

bool cfWrap::Qry_IsUniform() const { return inner_ && inner_->Qry_IsUniform(); }

std::wstring cfWrap::Qry_TypeTag() const { return inner_ ? inner_->Qry_TypeTag() : std::wstring(); }

const closedFigure* cfWrap::Qry_CoreFigure() const {
  // Nested wrappers are followed down to the innermost figure; an empty wrapper returns itself, so
  // the result is never null.
  return inner_ ? inner_->Qry_CoreFigure() : this;
}

void cfWrap::Exec_AfterHandleMove(kShape& owner, kLayer* layer, int handleKind) {
  if (inner_) inner_->Exec_AfterHandleMove(owner, layer, handleKind);
}

void cfWrap::FitVerticalSpan(const LRect& span) {
  if (inner_) inner_->FitVerticalSpan(span);
}
