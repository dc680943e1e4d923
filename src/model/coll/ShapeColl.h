// The owning, ordered list of shapes of the legacy model (first member = bottom of the z-order):
// hands out shape ids, serialises its members, copies itself with or without a transform, and
// keeps a drawing's layers as a compressed block after loading until they are first used.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/GlobalBlock.h"
#include "model/geom/LRect.h"
#include "model/ModelForward.h"

class SPoint;

namespace fw {
class Archive;
struct RuntimeClass;
}  // namespace fw

// Reads or writes the value according to the archive's direction.
void ArchiveSerializeInt(std::int32_t& value, fw::Archive& archive);

class kShapeColl {
 public:
  // Largest raw or stored size of a compressed block that a reader accepts.
  static constexpr std::uint32_t kMaxBlockSize = 1u << 30;
  // MinDistance of a collection without members.
  static constexpr double kNoDistance = 1.7976931348623157e308;

  kShapeColl();
  // Frees a held block, then deletes the members.
  virtual ~kShapeColl();
  kShapeColl(const kShapeColl&) = delete;
  kShapeColl& operator=(const kShapeColl&) = delete;

  // The list operations, in slot order.
  // Deletes every member (the last id stays).
  virtual void DeleteAll();
  // Schema byte 1, the object list, the last id. Loading replaces the members.
  virtual void SerializeMembers(fw::Archive& archive);
  // The first member with the id, by walking the list.
  virtual bool Lookup(std::int32_t id, kShape*& shape) const;
  virtual bool Contains(std::int32_t id) const;
  // Gives the shape the id last id + 1 and appends (prepends) it; answers the new id.
  virtual std::int32_t AddTail(std::unique_ptr<kShape> shape);
  virtual std::int32_t AddHead(std::unique_ptr<kShape> shape);
  // New id as AddTail, then InsertKeepingId before the member with the id.
  virtual std::int32_t AddBefore(std::unique_ptr<kShape> shape, std::int32_t id);
  // New id as AddTail; inserted after the first member with the id, or appended.
  virtual std::int32_t AddAfter(std::unique_ptr<kShape> shape, std::int32_t id);
  // The shapes in their order with new ids as AddTail, as one block before the first member with
  // the id (appended when 0 or not present); null shapes are skipped.
  virtual void AddAllBefore(std::vector<std::unique_ptr<kShape>> shapes, std::int32_t id);
  // Inserts the shape with its own id before the member with the id (0: appends). Raises the
  // last id to the shape's id. A shape whose id is already present (with a non-zero position id)
  // is not inserted and is handed back; null when it was inserted.
  virtual std::unique_ptr<kShape> InsertKeepingId(std::unique_ptr<kShape> shape, std::int32_t id);
  // Moves the member with the id before the member with id2; false when id is not present.
  virtual bool MoveBefore(std::int32_t id, std::int32_t id2);
  // Moves the member to the end (start) of the list; answers and reports the id of the first
  // non-street-part member that followed it (0 when none or when id is not present).
  virtual std::int32_t MoveToTail(std::int32_t id, std::int32_t& nextId);
  virtual std::int32_t MoveToHead(std::int32_t id, std::int32_t& nextId);
  // Detaches the first member with the id and reports the id of the first member after it that
  // is not a street part (0 when none); null when the id is not present.
  virtual std::unique_ptr<kShape> RemoveReportingNext(std::int32_t id, std::int32_t& nextId);
  // Detaches the first member with the id; null when there is none.
  virtual std::unique_ptr<kShape> Remove(std::int32_t id);
  // Appends every member, in order, to the array and empties the list.
  virtual void DetachAll(std::vector<std::unique_ptr<kShape>>& out);
  // Union of the members' rects; members with an all-zero rect are skipped.
  virtual void Qry_BoundRect(LRect& rect) const;
  virtual void Qry_ExtentRect(LRect& rect, SDC* dc, int flag) const;

  // The members as "ShapeList" (attribute "MaxShapeId", one "Shape" per member holding an
  // element named by its class). Reading deletes the members first and creates only registered
  // shape classes; a member with an id keeps it. A missing "ShapeList" answers false.
  bool XmlExchangeShapeList(XmlExchangeContext& context, bool store);

