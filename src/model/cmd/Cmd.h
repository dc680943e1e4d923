// Base of the editor's undoable commands. A command holds the drawing and the id path of its
// target (the layer's id first) and finds the shape again on every Do and Undo, so it stays
// valid while other commands remove and re-create shapes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/GlobalBlock.h"
#include "model/ModelForward.h"

class kDrawing;

class kCmd {
 public:
  // The label is the text, or the string-table text of labelId when the text is empty.
  kCmd(kDrawing* drawing, const ShapeIdPath& path, unsigned labelId, std::wstring_view label);
  virtual ~kCmd();
  kCmd(const kCmd&) = delete;
  kCmd& operator=(const kCmd&) = delete;

  // Makes (or makes again) the change; 0 when it failed.
  virtual int Do(kEventContext& context);
  virtual void Undo(kEventContext& context);
  // Non-zero when the command at the same index of the next action merges into this one.
  virtual int CanMerge(kCmd& next);
  // Non-zero for recalculations the machine runs after the ordinary commands.
  [[nodiscard]] virtual int IsDeferred() const;
  virtual void Merge(kCmd& next);
  // Takes back a Do of a run that failed later; the drawing is left exactly as before the run.
  virtual void Rollback(kEventContext& context);

  [[nodiscard]] kDrawing* Qry_Drawing() const { return drawing_; }
  [[nodiscard]] const ShapeIdPath& Qry_Path() const { return path_; }
  ShapeIdPath& Path() { return path_; }
  // The string-table text is loaded when first asked for.
  [[nodiscard]] const std::wstring& Qry_Label() const;
  // Whether the label is the one the constructor makes of labelId and label, without loading
  // the string-table text of an equal id.
  [[nodiscard]] bool Qry_HasLabel(unsigned labelId, std::wstring_view label) const;

  // The layer the path's first id names; null for an empty path.
  [[nodiscard]] kLayer* Qry_Layer() const;
  // The shape the whole path names (the drawing for an empty path).
  [[nodiscard]] kShape* Qry_Target() const;
  // The shape the path without its last id names; null for an empty path.
  [[nodiscard]] kShape* Qry_Parent() const;
  // The parent as a container (layer or composite shape); null when it is none.
  [[nodiscard]] kLayer* Qry_Container() const;
  // The target's extent 28 device pixels wider on every side, repainted with erasing.
  void InvalidateShapeArea(kEventContext& context, kShape& shape) const;
  // After a geometric change: the target hears of it with the layer the path starts at.
  void GeometricHook(kShape& shape);

 protected:
  // What a removing or inserting command tells the shape (when the context's drawing context
  // carries a document, a workbook and a drawing).
  enum class Notice { kRemoved, kPutBack, kFirstInsert };
  void NotifyShape(kEventContext& context, kShape& shape, Notice notice) const;
  // Changes the target between two repaints, capturing its state first when none is kept yet,
  // then lets it hear of the geometric change. 1 also when the target is gone.
  int ChangeKeepingState(kEventContext& context, std::unique_ptr<GlobalBlock>& state,
                         const std::function<void(kShape&)>& change);
  // Undo of a state-keeping change: the target gets the state back; nothing without either.
  void UndoToState(kEventContext& context, const GlobalBlock* state);
  // Puts the state back into the shape between two repaints.
  void RestoreBetweenRepaints(kEventContext& context, kShape& shape,
                              const GlobalBlock& state) const;

 private:
  kDrawing* drawing_;
  ShapeIdPath path_;
  mutable std::wstring label_;
  // The string id still to be loaded into the label; 0 once it is (or when there was a text).
  mutable unsigned labelId_;
};
