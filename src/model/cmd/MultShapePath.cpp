// The multi-layer selection set.
#include "model/cmd/MultShapePath.h"

#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"

// Derives the container path of the first selected shape, {4, 9} giving {4}, and replaces the set
// with the active layer's selection when the two differ.
std::unique_ptr<kMultShapePath::Path> kMultShapePath::Qry_FirstParentPath() const {
  if (paths_.empty() || paths_.front().size() < 2) return nullptr;
  auto parent = std::make_unique<Path>(paths_.front());
  parent->pop_back();
  return parent;
}

void kMultShapePath::SyncWithActiveLayer(kDrawing& drawing, int& changed) {
  kLayer* layer = drawing.Qry_ActiveLayer();
  const std::unique_ptr<kMultShapePath> selection =
      layer != nullptr ? layer->Qry_SelectionPaths() : nullptr;
  if (!selection || selection->paths_.empty()) {
    // Losing a selection counts as a change; staying empty does not.
    changed = paths_.empty() ? 0 : 1;
    paths_.clear();
    return;
  }
  // The comparison heeds order, so the same paths in another sequence count as changed.
  if (selection->paths_ == paths_) {
    changed = 0;
    return;
  }
  changed = 1;
  paths_ = selection->paths_;
}
