// The outline wrapper: ownership, the record and the forwarders.
#include "shapes/linear/OlWrap.h"

#include <ostream>
#include <utility>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "model/figure/Line.h"
#include "model/shape/Shape.h"

// Delegates outline calls to one owned figure, so a holder can keep a single object while the kind
// of geometry behind it changes. The forwarders dereference figure_ without a null check, so the
// constructors, SetFigure and Serialize carry the burden of keeping it filled, with DefaultFigure
// as the fallback during construction. Arguments passed by reference travel straight through,
// which lets the held figure update the caller's trackers and output values. Pointers and
// references obtained from the held figure are borrowed and must be fetched again after SetFigure
// or a load replaces it.
FW_IMPLEMENT_SERIAL(olWrap, outlineFigure, olWrap::kSchema)

namespace {

// Builds a new object on each call, so two wrappers that fall back to the default never share a
// segment.
std::unique_ptr<outlineFigure> DefaultFigure() {
  return std::make_unique<olLn>(SPoint(0, 0), SPoint(100, 100));
}

// A clone of the figure as an outline; null when the clone is none.
std::unique_ptr<outlineFigure> CloneOutline(const outlineFigure& figure) {
  // Clone answers the general kFigure type, so the cast has to prove that the copy is an outline.
  // A null clone takes the same path as a wrong class, because dynamic_cast of null gives null.
  std::unique_ptr<kFigure> clone = figure.Clone();
  if (auto* outline = dynamic_cast<outlineFigure*>(clone.get())) {
    // The release comes after the cast has succeeded and before the second owner is made. Without
    // it both smart pointers would delete the same object.
    clone.release();
    return std::unique_ptr<outlineFigure>(outline);
  }
  // A clone that is no outline is still owned by the local pointer and is destroyed on this
  // return.
  return nullptr;
}

}  // namespace

olWrap::olWrap() : figure_(DefaultFigure()) {}

olWrap::olWrap(std::unique_ptr<outlineFigure> figure)
    : figure_(figure ? std::move(figure) : DefaultFigure()) {}

// The base is default-constructed, so base state of the other wrapper is not copied, just its
// figure. Nesting loses a level: if the other holds an olWrap that holds an olLn, the inner Clone
// forwards to the olLn and the new wrapper holds an olLn copy directly.
olWrap::olWrap(const olWrap& other) : outlineFigure(), figure_(CloneOutline(*other.figure_)) {
  // CloneOutline may answer null, and this fills the gap before the constructor ends, so no
  // forwarder can meet an empty figure_.
  if (!figure_) figure_ = DefaultFigure();
}

olWrap::~olWrap() = default;

void olWrap::SetFigure(std::unique_ptr<outlineFigure> figure) {
  if (figure) figure_ = std::move(figure);
}

void olWrap::Serialize(fw::Archive& archive) {
  if (archive.IsStoring()) {
    // The archive is lent the raw pointer; the wrapper keeps ownership. The base class's Serialize
    // is not called, so base state does not enter the record.
    archive.WriteObject(figure_.get());
    return;
  }
  // A foreign class throws inside the read; the held figure stays until one is read whole.
  std::unique_ptr<outlineFigure> figure = archive.ReadObjectAs<outlineFigure>();
  // Unlike SetFigure, which skips null quietly, a load treats it as an error, since carrying on
  // would pass off the old figure as the loaded one.
  if (!figure) {
    throw fw::ArchiveException(fw::ArchiveException::kBadClass,
                               L"olWrap: the archive holds no outline figure");
  }
  // Replacement is the last step, after everything that can throw.
  figure_ = std::move(figure);
}

// ---- kFigure ----

int olWrap::Ntfy_mouse(event_mouse& event, ksRiraTracker& tracker) {
  return figure_->Ntfy_mouse(event, tracker);
}

int olWrap::Qry_NameId() const { return figure_->Qry_NameId(); }

int olWrap::Qry_ToolMessageId() const { return figure_->Qry_ToolMessageId(); }

void olWrap::WriteSizeText(std::wostream& out, const kScale& scale) const {
  figure_->WriteSizeText(out, scale);
}

void olWrap::WriteTrackingText(std::wostream& out, const kScale& scale, int handleKind,
                               int handleIndex) const {
  figure_->WriteTrackingText(out, scale, handleKind, handleIndex);
}

