// The network element: the element part of the record, its stretch and the rules that keep it
// on its line, transforms, the keyboard nudge and dragging along the line.
#include "shapes/network/NetElement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/geom/Matrix.h"
#include "model/shape/DragTracker.h"
#include "resources/StringIds.h"
#include "shapes/network/NetHost.h"
#include "shapes/network/NetLine.h"
#include "shapes/structures/LineBand.h"

namespace {

// The tracker's slot that counts the moves of the drag.
constexpr std::size_t kMoveCountSlot = 3;
constexpr int kFeedbackMode = 0;

}  // namespace

kNetElement::kNetElement() = default;

// Nothing is clamped here, unlike in SetPosition and SetLength, so the caller answers for a
// position and length that fit the segment.
kNetElement::kNetElement(std::int32_t lineId, const olLn& segment, double position, double length)
    : lineId_(lineId), position_(position), length_(length), segment_(segment) {}

kNetElement::~kNetElement() = default;

// ---- Record ----

void kNetElement::SerializeFlagWord(fw::Archive& archive, int schema) {
  line_band::SerializeFlagWord(archive, flags_, schema >= 2);
}

// The flag word is not in this snapshot, so restoring one leaves flags_ as it is.
void kNetElement::SerializeState(fw::Archive& archive) { SerializeElementPart(archive); }

void kNetElement::SerializeElementPart(fw::Archive& archive) {
  if (archive.IsStoring()) {
    archive << lineId_;
    segment_.Serialize(archive);
    archive << position_ << length_;
  } else {
    archive >> lineId_;
    segment_.Serialize(archive);
    archive >> position_ >> length_;
  }
}

kShape::ExtFlagWord kNetElement::Qry_ExtFlags() { return {Qry_FlagWordId(), &flags_}; }

// ---- Geometry ----

olLn kNetElement::Qry_Segment() const {
  const double length = segment_.Qry_Length();
  const double centre = length * position_;
  return olLn(segment_.Qry_PointAtLength(centre - length_ / 2),
              segment_.Qry_PointAtLength(centre + length_ / 2));
}

kNetElement& kNetElement::SetPosition(double fraction) {
  const double length = segment_.Qry_Length();
  // The centre stays a third of the element's length from either end: 90 on a line of 300 gives a
  // margin of 0.1 and a range of 0.1 to 0.9. Above one and a half line lengths the margins cross,
  // which std::clamp does not allow, so the element is centred instead.
  const double margin = length > 0.0 ? length_ / 3 / length : 0.0;
  if (margin > 1 - margin) {
    position_ = 0.5;
  } else {
    position_ = std::clamp(fraction, margin, 1 - margin);
  }
  return *this;
}

kNetElement& kNetElement::SetLength(double length) {
  const double line = segment_.Qry_Length();
  // The limit is twice the distance from the centre to the nearer end: on a line of 300 at
  // position 0.25 it is 150, a stretch from 0 to 150. It depends on position_, so a new position
  // has to be set before the length.
  length_ = std::min(length, 2 * line * std::min(position_, 1 - position_));
  return *this;
}

kNetElement& kNetElement::AttachToLine(const kNetLine& line) {
  // Only the segment is taken over; the line id is set separately, and the position, being a
  // fraction, now applies to the new length.
  segment_ = line.Qry_Effective();
  return *this;
}

void kNetElement::Place(std::int32_t lineId, const olLn& segment, double position, double length) {
  lineId_ = lineId;
  segment_ = segment;
  position_ = position;
  length_ = length;
}

void kNetElement::CopyPlacement(const kNetElement& other) {
  lineId_ = other.lineId_;
  position_ = other.position_;
  length_ = other.length_;
  segment_ = other.segment_;
}

// ---- Geometry edits ----

void kNetElement::Transform(const kMatrix& matrix) {
  // The length is absolute and has to change together with the segment; position_ is a fraction
  // and stays valid.
  line_band::TransformStretch(matrix, length_, segment_);
}

void kNetElement::Scale(double factor) { line_band::ScaleStretch(factor, length_, segment_); }

void kNetElement::Offset(std::int32_t dx, std::int32_t dy) { segment_.Offset(dx, dy); }

void kNetElement::RotateAbout(double radians, const SPoint& pivot) {
  segment_.RotateAbout(radians, pivot);
}

// ---- Keyboard ----

