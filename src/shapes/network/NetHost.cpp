// The network host's model: the selected child, the line order, the snapshot, copying,
// transforms that pass to the members, the style, drawing the selection and the queries that
// pass to the children.
#include "shapes/network/NetHost.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "fw/core/Archive.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EventContext.h"
#include "model/coll/ShapeManager.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/geom/RectOps.h"
#include "model/style/Style.h"
#include "shapes/network/NetElement.h"
#include "shapes/network/NetLine.h"
#include "shapes/structures/LineNetwork.h"
#include "shapes/structures/Structure.h"

namespace {

kNetHost* HolderAt(kDrawing& drawing, const ShapeIdPath& path, const kShape& member) {
  if (path.empty()) return nullptr;
  auto* host =
      dynamic_cast<kNetHost*>(drawing.Qry_ShapeByIdPath(path, 0, static_cast<int>(path.size())));
  kShape* held = nullptr;
  // An id is unique only within its own collection, so a match of ids is not enough: the host must
  // hold this very object.
  if (host == nullptr || !host->Net().Lookup(member.GetId(), held) || held != &member)
    return nullptr;
  return host;
}

}  // namespace

kNetHost* Qry_ParentNetHost(const kShape& member, kCmdMachine& machine) {
  kDrawing* drawing = machine.Qry_Drawing();
  if (drawing == nullptr || machine.Qry_Path().empty()) return nullptr;
  const std::int32_t last = machine.Qry_Path().back();
  // The path may end with the member or with its host, and both can carry the same number. For
  // member 3 and path {7, 3}, shape 7 is tried first, then the shape at {7, 3}.
  if (last == member.GetId()) {
    machine.PopPath();
    kNetHost* host = HolderAt(*drawing, machine.Qry_Path(), member);
    // Put back before any return, so the caller finds the machine's path unchanged.
    machine.PushPath(last);
    if (host != nullptr) return host;
  }
  return HolderAt(*drawing, machine.Qry_Path(), member);
}

kNetHost::kNetHost() = default;

kNetHost::~kNetHost() = default;

kShape* kNetHost::Qry_SelectedChild() const {
  const std::vector<std::int32_t>& selection = Net().Selection();
  if (selection.empty()) return nullptr;
  kShape* child = nullptr;
  return Net().Lookup(selection.back(), child) ? child : nullptr;
}

void kNetHost::CollectNetLines(std::vector<kNetLine*>& out) const {
  std::vector<kShape*> lines;
  CollectLines(Qry_NetworkKind(), Net(), lines);
  // Appends without clearing out. The cast is unchecked and relies on the network kind to deliver
  // nothing but kNetLine objects.
  for (kShape* line : lines) out.push_back(static_cast<kNetLine*>(line));
}

void kNetHost::CollectNetElements(std::int32_t lineId, std::vector<kNetElement*>& out) const {
  std::vector<kShape*> elements;
  CollectElementsOfLine(Qry_NetworkKind(), Net(), lineId, elements);
  for (kShape* element : elements) out.push_back(static_cast<kNetElement*>(element));
}

void kNetHost::FollowMovedLine(kNetLine& line, const olLn& oldSegment) {
  ::FollowMovedLine(Qry_NetworkKind(), Net(), line, oldSegment);
}

void kNetHost::InheritMemberStyles(const kStyle* style) {
  InheritStyleAll(Qry_NetworkKind(), Net(), style);
}

