// Base of the editor's commands: addressing by id path, invalidation and notices.
#include "model/cmd/Cmd.h"

#include "fw/core/StringTable.h"
#include "model/DocumentHooks.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"

// Resolves a command's id path against the drawing and supplies the steps that derived commands
// share. ChangeKeepingState captures the target's state, makes the change between two
// invalidations and passes it to GeometricHook; UndoToState later puts that same state back.
// NotifyShape reports insertions and removals to the shape itself. The base Do answers 0, which
// counts as failure, so a command that changes something has to override it.
kCmd::kCmd(kDrawing* drawing, const ShapeIdPath& path, unsigned labelId, std::wstring_view label)
    : drawing_(drawing), path_(path), label_(label), labelId_(label.empty() ? labelId : 0) {}

const std::wstring& kCmd::Qry_Label() const {
  if (labelId_ != 0) {
    label_ = fw::StringTable::Load(labelId_);
    labelId_ = 0;
  }
  return label_;
}

bool kCmd::Qry_HasLabel(unsigned labelId, std::wstring_view label) const {
  if (!label.empty()) return Qry_Label() == label;
  // While the id is still pending, the ids alone decide; once the text is loaded the id is 0 and
  // only texts can be compared.
  if (labelId_ != 0) return labelId_ == labelId;
  return Qry_Label() == fw::StringTable::Load(labelId);
}

kCmd::~kCmd() = default;

int kCmd::Do(kEventContext& /*context*/) { return 0; }
void kCmd::Undo(kEventContext& /*context*/) {}
int kCmd::CanMerge(kCmd& /*next*/) { return 0; }
int kCmd::IsDeferred() const { return 0; }
void kCmd::Merge(kCmd& /*next*/) {}
// Enough where Undo restores everything; a command whose first Do also moves counters needs its
// own version, as kCmdAddShape has.
void kCmd::Rollback(kEventContext& context) { Undo(context); }

kLayer* kCmd::Qry_Layer() const {
  if (drawing_ == nullptr || path_.empty()) return nullptr;
  return drawing_->FindLayerById(path_.front());
}

kShape* kCmd::Qry_Target() const {
  if (drawing_ == nullptr) return nullptr;
  return drawing_->Qry_ShapeByIdPath(path_, 0, static_cast<int>(path_.size()));
}

kShape* kCmd::Qry_Parent() const {
  if (drawing_ == nullptr || path_.empty()) return nullptr;
  // For the path 5, 12, 40 this looks up 5, 12; for a path of one id the length is 0, which names
  // the drawing.
  return drawing_->Qry_ShapeByIdPath(path_, 0, static_cast<int>(path_.size()) - 1);
}

kLayer* kCmd::Qry_Container() const {
  kShape* parent = Qry_Parent();
  return parent != nullptr ? parent->Qry_AsLayer() : nullptr;
}

void kCmd::InvalidateShapeArea(kEventContext& context, kShape& shape) const {
  context.InvalidateExtentOf(shape, 1);
}

void kCmd::GeometricHook(kShape& shape) {
  if (kLayer* layer = Qry_Layer()) shape.Exec_figure69(*this, *layer);
}

int kCmd::ChangeKeepingState(kEventContext& context, std::unique_ptr<GlobalBlock>& state,
                             const std::function<void(kShape&)>& change) {
  kShape* shape = Qry_Target();
  if (shape == nullptr) return 1;
  shape->Ntfy_changed();
  // Captured before the change and only once, so a redo keeps the state from before the first Do.
  if (!state) state = kShape::CaptureState(*shape);
  // Invalidated before and after, because the change may move or resize the shape: first the old
  // area, then the new one.
  InvalidateShapeArea(context, *shape);
  change(*shape);
  GeometricHook(*shape);
  InvalidateShapeArea(context, *shape);
  return 1;
}

void kCmd::UndoToState(kEventContext& context, const GlobalBlock* state) {
  kShape* shape = Qry_Target();
  if (shape == nullptr || state == nullptr) return;
  shape->Ntfy_changed();
  RestoreBetweenRepaints(context, *shape, *state);
}

void kCmd::RestoreBetweenRepaints(kEventContext& context, kShape& shape,
                                  const GlobalBlock& state) const {
  InvalidateShapeArea(context, shape);
  shape.RestoreState(&state);
  InvalidateShapeArea(context, shape);
}

void kCmd::NotifyShape(kEventContext& context, kShape& shape, Notice notice) const {
  SDC* dc = context.dc;
  // Without a complete drawing context no event can be built, so the shape hears nothing; the
  // insertion or removal itself still stands.
  if (dc == nullptr || dc->document == nullptr || dc->workbook == nullptr || dc->sceneId == 0) {
    return;
  }
  // A read-only document first turns the dimming of inactive layers off.
  const DocumentHooks& hooks = DocumentHooks::Get();
  if (hooks.isReadOnly != nullptr && hooks.isReadOnly(static_cast<kCaseDocument*>(dc->document))) {
    dc->grayInactiveLayers = 0;
  }
  // The shape's place: the drawing, the layer the path starts at, the shape.
  const std::int32_t layerId = path_.empty() ? 0 : path_.front();
  event_toolRect event(&context, kShapePath(dc->sceneId, layerId, shape.Qry_Id(), 0));
  switch (notice) {
    case Notice::kRemoved:
      shape.Ntfy_selected(event);
      break;
    case Notice::kPutBack:
      shape.Ntfy_toolRect(event);
      break;
    case Notice::kFirstInsert:
      shape.Ntfy_toolRectBegin(event);
      break;
  }
}
