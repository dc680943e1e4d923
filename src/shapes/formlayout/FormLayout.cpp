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

FW_IMPLEMENT_SERIAL(kFormLayout, kShape, 1)

namespace {

constexpr int kReservedBytes = 8;

std::int32_t Halved(std::int64_t a, std::int64_t b) {
  return static_cast<std::int32_t>((a + b) / 2);
}

}  // namespace

kFormLayout::kFormLayout() = default;

kFormLayout::kFormLayout(std::vector<std::unique_ptr<kShape>>& shapes) {
  if (shapes.empty()) return;
  for (auto& shape : shapes) {
    if (shape) coll_.AddTail(std::move(shape));
  }
  shapes.clear();
  RefreshGeometry();
}

kFormLayout::~kFormLayout() { coll_.DeleteAll(); }

kShape* kFormLayout::Qry_SelectedChild() const {
  const std::vector<std::int32_t>& selection = coll_.Selection();
  if (selection.empty()) return nullptr;
  kShape* child = nullptr;
  return coll_.Lookup(selection.back(), child) ? child : nullptr;
}

int kFormLayout::Qry_LineWeight() const {
  return (Style.FlagBits & kStyle::kFlagNoLine) != 0 ? 0 : Style.LineWeightLu;
}

// ---- Geometry ----

void kFormLayout::RefreshGeometry() {
  std::vector<flLine*> lines;
  coll_.CollectLines(lines);
  coll_.MarkJunctions();
  const LRect extent = coll_.NetworkExtent();
  rect_ = cfRect(SPoint(Halved(extent.left, extent.right), Halved(extent.top, extent.bottom)),
                 static_cast<std::int32_t>(std::int64_t{extent.right} - extent.left),
                 static_cast<std::int32_t>(std::int64_t{extent.top} - extent.bottom), 0.0);
  rect_.RecalcCorners();
  if (segmentCopies_.size() != lines.size()) {
    segmentCopies_.clear();
    for (const flLine* line : lines) segmentCopies_.push_back(line->Qry_Effective());
    return;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) segmentCopies_[i] = lines[i]->Qry_Effective();
}

void kFormLayout::SortLines() {
  std::vector<flLine*> lines;
  coll_.CollectLines(lines);
  const SPoint centre = rect_.Qry_CenterPoint();
  const auto key = [&](const flLine* line) {
    const auto squared = [&](const SPoint& p) {
      const double dx = static_cast<double>(p.x) - centre.x;
      const double dy = static_cast<double>(p.y) - centre.y;
      return dx * dx + dy * dy;
    };
    return std::min(squared(line->Qry_Defined().Qry_StartPoint()),
                    squared(line->Qry_Defined().Qry_EndPoint()));
  };
  std::vector<double> keys;
  keys.reserve(lines.size());
  for (const flLine* line : lines) keys.push_back(key(line));
  bool swapped = false;
  for (std::size_t pass = 0; pass + 1 < lines.size(); ++pass) {
    for (std::size_t i = 0; i + 1 < lines.size() - pass; ++i) {
      if (keys[i] > keys[i + 1]) {
        std::swap(keys[i], keys[i + 1]);
        std::swap(lines[i], lines[i + 1]);
        swapped = true;
      }
    }
  }
  if (!swapped) return;
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    std::int32_t next = 0;
    coll_.MoveToHead((*it)->GetId(), next);
  }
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

void kFormLayout::SerializeState(fw::Archive& archive) {
  if (archive.IsStoring()) {
    archive << static_cast<std::int32_t>(coll_.GetCount());
    for (const auto& member : coll_.Members()) member->SerializeState(archive);
    SerializeTail(archive);
    return;
  }
  // The count is that of the children the snapshot was taken from: these same children.
  static_cast<void>(archive.Read<std::int32_t>());
  for (const auto& member : coll_.Members()) member->SerializeState(archive);
  SerializeTail(archive);
  RefreshGeometry();
}

// ---- Copying ----

