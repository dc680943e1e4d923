// One user action on a drawing: the commands the shapes queued while the event travelled down,
// run in order (stopping at the first failure, which undoes what already ran), then the first
// deferred recalculation. A machine that ran goes to the drawing's history, which undoes it and
// runs it again. Run also does the editor's post-action work: text zoom, re-centring and
// rescaling of diagrams that grew too large, the text height property, and the modified state.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/GlobalBlock.h"
#include "model/geom/LRect.h"
#include "model/ModelForward.h"

class kCmd;
class kDrawing;

class kCmdMachine {
 public:
  // Actions with more commands than this show a progress bar.
  static constexpr std::size_t kProgressThreshold = 100;
  // Name of the scratch layer that carries the view while a diagram is re-centred.
  static constexpr const wchar_t* kTempLayerName = L"$_Temp_$";

  explicit kCmdMachine(kDrawing* drawing);
  ~kCmdMachine();
  kCmdMachine(const kCmdMachine&) = delete;
  kCmdMachine& operator=(const kCmdMachine&) = delete;

  void PushPath(std::int32_t id);
  void PopPath();
  // The ids from the layer down to the shape receiving the event.
  [[nodiscard]] const ShapeIdPath& Qry_Path() const { return path_; }
  // Index of the innermost id; -1 for an empty path.
  [[nodiscard]] int Qry_PathIndex() const { return static_cast<int>(path_.size()) - 1; }

  // Takes the command: to the deferred list when it is deferred, else to the command list.
  void AddCmd(std::unique_ptr<kCmd> command);

  // 1 when every command ran; 0 otherwise (also when there was nothing to run).
  int Run(kEventContext& context);
  void Undo(kEventContext& context);
  // Text zoom of the context's drawing context from the settings and the printer.
  static void ApplyTextZoom(kEventContext& context);

  // The layer the path's first id names; null for an empty path.
  [[nodiscard]] kLayer* Qry_Layer() const;
  // The first command's label; empty without commands.
  [[nodiscard]] std::wstring Qry_Label() const;

  [[nodiscard]] kDrawing* Qry_Drawing() const { return drawing_; }
  [[nodiscard]] const std::vector<std::unique_ptr<kCmd>>& Commands() const { return commands_; }
  [[nodiscard]] std::vector<std::unique_ptr<kCmd>>& Commands() { return commands_; }
  [[nodiscard]] std::vector<std::unique_ptr<kCmd>>& Deferred() { return deferred_; }
  [[nodiscard]] bool Qry_Recentred() const { return recentreSnapshot_ != nullptr; }

 private:
  // Do of each command in order; at the first failure the commands done are undone, last
  // first. Answers whether all ran.
  bool RunCommands(kEventContext& context);
  // Undo of each command, last first.
  void UndoCommands(kEventContext& context);
  void RunFirstDeferred(kEventContext& context);
  void PostActionLayout(kEventContext& context);
  // Moves the extents' centre to the origin; rescales when they are wider than 2 × limit.
  void Recentre(kEventContext& context, std::int64_t limit);
  // The diagram views that show the drawing learn its extents.
  void ResolveDependencies(kEventContext& context);
  void UpdateTextHeightProperty(kEventContext& context);
  // Restores the drawing from the block, keeping the active layer and fitting the view.
  void RestoreDrawing(kEventContext& context, const GlobalBlock& block, const LRect& viewRect);
  void NotifyDone(kEventContext& context, bool withExtents);
  void MarkModified(kEventContext& context);
  LRect CaptureViewRect(kEventContext& context) const;
  void StoreExtents(kEventContext& context);

  kDrawing* drawing_;
  ShapeIdPath path_;
  std::vector<std::unique_ptr<kCmd>> commands_;
  std::vector<std::unique_ptr<kCmd>> deferred_;
  LRect runViewRect_;
  LRect undoViewRect_;
  std::unique_ptr<GlobalBlock> recentreSnapshot_;
  std::unique_ptr<GlobalBlock> redoSnapshot_;
  LRect extents_;
};
