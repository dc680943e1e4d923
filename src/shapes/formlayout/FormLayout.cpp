// The form layout's model: construction, the record and the snapshot, copying, the geometry
// refresh, the line order, transforms, the style, drawing and the queries that pass to the
// children.
#include "shapes/formlayout/FormLayout.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <utility>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/geom/RectOps.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/style/Style.h"
#include "shapes/formlayout/FlElement.h"
#include "shapes/formlayout/FlInline.h"
#include "shapes/formlayout/FlLine.h"
#include "shapes/structures/LineNetwork.h"

// Keeps the layout's derived data in step with its lines. Loading, copying and transforming change
// the collection or the defined segments first and then call RefreshGeometry, which reruns the
// junction pass and derives the bounds and segment copies from the result. Drawing passes to the
// collection under the layout's style, while the menu, size text and command queries go to the
// selected child when there is one.
FW_IMPLEMENT_SERIAL(kFormLayout, kShape, 1)

namespace {

// Writer and reader share this count; another value would shift the flag byte in stored layouts.
constexpr int kReservedBytes = 8;

// The sum is taken in 64 bits: 2000000000 and 2000000000 add up to more than 32 bits hold, yet the
// half fits again.
std::int32_t Halved(std::int64_t a, std::int64_t b) {
  return static_cast<std::int32_t>((a + b) / 2);
}

}  // namespace

kFormLayout::kFormLayout() = default;

kFormLayout::kFormLayout(std::vector<std::unique_ptr<kShape>>& shapes) {
  if (shapes.empty()) return;
  for (auto& shape : shapes) {
    // Null entries are skipped, and the moved pointers leave nulls behind that the clear below
    // removes.
    if (shape) coll_.AddTail(std::move(shape));
  }
  shapes.clear();
  RefreshGeometry();
}

kFormLayout::~kFormLayout() { coll_.DeleteAll(); }

int kFormLayout::Qry_LineWeight() const {
  return (Style.FlagBits & kStyle::kFlagNoLine) != 0 ? 0 : Style.LineWeightLu;
}

// ---- The network ----

const LineNetworkKind& kFormLayout::Qry_NetworkKind() const { return FormLayoutNetworkKind(); }

// ---- Geometry ----

void kFormLayout::RefreshGeometry() {
  std::vector<flLine*> lines;
  coll_.CollectLines(lines);
  // Has to run before the segment copies are taken, because the pass rewrites the effective
  // segments they are read from.
  coll_.MarkJunctions();
  const LRect extent = coll_.NetworkExtent();
  // Top is the larger y. An extent with left 100, right 500, top 900 and bottom 300 gives the
  // centre (300, 600), width 400 and height 600.
  rect_ = cfRect(SPoint(Halved(extent.left, extent.right), Halved(extent.top, extent.bottom)),
                 static_cast<std::int32_t>(std::int64_t{extent.right} - extent.left),
                 static_cast<std::int32_t>(std::int64_t{extent.top} - extent.bottom), 0.0);
  rect_.RecalcCorners();
  // The copies match the lines by index in CollectLines order, so a changed line count rebuilds
  // the list.
  if (segmentCopies_.size() != lines.size()) {
    segmentCopies_.clear();
    for (const flLine* line : lines) segmentCopies_.push_back(line->Qry_Effective());
    return;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) segmentCopies_[i] = lines[i]->Qry_Effective();
}

// ---- Record and snapshot ----

void kFormLayout::SerializeTail(fw::Archive& archive) {
  if (archive.IsStoring()) {
    for (int i = 0; i < kReservedBytes; ++i) archive << std::uint8_t{0};
    archive << flagByte_;
    return;
  }
  for (int i = 0; i < kReservedBytes; ++i) static_cast<void>(archive.Read<std::uint8_t>());
  archive >> flagByte_;
}

void kFormLayout::Serialize(fw::Archive& archive) {
  fw::SerializeSchema(archive, kSchema, L"kFormLayout");
  kShape::Serialize(archive);
  coll_.SerializeMembers(archive);
  SerializeTail(archive);
  if (archive.IsStoring()) return;
  segmentCopies_.clear();
  RefreshGeometry();
}

// ---- Copying ----

void kFormLayout::CopyFrom(const kFormLayout& other) {
  if (&other == this) return;
  CopyNetworkFrom(other);
  RefreshGeometry();
}

std::unique_ptr<kShape> kFormLayout::Clone(CloneContext* /*context*/) const {
  auto copy = std::make_unique<kFormLayout>();
  copy->CopyFrom(*this);
  copy->CopyAttributes(*this);
  copy->drawnExtent_ = drawnExtent_;
  copy->RefreshGeometry();
  return copy;
}

// ---- Transforms ----

void kFormLayout::Transform(const kMatrix& matrix) {
  // Brings the effective segments up to date, since the loop transforms those and stores the
  // result as the new defined ones.
  RefreshGeometry();
  std::vector<flLine*> lines;
  coll_.CollectLines(lines);
  for (flLine* line : lines) {
    olLn moved = line->Qry_Effective();
    moved.Transform(matrix);
    SPoint start = moved.Qry_StartPoint();
    SPoint end = moved.Qry_EndPoint();
    // Rounding can tilt a transformed line, so its end takes the start's coordinate: (0, 100) to
    // (400, 101) becomes (0, 100) to (400, 100). The direction is asked before SetDefined, so it
    // is still that of the old segment. Slanted lines keep both points.
    if (line->Qry_IsHorizontal()) {
      if (start.y != end.y) end.y = start.y;
    } else if (line->Qry_IsVertical()) {
      end.x = start.x;
    }
    olLn defined = line->Qry_Defined();
    defined.SetStart(start);
    defined.SetEnd(end);
    line->SetDefined(defined);
  }
  RefreshGeometry();
}

// Does nothing, in line with Qry_CanRotate returning 0.
void kFormLayout::RotateAbout(double /*radians*/, const SPoint& /*pivot*/) {}

// ---- Style ----

// ---- Drawing ----

void kFormLayout::Rira(SDC& dc) {
  const SDCStyleScope scope(dc, Style);
  coll_.RiraNetwork(dc, *this);
  coll_.Qry_ExtentRect(drawnExtent_, &dc, 1);
}

// ---- Queries ----

int kFormLayout::Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                                kBroadcastResources* payload) {
  // The members' results are dropped; the answer is 0 whatever they return.
  for (const auto& member : coll_.Members()) member->Ntfy_broadcast(name, text, payload);
  return 0;
}

std::uint32_t kFormLayout::Qry_ContextMenuId() const {
  if (const kShape* child = Qry_SelectedChild()) return child->Qry_ContextMenuId();
  return kContextMenu;
}

void kFormLayout::WriteSizeText(std::wostream& out, const kScale* scale, int options) const {
  if (const kShape* child = Qry_SelectedChild()) {
    child->WriteSizeText(out, scale, options);
    return;
  }
  // Without a scale and a selected child nothing is written.
  if (scale != nullptr) rect_.WriteSizeText(out, *scale);
}

bool kFormLayout::Qry_CmdEnabled(std::uint32_t commandId, std::wstring* text) const {
  if (const kShape* child = Qry_SelectedChild()) return child->Qry_CmdEnabled(commandId, text);
  return kShape::Qry_CmdEnabled(commandId, text);
}
