// Removes a shape from its container; undo puts it back before the member that followed it,
// with its own id. The command owns the shape while it is removed.
#pragma once

#include <memory>

#include "foundation/GlobalBlock.h"

#include "model/cmd/Cmd.h"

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
  // The removed shape as an object record: a redo that restored a whole drawing leaves the
  // command without its shape, and the next undo rebuilds it from here.
  std::unique_ptr<GlobalBlock> record_;
  std::int32_t nextId_ = 0;
};
