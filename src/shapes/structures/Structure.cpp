// The structure's data, record, snapshot, copying and the queries that pass to its members.
#include "shapes/structures/Structure.h"

#include <atomic>
#include <cstddef>
#include <utility>

#include "foundation/FreeSub.h"
#include "foundation/Log.h"
#include "fw/core/Archive.h"
#include "model/ConversionContext.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EventContext.h"
#include "model/drawing/Drawing.h"
#include "model/figure/Line.h"
#include "model/shape/DragTracker.h"
#include "model/style/StyleText.h"
#include "resources/StringIds.h"
#include "shapes/structures/LineNetwork.h"
#include "shapes/structures/StructDimLine.h"
#include "shapes/structures/Wall.h"
#include "shapes/structures/WallElement.h"

// Keeps a floor plan as a collection of walls and openings plus an angle and print flags. Copying,
// loading and restoring a snapshot fill those stored values first and then call Recalculate, since
// the frame and the wall-line cache are derived from them. Handle, cursor, drag and dialog calls
// first ask for the focused element, the member whose id heads the selection, and fall back to the
// structure's own answer when there is none. Path queries walk down the id path one member per
// step.
FW_IMPLEMENT_SERIAL(scStructure, kShape, 1)

scStructure::scStructure() = default;

// An empty list leaves the structure as default-built, without a recalculation. Null entries are
// skipped, and clear() then removes the moved-from pointers so the caller keeps no empty slots.
scStructure::scStructure(std::vector<std::unique_ptr<kShape>>& shapes) {
  if (shapes.empty()) return;
  for (auto& shape : shapes) {
    if (shape) walls_.AddTail(std::move(shape));
  }
  shapes.clear();
  Recalculate();
}

scStructure::~scStructure() {
  handlePoint_.reset();
  DropDimensionLines();
  DropWallLineCache();
  walls_.DeleteAll();
}

// Looks the id up on each call instead of keeping a pointer, so a selected id that is no longer in
// the collection gives null.
kShape* scStructure::Qry_FocusedElement() const {
  const std::vector<std::int32_t>& selection = walls_.Selection();
  if (selection.empty()) return nullptr;
  kShape* element = nullptr;
  return walls_.Lookup(selection.front(), element) ? element : nullptr;
}

// ---- Copying ----

void scStructure::CopyFrom(const scStructure& other) {
  // Copying onto itself must stop here, because DeleteAll below would destroy the walls about to
  // be cloned.
  if (&other == this) return;
  CopyAttributes(other);
  walls_.DeleteAll();
  std::vector<seWall*> walls;
  CollectLines(other.walls_, walls);
  for (const seWall* wall : walls) {
    std::unique_ptr<kShape> copy = wall->Clone(nullptr);
    // A wall that yields no clone takes its openings with it, since they would have no wall id to
    // point to.
    if (!copy) continue;
    const std::int32_t wallId = walls_.AddTail(std::move(copy));
    std::vector<seWallElement*> openings;
    CollectOpeningsOfWall(other.walls_, wall->GetId(), openings);
    // Openings name their wall by id, and the copy's wall has a new one. If wall 7 becomes 3 here,
    // the openings found under 7 in the source are set to 3 before they are added.
    for (const seWallElement* opening : openings) {
      std::unique_ptr<kShape> openingCopy = opening->Clone(nullptr);
      auto* placed = dynamic_cast<seWallElement*>(openingCopy.get());
      if (placed == nullptr) continue;
      placed->SetLineId(wallId);
      walls_.AddTail(std::move(openingCopy));
    }
  }
  angle_ = other.angle_;
  drawnExtent_ = other.drawnExtent_;
  printFlags_ = other.printFlags_;
  handlePoint_.reset();
  Recalculate();
}

std::unique_ptr<kShape> scStructure::Clone(CloneContext* /*context*/) const {
  auto copy = std::make_unique<scStructure>();
  copy->CopyFrom(*this);
  copy->CopyAttributes(*this);
  copy->drawnExtent_ = drawnExtent_;
  copy->Recalculate();
  return copy;
}

// ---- Record and snapshot ----