void kNetHost::SortLines() {
  std::vector<kNetLine*> lines;
  CollectNetLines(lines);
  // The order depends on rect_, so the rectangle has to be up to date before the lines are sorted.
  const SPoint centre = rect_.Qry_CenterPoint();
  const auto squared = [&](const SPoint& p) {
    // Computed in double, since squares of 32-bit coordinates would overflow; squared distances
    // are enough for comparing.
    const double dx = static_cast<double>(p.x) - centre.x;
    const double dy = static_cast<double>(p.y) - centre.y;
    return dx * dx + dy * dy;
  };
  std::vector<double> keys;
  keys.reserve(lines.size());
  for (const kNetLine* line : lines) {
    keys.push_back(std::min(squared(line->Qry_Defined().Qry_StartPoint()),
                            squared(line->Qry_Defined().Qry_EndPoint())));
  }
  bool swapped = false;
  // A bubble sort that swaps keys and lines together. Only a strictly greater key moves back, so
  // equal lines keep their order: keys 9, 4, 4 become 4, 4, 9 with the two fours as they were.
  // Writing pass + 1 keeps the unsigned bound from wrapping for an empty list.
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
  // Backwards, because each move puts a line before those already moved: C, B, A sent to the head
  // in turn leave A, B, C, with the other members behind them.
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    std::int32_t next = 0;
    Net().MoveToHead((*it)->GetId(), next);
  }
}

// ---- Snapshot and copying ----

void kNetHost::SerializeState(fw::Archive& archive) {
  kShapeManager& net = Net();
  if (archive.IsStoring()) {
    archive << static_cast<std::int32_t>(net.GetCount());
    // Neither ids nor types are written here, so a snapshot fits only the same members in the same
    // order. Adding, removing or sorting members in between would hand states to the wrong ones.
    for (const auto& member : net.Members()) member->SerializeState(archive);
    SerializeTail(archive);
    return;
  }
  // The count is that of the children the snapshot was taken from: these same children.
  static_cast<void>(archive.Read<std::int32_t>());
  for (const auto& member : net.Members()) member->SerializeState(archive);
  SerializeTail(archive);
  RefreshGeometry();
}

void kNetHost::CopyNetworkFrom(const kNetHost& other) {
  CopyAttributes(other);
  kEventContext scratch;
  // The selection holds member ids, so it is emptied before the members go. As they go before
  // other is read, other must not be this host.
  Net().DeselectAll(scratch);
  Net().DeleteAll();
  std::vector<kNetLine*> lines;
  other.CollectNetLines(lines);
  for (const kNetLine* line : lines) {
    std::unique_ptr<kShape> copy = line->Clone(nullptr);
    // A line that can't be cloned is left out together with its elements, which would have no line
    // to name.
    if (!copy) continue;
    const std::int32_t lineId = Net().AddTail(std::move(copy));
    std::vector<kNetElement*> elements;
    other.CollectNetElements(line->GetId(), elements);
    for (const kNetElement* element : elements) {
      std::unique_ptr<kShape> elementCopy = element->Clone(nullptr);
      auto* placed = dynamic_cast<kNetElement*>(elementCopy.get());
      if (placed == nullptr) continue;
      placed->SetLineId(lineId);
      Net().AddTail(std::move(elementCopy));
    }
  }
  drawnExtent_ = other.drawnExtent_;
  flagByte_ = other.flagByte_;
}

// ---- Transforms ----

void kNetHost::Scale(double factor) {
  Style.Scale(factor);
  for (const auto& member : Net().Members()) member->Scale(factor);
  // Scaling leaves rect_ and the segment copies alone; they are rebuilt from the scaled members
  // here.
  RefreshGeometry();
}

void kNetHost::Offset(std::int32_t dx, std::int32_t dy) {
  for (const auto& member : Net().Members()) member->Offset(dx, dy);
  // No RefreshGeometry is needed for a plain shift: the rectangle, label frame and segment copies
  // move by the same amount as the members.
  rect_.Offset(dx, dy);
  if (Qry_HasLabel()) scStructure::OffsetLabelFrame(Style, dx, dy);
  for (olLn& copy : segmentCopies_) copy.Offset(dx, dy);
}

// ---- Style ----

void kNetHost::Recalc() {
  InheritMemberStyles(&Style);
  RefreshGeometry();
}

