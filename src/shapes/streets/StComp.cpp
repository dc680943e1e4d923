/*
 * Gives street components neutral default behaviour and builds on it a band-shaped region with
 * lane, shoulder and divider kinds. A region is an outline plus a width: moves, handle drags and
 * the active drawing go to the outline, while hits and distances reach half the width to either
 * side of it. Exec_FitToProfile lays a region out by replacing the outline's figure with an offset
 * copy of the profile. The derived kinds wrap the region's record in their own and clone
 * themselves through CopyRegionTo.
 */
#include "shapes/streets/StComp.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/core/StringTable.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/shape/DragTracker.h"
#include "resources/StringIds.h"

FW_IMPLEMENT_SERIAL(kStComp, kShape, 1)

kStComp::kStComp() = default;
kStComp::~kStComp() = default;

void kStComp::Serialize(fw::Archive& archive) { kShape::Serialize(archive); }

int kStComp::Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) { return 0; }

// Does not pass the call on to kShape, so a component that needs the base handling at the end of a
// drag must override this and call kShape::Ntfy_dragEnd itself, as the stripe does.
void kStComp::Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) {}

bool kStComp::Qry_IsStreetPart() const { return true; }

// Hands out the address of componentFlags_, not a copy, so the result must not outlive the
// component.
kShape::ExtFlagWord kStComp::Qry_ExtFlags() { return {kFlagWordComponent, &componentFlags_}; }

void kStComp::Exec_FitToProfile(const outlineFigure& profile, std::int32_t offset) {}

std::int32_t kStComp::Qry_Width() const { return 0; }

std::wstring kStComp::Qry_KindName() const { return {}; }

// ---- kSCRgn ----

FW_IMPLEMENT_SERIAL(kSCRgn, kStComp, kSCRgn::kSchema)

namespace {

// Whole-shape drags of the region's tracker.
constexpr int kDragWhole = 1;
// The active outline: magenta, exclusive-or pen, 3 x 3 device pixels wide.
constexpr std::int32_t kActiveColor = 0xFF00FF;
constexpr double kActivePixels = 9.0;
// The feedback line of a pointing tool: twice 3 device pixels.
constexpr int kFeedbackPixels = 3;

bool IsWidthCommand(std::uint32_t id) {
  switch (id) {
    case 33201:
    case 33203:
    case 33204:
    case 33205:
    case 33206:
    case 33208:
    case 33209:
    case 33211:
    case 33214:
    case 33217:
    case 33218:
    case 33219:
      return true;
    default:
      return false;
  }
}

}  // namespace

kSCRgn::kSCRgn() = default;
kSCRgn::kSCRgn(std::int32_t width) : width_(width) {}
kSCRgn::~kSCRgn() = default;

// Record order is version byte, shape record, outline, width. Nothing here branches on the
// version, so a new field needs its own handling for records written before it.
void kSCRgn::Serialize(fw::Archive& archive) {
  SerializeByte(archive, kSchema);
  kShape::Serialize(archive);
  outline_.Serialize(archive);
  if (archive.IsStoring()) {
    archive << width_;
  } else {
    archive >> width_;
  }
}

// The state holds the outline without width_, so reading a state back leaves the current width in
// place.
void kSCRgn::SerializeState(fw::Archive& archive) { outline_.Serialize(archive); }

void kSCRgn::Transform(const kMatrix& matrix) { outline_.Transform(matrix); }

void kSCRgn::Scale(double factor) {
  Style.Scale(factor);
  // The width is rounded at each call, so repeated scaling can drift: 101 scaled by 0.25 gives 25,
  // and scaled back by 4 gives 100.
  width_ = RoundToInt(width_ * factor);
  outline_.Scale(factor);
}

void kSCRgn::Offset(std::int32_t dx, std::int32_t dy) { outline_.Offset(dx, dy); }

void kSCRgn::RotateAbout(double radians, const SPoint& pivot) {
  outline_.RotateAbout(radians, pivot);
}

void kSCRgn::FlipHorizontalAbout(std::int32_t x) { outline_.FlipHorizontalAbout(x); }

void kSCRgn::FlipVerticalAbout(std::int32_t y) { outline_.FlipVerticalAbout(y); }

