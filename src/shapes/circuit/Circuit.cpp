// The circuit's model: construction, the record and the snapshot, copying, the geometry refresh
// with its kept rotation centre, the wire order, the frames, transforms, the style, drawing and
// the queries that pass to the children.
#include "shapes/circuit/Circuit.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "fw/core/StringTable.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/geom/RectOps.h"
#include "model/style/StyleText.h"
#include "model/style/Style.h"
#include "resources/StringIds.h"
#include "shapes/circuit/CeElement.h"
#include "shapes/circuit/CeWire.h"
#include "shapes/structures/LineNetwork.h"
#include "shapes/structures/Structure.h"

// Holds a network whose model segments lie unturned, with angle_ beside them, and derives the
// drawn state from both. Loading, copying, transforming and rotating change members or angle first
// and then call RefreshGeometry. That method has MarkJunctions rebuild the drawn segments, then
// replaces rect_ and segmentCopies_, which also serve the next refresh as its memory of the
// earlier turn centre and wire count. Drawing uses the network and places the label by rect_.
FW_IMPLEMENT_SERIAL(kCircuit, kShape, 1)

namespace {

// Radians per degree as the angle is rounded to whole degrees.
constexpr double kRadiansPerDegree = 0.017453293;

// Saturates instead of wrapping, provided the caller widens before it subtracts: edges at
// -2000000000 and 2000000000 give a width of 4000000000, which is stored as 2147483647.
std::int32_t Clamped(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// Halves the widened difference, so the sum of two large edges cannot overflow. Odd sizes
// truncate: edges 0 and 5 give 2.
SPoint CentreOf(const LRect& extent) {
  return SPoint(Clamped(extent.left + (std::int64_t{extent.right} - extent.left) / 2),
                Clamped(extent.bottom + (std::int64_t{extent.top} - extent.bottom) / 2));
}

// The pivot the junction pass turns about (far out on the centre's horizontal) and the shift that
// brings the centre back.
struct TurnFrame {
  SPoint shiftedPivot;
  SPoint shift;
};

// The net effect is a turn about the centre of the extent. For 0 to 100 across and 0 to 50 up, the
// centre is (50, 25) and the pivot (-550, 25). Half a turn takes the centre to (-1150, 25), so the
// shift is (1200, 0) and the shifted pivot (650, 25).
TurnFrame FrameOf(const LRect& extent, double angle) {
  const std::int64_t width = std::int64_t{extent.right} - extent.left;
  const std::int64_t height = std::int64_t{extent.top} - extent.bottom;
  const SPoint centre = CentreOf(extent);
  const SPoint pivot(Clamped(centre.x - 4 * (width + height)), centre.y);
  SPoint turned = centre;
  turned.RotateAbout(angle, pivot);
  const SPoint shift(Clamped(std::int64_t{centre.x} - turned.x),
                     Clamped(std::int64_t{centre.y} - turned.y));
  return {
      SPoint(Clamped(std::int64_t{pivot.x} + shift.x), Clamped(std::int64_t{pivot.y} + shift.y)),
      shift};
}

// The drawn point back in the frame: turned by -angle about the shifted pivot, less the shift.
SPoint Unturned(const SPoint& point, double angle, const TurnFrame& frame) {
  SPoint result = point;
  result.RotateAbout(-angle, frame.shiftedPivot);
  return SPoint(Clamped(std::int64_t{result.x} - frame.shift.x),
                Clamped(std::int64_t{result.y} - frame.shift.y));
}

}  // namespace

kCircuit::kCircuit() = default;

kCircuit::kCircuit(std::vector<std::unique_ptr<kShape>>& shapes) {
  // An empty list returns before any junction pass, leaving the circuit as default-constructed.
  if (shapes.empty()) return;
  for (auto& shape : shapes) {
    // Null entries are skipped, and the moved-from pointers left in the list are cleared
    // afterwards.
    if (shape) coll_.AddTail(std::move(shape));
  }
  shapes.clear();
  RefreshGeometry();
}

kCircuit::~kCircuit() { coll_.DeleteAll(); }

// ---- The network ----

const LineNetworkKind& kCircuit::Qry_NetworkKind() const { return CircuitNetworkKind(); }

std::wstring kCircuit::Qry_PropertiesTitle() const {
  return fw::StringTable::Load(ids::strings::kStructurePropertiesTitle);
}

SPoint kCircuit::Qry_TurnCentre() const { return RectCenter(coll_.NetworkExtent()); }

// Takes the centre from before an edit and offsets the members so that a turn about the new centre
// gives what a turn about the old one would. With half a turn, before (0, 0) and after (10, 0),
// the turned centre is (-10, 0) and the members move by (-20, 0). rect_ and segmentCopies_ keep
// their old values until the next RefreshGeometry.
void kCircuit::KeepTurnCentre(const SPoint& before) {
  if (angle_ == 0.0) return;
  const SPoint after = RectCenter(coll_.NetworkExtent());
  if (after == before) return;
  SPoint turned = after;
  turned.RotateAbout(angle_, before);
  const std::int32_t dx = turned.x - after.x;
  const std::int32_t dy = turned.y - after.y;
  for (const auto& member : coll_.Members()) member->Offset(dx, dy);
}

// ---- Geometry ----

void kCircuit::RefreshGeometry() {
  std::vector<ceWire*> wires;
  coll_.CollectWires(wires);
  // A count unlike that of the last refresh shows that wires were added or removed. Empty copies
  // mean there is no earlier centre to keep, so nothing is moved.
  if (angle_ != 0.0 && !wires.empty() && !segmentCopies_.empty() &&
      segmentCopies_.size() != wires.size()) {
    // Wires came or went: the circuit keeps turning about where it turned before.
    const SPoint centre = CentreOf(coll_.NetworkExtent());
    // rect_ still holds the previous refresh's rectangle here, so this must be read before rect_
    // is replaced below.
    const SPoint kept = rect_.Qry_CenterPoint();
    if (centre != kept) {
      SPoint turned = centre;
      turned.RotateAbout(angle_, kept);
      const auto dx = Clamped(std::int64_t{turned.x} - centre.x);
      const auto dy = Clamped(std::int64_t{turned.y} - centre.y);
      for (const auto& member : coll_.Members()) member->Offset(dx, dy);
    }
  }
  // Has to follow the offset above and precede the copying below, which reads the drawn segments
  // this pass produces.
  coll_.MarkJunctions(angle_);
  rect_ = Qry_RotatedExtent();
  // The label is placed by rect_, so a layout made for the former rectangle is dropped.
  if (ksText* text = Style.Qry_Text()) text->FreeLayout();
  if (segmentCopies_.size() != wires.size()) {
    segmentCopies_.clear();
    for (const ceWire* wire : wires) segmentCopies_.push_back(wire->Qry_Drawn());
    return;
  }
  for (std::size_t i = 0; i < wires.size(); ++i) segmentCopies_[i] = wires[i]->Qry_Drawn();
}

cfRect kCircuit::Qry_RotatedExtent() const {
  const LRect extent = coll_.NetworkExtent();
  cfRect rect(CentreOf(extent), Clamped(std::int64_t{extent.right} - extent.left),
              Clamped(std::int64_t{extent.top} - extent.bottom), 0.0);
  // The rectangle is built upright and turned about its own centre, so its centre stays that of
  // the network extent.
  if (angle_ != 0.0) rect.RotateAbout(angle_, rect.Qry_CenterPoint());
  rect.RecalcCorners();
  return rect;
}

SPoint kCircuit::ToCircuitFrame(const SPoint& point) const {
  if (angle_ == 0.0) return point;
  return Unturned(point, angle_, FrameOf(coll_.NetworkExtent(), angle_));
}

// ---- Record and snapshot ----

void kCircuit::SerializeTail(fw::Archive& archive) {
  if (archive.IsStoring()) {
    archive << angle_ << flagByte_;
    return;
  }
  archive >> angle_ >> flagByte_;
  // A stored angle that is no number turns nothing.
  if (!std::isfinite(angle_)) angle_ = 0.0;
}

void kCircuit::Serialize(fw::Archive& archive) {
  fw::SerializeSchema(archive, kSchema, L"kCircuit");
  kShape::Serialize(archive);
  coll_.SerializeMembers(archive);
  SerializeTail(archive);
  if (archive.IsStoring()) return;
  // With no copies left, RefreshGeometry takes the loaded positions as they are and does not
  // correct them for a changed wire count.
  segmentCopies_.clear();
  RefreshGeometry();
}

// ---- Copying ----

void kCircuit::CopyFrom(const kCircuit& other) {
  if (&other == this) return;
  CopyNetworkFrom(other);
  angle_ = other.angle_;
  RefreshGeometry();
}

std::unique_ptr<kShape> kCircuit::Clone(CloneContext* /*context*/) const {
  auto copy = std::make_unique<kCircuit>();
  copy->CopyFrom(*this);
  copy->CopyAttributes(*this);
  copy->drawnExtent_ = drawnExtent_;
  // Refreshes again after CopyAttributes, so that rect_ and the segment copies come from the
  // copy's own wires.
  copy->RefreshGeometry();
  return copy;
}

// ---- Transforms ----

void kCircuit::Transform(const kMatrix& matrix) {
  const LRect extent = coll_.NetworkExtent();
  const std::int32_t cy = CentreOf(extent).y;
  // A temporary horizontal wire through the centre goes through the same junction pass and matrix
  // as the others; its drawn direction afterwards yields the new angle.
  const std::int32_t referenceId =
      coll_.AddTail(std::make_unique<ceWire>(SPoint(extent.left, cy), SPoint(extent.right, cy)));
  coll_.MarkJunctions(angle_);
  std::vector<ceWire*> wires;
  coll_.CollectWires(wires);
  std::vector<olLn> oldModels;
  oldModels.reserve(wires.size());
  LRect drawnBounds;
  bool any = false;
  for (ceWire* wire : wires) {
    oldModels.push_back(wire->Qry_Model());
    olLn drawn = wire->Qry_Drawn();
    drawn.Transform(matrix);
    wire->SetDrawn(drawn);
    const LRect bound = drawn.Qry_BoundRect();
    // The first bound seeds the union, so the default rectangle's coordinates never enter it.
    if (!any) {
      drawnBounds = bound;
      any = true;
    } else {
      UniteRects(drawnBounds, bound);
    }
  }
  const ceWire* reference = coll_.FindWire(referenceId);
  double angle = 2 * std::numbers::pi - AngleOfLine(reference->Qry_Drawn().Qry_StartPoint(),
                                                    reference->Qry_Drawn().Qry_EndPoint());
  // Used only to recognise quarter turns. A line angle of 0 gives a full turn, which rounds to 360
  // and becomes 0.
  int degrees = RoundToInt(angle / kRadiansPerDegree);
  if (degrees == 360) degrees = 0;
  // Near a quarter turn the exact value replaces the computed one: 89.7 degrees rounds to 90 and
  // is stored as half of pi. Zero must be exact, because other methods compare angle_ with 0.0.
  // Other angles keep their unrounded value.
  switch (degrees) {
    case 0:
      angle = 0.0;
      break;
    case 90:
      angle = std::numbers::pi / 2;
      break;
    case 180:
      angle = std::numbers::pi;
      break;
    case 270:
      angle = 4.71238898038469;
      break;
    default:
      break;
  }
  angle_ = angle;
  // The points are turned back about the centre of the transformed drawn bounds, which include the
  // reference wire's.
  const TurnFrame frame = FrameOf(drawnBounds, angle_);
  for (std::size_t i = 0; i < wires.size(); ++i) {
    ceWire& wire = *wires[i];
    SPoint start = wire.Qry_Drawn().Qry_StartPoint();
    SPoint end = wire.Qry_Drawn().Qry_EndPoint();
    if (angle_ != 0.0) {
      start = Unturned(start, angle_, frame);
      end = Unturned(end, angle_, frame);
    }
    const olLn& old = oldModels[i];
    // Turning back to whole coordinates can leave the ends a unit apart, so a wire that was level
    // or upright before takes the start's coordinate for its end: y values of 100 and 101 both
    // become 100.
    if (old.Qry_StartPoint().y == old.Qry_EndPoint().y) {
      if (start.y != end.y) end.y = start.y;
    } else if (old.Qry_StartPoint().x == old.Qry_EndPoint().x) {
      end.x = start.x;
    }
    olLn model = wire.Qry_Model();
    model.SetStart(start);
    model.SetEnd(end);
    wire.SetModel(model);
  }
  // The reference wire must go before the refresh, or it would count as a wire of the network and
  // enter its extent.
  coll_.Remove(referenceId);
  RefreshGeometry();
}

// Lets the extent rectangle carry the turn: its centre's movement becomes the members' offset and
// its rotation the new angle. An unturned circuit centred at (100, 0), given half a turn about (0,
// 0), has its members moved by (-200, 0).
void kCircuit::RotateAbout(double radians, const SPoint& pivot) {
  const LRect extent = coll_.NetworkExtent();
  const SPoint centre = CentreOf(extent);
  cfRect turned(centre, Clamped(std::int64_t{extent.right} - extent.left),
                Clamped(std::int64_t{extent.top} - extent.bottom), 0.0);
  if (angle_ != 0.0) turned.RotateAbout(angle_, centre);
  turned.RotateAbout(radians, pivot);
  const SPoint moved = turned.Qry_CenterPoint();
  const auto dx = Clamped(std::int64_t{moved.x} - centre.x);
  const auto dy = Clamped(std::int64_t{moved.y} - centre.y);
  for (const auto& member : coll_.Members()) member->Offset(dx, dy);
  angle_ = turned.Qry_Rotation();
  RefreshGeometry();
}

// ---- Style ----

// ---- Drawing ----

void kCircuit::DrawNetwork(SDC& dc, bool record) {
  {
    // The style scope ends with the inner block, before the label is drawn with Style passed
    // directly.
    const SDCStyleScope scope(dc, Style);
    coll_.RiraNetwork(dc);
    // Printing passes false, so drawnExtent_ keeps the extent from the last ordinary drawing.
    if (record) coll_.Qry_ExtentRect(drawnExtent_, &dc, 1);
  }
  scStructure::RiraLabelAbove(rect_, Style, dc);
}

void kCircuit::Rira(SDC& dc) { DrawNetwork(dc, true); }

void kCircuit::RiraForPrint(SDC& dc) { DrawNetwork(dc, false); }

void kCircuit::RiraSelected2(SDC& dc, int /*mode*/) {
  Rira(dc);
  RiraActive(dc);
}

void kCircuit::CollectHandles(SDC& /*dc*/) {}

// ---- Queries ----

int kCircuit::Ntfy_broadcast(const std::wstring& /*name*/, const std::wstring& /*text*/,
                             kBroadcastResources* /*payload*/) {
  return 0;
}
