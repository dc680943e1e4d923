// Edits the style of a shape, a layer or the drawing in the plain property sheet of the given
// pages; keeps the style chain from before and after the sheet for undo and redo.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/GlobalBlock.h"
#include "model/cmd/Cmd.h"

class kFigure;

class kCmdEditStyle : public kCmd {
 public:
  static constexpr unsigned kDefaultLabelId = 7110;  // "Edit Style."

  // An empty label gives string 7110; the page ids are kept in order.
  kCmdEditStyle(kDrawing* drawing, const ShapeIdPath& path, std::wstring title,
                std::vector<unsigned> pageIds, std::wstring_view label);
  ~kCmdEditStyle() override;

  // The first Do runs the sheet (0 when it is cancelled or cannot run); a later Do puts the
  // edited style back without a dialog.
  int Do(kEventContext& context) override;
  void Undo(kEventContext& context) override;

  [[nodiscard]] const std::wstring& Qry_Title() const { return title_; }
  [[nodiscard]] const std::vector<unsigned>& Qry_PageIds() const { return pageIds_; }

 private:
  int RunDialog(kEventContext& context, kShape& target);
  // Loads the style snapshot (and the figure kept with it) between two repaints.
  void Load(kEventContext& context, kShape& target, const GlobalBlock& snapshot,
            const kFigure* figure) const;

  std::wstring title_;
  std::vector<unsigned> pageIds_;
  std::unique_ptr<GlobalBlock> before_;
  std::unique_ptr<GlobalBlock> after_;
  // A figure shape's figure when the sheet changed it (a corner radius), before and after.
  std::unique_ptr<kFigure> figureBefore_;
  std::unique_ptr<kFigure> figureAfter_;
};
