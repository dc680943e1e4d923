// Moves several members of one container by one vector: the move of a selection as one command.
// The path names the container (the layer's id first); the ids name its members, which move in
// their order and move back last first. A later move of the same members along one axis in one
// direction merges, as kCmdOffset's moves of one shape do.
#pragma once

#include <cstdint>
#include <vector>

#include "model/cmd/Cmd.h"

class kCmdOffsetShapes : public kCmd {
 public:
  static constexpr unsigned kLabelId = 5553;  // "Move Shape."

  kCmdOffsetShapes(kDrawing* drawing, const ShapeIdPath& container, std::vector<std::int32_t> ids,
                   std::int32_t dx, std::int32_t dy, std::wstring_view label = {},
                   unsigned labelId = kLabelId);

  // Fails, changing nothing, when a member is gone.
  int Do(kEventContext& context) override;
  // Members that are gone are left out.
  void Undo(kEventContext& context) override;
  int CanMerge(kCmd& next) override;
  void Merge(kCmd& next) override;

  void AddId(std::int32_t id) { ids_.push_back(id); }

  [[nodiscard]] const std::vector<std::int32_t>& Qry_Ids() const { return ids_; }
  [[nodiscard]] std::int32_t Qry_Dx() const { return dx_; }
  [[nodiscard]] std::int32_t Qry_Dy() const { return dy_; }

 private:
  // The members the ids name, in order; with all, false as soon as one is gone.
  bool Resolve(std::vector<kShape*>& shapes, bool all) const;
  // Each shape between two repaints, gathered into one rect for many shapes.
  void MoveAll(kEventContext& context, const std::vector<kShape*>& shapes, std::int32_t dx,
               std::int32_t dy, bool hook);

  std::vector<std::int32_t> ids_;
  std::int32_t dx_;
  std::int32_t dy_;
};
