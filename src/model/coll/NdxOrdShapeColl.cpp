// The shape collection with its id index: every change to the list keeps the index in step.
#include "model/coll/NdxOrdShapeColl.h"

#include <utility>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "model/shape/Shape.h"

// Adds a hash index from id to member on top of the ordered list, so lookups by id need no walk.
// The base class owns the shapes and assigns ids; the overrides here call it by its qualified name
// and then update index_. The index holds plain pointers, so an entry has to go or be replaced
// when its shape leaves the list. Bulk loads and copies rebuild the whole index instead.
kNdxOrdShapeColl::kNdxOrdShapeColl() = default;

kNdxOrdShapeColl::~kNdxOrdShapeColl() = default;

void kNdxOrdShapeColl::DeleteAll() {
  // The index is emptied first, so it never points at shapes the base has already destroyed.
  index_.clear();
  kShapeColl::DeleteAll();
}

void kNdxOrdShapeColl::SerializeMembers(fw::Archive& archive) {
  const int schema = fw::SerializeSchema(archive, kIndexSchema, L"kNdxOrdShapeColl");
  if (archive.IsStoring()) {
    kShapeColl::SerializeMembers(archive);
    return;
  }
  // Schema 1 has one extra byte here and two 32-bit values after the members. They are read only
  // to keep the archive position right.
  if (schema == 1) static_cast<void>(archive.ReadByte());
  index_.clear();
  kShapeColl::SerializeMembers(archive);
  if (schema == 1) {
    static_cast<void>(archive.Read<std::uint32_t>());
    static_cast<void>(archive.Read<std::uint32_t>());
  }
  RebuildIndex();
}

// Leaves shape untouched when the id is not found.
bool kNdxOrdShapeColl::Lookup(std::int32_t id, kShape*& shape) const {
  const auto it = index_.find(id);
  if (it == index_.end()) return false;
  shape = it->second;
  return true;
}

bool kNdxOrdShapeColl::Contains(std::int32_t id) const { return index_.contains(id); }

std::int32_t kNdxOrdShapeColl::AddTail(std::unique_ptr<kShape> shape) {
  // The pointer is taken before the move, which leaves shape empty; the address stays the same
  // inside the list.
  kShape* member = shape.get();
  const std::int32_t id = kShapeColl::AddTail(std::move(shape));
  index_[id] = member;
  return id;
}

std::int32_t kNdxOrdShapeColl::AddHead(std::unique_ptr<kShape> shape) {
  kShape* member = shape.get();
  const std::int32_t id = kShapeColl::AddHead(std::move(shape));
  index_[id] = member;
  return id;
}

std::int32_t kNdxOrdShapeColl::AddAfter(std::unique_ptr<kShape> shape, std::int32_t id) {
  kShape* member = shape.get();
  const std::int32_t newId = kShapeColl::AddAfter(std::move(shape), id);
  index_[newId] = member;
  return newId;
}

void kNdxOrdShapeColl::AddAllBefore(std::vector<std::unique_ptr<kShape>> shapes, std::int32_t id) {
  std::vector<kShape*> added;
  added.reserve(shapes.size());
  for (const auto& shape : shapes) {
    if (shape) added.push_back(shape.get());
  }
  kShapeColl::AddAllBefore(std::move(shapes), id);
  // The ids are read only now, because the base call has just assigned new ones.
  for (kShape* member : added) index_[member->Qry_Id()] = member;
}

// The base AddBefore also ends up here through the virtual call, so it needs no override of its
// own to be indexed.
std::unique_ptr<kShape> kNdxOrdShapeColl::InsertKeepingId(std::unique_ptr<kShape> shape,
                                                          std::int32_t id) {
  kShape* member = shape.get();
  auto refused = kShapeColl::InsertKeepingId(std::move(shape), id);
  // A refused shape is not in the list, and the entry for its id belongs to the member already
  // there.
  if (!refused) index_[member->Qry_Id()] = member;
  return refused;
}

std::unique_ptr<kShape> kNdxOrdShapeColl::RemoveReportingNext(std::int32_t id,
                                                              std::int32_t& nextId) {
  auto shape = kShapeColl::RemoveReportingNext(id, nextId);
  if (shape) Unindex(id, shape.get());
  return shape;
}

std::unique_ptr<kShape> kNdxOrdShapeColl::Remove(std::int32_t id) {
  auto shape = kShapeColl::Remove(id);
  if (shape) Unindex(id, shape.get());
  return shape;
}

void kNdxOrdShapeColl::DetachAll(std::vector<std::unique_ptr<kShape>>& out) {
  index_.clear();
  kShapeColl::DetachAll(out);
}

void kNdxOrdShapeColl::AssignFrom(const kNdxOrdShapeColl& other) {
  if (&other == this) return;
  Assign(other);
  // Assign puts the copies straight into the member list, past the indexing adds.
  RebuildIndex();
}

void kNdxOrdShapeColl::RebuildIndex() {
  index_.clear();
  index_.reserve(GetCount());
  // When two members share an id, the later one in the list takes the entry.
  for (const auto& member : Members()) index_[member->Qry_Id()] = member.get();
}

void kNdxOrdShapeColl::Unindex(std::int32_t id, const kShape* removed) {
  const auto it = index_.find(id);
  if (it == index_.end() || it->second != removed) return;
  // A member listed twice under the id (appended with its own id) stays found.
  kShape* other = nullptr;
  // The base version walks the list; the override here would find the entry of the shape just
  // removed.
  if (kShapeColl::Lookup(id, other)) {
    it->second = other;
  } else {
    index_.erase(it);
  }
}

std::int32_t kNdxOrdShapeColl::MoveToTail(std::int32_t id, std::int32_t& nextId) {
  // The base removal is called directly to skip Unindex: the same shape goes back into the list,
  // so its pointer in the index stays right.
  auto shape = kShapeColl::RemoveReportingNext(id, nextId);
  if (shape) MemberList().push_back(std::move(shape));
  return nextId;
}

std::int32_t kNdxOrdShapeColl::MoveToHead(std::int32_t id, std::int32_t& nextId) {
  auto shape = kShapeColl::RemoveReportingNext(id, nextId);
  if (shape) MemberList().insert(MemberList().begin(), std::move(shape));
  return nextId;
}
