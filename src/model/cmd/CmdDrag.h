// A drag that already happened on screen: holds the state from before the drag; the first undo
// keeps the state after it for the redo.
#pragma once

#include <memory>

#include "foundation/GlobalBlock.h"
#include "model/cmd/Cmd.h"

class kCmdDrag : public kCmd {
 public:
  static constexpr unsigned kLabelId = 7103;  // "Drag Shape."

  kCmdDrag(kDrawing* drawing, const ShapeIdPath& path, std::unique_ptr<GlobalBlock> before,
           std::wstring_view label = {}, unsigned labelId = kLabelId);
  ~kCmdDrag() override;

  int Do(kEventContext& context) override;
  void Undo(kEventContext& context) override;

 private:
  std::unique_ptr<GlobalBlock> before_;
  std::unique_ptr<GlobalBlock> after_;
};
