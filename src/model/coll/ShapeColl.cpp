// The shape collection: list operations, copies and the walks over every member.
#include "model/coll/ShapeColl.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "foundation/SPoint.h"
#include "fw/core/Archive.h"
#include "model/ModelClasses.h"
#include "model/SymbolHooks.h"
#include "model/shape/Shape.h"

// Keeps shapes in an owning, ordered list and numbers them from the counter lastId_. Members may
// still sit in a held block; the adds call EnsureInflated first so that numbering continues after
// the block's ids. Searches by id walk the list through Find, and an insert position that is not
// found means the end. Virtual calls such as InsertKeepingId and Remove let a derived class follow
// changes, while direct changes to members_ pass it by. Copies go through AssignCopies, which
// differs only in how one member is cloned.
void ArchiveSerializeInt(std::int32_t& value, fw::Archive& archive) {
  if (archive.IsStoring()) {
    archive << value;
  } else {
    archive >> value;
  }
}

kShapeColl::kShapeColl() { RegisterModelClasses(); }

kShapeColl::~kShapeColl() {
  ReleaseBlock();
  members_.clear();
}

void kShapeColl::DeleteAll() {
  // Members still in a held block go as well; the last id stays, and it is the block's.
  if (HoldsBlock()) {
    // The last id is fetched before ReleaseBlock, while the block is still held. Keeping it means
    // that ids of deleted members are not given out again.
    lastId_ = HeldLastId();
    ReleaseBlock();
  }
  members_.clear();
}

// Answers the first member in list order with the id, and leaves shape unchanged when there is
// none.
bool kShapeColl::Lookup(std::int32_t id, kShape*& shape) const {
  const auto it = Find(id);
  if (it == members_.end()) return false;
  shape = it->get();
  return true;
}

bool kShapeColl::Contains(std::int32_t id) const { return Find(id) != members_.end(); }

// Increments before answering, so with a last id of 7 the next shape gets 8 and lastId_ always
// names the latest one issued.
std::int32_t kShapeColl::NextId() {
  ++lastId_;
  return static_cast<std::int32_t>(lastId_);
}

std::int32_t kShapeColl::AddTail(std::unique_ptr<kShape> shape) {
  EnsureInflated();  // new ids follow the ids still in a held block
  // The id answered is the one SetId reports, not the one passed to it.
  const std::int32_t id = shape->SetId(NextId());
  members_.push_back(std::move(shape));
  return id;
}

std::int32_t kShapeColl::AddHead(std::unique_ptr<kShape> shape) {
  EnsureInflated();  // new ids follow the ids still in a held block
  const std::int32_t id = shape->SetId(NextId());
  members_.insert(members_.begin(), std::move(shape));
  return id;
}

std::int32_t kShapeColl::AddBefore(std::unique_ptr<kShape> shape, std::int32_t id) {
  EnsureInflated();  // new ids follow the ids still in a held block
  const std::int32_t newId = shape->SetId(NextId());
  // A fresh id is never present, so the shape is always inserted.
  auto refused = InsertKeepingId(std::move(shape), id);
  if (refused) members_.push_back(std::move(refused));
  return newId;
}

std::int32_t kShapeColl::AddAfter(std::unique_ptr<kShape> shape, std::int32_t id) {
  EnsureInflated();  // new ids follow the ids still in a held block
  const std::int32_t newId = shape->SetId(NextId());
  auto it = Find(id);
  if (it == members_.end()) {
    members_.push_back(std::move(shape));
  } else {
    members_.insert(it + 1, std::move(shape));
  }
  return newId;
}

void kShapeColl::AddAllBefore(std::vector<std::unique_ptr<kShape>> shapes, std::int32_t id) {
  EnsureInflated();  // new ids follow the ids still in a held block
  // The position is kept as an offset from the start. Id 0 and an unknown id both give the end.
  const auto at = (id == 0 ? members_.end() : Find(id)) - members_.begin();
  std::vector<std::unique_ptr<kShape>> block;
  block.reserve(shapes.size());
  for (auto& shape : shapes) {
    // Null entries are dropped and use up no id; the rest are numbered in their given order and
    // inserted as one run.
    if (!shape) continue;
    shape->SetId(NextId());
    block.push_back(std::move(shape));
  }
  members_.insert(members_.begin() + at, std::make_move_iterator(block.begin()),
                  std::make_move_iterator(block.end()));
}

