// Edits a shape's text in the shape text dialog; keeps the style chain (which holds the text)
// from before and after the dialog for undo and redo.
#pragma once

#include <memory>
#include <string>

#include "foundation/GlobalBlock.h"
#include "model/cmd/Cmd.h"

class kCmdEditText : public kCmd {
 public:
  static constexpr unsigned kDefaultLabelId = 7114;  // "Edit Text."

  // An empty label gives string 7114.
  kCmdEditText(kDrawing* drawing, const ShapeIdPath& path, std::wstring_view label);
  ~kCmdEditText() override;

  // The first Do runs the dialog: 0 after Cancel, or when the cleared text would leave an
  // invisible shape (the editor is then asked to delete it as an action of its own); a later
  // Do puts the edited text back without a dialog.
  int Do(kEventContext& context) override;
  void Undo(kEventContext& context) override;

 private:
  void Load(kEventContext& context, kShape& target, const GlobalBlock& snapshot) const;

  std::unique_ptr<GlobalBlock> before_;
  std::unique_ptr<GlobalBlock> after_;
};