void olWrap::WriteHandleText(std::wostream& out, const kScale& scale) const {
  figure_->WriteHandleText(out, scale);
}

bool olWrap::Qry_ContainsPoint(const SPoint& point) const {
  return figure_->Qry_ContainsPoint(point);
}

bool olWrap::Qry_OnEdge(const SPoint& point, double tolerance) const {
  return figure_->Qry_OnEdge(point, tolerance);
}

double olWrap::Qry_Distance(const SPoint& point) const { return figure_->Qry_Distance(point); }

void olWrap::BuildHandles(SDC& dc, HandleList& handles) const {
  figure_->BuildHandles(dc, handles);
}

void olWrap::BuildHandles2(SDC& dc, HandleList& handles) const {
  figure_->BuildHandles2(dc, handles);
}

LRect olWrap::Qry_BoundRect() const { return figure_->Qry_BoundRect(); }

LRect olWrap::Qry_BoundRect2() const { return figure_->Qry_BoundRect2(); }

SPoint olWrap::Qry_Center() const { return figure_->Qry_Center(); }

// The copy has the static type kFigure, so a caller that needs an outline must cast it, as
// CloneOutline does.
std::unique_ptr<kFigure> olWrap::Clone() const { return figure_->Clone(); }

std::unique_ptr<kShape> olWrap::NewShapeWrapper() const { return figure_->NewShapeWrapper(); }

int olWrap::Qry_Cursor() const { return figure_->Qry_Cursor(); }

bool olWrap::Qry_HandleRole(const SPoint& point, int& kind, int& index, double& angle) const {
  return figure_->Qry_HandleRole(point, kind, index, angle);
}

bool olWrap::Qry_HandleRole2(const SPoint& point, int& kind, int& index) const {
  return figure_->Qry_HandleRole2(point, kind, index);
}

void olWrap::Transform(const kMatrix& matrix) { figure_->Transform(matrix); }

void olWrap::Scale(double factor) { figure_->Scale(factor); }

void olWrap::Offset(std::int32_t dx, std::int32_t dy) { figure_->Offset(dx, dy); }

void olWrap::MoveCenterTo(const SPoint& point) { figure_->MoveCenterTo(point); }

void olWrap::Rotate(double angle) { figure_->Rotate(angle); }

void olWrap::RotateAbout(double angle, const SPoint& centre) {
  figure_->RotateAbout(angle, centre);
}

void olWrap::FlipHorizontalAbout(std::int32_t x) { figure_->FlipHorizontalAbout(x); }

void olWrap::FlipVerticalAbout(std::int32_t y) { figure_->FlipVerticalAbout(y); }

void olWrap::Rira(SDC& dc) { figure_->Rira(dc); }

void olWrap::RiraActive(SDC& dc) { figure_->RiraActive(dc); }

void olWrap::RiraPlain(SDC& dc) { figure_->RiraPlain(dc); }

void olWrap::Ntfy_trackPoint(ksDragTracker& tracker, event_mouse& event) {
  figure_->Ntfy_trackPoint(tracker, event);
}

// extra1 and extra2 are in-out values. kLnWrap::DragOffset binds them to slots 1 and 2 of the drag
// tracker's HandleParams, so what a figure writes there is still present at the next move of the
// same drag.
void olWrap::MoveHandle(const SPoint& point, int kind, int index, double angle,
                        std::int32_t& extra1, std::int32_t& extra2) {
  figure_->MoveHandle(point, kind, index, angle, extra1, extra2);
}

void olWrap::Ntfy_dragEnd() { figure_->Ntfy_dragEnd(); }

void olWrap::SetFromDrag(const SPoint& anchor, const SPoint& current) {
  figure_->SetFromDrag(anchor, current);
}

// ---- outlineFigure ----

std::wstring olWrap::Qry_SegmentTag() const { return figure_->Qry_SegmentTag(); }

const outlineFigure* olWrap::Qry_ReservedFigure() const { return figure_->Qry_ReservedFigure(); }

SPoint olWrap::Qry_StartPoint() const { return figure_->Qry_StartPoint(); }

SPoint olWrap::Qry_EndPoint() const { return figure_->Qry_EndPoint(); }