std::unique_ptr<kShape> kShapeColl::InsertKeepingId(std::unique_ptr<kShape> shape,
                                                    std::int32_t id) {
  EnsureInflated();
  const std::int32_t ownId = shape->Qry_Id();
  // Raises the counter past a kept id: with a last id of 5 and a shape numbered 9, the next new
  // shape gets 10. This happens even when the shape is then refused.
  lastId_ = std::max(lastId_, static_cast<std::uint32_t>(ownId));
  // Id 0 appends without the duplicate check, so two members can share an id by this way.
  if (id == 0) {
    members_.push_back(std::move(shape));
    return nullptr;
  }
  // A refused shape is handed back to the caller, who owns it again; the list is unchanged.
  if (Contains(ownId)) return shape;
  members_.insert(Find(id), std::move(shape));
  return nullptr;
}

bool kShapeColl::MoveBefore(std::int32_t id, std::int32_t id2) {
  // The index is noted before Remove, since the position can no longer be found afterwards.
  const auto oldIndex = Find(id) - members_.begin();
  auto shape = Remove(id);
  if (!shape) return false;
  // Only a duplicate id can be refused; the member then goes back where it was.
  if (auto refused = InsertKeepingId(std::move(shape), id2)) {
    members_.insert(members_.begin() + oldIndex, std::move(refused));
  }
  return true;
}

// Answers the id that followed the member before the move, so a caller walking the list can go on
// from there. An unknown id gives 0 and moves nothing.
std::int32_t kShapeColl::MoveToTail(std::int32_t id, std::int32_t& nextId) {
  auto shape = RemoveReportingNext(id, nextId);
  if (shape) members_.push_back(std::move(shape));
  return nextId;
}

std::int32_t kShapeColl::MoveToHead(std::int32_t id, std::int32_t& nextId) {
  auto shape = RemoveReportingNext(id, nextId);
  if (shape) members_.insert(members_.begin(), std::move(shape));
  return nextId;
}

std::unique_ptr<kShape> kShapeColl::RemoveReportingNext(std::int32_t id, std::int32_t& nextId) {
  nextId = 0;
  auto found = Find(id);
  if (found == members_.end()) return nullptr;
  // Street parts are passed over: removing 4 from 4, 5 (a street part), 6 reports 6. With nothing
  // suitable left nextId stays 0.
  for (auto it = found + 1; it != members_.end(); ++it) {
    if (!(*it)->Qry_IsStreetPart()) {
      nextId = (*it)->Qry_Id();
      break;
    }
  }
  auto shape = std::move(*found);
  members_.erase(found);
  return shape;
}

std::unique_ptr<kShape> kShapeColl::Remove(std::int32_t id) {
  auto found = Find(id);
  if (found == members_.end()) return nullptr;
  auto shape = std::move(*found);
  members_.erase(found);
  return shape;
}

void kShapeColl::DetachAll(std::vector<std::unique_ptr<kShape>>& out) {
  // Appends to out in list order, keeping what out already holds; lastId_ does not change, so
  // later shapes still get new ids.
  for (auto& member : members_) out.push_back(std::move(member));
  members_.clear();
}

void kShapeColl::Qry_BoundRect(LRect& rect) const {
  rect = LRect{};
  // The flag is carried from member to member through the calls. An empty collection leaves the
  // default rectangle.
  bool any = false;
  for (const auto& member : members_) UniteUnlessZero(rect, any, member->Qry_BoundRect());
}

void kShapeColl::Qry_ExtentRect(LRect& rect, SDC* dc, int flag) const {
  rect = LRect{};
  bool any = false;
  for (const auto& member : members_) UniteUnlessZero(rect, any, member->Qry_ExtentRect(dc, flag));
}