void kNetHost::ApplyLineStyle(const kStyle& style) {
  kStyle temporary;
  // The host's own values are laid over a copy, so the caller's style stays untouched and the
  // members inherit the mix instead of the given style.
  style.CopyTo(temporary);
  if ((Style.IncludeBits & kStyle::kIncludeLineWeight) != 0)
    temporary.SetLineWeight(Style.LineWeightLu);
  if ((Style.IncludeBits & kStyle::kIncludeFill) != 0) {
    temporary.IncludeBits |= kStyle::kIncludeFill;
    if ((Style.FlagBits & kStyle::kFlagNoFill) != 0) temporary.FlagBits |= kStyle::kFlagNoFill;
  }
  if (const kBaseStyle* next = Style.Next.get()) next->CopyTo(temporary);
  // Comes after the tests above, which have to see the host's include bits as they were before it
  // inherits.
  Style.Inherit(style);
  InheritMemberStyles(&temporary);
  RefreshGeometry();
}

// ---- Drawing ----

void kNetHost::RiraActive(SDC& dc) {
  if (kShape* child = Qry_SelectedChild()) {
    child->RiraActive(dc);
    return;
  }
  // Ntfy_changed empties the copies, so the first drawing after a change rebuilds them.
  if (segmentCopies_.empty()) RefreshGeometry();
  for (olLn& copy : segmentCopies_) copy.Rira(dc);
}

void kNetHost::RiraSelected(SDC& dc, int mode) {
  if (kShape* child = Qry_SelectedChild()) {
    // A selected child is drawn only while it is being dragged; the host's rectangle is left out
    // either way.
    if (child->Qry_IsTracking()) child->RiraSelected(dc, mode);
    return;
  }
  const auto& corners = rect_.Rect().corners;
  dc.RiraPolygon(corners.data(), static_cast<int>(corners.size()));
}

void kNetHost::EnsureHandles(SDC& dc) {
  if (kShape* child = Qry_SelectedChild()) {
    child->EnsureHandles(dc);
    return;
  }
  kShape::EnsureHandles(dc);
}

void kNetHost::FreeHandles() {
  if (kShape* child = Qry_SelectedChild()) child->FreeHandles();
  // Runs even with a selected child, unlike EnsureHandles, as the host may still have handles from
  // before the child was selected.
  kShape::FreeHandles();
}

void kNetHost::RiraHandles(SDC& dc) {
  if (kShape* child = Qry_SelectedChild()) {
    child->RiraHandles(dc);
    return;
  }
  kShape::RiraHandles(dc);
}

void kNetHost::Ntfy_changed() {
  if (kShape* child = Qry_SelectedChild()) child->Ntfy_changed();
  drawnExtent_ = {};
  segmentCopies_.clear();
  kShape::Ntfy_changed();
}

// ---- Queries ----

LRect kNetHost::Qry_BoundRect() const {
  LRect total;
  bool any = false;
  for (const auto& member : Net().Members()) {
    const LRect bound = member->Qry_BoundRect();
    // The first bound is assigned, not united, so the default rectangle doesn't count. Without
    // members that default is returned.
    if (!any) {
      total = bound;
      any = true;
    } else {
      UniteRects(total, bound);
    }
  }
  return total;
}

LRect kNetHost::Qry_ExtentRect(SDC* dc, int flag) const {
  LRect rect = rect_.Qry_BoundRect2();
  // A flag other than 0 measures the members anew and ignores the drawn extent. With 0 the members
  // are not asked, and the extent remembered from drawing stands in for them.
  if (flag != 0) {
    LRect members;
    Net().Qry_ExtentRect(members, dc, flag);
    if (!IsRectZero(members)) UniteRects(rect, members);
    if (Qry_HasLabel()) scStructure::UniteLabelExtent(rect, rect_, Style, dc, flag);
    return rect;
  }
  if (Qry_HasLabel()) scStructure::UniteLabelExtent(rect, rect_, Style, dc, flag);
  if (IsRectZero(rect)) return drawnExtent_;
  if (!IsRectZero(drawnExtent_)) UniteRects(rect, drawnExtent_);
  return rect;
}

