// The circuit element: construction, the record, its stretch and the rules that keep it on its
// wire, transforms, the keyboard nudge and dragging along the wire.
#include "shapes/circuit/CeElement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>
#include <string_view>

#include "foundation/FreeSub.h"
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
#include "resources/StringIds.h"
#include "shapes/circuit/CeWire.h"
#include "shapes/circuit/Circuit.h"

FW_IMPLEMENT_SERIAL(ceElement, kShape, 1)

namespace {

// The tracker's slot that counts the moves of the drag.
constexpr std::size_t kMoveCountSlot = 3;
constexpr int kFeedbackMode = 0;

}  // namespace

ceElement::ceElement() = default;

ceElement::ceElement(std::int32_t wireId, const olLn& segment, double position, double length)
    : wireId_(wireId), position_(position), length_(length), segment_(segment) {}

ceElement::~ceElement() = default;

// ---- Record ----

void ceElement::Serialize(fw::Archive& archive) {
  const int schema = fw::SerializeSchema(archive, kSchema, L"ceElement");
  if (archive.IsStoring()) {
    archive << static_cast<std::uint8_t>(flags_ != 0 ? 1 : 0);
    if (flags_ != 0) archive << flags_;
  } else {
    flags_ = 0;
    if (schema >= 2 && archive.Read<std::uint8_t>() != 0) archive >> flags_;
  }
  kShape::Serialize(archive);
  SerializeElementPart(archive);
}

void ceElement::SerializeState(fw::Archive& archive) { SerializeElementPart(archive); }

void ceElement::SerializeElementPart(fw::Archive& archive) {
  if (archive.IsStoring()) {
    archive << wireId_;
    segment_.Serialize(archive);
    archive << position_ << length_;
  } else {
    archive >> wireId_;
    segment_.Serialize(archive);
    archive >> position_ >> length_;
  }
}

kShape::ExtFlagWord ceElement::Qry_ExtFlags() { return {kFlagWord, &flags_}; }

// ---- Geometry ----

olLn ceElement::Qry_Segment() const {
  const double length = segment_.Qry_Length();
  const double centre = length * position_;
  return olLn(segment_.Qry_PointAtLength(centre - length_ / 2),
              segment_.Qry_PointAtLength(centre + length_ / 2));
}

ceElement& ceElement::SetPosition(double fraction) {
  const double length = segment_.Qry_Length();
  const double margin = length > 0.0 ? length_ / 3 / length : 0.0;
  if (margin > 1 - margin) {
    position_ = 0.5;
  } else {
    position_ = std::clamp(fraction, margin, 1 - margin);
  }
  return *this;
}

ceElement& ceElement::SetLength(double length) {
  const double wire = segment_.Qry_Length();
  length_ = std::min(length, 2 * wire * std::min(position_, 1 - position_));
  return *this;
}

ceElement& ceElement::AttachToWire(const ceWire& wire) {
  segment_ = wire.Qry_Drawn();
  return *this;
}

void ceElement::Place(std::int32_t wireId, const olLn& segment, double position, double length) {
  wireId_ = wireId;
  segment_ = segment;
  position_ = position;
  length_ = length;
}

void ceElement::CopyPlacement(const ceElement& other) {
  wireId_ = other.wireId_;
  position_ = other.position_;
  length_ = other.length_;
  segment_ = other.segment_;
}

// ---- Geometry edits ----

void ceElement::Transform(const kMatrix& matrix) {
  SPoint a(0, 0);
  SPoint b(RoundToInt(length_), 0);
  matrix.Transform(a);
  matrix.Transform(b);
  length_ = a.Distance(b);
  segment_.Transform(matrix);
}

void ceElement::Scale(double factor) {
  length_ *= factor;
  segment_.Scale(factor);
}

void ceElement::Offset(std::int32_t dx, std::int32_t dy) { segment_.Offset(dx, dy); }

void ceElement::RotateAbout(double radians, const SPoint& pivot) {
  segment_.RotateAbout(radians, pivot);
}

// ---- Keyboard ----

int ceElement::Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) {
  if (event.kind != event_keyboard::kKeyDown) return 0;
  std::unique_ptr<GlobalBlock> before = SerializeToMemory(*this);
  kEventContext* context = event.Qry_Context();
  SDC* dc = event.Qry_Dc();
  if (context != nullptr) context->InvalidateExtentOf(*this, 0);
  const double pixel = dc != nullptr ? std::ceil(dc->luPerPixel) : 1.0;
  double step = event.repeatCount * pixel;
  if (event.ShiftDown()) step *= 10;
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

ksDragTracker* ceElement::Ntfy_dragBegin(event_mouse& event) {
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

void ceElement::Ntfy_dragEnd(kEvent& /*event*/, kCmdMachine& /*machine*/) {
  Style.RemoveDragTracker();
}

void ceElement::DragOffsetIn(const SPoint& point) {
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

void ceElement::DragOffset(const SPoint& point) { DragOffsetIn(point); }

void ceElement::DragMoveIn(event_mouse& event, kCircuit& circuit) {
  ksDragTracker* tracker = Style.Qry_DragTracker();
  SDC* dc = event.Qry_Dc();
  if (tracker != nullptr) {
    ++tracker->HandleParams.ints[kMoveCountSlot];
    if (dc != nullptr) RiraSelected(*dc, kFeedbackMode);
    std::vector<ceWire*> wires;
    circuit.Members().CollectWires(wires);
    const ceWire* nearest = nullptr;
    double best = std::numeric_limits<double>::infinity();
    for (const ceWire* wire : wires) {
      const double distance = wire->Qry_Distance(event.point);
      if (distance < best) {
        best = distance;
        nearest = wire;
      }
    }
    const std::int32_t id = nearest != nullptr ? nearest->GetId() : 0;
    if (id != wireId_) {
      wireId_ = id;
      segment_ = nearest != nullptr ? nearest->Qry_Drawn() : olLn();
    }
    DragOffsetIn(event.point);
    circuit.RefreshGeometry();
  }
  if (dc != nullptr) RiraSelected(*dc, kFeedbackMode);
}

void ceElement::Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) {
  if (kCircuit* circuit = Qry_ParentCircuit(*this, machine)) DragMoveIn(event, *circuit);
}
