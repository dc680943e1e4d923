// The multi-layer selection set.
#include "model/cmd/MultShapePath.h"

#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"

std::unique_ptr<kMultShapePath::Path> kMultShapePath::Qry_FirstParentPath() const {
  if (paths_.empty() || paths_.front().size() < 2) return nullptr;
  auto parent = std::make_unique<Path>(paths_.front());
  parent->pop_back();
  return parent;
}

void kMultShapePath::SyncWithActiveLayer(kDrawing& drawing, int& changed) {
  kLayer* layer = drawing.Qry_ActiveLayer();
  std::vector<Path> selection;
  if (layer != nullptr) {
    for (std::int32_t id : layer->Manager().Selection()) {
      selection.push_back(
          Path{static_cast<std::uint32_t>(layer->GetId()), static_cast<std::uint32_t>(id)});
    }
  }
  if (selection.empty()) {
    changed = paths_.empty() ? 0 : 1;
    paths_.clear();
    return;
  }
  if (selection == paths_) {
    changed = 0;
    return;
  }
  changed = 1;
  paths_ = std::move(selection);
}
