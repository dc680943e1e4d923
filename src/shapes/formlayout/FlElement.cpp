// The form layout element: construction, the record, its segment and the rules that keep it on
// its line, transforms, the keyboard nudge, dragging along the line and the formset broadcasts.
#include "shapes/formlayout/FlElement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "foundation/FreeSub.h"
#include "foundation/TextRoutines.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/geom/Matrix.h"
#include "model/shape/DragTracker.h"
#include "model/style/Style.h"
#include "resources/StringIds.h"
#include "shapes/formlayout/FlLine.h"
#include "shapes/formlayout/FormLayout.h"
#include "shapes/formlayout/LayoutMember.h"

FW_IMPLEMENT_SERIAL(flElement, kShape, 1)

namespace {

// Flag word 1's bit that older elements may carry and schema 3 clears.
constexpr std::uint32_t kFlagOldRowMark = 0x4000000;
// The tracker's slot that counts the moves of the drag.
constexpr std::size_t kMoveCountSlot = 3;
constexpr int kFeedbackMode = 0;

struct RowName {
  std::int32_t type;
  std::int32_t affinity;
  const wchar_t* name;
};

constexpr std::array<RowName, 8> kRowNames{{
    {0, 0, L"row"},
    {0, 10, L"PH"},
    {0, 20, L"IH"},
    {0, 30, L"CH"},
    {0, 40, L"TF"},
    {0, 50, L"PF"},
    {10, 0, L"IC"},
    {20, 0, L"X"},
}};

}  // namespace

flElement::flElement() = default;

flElement::flElement(std::int32_t lineId, const olLn& segment, double position, double length)
    : lineId_(lineId), position_(position), length_(length), segment_(segment) {}

flElement::~flElement() = default;

// ---- Record ----

void flElement::Serialize(fw::Archive& archive) {
  const int schema = fw::SerializeSchema(archive, kSchema, L"flElement");
  if (archive.IsStoring()) {
    archive << static_cast<std::uint8_t>(flags_ != 0 ? 1 : 0);
    if (flags_ != 0) archive << flags_;
    kShape::Serialize(archive);
  } else {
    flags_ = 0;
    if (schema >= 2 && archive.Read<std::uint8_t>() != 0) archive >> flags_;
    kShape::Serialize(archive);
    if (schema < 3) {
      if ((flags_ & kFlagObsoleteAutoAdd) != 0) {
        SetPropertyInt(kPropFormRowAutoAdd, 20);
        flags_ &= ~kFlagObsoleteAutoAdd;
      }
      SetFlag(1, kFlagOldRowMark, false);
    }
  }
  SerializeElementPart(archive);
}

void flElement::SerializeState(fw::Archive& archive) { SerializeElementPart(archive); }