void kSCRgn::RiraActive(SDC& dc) {
  kStyle active;
  active.SetLineColorRgb(kActiveColor, 0);
  active.SetLinePattern(0);
  // With an exclusive-or pen, drawing the same outline a second time restores the pixels beneath
  // it.
  active.SetRop2(fw::kR2XorPen);
  active.SetBkMode(fw::kTransparent);
  // The cast drops the fraction: at 1.5 logical units per pixel, 9 pixels give 13.5 and the weight
  // becomes 13.
  active.SetLineWeight(static_cast<std::int32_t>(kActivePixels * dc.luPerPixel));
  SDCStyleScope scope(dc, active);
  outline_.Rira(dc);
}

void kSCRgn::DragOffset(const SPoint& point) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  // The first move has no previous point yet and is measured from where the drag began. The x
  // coordinate alone marks this state.
  if (tracker->LastPoint.x == ksDragTracker::kNoPoint) tracker->LastPoint = tracker->StartPoint;
  if (tracker->DragKind == kDragWhole) {
    // Whole-shape drags apply the step since the last call. Starting at (100, 100), a move to
    // (110, 105) offsets by (10, 5), and a further move to (115, 105) by (5, 0). Without the
    // update of LastPoint the first step would be added again.
    Offset(point.x - tracker->LastPoint.x, point.y - tracker->LastPoint.y);
    tracker->LastPoint = point;
    return;
  }
  // Handle drags pass the absolute point instead of a step, so LastPoint is not advanced here.
  outline_.MoveHandle(point, tracker->DragKind, tracker->HandleParams.ints[0],
                      tracker->HandleParams.value, tracker->HandleParams.ints[1],
                      tracker->HandleParams.ints[2]);
}

std::wstring kSCRgn::Qry_DimensionText() const { return L"_width_=" + std::to_wstring(width_); }

bool kSCRgn::Qry_CmdEnabled(std::uint32_t commandId, std::wstring* text) const {
  if (!IsWidthCommand(commandId)) return kShape::Qry_CmdEnabled(commandId, text);
  if (text != nullptr) *text = fw::StringTable::Load(kSetWidthLabel);
  return true;
}

int kSCRgn::Exec_AttribAt(event_shapeAttrib& event, kCmdMachine& machine) {
  // The cast is unchecked: event.data must be null or point to an event_OLEDrag. With null, or
  // when the outline yields no wrapper, the result is 0 and no feedback is set.
  auto* drag = static_cast<event_OLEDrag*>(event.data);
  if (drag == nullptr) return 0;
  std::unique_ptr<kShape> feedback = outline_.NewShapeWrapper();
  if (!feedback) return 0;
  const double pixels = kEventContext::DeviceTolerance(event.Qry_Dc(), kFeedbackPixels);
  feedback->GetStyle().SetLineWeight(RoundToInt(2.0 * pixels));
  drag->feedback = std::move(feedback);
  return 1;
}

LRect kSCRgn::Qry_BoundRect() const { return outline_.Qry_BoundRect(); }

bool kSCRgn::Qry_HitOutline(const SPoint& point, double tolerance) const {
  // The larger of the two reaches wins; they are not added. With width 240, a tolerance of 30
  // still gives a reach of 120.
  return outline_.Qry_OnEdge(point, std::max(tolerance, width_ / 2.0));
}

double kSCRgn::Qry_Distance(const SPoint& point) const {
  // Points inside the band count as distance 0. With width 240, a point 200 from the outline is 80
  // away, and one 50 from it is 0 away.
  return std::max(0.0, outline_.Qry_Distance(point) - width_ / 2.0);
}

std::uint32_t kSCRgn::Qry_ContextMenuId() const { return 0; }

std::uint32_t kSCRgn::Qry_PropDlgId() const { return 0; }

// A plain region yields no copy, so callers must expect null; lanes, shoulders and dividers
// override this.
std::unique_ptr<kShape> kSCRgn::Clone(CloneContext* context) const { return nullptr; }

void kSCRgn::Exec_FitToProfile(const outlineFigure& profile, std::int32_t offset) {
  std::unique_ptr<outlineFigure> part = profile.NewOffset(offset);
  // When the profile gives no offset figure, the region keeps its former outline.
  if (part) outline_.SetFigure(std::move(part));
}

std::int32_t kSCRgn::Qry_Width() const { return width_; }

std::wstring kSCRgn::Qry_KindName() const { return L"streetregion"; }

std::wstring kSCRgn::Qry_RemoveLabel() const { return {}; }