void scStructure::Serialize(fw::Archive& archive) {
  // The read and write branches must keep the same order: schema byte, shape record, members,
  // angle, print flags. The rebuild comes last because it needs both the members and the angle.
  SerializeByte(archive, kSchema);
  kShape::Serialize(archive);
  walls_.SerializeMembers(archive);
  if (archive.IsStoring()) {
    archive << angle_ << printFlags_;
    return;
  }
  archive >> angle_ >> printFlags_;
  RebuildAfterLoad();
}

void scStructure::SerializeState(fw::Archive& archive) {
  if (archive.IsStoring()) {
    archive << static_cast<std::int32_t>(walls_.GetCount());
    for (const auto& member : walls_.Members()) member->SerializeState(archive);
    archive << angle_ << printFlags_;
    return;
  }
  // The count is that of the members the snapshot was taken from: these same members.
  static_cast<void>(archive.Read<std::int32_t>());
  for (const auto& member : walls_.Members()) member->SerializeState(archive);
  archive >> angle_ >> printFlags_;
  RebuildAfterLoad();
}

void scStructure::RebuildAfterLoad() {
  handlePoint_.reset();
  DropDimensionLines();
  DropWallLineCache();
  Recalculate();
}

// ---- Editor notices ----

int scStructure::Ntfy_stateChange(int stateCode, SDC* dc) {
  if (stateCode == 0) {
    DropDimensionLines();
    return Qry_IsTracking() ? 1 : 0;
  }
  const bool tracking = Qry_IsTracking();
  if (tracking && dc != nullptr && (stateCode == 1 || stateCode == 2)) {
    if (kShape* focused = Qry_FocusedElement()) {
      if (ksDragTracker* tracker = focused->GetStyle().Qry_DragTracker()) {
        tracker->RedrawDimLines(*dc);
      }
    }
    RiraSelected(*dc, stateCode - 1);
  }
  return tracking ? 1 : 0;
}

void scStructure::Ntfy_toolLeave() {
  kEventContext context;
  walls_.DeselectAll(context);
  // Only the drawn flags are cleared; the lines stay built and nothing is erased on screen here.
  for (auto& line : dimLines_) line->ClearDrawn();
  kShape::FreeHandles();
}

void scStructure::EnsureHandles(SDC& dc) {
  if (kShape* focused = Qry_FocusedElement()) {
    focused->EnsureHandles(dc);
    return;
  }
  kShape::EnsureHandles(dc);
}

// Unlike EnsureHandles, which serves either the focused element or the structure, this frees both,
// so handles made before the focus changed are released too.
void scStructure::FreeHandles() {
  if (kShape* focused = Qry_FocusedElement()) focused->FreeHandles();
  kShape::FreeHandles();
}

void scStructure::RiraHandles(SDC& dc) {
  if (kShape* focused = Qry_FocusedElement()) {
    focused->RiraHandles(dc);
    return;
  }
  kShape::RiraHandles(dc);
}

void scStructure::Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) {
  if (kShape* focused = Qry_FocusedElement()) {
    // The layer passes drag moves on without ids: the member finds its structure by the path.
    // The path is looked up, since the layer's id may equal the structure's.
    const ShapeIdPath& path = machine.Qry_Path();
    kDrawing* drawing = machine.Qry_Drawing();
    // With layer and structure both numbered 3, path {3} ends in the right number but resolves to
    // the layer. The lookup then differs from this, and the id is pushed to give {3, 3}. Without a
    // drawing only the last id can be compared.
    const bool atSelf =
        !path.empty() && (drawing != nullptr ? drawing->Qry_ShapeByIdPath(
                                                   path, 0, static_cast<int>(path.size())) == this
                                             : path.back() == GetId());
    const bool push = !atSelf;
    if (push) machine.PushPath(GetId());
    focused->Ntfy_dragMove(event, machine);
    // Pops only what was pushed above, so the machine's path leaves as it came.
    if (push) machine.PopPath();
    return;
  }
  kShape::Ntfy_dragMove(event, machine);
}

int scStructure::Qry_HandleCursor(kEvent& event, kEventContext& context) {
  if (kShape* focused = Qry_FocusedElement()) return focused->Qry_HandleCursor(event, context);
  return kShape::Qry_HandleCursor(event, context);
}