void flElement::SerializeElementPart(fw::Archive& archive) {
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

kShape::ExtFlagWord flElement::Qry_ExtFlags() { return {kFlagWord, &flags_}; }

// ---- Geometry ----

olLn flElement::Qry_Segment() const {
  const double length = segment_.Qry_Length();
  const double centre = length * position_;
  return olLn(segment_.Qry_PointAtLength(centre - length_ / 2),
              segment_.Qry_PointAtLength(centre + length_ / 2));
}

flElement& flElement::SetPosition(double fraction) {
  const double length = segment_.Qry_Length();
  const double margin = length > 0.0 ? length_ / 3 / length : 0.0;
  if (margin > 1 - margin) {
    position_ = 0.5;
  } else {
    position_ = std::clamp(fraction, margin, 1 - margin);
  }
  return *this;
}

flElement& flElement::SetLength(double length) {
  const double line = segment_.Qry_Length();
  length_ = std::min(length, 2 * line * std::min(position_, 1 - position_));
  return *this;
}

flElement& flElement::AttachToLine(const flLine& line) {
  segment_ = line.Qry_Effective();
  return *this;
}

void flElement::Place(std::int32_t lineId, const olLn& segment, double position, double length) {
  lineId_ = lineId;
  segment_ = segment;
  position_ = position;
  length_ = length;
}

void flElement::CopyPlacement(const flElement& other) {
  lineId_ = other.lineId_;
  position_ = other.position_;
  length_ = other.length_;
  segment_ = other.segment_;
}

// ---- Geometry edits ----

void flElement::Transform(const kMatrix& matrix) {
  SPoint a(0, 0);
  SPoint b(RoundToInt(length_), 0);
  matrix.Transform(a);
  matrix.Transform(b);
  length_ = a.Distance(b);
  segment_.Transform(matrix);
}

void flElement::Scale(double factor) {
  length_ *= factor;
  segment_.Scale(factor);
}

void flElement::Offset(std::int32_t dx, std::int32_t dy) { segment_.Offset(dx, dy); }

void flElement::RotateAbout(double radians, const SPoint& pivot) {
  segment_.RotateAbout(radians, pivot);
}

std::wstring flElement::Qry_DimensionText() const {
  wchar_t text[48];
  std::swprintf(text, 48, L"_length_=%d", RoundToInt(length_));
  return text;
}

// ---- Keyboard ----

int flElement::Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) {
  if (event.kind != event_keyboard::kKeyDown) return 0;
  std::unique_ptr<GlobalBlock> before = SerializeToMemory(*this);
  kEventContext* context = event.Qry_Context();
  SDC* dc = event.Qry_Dc();
  if (context != nullptr) context->InvalidateExtentOf(*this, 0);
  const double pixel = dc != nullptr ? std::ceil(dc->luPerPixel) : 1.0;
  double step = event.repeatCount * pixel;
  if (event.ShiftDown() && !event.ControlDown()) step *= 10;
  double dx = 0;
  double dy = 0;
  switch (event.keyCode) {
    case layer_cmd::kKeyLeft:
      dx = -step;
      break;
    case layer_cmd::kKeyUp:
      dy = step;
      break;
    case layer_cmd::kKeyRight:
      dx = step;
      break;
    case layer_cmd::kKeyDown:
      dy = -step;
      break;
    default:
      break;
  }
  const SPoint mid = segment_.Qry_MidPoint();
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

ksDragTracker* flElement::Ntfy_dragBegin(event_mouse& event) {
  ksDragTracker* tracker = kShape::Ntfy_dragBegin(event);
  if (tracker == nullptr) return nullptr;
  const olLn segment = Qry_Segment();
  const SPoint grab = segment.Qry_NearestPoint(event.point);
  const SPoint centre = segment.Qry_MidPoint();
  const double distance = centre.Distance(grab);
  const bool nearStart =
      grab.Distance(segment.Qry_StartPoint()) < grab.Distance(segment.Qry_EndPoint());
  tracker->HandleParams.value = nearStart ? distance : -distance;
  return tracker;
}

void flElement::Ntfy_dragEnd(kEvent& /*event*/, kCmdMachine& /*machine*/) {
  Style.RemoveDragTracker();
}

void flElement::DragOffsetIn(const SPoint& point) {
  const ksDragTracker* tracker = Style.Qry_DragTracker();
  const double length = segment_.Qry_Length();
  if (tracker == nullptr || !(length > 0.0)) return;
  const SPoint start = segment_.Qry_StartPoint();
  const SPoint nearest = segment_.Qry_NearestPoint(point);
  double along = start.Distance(point);
  if (nearest == segment_.Qry_EndPoint()) {
    along = length;
  } else if (nearest == start) {
    along = 0.0;
  }
  double fraction = (along + tracker->HandleParams.value) / length;
  const double low = length_ / 3 / length;
  const double high = (length - length_ / 3) / length;
  if (fraction < low) fraction = low;
  if (fraction > high) fraction = high;
  if (tracker->DragKind == kDragAlong) SetPosition(fraction);
}

void flElement::DragOffset(const SPoint& point) { DragOffsetIn(point); }

void flElement::DragMoveIn(event_mouse& event, kFormLayout& layout) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  if (tracker == nullptr) return;
  SDC* dc = event.Qry_Dc();
  if (dc != nullptr) RiraSelected(*dc, kFeedbackMode);
  ++tracker->HandleParams.ints[kMoveCountSlot];
  std::vector<flLine*> lines;
  layout.Members().CollectLines(lines);
  const flLine* nearest = nullptr;
  double best = std::numeric_limits<double>::infinity();
  for (const flLine* line : lines) {
    const double distance = line->Qry_Distance(event.point);
    if (distance < best) {
      best = distance;
      nearest = line;
    }
  }
  const std::int32_t id = nearest != nullptr ? nearest->GetId() : 0;
  if (id != lineId_) {
    lineId_ = id;
    segment_ = nearest != nullptr ? nearest->Qry_Effective() : olLn();
  }
  DragOffsetIn(event.point);
  layout.RefreshGeometry();
  if (dc != nullptr) RiraSelected(*dc, kFeedbackMode);
}

void flElement::Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) {
  if (kFormLayout* layout = Qry_ParentLayout(*this, machine)) DragMoveIn(event, *layout);
}

// ---- Broadcasts ----

std::wstring flElement::DefaultRowName(int type, int affinity) {
  for (const RowName& row : kRowNames) {
    if (row.type == type && row.affinity == affinity) return row.name;
  }
  return L"unnamed";
}

int flElement::Ntfy_broadcast(const std::wstring& name, const std::wstring& /*text*/,
                              kBroadcastResources* /*payload*/) {
  if (name == L"FORMSET_PRESAV") {
    if (Qry_StoredProperty(kPropName).empty()) {
      SetProperty(kPropName, DefaultRowName(Qry_StoredPropertyInt(kPropFormRowType),
                                            Qry_StoredPropertyInt(kPropFormRowAffinity)));
    }
  } else if (name == L"ASSIGN_GUIDS") {
    if (Qry_StoredProperty(kPropFormItemGuid).empty())
      SetProperty(kPropFormItemGuid, CreateGuidString());
  }
  return 0;
}