void kSCRgn::CopyRegionTo(kSCRgn& copy) const {
  copy.width_ = width_;
  std::unique_ptr<kFigure> figure = outline_.Qry_Figure().Clone();
  // Ownership moves to the copy only if the clone really is an outlineFigure. Otherwise the clone
  // is freed here and the copy keeps the figure it had.
  if (auto* outline = dynamic_cast<outlineFigure*>(figure.get())) {
    figure.release();
    copy.outline_.SetFigure(std::unique_ptr<outlineFigure>(outline));
  }
  copy.CopyAttributes(*this);
}

// ---- kSCLane ----

FW_IMPLEMENT_SERIAL(kSCLane, kSCRgn, kSCLane::kSchema)

kSCLane::kSCLane() = default;
kSCLane::kSCLane(std::int32_t width, bool bikeLane)
    : kSCRgn(width), isBikeLane_(bikeLane ? 1 : 0) {}
kSCLane::~kSCLane() = default;

void kSCLane::Serialize(fw::Archive& archive) {
  // The lane's version byte comes before the region's own, and the flag follows the whole region
  // record. Reading depends on this same nesting.
  SerializeByte(archive, kSchema);
  kSCRgn::Serialize(archive);
  if (archive.IsStoring()) {
    archive << isBikeLane_;
  } else {
    archive >> isBikeLane_;
  }
}

std::unique_ptr<kShape> kSCLane::Clone(CloneContext* context) const {
  auto copy = std::make_unique<kSCLane>();
  CopyRegionTo(*copy);
  // CopyRegionTo knows nothing of derived fields, so each kind must copy its own after it.
  copy->isBikeLane_ = isBikeLane_;
  return copy;
}

std::uint32_t kSCLane::Qry_PropDlgId() const { return kRegionPropDlg; }

std::wstring kSCLane::Qry_KindName() const { return L"lane"; }

std::wstring kSCLane::Qry_RemoveLabel() const {
  return fw::StringTable::Load(ids::strings::kRemoveLaneLabel);
}

// ---- kSCShldr ----

FW_IMPLEMENT_SERIAL(kSCShldr, kSCRgn, kSCShldr::kSchema)

kSCShldr::kSCShldr() = default;
kSCShldr::kSCShldr(std::int32_t width) : kSCRgn(width) {}
kSCShldr::~kSCShldr() = default;

void kSCShldr::Serialize(fw::Archive& archive) {
  SerializeByte(archive, kSchema);
  kSCRgn::Serialize(archive);
}

std::unique_ptr<kShape> kSCShldr::Clone(CloneContext* context) const {
  auto copy = std::make_unique<kSCShldr>();
  CopyRegionTo(*copy);
  return copy;
}

std::uint32_t kSCShldr::Qry_PropDlgId() const { return kRegionPropDlg; }

std::wstring kSCShldr::Qry_KindName() const { return L"shoulder"; }

std::wstring kSCShldr::Qry_RemoveLabel() const {
  return fw::StringTable::Load(ids::strings::kRemoveShoulderLabel);
}

// ---- kSCDiv ----

FW_IMPLEMENT_SERIAL(kSCDiv, kSCRgn, kSCDiv::kSchema)

kSCDiv::kSCDiv() = default;
kSCDiv::kSCDiv(std::int32_t width, std::uint8_t dividerKind)
    : kSCRgn(width), dividerKind_(dividerKind) {}
kSCDiv::~kSCDiv() = default;

void kSCDiv::Serialize(fw::Archive& archive) {
  SerializeByte(archive, kSchema);
  kSCRgn::Serialize(archive);
  if (archive.IsStoring()) {
    archive << dividerKind_;
  } else {
    archive >> dividerKind_;
  }
}

std::unique_ptr<kShape> kSCDiv::Clone(CloneContext* context) const {
  auto copy = std::make_unique<kSCDiv>();
  CopyRegionTo(*copy);
  copy->dividerKind_ = dividerKind_;
  return copy;
}

std::uint32_t kSCDiv::Qry_ContextMenuId() const { return kDividerMenu; }

std::uint32_t kSCDiv::Qry_PropDlgId() const { return kRegionPropDlg; }

std::wstring kSCDiv::Qry_KindName() const { return L"divider"; }

std::wstring kSCDiv::Qry_RemoveLabel() const {
  return fw::StringTable::Load(ids::strings::kRemoveDividerLabel);
}
