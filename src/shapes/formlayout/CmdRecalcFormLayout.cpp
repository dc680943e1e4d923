// Re-joining a form layout line with the other lines after it moved.
#include "shapes/formlayout/CmdRecalcFormLayout.h"

#include "model/cmd/EventContext.h"
#include "model/shape/Shape.h"
#include "shapes/formlayout/FlLine.h"
#include "shapes/formlayout/FormLayout.h"

kCmdRecalcFormLayout::kCmdRecalcFormLayout(kDrawing* drawing, const ShapeIdPath& path,
                                           const olLn& previous)
    : kCmd(drawing, path, 0, std::wstring_view{}), previous_(std::make_unique<olLn>(previous)) {
  // Made while its action is queued: the layout's state is the one from before the action.
  if (auto* layout = dynamic_cast<kFormLayout*>(Qry_Parent()))
    layoutBefore_ = kShape::CaptureState(*layout);
}

kCmdRecalcFormLayout::~kCmdRecalcFormLayout() = default;

int kCmdRecalcFormLayout::Do(kEventContext& context) {
  auto* line = dynamic_cast<flLine*>(Qry_Target());
  auto* layout = dynamic_cast<kFormLayout*>(Qry_Parent());
  if (line == nullptr || layout == nullptr) return 0;
  if (!ran_) {
    const SPoint now = line->Qry_Defined().Qry_StartPoint();
    const SPoint before = previous_->Qry_StartPoint();
    moved_ = SPoint(now.x - before.x, now.y - before.y);
    ran_ = true;
  }
  layout->Members().FollowMovedLine(*line, *previous_);
  layout->RefreshGeometry();
  context.InvalidateExtentOf(*layout, 1);
  return 1;
}

void kCmdRecalcFormLayout::Undo(kEventContext& context) {
  auto* line = dynamic_cast<flLine*>(Qry_Target());
  auto* layout = dynamic_cast<kFormLayout*>(Qry_Parent());
  if (line == nullptr || layout == nullptr || layoutBefore_ == nullptr) return;
  context.InvalidateExtentOf(*layout, 1);
  layout->RestoreState(layoutBefore_.get());
  // The move's own undo, which comes next, takes the line back.
  line->Offset(moved_.x, moved_.y);
  context.InvalidateExtentOf(*layout, 1);
}
