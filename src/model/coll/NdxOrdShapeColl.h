// The shape collection with an index from shape id to member: every listed member is found once
// under its own id. Adds, inserts and removals keep the index; loading and copying rebuild it.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "model/coll/ShapeColl.h"

class kNdxOrdShapeColl : public kShapeColl {
 public:
  // The record schema of the index part; schema 1 carried one more byte before the members and
  // two 32-bit values after them, read and ignored.
  static constexpr int kIndexSchema = 2;

  kNdxOrdShapeColl();
  ~kNdxOrdShapeColl() override;

  void DeleteAll() override;
  // Schema byte 2, then the members record; loading rebuilds the index.
  void SerializeMembers(fw::Archive& archive) override;
  bool Lookup(std::int32_t id, kShape*& shape) const override;
  bool Contains(std::int32_t id) const override;
  std::int32_t AddTail(std::unique_ptr<kShape> shape) override;
  std::int32_t AddHead(std::unique_ptr<kShape> shape) override;
  std::int32_t AddAfter(std::unique_ptr<kShape> shape, std::int32_t id) override;
  void AddAllBefore(std::vector<std::unique_ptr<kShape>> shapes, std::int32_t id) override;
  std::unique_ptr<kShape> InsertKeepingId(std::unique_ptr<kShape> shape, std::int32_t id) override;
  std::unique_ptr<kShape> RemoveReportingNext(std::int32_t id, std::int32_t& nextId) override;
  std::unique_ptr<kShape> Remove(std::int32_t id) override;
  void DetachAll(std::vector<std::unique_ptr<kShape>>& out) override;
  // List moves: the member keeps its index entry.
  std::int32_t MoveToTail(std::int32_t id, std::int32_t& nextId) override;
  std::int32_t MoveToHead(std::int32_t id, std::int32_t& nextId) override;

  // The names the editor's commands use.
  std::int32_t Append(std::unique_ptr<kShape> shape) { return AddTail(std::move(shape)); }
  std::int32_t Prepend(std::unique_ptr<kShape> shape) { return AddHead(std::move(shape)); }
  std::int32_t InsertBeforeId(std::unique_ptr<kShape> shape, std::int32_t id) {
    return AddBefore(std::move(shape), id);
  }
  std::int32_t InsertAfterId(std::unique_ptr<kShape> shape, std::int32_t id) {
    return AddAfter(std::move(shape), id);
  }
  // Keeps the shape's id; before the member with the id (last when 0 or not found). A shape
  // whose id is listed already (with a non-zero before id) is handed back.
  std::unique_ptr<kShape> InsertKeepId(std::unique_ptr<kShape> shape, std::int32_t beforeId) {
    return InsertKeepingId(std::move(shape), beforeId);
  }
  // Copies of the other's members with their ids; the index is rebuilt.
  void AssignFrom(const kNdxOrdShapeColl& other);

 protected:
  void RebuildIndex();

 private:
  // Drops the removed member from the index (another member listed under the id takes its place).
  void Unindex(std::int32_t id, const kShape* removed);

  std::unordered_map<std::int32_t, kShape*> index_;
};