void kFormLayout::CopyFrom(const kFormLayout& other) {
  if (&other == this) return;
  CopyAttributes(other);
  kEventContext scratch;
  coll_.DeselectAll(scratch);
  coll_.DeleteAll();
  std::vector<flLine*> lines;
  other.coll_.CollectLines(lines);
  for (const flLine* line : lines) {
    std::unique_ptr<kShape> copy = line->Clone(nullptr);
    if (!copy) continue;
    const std::int32_t lineId = coll_.AddTail(std::move(copy));
    std::vector<flElement*> tags;
    other.coll_.ElementsOfLine(line->GetId(), tags);
    for (const flElement* tag : tags) {
      std::unique_ptr<kShape> tagCopy = tag->Clone(nullptr);
      auto* placed = dynamic_cast<flElement*>(tagCopy.get());
      if (placed == nullptr) continue;
      placed->SetLineId(lineId);
      coll_.AddTail(std::move(tagCopy));
    }
  }
  drawnExtent_ = other.drawnExtent_;
  flagByte_ = other.flagByte_;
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
  RefreshGeometry();
  std::vector<flLine*> lines;
  coll_.CollectLines(lines);
  for (flLine* line : lines) {
    olLn moved = line->Qry_Effective();
    moved.Transform(matrix);
    SPoint start = moved.Qry_StartPoint();
    SPoint end = moved.Qry_EndPoint();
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

void kFormLayout::Scale(double factor) {
  Style.Scale(factor);
  for (const auto& member : coll_.Members()) member->Scale(factor);
  RefreshGeometry();
}

void kFormLayout::Offset(std::int32_t dx, std::int32_t dy) {
  for (const auto& member : coll_.Members()) member->Offset(dx, dy);
  rect_.Offset(dx, dy);
  for (olLn& copy : segmentCopies_) copy.Offset(dx, dy);
}

void kFormLayout::RotateAbout(double /*radians*/, const SPoint& /*pivot*/) {}

// ---- Style ----

void kFormLayout::Recalc() {
  coll_.InheritStyleAll(&Style);
  RefreshGeometry();
}

void kFormLayout::ApplyLineStyle(const kStyle& style) {
  kStyle temporary;
  style.CopyTo(temporary);
  if ((Style.IncludeBits & kStyle::kIncludeLineWeight) != 0)
    temporary.SetLineWeight(Style.LineWeightLu);
  if ((Style.IncludeBits & kStyle::kIncludeFill) != 0) {
    temporary.IncludeBits |= kStyle::kIncludeFill;
    if ((Style.FlagBits & kStyle::kFlagNoFill) != 0) temporary.FlagBits |= kStyle::kFlagNoFill;
  }
  if (const kBaseStyle* next = Style.Next.get()) next->CopyTo(temporary);
  Style.Inherit(style);
  coll_.InheritStyleAll(&temporary);
  RefreshGeometry();
}

// ---- Drawing ----

void kFormLayout::Rira(SDC& dc) {
  const SDCStyleScope scope(dc, Style);
  coll_.RiraNetwork(dc, *this);
  coll_.Qry_ExtentRect(drawnExtent_, &dc, 1);
}

void kFormLayout::RiraActive(SDC& dc) {
  if (kShape* child = Qry_SelectedChild()) {
    child->RiraActive(dc);
    return;
  }
  if (segmentCopies_.empty()) RefreshGeometry();
  for (olLn& copy : segmentCopies_) copy.Rira(dc);
}

void kFormLayout::RiraSelected(SDC& dc, int mode) {
  if (kShape* child = Qry_SelectedChild()) {
    if (child->Qry_IsTracking()) child->RiraSelected(dc, mode);
    return;
  }
  const auto& corners = rect_.Rect().corners;
  dc.RiraPolygon(corners.data(), static_cast<int>(corners.size()));
}

void kFormLayout::EnsureHandles(SDC& dc) {
  if (kShape* child = Qry_SelectedChild()) {
    child->EnsureHandles(dc);
    return;
  }
  kShape::EnsureHandles(dc);
}

void kFormLayout::FreeHandles() {
  if (kShape* child = Qry_SelectedChild()) child->FreeHandles();
  kShape::FreeHandles();
}

void kFormLayout::RiraHandles(SDC& dc) {
  if (kShape* child = Qry_SelectedChild()) {
    child->RiraHandles(dc);
    return;
  }
  kShape::RiraHandles(dc);
}

void kFormLayout::Ntfy_changed() {
  if (kShape* child = Qry_SelectedChild()) child->Ntfy_changed();
  drawnExtent_ = {};
  segmentCopies_.clear();
  kShape::Ntfy_changed();
}

// ---- Queries ----

int kFormLayout::Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                                kBroadcastResources* payload) {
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
  if (scale != nullptr) rect_.WriteSizeText(out, *scale);
}

bool kFormLayout::Qry_CmdEnabled(std::uint32_t commandId, std::wstring* text) const {
  if (const kShape* child = Qry_SelectedChild()) return child->Qry_CmdEnabled(commandId, text);
  return kShape::Qry_CmdEnabled(commandId, text);
}

LRect kFormLayout::Qry_BoundRect() const {
  LRect total;
  bool any = false;
  for (const auto& member : coll_.Members()) {
    const LRect bound = member->Qry_BoundRect();
    if (!any) {
      total = bound;
      any = true;
    } else {
      UniteRects(total, bound);
    }
  }
  return total;
}

LRect kFormLayout::Qry_ExtentRect(SDC* dc, int flag) const {
  LRect rect = rect_.Qry_BoundRect2();
  if (flag != 0) {
    LRect members;
    coll_.Qry_ExtentRect(members, dc, flag);
    if (!IsRectZero(members)) UniteRects(rect, members);
    return rect;
  }
  if (IsRectZero(rect)) return drawnExtent_;
  if (!IsRectZero(drawnExtent_)) UniteRects(rect, drawnExtent_);
  return rect;
}

bool kFormLayout::Qry_HitOutline(const SPoint& point, double tolerance) const {
  const auto grow = static_cast<std::int32_t>(2 * std::ceil(tolerance));
  cfRect widened = rect_;
  if (rect_.Qry_Width() + grow > 0 && rect_.Qry_Height() + grow > 0) {
    widened = cfRect(rect_.Qry_CenterPoint(), rect_.Qry_Width() + grow, rect_.Qry_Height() + grow,
                     rect_.Qry_Rotation());
  }
  const auto& corners = widened.Rect().corners;
  if (point.IsInsidePolygon(corners.data(), static_cast<int>(corners.size()))) return true;
  for (const auto& member : coll_.Members()) {
    if (dynamic_cast<const flElement*>(member.get()) != nullptr &&
        member->Qry_HitOutline(point, tolerance))
      return true;
  }
  return false;
}

double kFormLayout::Qry_Distance(const SPoint& point) const {
  double best = -1.0;
  for (const auto& member : coll_.Members()) {
    const double distance = member->Qry_Distance(point);
    if (best < 0.0 || distance < best) best = distance;
  }
  return best < 0.0 ? kShape::Qry_Distance(point) : best;
}

kShape* kFormLayout::Qry_ChildByIdPath(const ShapeIdPath& path, int index, int end) {
  if (index == end) return this;
  if (index < 0 || static_cast<std::size_t>(index) >= path.size()) return nullptr;
  kShape* member = nullptr;
  if (!coll_.Lookup(path[static_cast<std::size_t>(index)], member)) return nullptr;
  return member->Qry_ChildByIdPath(path, index + 1, end);
}

kShape* kFormLayout::Qry_ShapeByIdPath(const ShapeIdPath& path, int index, int end) {
  if (index == end) return this;
  if (index < 0 || static_cast<std::size_t>(index) >= path.size()) return nullptr;
  kShape* member = nullptr;
  if (!coll_.Lookup(path[static_cast<std::size_t>(index)], member)) return nullptr;
  return member->Qry_ShapeByIdPath(path, index + 1, end);
}

int kFormLayout::Qry_HandleCursor(kEvent& event, kEventContext& context) {
  if (kShape* child = Qry_SelectedChild()) return child->Qry_HandleCursor(event, context);
  return kShape::Qry_HandleCursor(event, context);
}

bool kFormLayout::Qry_CollectIds(std::vector<std::uint32_t>& ids) const {
  ids.push_back(static_cast<std::uint32_t>(Id));
  if (const kShape* child = Qry_SelectedChild()) child->Qry_CollectIds(ids);
  return true;
}