  // Copies of the source's members with their ids; nothing when the source is this collection.
  void Assign(const kShapeColl& source);
  // As Assign, rebuilding symbol members.
  void DeepAssign(const kShapeColl& source);
  // Transformed copies; with a second collection, one more transformed copy of each member is
  // added to it (with a new id there).
  void AssignTransformed(const kShapeColl& source, const kStyle* styleContext,
                         const kMatrix& matrix, kShapeColl* second);

  // The members record in a new memory block that the caller owns.
  [[nodiscard]] std::unique_ptr<GlobalBlock> StoreToMemory();
  // Reads the members record back from the block; a null block does nothing.
  void LoadFromMemory(const GlobalBlock* block);

  void CollectOfClass(const fw::RuntimeClass& cls, std::vector<kShape*>& out) const;
  void CollectAll(std::vector<kShape*>& out) const;

  void TransformAll(const kMatrix& matrix);
  void RiraAll(SDC& dc);
  void InheritStyleAll(const kStyle* styleContext);
  void FreeHandlesAll();

  [[nodiscard]] bool AnyHitOutline(const SPoint& point, double tolerance) const;
  [[nodiscard]] double MinDistance(const SPoint& point) const;
  [[nodiscard]] bool IsEmpty() const { return members_.empty(); }

  // The compressed collection record. Loading a block validates it (it must be one zlib stream
  // that inflates to exactly the raw size) and keeps it compressed, for a save and until
  // EnsureInflated; a block that does not is an archive error. The same inflate reads the
  // members, which are held aside until EnsureInflated.
  void Serialize(fw::Archive& archive);
  // Reads the members out of a held block, once. Throws fw::ArchiveException when the block's
  // members cannot be read or memory for them cannot be had; the block is then kept.
  void EnsureInflated();

  // The members in z-order (first = bottom).
  [[nodiscard]] std::span<const std::unique_ptr<kShape>> Members() const { return members_; }
  [[nodiscard]] std::size_t GetCount() const { return members_.size(); }
  [[nodiscard]] std::uint32_t Qry_LastId() const { return lastId_; }
  void SetLastId(std::uint32_t lastId) { lastId_ = lastId; }
  // True while the members exist only in a compressed block.
  [[nodiscard]] bool HoldsBlock() const { return block_ != nullptr; }
  [[nodiscard]] std::uint32_t Qry_RawSize() const { return rawSize_; }
  [[nodiscard]] std::uint32_t Qry_StoredSize() const { return storedSize_; }

 protected:
  std::vector<std::unique_ptr<kShape>>& MemberList() { return members_; }

 private:
  using Members_t = std::vector<std::unique_ptr<kShape>>;

  std::int32_t NextId();
  Members_t::iterator Find(std::int32_t id);
  Members_t::const_iterator Find(std::int32_t id) const;
  // The object list and the last id (the raw bytes of a block); loading appends the members.
  void SerializeList(fw::Archive& archive);
  static void ReadList(fw::Archive& archive, Members_t& into, std::uint32_t& lastId);
  // The members and the last id of a held block, read without changing the collection.
  void ReadHeldBlock(Members_t& into, std::uint32_t& lastId) const;
  // The last id at the end of a held block's raw bytes.
  [[nodiscard]] std::uint32_t HeldLastId() const;
  void StoreCompressed(fw::Archive& archive);
  void LoadCompressed(fw::Archive& archive);
  void ReleaseBlock();
  // Copies the source's members through the copier; keeps their ids.
  template <typename Copier>
  void AssignCopies(const kShapeColl& source, Copier copier);

  Members_t members_;
  std::uint32_t lastId_ = 0;
  std::unique_ptr<std::vector<std::uint8_t>> block_;
  // The members read out of the held block when it was loaded and checked (null when they could
  // not be read), with the block's last id; EnsureInflated makes them the collection's.
  std::unique_ptr<Members_t> staged_;
  std::uint32_t stagedLastId_ = 0;
  std::uint32_t storedSize_ = 0;
  std::uint32_t rawSize_ = 0;
};