template <typename Copier>
void kShapeColl::AssignCopies(const kShapeColl& source, Copier copier) {
  if (&source == this) return;
  // The members are replaced, so a held block no longer describes them.
  // A source still holding its block is copied from the block; the source stays as it is.
  Members_t held;
  std::uint32_t sourceLastId = source.lastId_;
  // The block is read into a local list, and its last id replaces the source's counter, before
  // anything in this collection is released.
  if (source.HoldsBlock()) source.ReadHeldBlock(held, sourceLastId);
  const Members_t& from = source.HoldsBlock() ? held : source.members_;
  ReleaseBlock();
  DeleteAll();
  std::uint32_t largest = 0;
  for (const auto& member : from) {
    std::unique_ptr<kShape> copy = copier(*member);
    // A member the copier cannot copy is left out, and the others follow without a gap.
    if (!copy) continue;
    // Copies keep the ids of their originals, so references by id still work in the new
    // collection.
    const std::int32_t id = copy->SetId(member->Qry_Id());
    largest = std::max(largest, static_cast<std::uint32_t>(id));
    members_.push_back(std::move(copy));
  }
  // Takes the larger value so no id is reused: a source with members 3 and 7 but a last id of 12
  // gives 12, and the next shape gets 13.
  lastId_ = std::max(sourceLastId, largest);
}

void kShapeColl::Assign(const kShapeColl& source) {
  AssignCopies(source, [](const kShape& member) { return member.Clone(nullptr); });
}

void kShapeColl::DeepAssign(const kShapeColl& source) {
  // A symbol member is rebuilt with its own members deep-assigned (SymbolHooks); others clone.
  const auto rebuild = SymbolHooks::Get().rebuild;
  AssignCopies(source, [rebuild](const kShape& member) {
    if (rebuild != nullptr) {
      // A null answer from the hook falls through to the plain clone below.
      if (std::unique_ptr<kShape> symbol = rebuild(member)) return symbol;
    }
    return member.Clone(nullptr);
  });
}

void kShapeColl::AssignTransformed(const kShapeColl& source, const kStyle* styleContext,
                                   const kMatrix& matrix, kShapeColl* second) {
  AssignCopies(source, [&](const kShape& member) {
    if (second != nullptr) {
      // The second collection gets its own separate clone, numbered anew by its AddTail, while the
      // copy returned here takes the source member's id.
      if (auto extra = member.CloneTransformed(styleContext, matrix))
        second->AddTail(std::move(extra));
    }
    return member.CloneTransformed(styleContext, matrix);
  });
}

// Appends to out without clearing it. The pointers stay owned by the collection and are valid only
// while their members live.
void kShapeColl::CollectOfClass(const fw::RuntimeClass& cls, std::vector<kShape*>& out) const {
  for (const auto& member : members_) {
    if (member->IsKindOf(cls)) out.push_back(member.get());
  }
}

void kShapeColl::CollectAll(std::vector<kShape*>& out) const {
  for (const auto& member : members_) out.push_back(member.get());
}

void kShapeColl::TransformAll(const kMatrix& matrix) {
  for (const auto& member : members_) member->Transform(matrix);
}

void kShapeColl::RiraAll(SDC& dc) {
  for (const auto& member : members_) member->Rira(dc);
}

void kShapeColl::InheritStyleAll(const kStyle* styleContext) {
  for (const auto& member : members_) member->InheritStyle(styleContext);
}

void kShapeColl::FreeHandlesAll() {
  for (const auto& member : members_) member->FreeHandles();
}

// Stops at the first member hit; an empty collection gives false.
bool kShapeColl::AnyHitOutline(const SPoint& point, double tolerance) const {
  return std::any_of(members_.begin(), members_.end(),
                     [&](const auto& member) { return member->Qry_HitOutline(point, tolerance); });
}

double kShapeColl::MinDistance(const SPoint& point) const {
  // kNoDistance is both the answer for an empty collection and the upper limit of the result.
  double best = kNoDistance;
  for (const auto& member : members_) best = std::min(best, member->Qry_Distance(point));
  return best;
}

kShapeColl::Members_t::iterator kShapeColl::Find(std::int32_t id) {
  return std::find_if(members_.begin(), members_.end(),
                      [id](const auto& member) { return member->Qry_Id() == id; });
}

kShapeColl::Members_t::const_iterator kShapeColl::Find(std::int32_t id) const {
  return std::find_if(members_.begin(), members_.end(),
                      [id](const auto& member) { return member->Qry_Id() == id; });
}
