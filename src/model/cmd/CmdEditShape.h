// Edits the attributes of a whole shape (or of the drawing or a layer) in a property sheet of
// the given pages; keeps the shape from before and after the sheet for undo and redo.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/GlobalBlock.h"
#include "model/cmd/Cmd.h"

class kCmdEditShape : public kCmd {
 public:
  // Property pages: interior, line, text and grid.
  static constexpr unsigned kPageInterior = 1020;
  static constexpr unsigned kPageLine = 1021;
  static constexpr unsigned kPageText = 1022;
  static constexpr unsigned kPageGrid = 1025;
  static constexpr unsigned kDefaultLabelId = 7111;  // "Edit Shape."

  // An empty label gives string 7111.
  kCmdEditShape(kDrawing* drawing, const ShapeIdPath& path, std::wstring title,
                std::vector<unsigned> pageIds, std::wstring_view label);
  ~kCmdEditShape() override;

  // The first Do runs the sheet (0 when it is cancelled or cannot run); a later Do puts the
  // edited shape back.
  int Do(kEventContext& context) override;
  void Undo(kEventContext& context) override;

  [[nodiscard]] const std::wstring& Qry_Title() const { return title_; }
  [[nodiscard]] const std::vector<unsigned>& Qry_PageIds() const { return pageIds_; }

 private:
  int RunDialog(kEventContext& context, kShape& target);
  // Loads the snapshot into the target between two repaints and recalculates it.
  void Load(kEventContext& context, kShape& target, const GlobalBlock& snapshot) const;

  std::wstring title_;
  std::vector<unsigned> pageIds_;
  std::unique_ptr<GlobalBlock> before_;
  std::unique_ptr<GlobalBlock> after_;
};