SPoint olWrap::Qry_MidPoint() const { return figure_->Qry_MidPoint(); }

double olWrap::Qry_Length() const { return figure_->Qry_Length(); }

bool olWrap::Qry_IsStraight() const { return figure_->Qry_IsStraight(); }

SPoint olWrap::Qry_PointAtLength(double distance) const {
  return figure_->Qry_PointAtLength(distance);
}

SPoint olWrap::Qry_OffsetPoint(const SPoint& point, double offset) const {
  return figure_->Qry_OffsetPoint(point, offset);
}

// The angle pointer is handed on unchecked, so the held figure's class decides whether null is
// acceptable.
SPoint olWrap::Qry_PointTangentAt(double distance, double sideOffset, double* angle) const {
  return figure_->Qry_PointTangentAt(distance, sideOffset, angle);
}

SPoint olWrap::Qry_NearestPoint(const SPoint& point) const {
  return figure_->Qry_NearestPoint(point);
}

double olWrap::Qry_DistanceFromStart(const SPoint& point) const {
  return figure_->Qry_DistanceFromStart(point);
}

void olWrap::TraceRange(SPointArray& points, double step, double from, double to) const {
  figure_->TraceRange(points, step, from, to);
}

// The result belongs to the caller and is not wrapped; the held figure stays in place.
std::unique_ptr<outlineFigure> olWrap::NewOffset(int distance) const {
  return figure_->NewOffset(distance);
}

void olWrap::AppendSegments(OutlineList& list, bool reversed) const {
  figure_->AppendSegments(list, reversed);
}

std::unique_ptr<outlineFigure> olWrap::NewTrimmed(double trimStart, double trimEnd) const {
  return figure_->NewTrimmed(trimStart, trimEnd);
}

bool olWrap::Qry_HasOffset() const { return figure_->Qry_HasOffset(); }

// The four outputs are not preset here, so after a false answer they hold whatever the held figure
// left in them.
bool olWrap::Qry_OffsetTransitions(double& startOffset, double& startPosition, double& endOffset,
                                   double& endPosition) const {
  return figure_->Qry_OffsetTransitions(startOffset, startPosition, endOffset, endPosition);
}

// Only the receiving side is unwrapped. If other is itself an olWrap, the held figure is given
// that wrapper, not the figure inside it, and a cast to a concrete class such as olLn would not
// match.
bool olWrap::IntersectWith(const outlineFigure& other, kIntersectColl& result, bool swapped) const {
  return figure_->IntersectWith(other, result, swapped);
}

bool olWrap::IntersectWithArc(const olArc& arc, kIntersectColl& result, bool swapped) const {
  return figure_->IntersectWithArc(arc, result, swapped);
}

bool olWrap::IntersectWithLine(const olLn& line, kIntersectColl& result, bool swapped) const {
  return figure_->IntersectWithLine(line, result, swapped);
}

bool olWrap::IntersectWith2(const outlineFigure& other, kIntersectColl& result,
                            bool swapped) const {
  return figure_->IntersectWith2(other, result, swapped);
}

std::wstring olWrap::Qry_ClassTag() const { return figure_->Qry_ClassTag(); }

const outlineFigure* olWrap::Qry_Base() const { return figure_->Qry_Base(); }

void olWrap::RiraTrimmed(SDC& dc, double trimStart, double trimEnd) {
  figure_->RiraTrimmed(dc, trimStart, trimEnd);
}

void olWrap::SetStart(const SPoint& point) { figure_->SetStart(point); }

void olWrap::SetEnd(const SPoint& point) { figure_->SetEnd(point); }

// Changes the held object in place, so its class stays the same and borrowed pointers to it remain
// valid; changing the class takes SetFigure. Here too, other is passed on without unwrapping.
void olWrap::AssignFrom(const outlineFigure& other) { figure_->AssignFrom(other); }

bool olWrap::EditPointAt(const SPoint& point) { return figure_->EditPointAt(point); }

void olWrap::ClearOffsetBelow(double value) { figure_->ClearOffsetBelow(value); }

void olWrap::SvgPathWrite(SvgWriter& writer, double start, double end) const {
  figure_->SvgPathWrite(writer, start, end);
}
