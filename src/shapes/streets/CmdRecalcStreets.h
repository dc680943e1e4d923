// The deferred rejoining of a street layer's streets: it runs after the ordinary commands of
// its action and again after every undo and redo, rebuilding the curb returns of the layer the
// path's first id names (kStrtLayer::BuildCurbReturns, "legacyIsect" "true") with the drawing
// context's scale, else the drawing's.
//
// Contract:
//  - Do fails (0) when the path is empty or does not start at a street layer; else 1.
//  - The curb returns seen on the first run, before and after its rebuild, are kept: a later
//    run puts those that are missing back with their ids (where the id is free) before it
//    rebuilds, so a redo brings the action's curb returns back with their ids and an undo the
//    ones from before. The rebuild drops those whose borders no longer meet.
//  - The id counters of the layer and of its streets' components, as they stood when the
//    command was made (before its action ran): a later run sets each back to that value when no
//    member holds a larger id, so an undone action leaves those records as they were and its redo
//    numbers the rebuilt intersection areas as the action did.
//  - Undo runs Do again. The label is empty.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "model/cmd/Cmd.h"

class kShape;

class kCmdRecalcStreets : public kCmd {
 public:
  kCmdRecalcStreets(kDrawing* drawing, const ShapeIdPath& path);
  ~kCmdRecalcStreets() override;

  int Do(kEventContext& context) override;
  void Undo(kEventContext& context) override;
  [[nodiscard]] int IsDeferred() const override { return 1; }

 private:
  // Copies of the curb returns of the first run, by id.
  std::vector<std::unique_ptr<kShape>> kept_;
  // The layer's id counter and its streets' component counters (by street id) before the action.
  bool countersKept_ = false;
  std::uint32_t layerLastId_ = 0;
  std::map<std::int32_t, std::uint32_t> componentLastIds_;
  bool ran_ = false;
};