int kNetElement::Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) {
  if (event.kind != event_keyboard::kKeyDown) return 0;
  // Taken before SetPosition below, since the command needs the state from before the nudge.
  std::unique_ptr<GlobalBlock> before = SerializeToMemory(*this);
  kEventContext* context = event.Qry_Context();
  if (context != nullptr) context->InvalidateExtentOf(*this, 0);
  const double step = NudgeStep(event, Qry_NudgeTenfold(event));
  double dx = 0;
  double dy = 0;
  NudgeDirection(event.keyCode, step, dx, dy);
  const SPoint mid = segment_.Qry_MidPoint();
  // The arrow's direction is judged by moving the line's midpoint: from (0,0) to (200,0) with dx
  // 10 it lands on (110,0), nearer the end, so the position grows by 10/200 = 0.05. A tie, as with
  // an arrow at right angles to the line, goes towards the end.
  const SPoint moved(RoundToInt(mid.x + dx), RoundToInt(mid.y + dy));
  const double length = segment_.Qry_Length();
  const double change = length > 0.0 ? step / length : 0.0;
  const bool towardsStart =
      moved.Distance(segment_.Qry_EndPoint()) > moved.Distance(segment_.Qry_StartPoint());
  SetPosition(towardsStart ? position_ - change : position_ + change);
  machine.AddCmd(std::make_unique<kCmdMorphShape>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                  std::move(before), std::wstring_view{},
                                                  ids::strings::kMoveShapeLabel));
  return 1;
}

// ---- Dragging ----

ksDragTracker* kNetElement::Ntfy_dragBegin(event_mouse& event) {
  ksDragTracker* tracker = kShape::Ntfy_dragBegin(event);
  if (tracker == nullptr) return nullptr;
  const olLn segment = Qry_Segment();
  const SPoint grab = segment.Qry_NearestPoint(event.point);
  const SPoint centre = segment.Qry_MidPoint();
  const double distance = centre.Distance(grab);
  const bool nearStart =
      grab.Distance(segment.Qry_StartPoint()) < grab.Distance(segment.Qry_EndPoint());
  // Signed way from the grab point to the centre, positive on the start side. Grabbed at 130 with
  // the centre at 150 it is 20; with the pointer at 200 on a line of 300, DragOffsetIn then gets
  // (200 + 20) / 300.
  tracker->HandleParams.value = nearStart ? distance : -distance;
  return tracker;
}

void kNetElement::Ntfy_dragEnd(kEvent& /*event*/, kCmdMachine& /*machine*/) {
  Style.RemoveDragTracker();
}

void kNetElement::DragOffsetIn(const SPoint& point) {
  const ksDragTracker* tracker = Style.Qry_DragTracker();
  const double length = segment_.Qry_Length();
  if (tracker == nullptr || !(length > 0.0)) return;
  const SPoint start = segment_.Qry_StartPoint();
  const SPoint nearest = segment_.Qry_NearestPoint(point);
  // A distance has no sign, so a pointer beyond the start would count as a way along the line; the
  // nearest-point tests pin both ends.
  double along = start.Distance(point);
  if (nearest == segment_.Qry_EndPoint()) {
    along = length;
  } else if (nearest == start) {
    along = 0.0;
  }
  double fraction = (along + tracker->HandleParams.value) / length;
  const double low = length_ / 3 / length;
  const double high = (length - length_ / 3) / length;
  // Two separate tests, because low exceeds high for an element longer than one and a half lines;
  // SetPosition then centres it.
  if (fraction < low) fraction = low;
  if (fraction > high) fraction = high;
  if (tracker->DragKind == kDragAlong) SetPosition(fraction);
}

void kNetElement::DragOffset(const SPoint& point) { DragOffsetIn(point); }

void kNetElement::DragMoveIn(event_mouse& event, kNetHost& host) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  SDC* dc = event.Qry_Dc();
  if (tracker == nullptr) return;
  if (dc != nullptr) RiraSelected(*dc, kFeedbackMode);
  ++tracker->HandleParams.ints[kMoveCountSlot];
  std::vector<kNetLine*> lines;
  host.CollectNetLines(lines);
  const kNetLine* nearest = nullptr;
  double best = std::numeric_limits<double>::infinity();
  for (const kNetLine* line : lines) {
    const double distance = line->Qry_Distance(event.point);
    // With a strict comparison the earlier line in list order wins a tie.
    if (distance < best) {
      best = distance;
      nearest = line;
    }
  }
  const std::int32_t id = nearest != nullptr ? nearest->GetId() : 0;
  // The segment is taken again only on a change of line, and before DragOffsetIn, which measures
  // along it.
  if (id != lineId_) {
    lineId_ = id;
    segment_ = nearest != nullptr ? nearest->Qry_Effective() : olLn();
  }
  DragOffsetIn(event.point);
  host.RefreshGeometry();
  if (dc != nullptr) RiraSelected(*dc, kFeedbackMode);
}

void kNetElement::Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) {
  if (kNetHost* host = Qry_ParentNetHost(*this, machine)) DragMoveIn(event, *host);
}
