// Removes a shape from its container; undo puts it back before the member that followed it,
// with its own id. The command owns the shape while it is removed.
#pragma once

#include <memory>

#include "model/cmd/Cmd.h"
#include "resources/ResourceIds.h"

class kCmdDelete : public kCmd {
 public:
  static constexpr unsigned kLabelId = 7100;  // "Delete Shape."

  kCmdDelete(kDrawing* drawing, const ShapeIdPath& path, std::wstring_view label = {},
             unsigned labelId = kLabelId);
  ~kCmdDelete() override;

  int Do(kEventContext& context) override;
  void Undo(kEventContext& context) override;

  [[nodiscard]] const kShape* Qry_Removed() const { return removed_.get(); }

 private:
  std::unique_ptr<kShape> removed_;
  std::int32_t nextId_ = 0;
};