bool kNetHost::Qry_HitOutline(const SPoint& point, double tolerance) const {
  if (Qry_HasLabel() && scStructure::Qry_LabelHit(Style, point)) return true;
  // In 64 bits: a rectangle near the coordinate range's width must not wrap when widened.
  const auto grow = static_cast<std::int64_t>(std::clamp(2 * std::ceil(tolerance), -4.0e9, 4.0e9));
  // The growth covers both sides: a tolerance of 2.3 adds 6, turning a width of 100 into 106. A
  // negative tolerance shrinks the rectangle, and if nothing would be left the unwidened one is
  // tested.
  const std::int64_t width = std::int64_t{rect_.Qry_Width()} + grow;
  const std::int64_t height = std::int64_t{rect_.Qry_Height()} + grow;
  cfRect widened = rect_;
  if (width > 0 && height > 0) {
    widened = cfRect(rect_.Qry_CenterPoint(),
                     static_cast<std::int32_t>(std::min<std::int64_t>(width, INT32_MAX)),
                     static_cast<std::int32_t>(std::min<std::int64_t>(height, INT32_MAX)),
                     rect_.Qry_Rotation());
  }
  const auto& corners = widened.Rect().corners;
  if (point.IsInsidePolygon(corners.data(), static_cast<int>(corners.size()))) return true;
  for (const auto& member : Net().Members()) {
    // Any point inside the rectangle has hit already; beyond it only elements are tried, not
    // lines.
    if (dynamic_cast<const kNetElement*>(member.get()) != nullptr &&
        member->Qry_HitOutline(point, tolerance))
      return true;
  }
  return false;
}

double kNetHost::Qry_Distance(const SPoint& point) const {
  // Negative means that no member has been measured yet, which relies on distances not being
  // negative. With no members the base class answers.
  double best = -1.0;
  for (const auto& member : Net().Members()) {
    const double distance = member->Qry_Distance(point);
    if (best < 0.0 || distance < best) best = distance;
  }
  return best < 0.0 ? kShape::Qry_Distance(point) : best;
}

kShape* kNetHost::Qry_ChildByIdPath(const ShapeIdPath& path, int index, int end) {
  // Each level uses up one id: with path {4, 9}, index 0 and end 2, member 4 is looked up here and
  // asked to go on from index 1. An id that isn't found ends the walk with null.
  if (index == end) return this;
  if (index < 0 || static_cast<std::size_t>(index) >= path.size()) return nullptr;
  kShape* member = nullptr;
  if (!Net().Lookup(path[static_cast<std::size_t>(index)], member)) return nullptr;
  return member->Qry_ChildByIdPath(path, index + 1, end);
}

kShape* kNetHost::Qry_ShapeByIdPath(const ShapeIdPath& path, int index, int end) {
  if (index == end) return this;
  if (index < 0 || static_cast<std::size_t>(index) >= path.size()) return nullptr;
  kShape* member = nullptr;
  if (!Net().Lookup(path[static_cast<std::size_t>(index)], member)) return nullptr;
  return member->Qry_ShapeByIdPath(path, index + 1, end);
}

int kNetHost::Qry_HandleCursor(kEvent& event, kEventContext& context) {
  if (kShape* child = Qry_SelectedChild()) return child->Qry_HandleCursor(event, context);
  return kShape::Qry_HandleCursor(event, context);
}

bool kNetHost::Qry_CollectIds(std::vector<std::uint32_t>& ids) const {
  // The host's id goes before the child's, so the ids run from the outside in, in the order the
  // path lookups above use.
  ids.push_back(static_cast<std::uint32_t>(Id));
  if (const kShape* child = Qry_SelectedChild()) child->Qry_CollectIds(ids);
  return true;
}