void scStructure::Ntfy_changed() {
  if (kShape* focused = Qry_FocusedElement()) focused->Ntfy_changed();
  // An all-zero extent means not drawn yet, so the old one is no longer used after a change. The
  // frame is not rebuilt here; that takes a Recalculate.
  drawnExtent_ = {};
  DropDimensionLines();
  DropWallLineCache();
  kShape::Ntfy_changed();
}

void scStructure::Recalc() {
  // The walls see the structure's style as InheritStyle hands it on: its own settings and the
  // values it inherited, without the parent's flags it only took over, so that a restore (undo,
  // redo) leaves the walls' styles as they were.
  kStyle walls;
  Style.CopyTo(walls);
  InheritStyleAll(walls_, &walls);
  Recalculate();
}

int scStructure::Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                                kBroadcastResources* payload) {
  // In a conversion the shape and every member get the broadcast, and their answers are combined
  // by OR, so one non-zero answer does not stop the rest.
  if (kConversionContext::Current().structureBroadcasts) {
    int result = kShape::Ntfy_broadcast(name, text, payload);
    for (const auto& member : walls_.Members()) {
      result |= member->Ntfy_broadcast(name, text, payload);
    }
    return result;
  }
  if (name == L"OPTCHANGE") DropDimensionLines();
  return 0;
}

// ---- Queries ----

LRect scStructure::Qry_BoundRect() const { return frame_.Qry_BoundRect(); }

// Openings are tested last and thus matter only for points outside the frame, such as those within
// the tolerance of an opening at its edge.
bool scStructure::Qry_HitOutline(const SPoint& point, double tolerance) const {
  if (Qry_LabelHit(Style, point)) return true;
  if (frame_.Qry_ContainsPoint(point)) return true;
  return OpeningHit(point, tolerance);
}

bool scStructure::OpeningHit(const SPoint& point, double tolerance) const {
  std::vector<seWallElement*> openings;
  CollectOpenings(walls_, openings);
  for (const seWallElement* opening : openings) {
    if (opening->Qry_HitOutline(point, tolerance)) return true;
  }
  return false;
}

double scStructure::Qry_Distance(const SPoint& point) const { return walls_.MinDistance(point); }

// For path {4, 9, 2} with index 1 and end 3, member 9 is looked up here and is asked to go on from
// index 2. An unknown id anywhere along the way gives null, not the nearest ancestor.
kShape* scStructure::Qry_ChildByIdPath(const ShapeIdPath& path, int index, int end) {
  if (index == end) return this;
  kShape* member = MemberOnPath(path, index, end);
  return member != nullptr ? member->Qry_ChildByIdPath(path, index + 1, end) : nullptr;
}

kShape* scStructure::Qry_ShapeByIdPath(const ShapeIdPath& path, int index, int end) {
  if (index == end) return this;
  kShape* member = MemberOnPath(path, index, end);
  return member != nullptr ? member->Qry_ShapeByIdPath(path, index + 1, end) : nullptr;
}

kShape* scStructure::MemberOnPath(const ShapeIdPath& path, int index, int end) const {
  // The index is checked against the path's own size as well as end, so an end beyond the path
  // gives null instead of a read past its last id.
  if (index < 0 || index > end || static_cast<std::size_t>(index) >= path.size()) return nullptr;
  kShape* member = nullptr;
  return walls_.Lookup(path[static_cast<std::size_t>(index)], member) ? member : nullptr;
}

// Ids are appended outermost first, without clearing the list, and the answer is true even with no
// focused element.
bool scStructure::Qry_CollectIds(std::vector<std::uint32_t>& ids) const {
  ids.push_back(static_cast<std::uint32_t>(Id));
  if (const kShape* focused = Qry_FocusedElement()) focused->Qry_CollectIds(ids);
  return true;
}

std::uint32_t scStructure::Qry_PropDlgId() const {
  if (const kShape* focused = Qry_FocusedElement()) return focused->Qry_PropDlgId();
  return kPropertyDialog;
}

std::uint32_t scStructure::Qry_NameId() const { return ids::strings::kStructureName; }

void scStructure::Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                                 std::vector<std::uint64_t>& optionCodes) const {
  kShape::Qry_PropBarIds(profile, ids, optionCodes);
  ids.push_back(kPropLastWallLen);
}
